#pragma once
// The display port for tests: outputs with their monitors, and the system's monitor list.
//   TFakeDisplays d;
//   d.AddOutput("\\\\.\\DISPLAY1", "Wine Adapter");
//   d.AddMonitor("\\\\.\\DISPLAY1", "\\\\.\\DISPLAY1\\Monitor0",
//                "\\\\?\\DISPLAY#ABC1234#5&1&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}", "key");
//   d.ScreenMonitors.push_back({...});
// While capture threads may ask for a monitor (Monitor), change the list with SetScreenMonitors.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/displays.h"

class TFakeDisplays : public TDisplays {
public:
  std::vector<TDisplayDevice> Outputs;
  std::map<std::string, std::vector<TDisplayDevice>> MonitorsOf; // by the output's DeviceName
  std::vector<TScreenMonitor> ScreenMonitors;
  int MonitorsCalls = 0;

  void SetScreenMonitors(std::vector<TScreenMonitor> monitors) {
    std::lock_guard lock(FMutex);
    ScreenMonitors = std::move(monitors);
  }

  TDisplayDevice& AddOutput(const std::string& deviceName, const std::string& deviceString) {
    TDisplayDevice d;
    d.DeviceName = deviceName;
    d.DeviceString = deviceString;
    Outputs.push_back(d);
    return Outputs.back();
  }
  TDisplayDevice& AddMonitor(const std::string& output, const std::string& deviceName,
                             const std::string& interfaceName, const std::string& deviceKey = {}) {
    TDisplayDevice d;
    d.DeviceName = deviceName;
    d.DeviceString = "Generic PnP Monitor";
    d.DeviceID = interfaceName;
    d.DeviceKey = deviceKey;
    auto& list = MonitorsOf[output];
    list.push_back(d);
    return list.back();
  }

  std::optional<TDisplayDevice> EnumDisplayDevice(const std::string& device, uint32_t index) override {
    if (device.empty())
      return index < Outputs.size() ? std::optional(Outputs[index]) : std::nullopt;
    auto it = MonitorsOf.find(device);
    if (it == MonitorsOf.end() || index >= it->second.size())
      return std::nullopt;
    return it->second[index];
  }

  std::vector<TScreenMonitor> Monitors() override {
    std::lock_guard lock(FMutex);
    ++MonitorsCalls;
    return ScreenMonitors;
  }

  // The listed monitor with that handle; an unreadable one (empty name, zero rectangle) as none.
  std::optional<TScreenMonitor> Monitor(uintptr_t handle) override {
    std::lock_guard lock(FMutex);
    for (const TScreenMonitor& m : ScreenMonitors)
      if (m.Handle == handle && handle != 0)
        return m.DeviceName.empty() && m.Bounds == TRect{} ? std::nullopt : std::optional(m);
    return std::nullopt;
  }

private:
  std::mutex FMutex;
};
