#pragma once
// The monitor-configuration port for tests: physical monitors behind monitor handles, each with a
// brightness range and value, fresh handles per enumeration, and every set recorded.
//   TFakeMonitorConfig config;
//   config.Physical[0x10001] = {{0, 70, 100}};   // one physical monitor behind HMONITOR 0x10001
//   config.CountError = 120;                      // GetNumberOfPhysicalMonitors fails with 120
//   ... config.Sets: {physical index, value} per SetMonitorBrightness; config.OpenHandles() == 0
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/monitor_config.h"

class TFakeMonitorConfig : public TMonitorConfig {
public:
  struct TPhysical {
    uint32_t Min = 0;
    uint32_t Cur = 0;
    uint32_t Max = 100;
    bool GetFails = false; // no DDC/CI brightness: GetMonitorBrightness fails
  };
  struct TSet {
    uintptr_t Monitor = 0; // the HMONITOR it sits behind
    size_t Index = 0;      // its position behind that handle
    uint32_t Value = 0;
    bool operator==(const TSet&) const = default;
  };

  // --- arranging and checking (tests) ---
  std::map<uintptr_t, std::vector<TPhysical>> Physical; // by monitor handle
  uint32_t CountError = 0;  // nonzero: GetNumberOfPhysicalMonitors fails with it
  uint32_t ArrayError = 0;  // nonzero: GetPhysicalMonitors fails with it
  uint32_t ReportedCount = ~0u; // not ~0: GetNumberOfPhysicalMonitors reports this instead
  std::vector<TSet> Sets;
  int CountCalls = 0, ArrayCalls = 0, GetCalls = 0, DestroyCalls = 0;

  // Physical-monitor handles handed out and not destroyed yet.
  size_t OpenHandles() const { return FOpen.size(); }

  // --- the port ---
  bool GetNumberOfPhysicalMonitors(uintptr_t monitor, uint32_t& count, uint32_t& error) override {
    ++CountCalls;
    if (CountError != 0) {
      error = CountError;
      return false;
    }
    count = ReportedCount != ~0u ? ReportedCount : static_cast<uint32_t>(Physical[monitor].size());
    return true;
  }

  bool GetPhysicalMonitors(uintptr_t monitor, uint32_t count, std::vector<TPhysicalMonitor>& monitors,
                           uint32_t& error) override {
    ++ArrayCalls;
    const auto& list = Physical[monitor];
    if (ArrayError != 0 || count != list.size()) {
      error = ArrayError != 0 ? ArrayError : 87; // ERROR_INVALID_PARAMETER
      return false;
    }
    monitors.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const uintptr_t handle = FNextHandle++;
      FOpen[handle] = {monitor, i};
      monitors.push_back({handle, "Generic PnP Monitor"});
    }
    return true;
  }

  bool GetMonitorBrightness(uintptr_t physicalMonitor, TBrightnessReading& reading) override {
    ++GetCalls;
    TPhysical* p = Find(physicalMonitor);
    if (!p || p->GetFails)
      return false;
    reading = {p->Min, p->Cur, p->Max};
    return true;
  }

  bool SetMonitorBrightness(uintptr_t physicalMonitor, uint32_t brightness) override {
    auto it = FOpen.find(physicalMonitor);
    if (it == FOpen.end())
      return false;
    Sets.push_back({it->second.first, it->second.second, brightness});
    Physical[it->second.first][it->second.second].Cur = brightness;
    return true;
  }

  void DestroyPhysicalMonitors(const std::vector<TPhysicalMonitor>& monitors) override {
    ++DestroyCalls;
    for (const TPhysicalMonitor& m : monitors)
      FOpen.erase(m.Handle);
  }

  std::string ErrorText(uint32_t code) override {
    return code == 120 ? "This function is not supported on this system" : "Error " + std::to_string(code);
  }

private:
  TPhysical* Find(uintptr_t handle) {
    auto it = FOpen.find(handle);
    return it == FOpen.end() ? nullptr : &Physical[it->second.first][it->second.second];
  }

  uintptr_t FNextHandle = 0x5000;
  std::map<uintptr_t, std::pair<uintptr_t, size_t>> FOpen; // handle -> (monitor, index)
};
