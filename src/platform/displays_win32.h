#pragma once
#include <windows.h>

#include <vector>

#include "platform/displays.h"

// The display port on EnumDisplayDevicesW (with EDD_GET_DEVICE_INTERFACE_NAME), EnumDisplayMonitors
// and GetMonitorInfoW.
TDisplays& Win32Displays();

// The monitor list entries of these handles, in order (what Monitors() makes of what
// EnumDisplayMonitors reports).
std::vector<TScreenMonitor> ScreenMonitorsOf(const std::vector<HMONITOR>& handles);
