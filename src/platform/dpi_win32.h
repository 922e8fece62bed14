#pragma once
// The DPI a window is shown at, and window sizes for a client size at a DPI.
#include <windows.h>

#include <cstdint>

#include "platform/geometry.h"

// The window's DPI (its monitor's, the program being per-monitor aware); 96 when the system has none.
int32_t DpiOfWindow(HWND window);

// A monitor's DPI (what its pointer and its windows are drawn at); the system's where the system
// cannot tell.
int32_t DpiOfMonitor(HMONITOR monitor);

// The outer size of a window of that style whose client area is client at dpi.
TSize OuterSizeForClient(TSize client, DWORD style, DWORD exStyle, int32_t dpi);
