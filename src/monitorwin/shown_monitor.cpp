#include "monitorwin/shown_monitor.h"

#include <algorithm>

std::optional<TScreenMonitor> ResolveShownMonitor(const std::vector<TScreenMonitor>& monitors,
                                                  const std::string& deviceName, int32_t monitorIndex,
                                                  const std::vector<std::string>& windowDeviceNames) {
  if (!deviceName.empty())
    for (const TScreenMonitor& m : monitors)
      if (m.DeviceName == deviceName)
        return m;
  if (monitorIndex < 0 || static_cast<size_t>(monitorIndex) >= monitors.size())
    return std::nullopt;
  const TScreenMonitor& atIndex = monitors[static_cast<size_t>(monitorIndex)];
  const bool anotherWindows =
      !atIndex.DeviceName.empty() && std::find(windowDeviceNames.begin(), windowDeviceNames.end(),
                                               atIndex.DeviceName) != windowDeviceNames.end();
  if (anotherWindows)
    return std::nullopt;
  return atIndex;
}

std::optional<TRect> CaptureRect(TDisplays& displays, uintptr_t shownHandle) {
  if (shownHandle == 0)
    return std::nullopt;
  const std::optional<TScreenMonitor> m = displays.Monitor(shownHandle);
  if (!m || m->Bounds.Width() <= 0 || m->Bounds.Height() <= 0)
    return std::nullopt;
  return m->Bounds;
}
