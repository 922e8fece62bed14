#pragma once
// Helpers every end-to-end test of the real Orvanel.exe needs: its path under Wine, polling with a
// deadline, finding its windows and controls, probes and registry values, and one run of the process.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <optional>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
inline constexpr auto kPatience = std::chrono::seconds(20);

// The program's path as Wine names the Linux one (Z:\...\bin\Orvanel.exe).
inline std::wstring ProgramPath() {
  std::wstring path = L"Z:";
  for (char c : std::string(ORV_BUILD_DIR "/bin/Orvanel.exe"))
    path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

// Polls until condition holds or the deadline passes; answers its last result.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kPatience) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// Polls with this thread's messages served (windows the test made, like probes, belong to it).
inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
  return Eventually(
      [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
          DispatchMessageW(&msg);
        return done();
      },
      deadline);
}

inline RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

inline std::wstring TextOf(HWND window) {
  wchar_t text[256]{};
  GetWindowTextW(window, text, 256);
  return text;
}

// Top-level windows captioned title (hidden ones included) of one process, or of any when pid is 0.
inline std::vector<HWND> TopWindowsOf(DWORD pid, const std::wstring& title) {
  struct TSearch {
    DWORD Pid;
    const std::wstring& Title;
    std::vector<HWND> Hits;
  } search{pid, title, {}};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<TSearch*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if ((s.Pid == 0 || owner == s.Pid) && TextOf(window) == s.Title)
          s.Hits.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Hits;
}

// The first descendant of parent with control id id.
inline HWND ChildWithId(HWND parent, int id) {
  std::pair<int, HWND> search{id, nullptr};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<int, HWND>*>(param);
        if (GetDlgCtrlID(child) != s.first)
          return TRUE;
        s.second = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// The monitor windows (class TfMonitorScreen) inside main, left to right on screen.
inline std::vector<HWND> MonitorWindowsOf(HWND main) {
  std::vector<HWND> found;
  EnumChildWindows(
      main,
      [](HWND h, LPARAM lp) -> BOOL {
        wchar_t cls[64]{};
        GetClassNameW(h, cls, 64);
        if (std::wstring(cls) == L"TfMonitorScreen")
          reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  return found;
}

inline COLORREF ScreenPixel(POINT p) {
  HDC dc = GetDC(nullptr);
  COLORREF c = GetPixel(dc, p.x, p.y);
  ReleaseDC(nullptr, dc);
  return c;
}

// A topmost window of one colour over a screen rectangle: something known for the views to show.
class TProbe {
public:
  static constexpr COLORREF kColor = RGB(30, 160, 220);
  explicit TProbe(const RECT& r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(kColor);
    wc.lpszClassName = L"OrvMonitorProbe";
    RegisterClassW(&wc);
    FWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance,
                              nullptr);
    ShowWindow(FWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(FWindow);
  }
  TProbe(const TProbe&) = delete;
  TProbe& operator=(const TProbe&) = delete;
  ~TProbe() { DestroyWindow(FWindow); }

private:
  HWND FWindow;
};

// Settings values written and read straight in the current user's registry.
inline void PutRegValue(const std::wstring& path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}
inline void PutRegDWord(const std::wstring& path, const wchar_t* name, DWORD value) {
  PutRegValue(path, name, REG_DWORD, &value, sizeof(value));
}
inline void PutRegText(const std::wstring& path, const wchar_t* name, const std::wstring& text) {
  PutRegValue(path, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}
inline std::optional<int32_t> RegDWord(const std::wstring& path, const wchar_t* name) {
  DWORD value = 0, size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return static_cast<int32_t>(value);
}
// A text of any length.
inline std::optional<std::wstring> RegText(const std::wstring& path, const wchar_t* name) {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

// One run of Orvanel.exe; a run still going when this ends is terminated.
class TProcess {
public:
  TProcess() = default;
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;
  ~TProcess() { Kill(); }

  // showCommand, when given, is the starter's wish (a shortcut's "Run: Minimized", say).
  bool Start(std::optional<WORD> showCommand = std::nullopt) {
    std::wstring command = L"\"" + ProgramPath() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (showCommand) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = *showCommand;
    }
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &FInfo))
      return false;
    CloseHandle(FInfo.hThread);
    FInfo.hThread = nullptr;
    return true;
  }
  DWORD Pid() const { return FInfo.dwProcessId; }
  bool Running() const { return FInfo.hProcess && WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }
  // False when the process has not ended within the deadline.
  bool WaitExit(DWORD& code, std::chrono::milliseconds deadline = kPatience) {
    if (!FInfo.hProcess ||
        WaitForSingleObject(FInfo.hProcess, static_cast<DWORD>(deadline.count())) != WAIT_OBJECT_0)
      return false;
    GetExitCodeProcess(FInfo.hProcess, &code);
    return true;
  }
  void Kill() {
    if (!FInfo.hProcess)
      return;
    if (Running()) {
      TerminateProcess(FInfo.hProcess, 99);
      WaitForSingleObject(FInfo.hProcess, 10000);
    }
    CloseHandle(FInfo.hProcess);
    FInfo.hProcess = nullptr;
  }

private:
  PROCESS_INFORMATION FInfo{};
};
} // namespace e2e
