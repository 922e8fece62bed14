#include "platform/displays_win32.h"

#include "platform/text_convert_win32.h"

namespace {

// A fixed-size text field of a Win32 structure, up to its first NUL.
template <size_t N> std::string FieldText(const WCHAR (&field)[N]) {
  return WideToUtf8(std::wstring_view(field, wcsnlen(field, N)));
}

std::optional<TScreenMonitor> ReadMonitor(HMONITOR monitor) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info))
    return std::nullopt;
  auto toRect = [](const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; };
  TScreenMonitor m;
  m.Handle = reinterpret_cast<uintptr_t>(monitor);
  m.Bounds = toRect(info.rcMonitor);
  m.WorkArea = toRect(info.rcWork);
  m.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  m.DeviceName = FieldText(info.szDevice);
  return m;
}

BOOL CALLBACK AddHandle(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  reinterpret_cast<std::vector<HMONITOR>*>(param)->push_back(monitor);
  return TRUE;
}

class TWin32Displays final : public TDisplays {
public:
  std::optional<TDisplayDevice> EnumDisplayDevice(const std::string& device, uint32_t index) override {
    DISPLAY_DEVICEW dd{};
    dd.cb = sizeof dd;
    std::wstring wdevice = Utf8ToWide(device);
    if (!EnumDisplayDevicesW(device.empty() ? nullptr : wdevice.c_str(), index, &dd,
                             EDD_GET_DEVICE_INTERFACE_NAME))
      return std::nullopt;
    TDisplayDevice result;
    result.DeviceName = FieldText(dd.DeviceName);
    result.DeviceString = FieldText(dd.DeviceString);
    result.DeviceID = FieldText(dd.DeviceID);
    result.DeviceKey = FieldText(dd.DeviceKey);
    result.StateFlags = dd.StateFlags;
    return result;
  }

  std::vector<TScreenMonitor> Monitors() override {
    std::vector<HMONITOR> handles;
    EnumDisplayMonitors(nullptr, nullptr, AddHandle, reinterpret_cast<LPARAM>(&handles));
    return ScreenMonitorsOf(handles);
  }

  std::optional<TScreenMonitor> Monitor(uintptr_t handle) override {
    return ReadMonitor(reinterpret_cast<HMONITOR>(handle));
  }
};

} // namespace

std::vector<TScreenMonitor> ScreenMonitorsOf(const std::vector<HMONITOR>& handles) {
  std::vector<TScreenMonitor> result;
  for (HMONITOR h : handles) {
    // A monitor removed while the list is read still holds its place, so the indexes of the
    // monitors after it (window numbers, settings subkeys) do not shift.
    std::optional<TScreenMonitor> m = ReadMonitor(h);
    if (!m) {
      m.emplace();
      m->Handle = reinterpret_cast<uintptr_t>(h);
    }
    result.push_back(std::move(*m));
  }
  return result;
}

TDisplays& Win32Displays() {
  static TWin32Displays displays;
  return displays;
}
