#pragma once
// The bounds a monitor window may take in the scrolling area of the Monitors page, whoever sets
// them (stored settings, the arrangement, a DPI change, code): never smaller than its minimum,
// never larger than the virtual screen, and with its origin where the scrolling area reaches it.
// Stored values may be anything a DWORD holds.
#include <cstdint>

#include "platform/geometry.h"

// How far the scrolled content may reach: window coordinates stay within 16 bits, which every
// windowing layer handles, and the scroll range holds every window.
inline constexpr int32_t kMonitorAreaExtent = 32767;

// The largest a monitor window may be: the virtual screen's size, as no drag of the user makes it
// larger, within the extent. A side the system does not tell (0 or less) is held by the extent alone.
TSize MonitorWindowMaximumSize(TSize virtualScreen);

// requested is in the area's visible coordinates; scrollOffset is how far the area is scrolled
// (content = visible + offset). Each side is kept within the minimum (MonitorWindowMinimumSize at
// the window's DPI) and the maximum (MonitorWindowMaximumSize), the maximum winning over a larger
// minimum, and the origin within the content's 0 .. extent - side.
TRect ReachableMonitorWindowBounds(const TRect& requested, TPoint scrollOffset, TSize minimum, TSize maximum);
