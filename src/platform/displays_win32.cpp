#include "platform/displays_win32.h"

#include <windows.h>

#include "platform/text_convert_win32.h"

namespace {

// A fixed-size text field of a Win32 structure, up to its first NUL.
template <size_t N> std::string FieldText(const WCHAR (&field)[N]) {
  return WideToUtf8(std::wstring_view(field, wcsnlen(field, N)));
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info))
    return TRUE;
  auto toRect = [](const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; };
  TScreenMonitor m;
  m.Handle = reinterpret_cast<uintptr_t>(monitor);
  m.Bounds = toRect(info.rcMonitor);
  m.WorkArea = toRect(info.rcWork);
  m.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  m.DeviceName = FieldText(info.szDevice);
  reinterpret_cast<std::vector<TScreenMonitor>*>(param)->push_back(std::move(m));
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
    std::vector<TScreenMonitor> result;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&result));
    return result;
  }
};

} // namespace

TDisplays& Win32Displays() {
  static TWin32Displays displays;
  return displays;
}
