#include "platform/monitor_config_win32.h"

#include <windows.h>

#include <highlevelmonitorconfigurationapi.h>
#include <physicalmonitorenumerationapi.h>

#include "platform/error_display_win32.h"
#include "platform/text_convert_win32.h"

namespace {
HMONITOR AsMonitor(uintptr_t h) { return reinterpret_cast<HMONITOR>(h); }
HANDLE AsHandle(uintptr_t h) { return reinterpret_cast<HANDLE>(h); }

class TWin32MonitorConfig : public TMonitorConfig {
public:
  bool GetNumberOfPhysicalMonitors(uintptr_t monitor, uint32_t& count, uint32_t& error) override {
    DWORD n = 0;
    SetLastError(0);
    if (!GetNumberOfPhysicalMonitorsFromHMONITOR(AsMonitor(monitor), &n)) {
      error = GetLastError();
      return false;
    }
    count = n;
    return true;
  }

  bool GetPhysicalMonitors(uintptr_t monitor, uint32_t count, std::vector<TPhysicalMonitor>& monitors,
                           uint32_t& error) override {
    std::vector<PHYSICAL_MONITOR> records(count, PHYSICAL_MONITOR{});
    SetLastError(0);
    if (!GetPhysicalMonitorsFromHMONITOR(AsMonitor(monitor), count, records.data())) {
      error = GetLastError();
      return false;
    }
    monitors.clear();
    for (const PHYSICAL_MONITOR& r : records) {
      const wchar_t* d = r.szPhysicalMonitorDescription;
      monitors.push_back({reinterpret_cast<uintptr_t>(r.hPhysicalMonitor),
                          WideToUtf8(std::wstring_view(d, wcsnlen(d, PHYSICAL_MONITOR_DESCRIPTION_SIZE)))});
    }
    return true;
  }

  bool GetMonitorBrightness(uintptr_t physicalMonitor, TBrightnessReading& reading) override {
    DWORD lo = 0, cur = 0, hi = 0;
    if (!::GetMonitorBrightness(AsHandle(physicalMonitor), &lo, &cur, &hi))
      return false;
    reading = {lo, cur, hi};
    return true;
  }

  bool SetMonitorBrightness(uintptr_t physicalMonitor, uint32_t brightness) override {
    return ::SetMonitorBrightness(AsHandle(physicalMonitor), brightness) != FALSE;
  }

  void DestroyPhysicalMonitors(const std::vector<TPhysicalMonitor>& monitors) override {
    if (monitors.empty())
      return;
    std::vector<PHYSICAL_MONITOR> records(monitors.size(), PHYSICAL_MONITOR{});
    for (size_t i = 0; i < monitors.size(); ++i)
      records[i].hPhysicalMonitor = AsHandle(monitors[i].Handle);
    ::DestroyPhysicalMonitors(static_cast<DWORD>(records.size()), records.data());
  }

  // The brightness message names the code itself ("System Error.  Code: N.").
  std::string ErrorText(uint32_t code) override { return SystemErrorText(code, false); }
};
} // namespace

TMonitorConfig& Win32MonitorConfig() {
  static TWin32MonitorConfig config;
  return config;
}
