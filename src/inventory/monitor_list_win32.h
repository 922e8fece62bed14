#pragma once
#include "inventory/monitor_list.h"

// FillMonitorList on this system: its display devices, its registry, its ANSI code page.
void FillMonitorList();
