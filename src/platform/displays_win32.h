#pragma once
#include "platform/displays.h"

// The display port on EnumDisplayDevicesW (with EDD_GET_DEVICE_INTERFACE_NAME), EnumDisplayMonitors
// and GetMonitorInfoW.
TDisplays& Win32Displays();
