#pragma once
// Builders shared by the settings, mouse and hotkey tests.
#include <cstdint>
#include <string>

#include "platform/displays.h"

// Key names as a US layout gives them: letters, digits and F-keys by their caps, the rest by code.
inline std::string UsKeyName(uint16_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
    return std::string(1, static_cast<char>(vk));
  if (vk >= 0x70 && vk <= 0x87)
    return "F" + std::to_string(vk - 0x6F);
  return "Key" + std::to_string(vk);
}

// A monitor of the system's list; its work area is smaller than its bounds (a task bar).
inline TScreenMonitor ScreenMonitor(TRect bounds, bool primary) {
  TScreenMonitor m;
  m.Bounds = bounds;
  m.WorkArea = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom - 40};
  m.Primary = primary;
  return m;
}
