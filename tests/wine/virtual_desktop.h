#pragma once
// A Wine virtual desktop for tests of a real resolution change: the X server's own screens cannot
// change mode under Wine, a virtual desktop can (it starts at 1280x1024, one monitor). The test
// program runs itself again, filtered, on a desktop of its own; there the child tests find
// InVirtualDesktop() true, everywhere else they skip.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace wine_test {
inline constexpr wchar_t kInVirtualDesktopVariable[] = L"ORV_IN_VIRTUAL_DESKTOP";

inline bool InVirtualDesktop() {
  return GetEnvironmentVariableW(kInVirtualDesktopVariable, nullptr, 0) != 0;
}

// The monitors as this process reads them, in the system's order.
inline std::vector<RECT> MonitorRects() {
  std::vector<RECT> rects;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT r, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<RECT>*>(p)->push_back(*r);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&rects));
  return rects;
}

inline bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RECT& x, const RECT& y) {
           return EqualRect(&x, &y) != FALSE;
         });
}

// The virtual desktop leaves its one monitor in the display settings that every process started
// later reads, and its explorer lives on for a moment after the child: once the desktop is gone,
// resetting the mode from this desktop writes the X server's monitors back. True once this
// process reads the monitors it read before.
inline bool RestoreDisplays(const std::wstring& desktop, const std::vector<RECT>& before) {
  using namespace std::chrono_literals;
  const auto end = std::chrono::steady_clock::now() + 30s;
  for (;;) {
    HDESK open = OpenDesktopW(desktop.c_str(), 0, FALSE, GENERIC_READ);
    if (open)
      CloseDesktop(open);
    else {
      ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
      if (SameRects(MonitorRects(), before))
        return true;
    }
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(100ms);
  }
}

inline constexpr DWORD kDisplaysNotRestored = 0xD15Au;

// The child's exit code (0: its tests passed), ~0u when it did not start or end within two minutes,
// kDisplaysNotRestored when the monitors of this desktop did not come back.
inline DWORD RunInVirtualDesktop(const std::wstring& gtestFilter) {
  const wchar_t* const desktops = L"Software\\Wine\\Explorer\\Desktops";
  std::wstring desktop = L"OrvanelDisplayChange";
  const wchar_t size[] = L"1280x1024";
  const std::vector<RECT> before = MonitorRects();
  if (RegSetKeyValueW(HKEY_CURRENT_USER, desktops, desktop.c_str(), REG_SZ, size, sizeof size) !=
      ERROR_SUCCESS)
    return ~0u;
  wchar_t exe[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + gtestFilter;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.lpDesktop = desktop.data();
  PROCESS_INFORMATION pi{};
  SetEnvironmentVariableW(kInVirtualDesktopVariable, L"1");
  const BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableW(kInVirtualDesktopVariable, nullptr);
  DWORD code = ~0u;
  if (started) {
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0)
      GetExitCodeProcess(pi.hProcess, &code);
    else {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 10000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  RegDeleteKeyValueW(HKEY_CURRENT_USER, desktops, desktop.c_str());
  if (!RestoreDisplays(desktop, before))
    return kDisplaysNotRestored;
  return code;
}

// Sets one monitor's resolution; DISP_CHANGE_SUCCESSFUL or the failure code.
inline LONG SetResolution(const std::wstring& device, DWORD width, DWORD height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(device.c_str(), &mode, nullptr, CDS_FULLSCREEN, nullptr);
}
} // namespace wine_test
