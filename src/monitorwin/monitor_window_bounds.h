#pragma once
// The bounds a monitor window may take in the scrolling area of the Monitors page, whoever sets
// them (stored settings, the arrangement, code): never smaller than its minimum, and with its
// origin where the scrolling area reaches it. Stored values may be anything a DWORD holds.
#include <cstdint>

#include "platform/geometry.h"

// How far the scrolled content may reach: window coordinates stay within 16 bits, which every
// windowing layer handles, and the scroll range holds every window.
inline constexpr int32_t kMonitorAreaExtent = 32767;

// requested is in the area's visible coordinates; scrollOffset is how far the area is scrolled
// (content = visible + offset). Each side is kept within the minimum (MonitorWindowMinimumSize at
// the window's DPI) and the extent, and the origin within the content's 0 .. extent - side.
TRect ReachableMonitorWindowBounds(const TRect& requested, TPoint scrollOffset, TSize minimum);
