#pragma once
// Helpers every end-to-end test of the real Orvanel.exe needs: its path under Wine, polling with a
// deadline, finding its windows and controls, probes and registry values, and one run of the process.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "platform/text_convert_win32.h"

namespace e2e {
inline constexpr auto kPatience = std::chrono::seconds(20);

// A Linux path as Wine names it (Z:\...).
inline std::wstring WinPath(const std::string& linuxPath) {
  std::wstring path = L"Z:";
  for (char c : linuxPath)
    path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

// The program's path (Z:\...\bin\Orvanel.exe).
inline std::wstring ProgramPath() {
  return WinPath(ORV_BUILD_DIR "/bin/Orvanel.exe");
}

// A copy of the program with the stand-in dxva2.dll (simulated 0..100 monitors, see
// tests/wine/brightness) beside it, in a temporary folder of its own; gone with the object.
// The program loads it when WINEDLLOVERRIDES says dxva2=n,b.
class TStandInCopy {
public:
  TStandInCopy() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    FDir = std::wstring(temp) + L"orv_stand_in_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(FDir.c_str(), nullptr);
    FOk = CopyFileW(ProgramPath().c_str(), Exe().c_str(), FALSE) &&
          CopyFileW(WinPath(ORV_BUILD_DIR "/tests/wine/brightness/bin/dxva2.dll").c_str(),
                    (FDir + L"\\dxva2.dll").c_str(), FALSE);
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", L"dxva2=n,b");
  }
  ~TStandInCopy() {
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", nullptr);
    for (const wchar_t* f : {L"\\Orvanel.exe", L"\\dxva2.dll"})
      DeleteFileW((FDir + f).c_str());
    RemoveDirectoryW(FDir.c_str());
  }
  TStandInCopy(const TStandInCopy&) = delete;
  TStandInCopy& operator=(const TStandInCopy&) = delete;
  bool Ok() const { return FOk; } // false: build the dxva2_stand_in target
  std::wstring Exe() const { return FDir + L"\\Orvanel.exe"; }

private:
  std::wstring FDir;
  bool FOk = false;
};

// Input as the user gives it, paced for the program's loops (move loop, menu loop).
inline void SendMouse(POINT p, DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = p.x * 65535 / (GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
  in.mi.dy = p.y * 65535 / (GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE | flags;
  SendInput(1, &in, sizeof(in));
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

// Moves the pointer where no monitor is (the two-monitor desktop's virtual screen is 2304 x 1024,
// its second monitor only 768 high), so no window of the program starts under it. Under Wine 8
// with Debian's libX11 1.8 a process can deadlock inside Xlib: its main thread loads a cursor
// shape (WM_SETCURSOR under the pointer) while the capture threads read the screen, and all three
// wait on the display's lock for good (seen with gdb: XcursorLibraryLoadCursor -> _XError against
// XGetImage and XCreateGC). The program then never paints a frame nor answers a click. Windows has
// no such lock; tests that point at the program move the pointer there themselves. On a desktop
// without that empty corner it goes to the bottom right.
inline void ParkPointer() {
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  POINT corner{left + width - 2, top + height - 2};
  SetCursorPos(corner.x, corner.y);
}

inline void PressKeys(std::initializer_list<WORD> keys) {
  for (WORD key : keys) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = key;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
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

// Polls until the clipboard holds format and this thread has opened it: the program places its
// data while it holds the clipboard open, so the format shows before the clipboard can be read.
// This thread's windows (probes) are served meanwhile. The caller closes the clipboard.
inline bool OpenClipboardWith(UINT format, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  return PollUntil([format] { return IsClipboardFormatAvailable(format) && OpenClipboard(nullptr); }, deadline);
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

// What a failed check saw on the desktop, for its message: the pointer, the foreground window and
// the visible top-level windows from the top down (class, caption, process, rectangle).
inline std::string DesktopDescription() {
  POINT cursor{};
  GetCursorPos(&cursor);
  char line[512];
  std::snprintf(line, sizeof line, "\npointer %ld,%ld; foreground %p\n", cursor.x, cursor.y,
                static_cast<void*>(GetForegroundWindow()));
  std::string text = line;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h))
      continue;
    wchar_t cls[64]{}, caption[64]{};
    GetClassNameW(h, cls, 64);
    GetWindowTextW(h, caption, 64);
    RECT r{};
    GetWindowRect(h, &r);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    std::snprintf(line, sizeof line, "  %p %s \"%s\" pid %lu at %ld,%ld %ldx%ld\n", static_cast<void*>(h),
                  WideToUtf8(cls).c_str(), WideToUtf8(caption).c_str(), pid, r.left, r.top, r.right - r.left,
                  r.bottom - r.top);
    text += line;
  }
  return text;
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
// Each probe paints its own colour, so probes of different colours can stand side by side.
class TProbe {
public:
  static constexpr COLORREF kColor = RGB(30, 160, 220);
  explicit TProbe(const RECT& r, COLORREF colour = kColor) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvE2eProbe";
    RegisterClassW(&wc);
    FWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance,
                              nullptr);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    ShowWindow(FWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(FWindow);
  }
  TProbe(const TProbe&) = delete;
  TProbe& operator=(const TProbe&) = delete;
  ~TProbe() { DestroyWindow(FWindow); }

private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) {
      RECT client{};
      GetClientRect(h, &client);
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA)));
      FillRect(reinterpret_cast<HDC>(wp), &client, brush);
      DeleteObject(brush);
      return 1;
    }
    return DefWindowProcW(h, msg, wp, lp);
  }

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
  bool Start(const std::wstring& exe = ProgramPath(), std::optional<WORD> showCommand = std::nullopt) {
    ParkPointer();
    std::wstring command = L"\"" + exe + L"\"";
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
  // The most memory the running process has held so far: the larger of its peak working set and
  // its peak commit, in bytes; 0 when it cannot be read.
  size_t PeakMemory() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!FInfo.hProcess || !GetProcessMemoryInfo(FInfo.hProcess, &counters, sizeof(counters)))
      return 0;
    return std::max(counters.PeakWorkingSetSize, counters.PeakPagefileUsage);
  }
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

// The first visible one of TopWindowsOf(pid, title).
inline HWND VisibleTopWindow(DWORD pid, const std::wstring& title) {
  for (HWND h : TopWindowsOf(pid, title))
    if (IsWindowVisible(h))
      return h;
  return nullptr;
}

// A visible balloon of the notification area showing text: Wine shows balloons as tool tips whose
// own text (WM_GETTEXT, sent, as GetWindowText does not ask another process's window) is the balloon's.
inline bool BalloonShows(const std::wstring& text) {
  std::pair<const std::wstring*, bool> search{&text, false};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<const std::wstring*, bool>*>(lp);
        wchar_t cls[64]{}, shown[256]{};
        GetClassNameW(h, cls, 64);
        DWORD_PTR length = 0;
        s.second = std::wstring(cls) == L"tooltips_class32" && IsWindowVisible(h) &&
                   SendMessageTimeoutW(h, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(shown), SMTO_ABORTIFHUNG,
                                       2000, &length) &&
                   *s.first == shown;
        return !s.second;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// A left click as a hand gives it: the pointer moves there, then the button goes down and up.
inline void ClickAt(POINT p) {
  for (DWORD flags : {DWORD{0}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}})
    SendMouse(p, flags);
}

// A left click at a window's centre.
inline void ClickCentre(HWND window) {
  const RECT r = ScreenRect(window);
  ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The clipboard's text; empty when it holds none or is held open elsewhere.
inline std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data)))
      text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}
} // namespace e2e
