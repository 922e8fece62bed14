#pragma once
#include "platform/monitor_config.h"

// The monitor-configuration port on dxva2 (GetNumberOfPhysicalMonitorsFromHMONITOR,
// GetPhysicalMonitorsFromHMONITOR, GetMonitorBrightness, SetMonitorBrightness,
// DestroyPhysicalMonitors). Monitor and physical-monitor handles travel as uintptr_t.
TMonitorConfig& Win32MonitorConfig();
