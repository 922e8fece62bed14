#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

// Display port: the display-device enumeration and the system's monitor list.

// One answer of EnumDisplayDevicesW (texts in UTF-8, each taken up to its first NUL).
struct TDisplayDevice {
  std::string DeviceName;   // \\.\DISPLAY1 for an output, \\.\DISPLAY1\Monitor0 for a monitor
  std::string DeviceString; // description, e.g. the adapter's name
  std::string DeviceID;     // with EDD_GET_DEVICE_INTERFACE_NAME: the device interface name
  std::string DeviceKey;    // the driver key
  uint32_t StateFlags = 0;
};

// One monitor of the system's monitor list (EnumDisplayMonitors + GetMonitorInfoW).
struct TScreenMonitor {
  uintptr_t Handle = 0;   // HMONITOR
  TRect Bounds;           // rcMonitor, desktop coordinates
  TRect WorkArea;         // rcWork
  bool Primary = false;
  std::string DeviceName; // szDevice, e.g. \\.\DISPLAY1
};

class TDisplays {
public:
  virtual ~TDisplays() = default;
  // EnumDisplayDevicesW(device or null when empty, index, EDD_GET_DEVICE_INTERFACE_NAME);
  // nothing when the call fails (the end of the enumeration).
  virtual std::optional<TDisplayDevice> EnumDisplayDevice(const std::string& device, uint32_t index) = 0;
  // The system's monitor list, in the order the system reports it; read afresh at every call. A
  // monitor whose information cannot be read keeps its place: its handle, an empty device name,
  // a zero rectangle, not primary.
  virtual std::vector<TScreenMonitor> Monitors() = 0;
  // One monitor as the system reports it now; nothing when the system no longer knows the handle
  // or cannot read its information. Safe on any thread.
  virtual std::optional<TScreenMonitor> Monitor(uintptr_t handle) = 0;
};
