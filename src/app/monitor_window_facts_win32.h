#pragma once
#include <vector>

#include "sysinfo/system_report.h"

// What the report and the menus read of every monitor window, in the manager's order; none before the
// manager exists.
std::vector<TMonitorWindowFacts> MonitorWindowFacts();
