#pragma once
// Helpers every end-to-end test of the real Orvanel.exe needs: its path under Wine, polling with a
// deadline, finding its windows and controls, and one run of the process.
#include <windows.h>

#include <chrono>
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

// One run of Orvanel.exe; a run still going when this ends is terminated.
class TProcess {
public:
  TProcess() = default;
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;
  ~TProcess() { Kill(); }

  bool Start() {
    std::wstring command = L"\"" + ProgramPath() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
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
