#pragma once
#include "platform/system_facts.h"

// The system facts port on GetLocaleInfoW, GlobalMemoryStatusEx, GetSystemMetricsForDpi,
// RtlGetVersion and GetLocalTime.
TSystemFacts& Win32SystemFacts();
