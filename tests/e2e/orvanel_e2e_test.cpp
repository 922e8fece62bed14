// Starts the real Orvanel.exe and drives it through Win32 as a user would.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window_ids.h"

namespace {
const wchar_t kCaption[] = L"Orvanel v.2025.02.13";
constexpr UINT kWmShowInstance = 2024;
constexpr auto kDeadline = std::chrono::seconds(20);

std::wstring ExePath() {
  std::string linux = ORV_BUILD_DIR "/bin/Orvanel.exe";
  std::wstring path = L"Z:";
  for (char c : linux) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

// Polls until the condition holds or the deadline passes; returns the last answer.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kDeadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

struct TFindCtx {
  DWORD Pid;
  std::vector<HWND> Found;
};

// Top-level windows with the main caption, hidden ones too, of one process (0: any process).
std::vector<HWND> MainWindows(DWORD pid) {
  TFindCtx ctx{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<TFindCtx*>(lp);
        wchar_t text[64]{};
        GetWindowTextW(h, text, 64);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (std::wstring(text) == kCaption && (c->Pid == 0 || owner == c->Pid)) c->Found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.Found;
}

HWND FindControl(HWND main, std::string_view name) {
  struct TCtx {
    int Id;
    HWND Found;
  } ctx{MainControlId(name), nullptr};
  EnumChildWindows(
      main,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<TCtx*>(lp);
        if (GetDlgCtrlID(h) == c->Id) {
          c->Found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.Found;
}

std::wstring TextOf(HWND h) {
  wchar_t text[256]{};
  GetWindowTextW(h, text, 256);
  return text;
}

bool Shown(HWND h) { return IsWindowVisible(h) && !IsIconic(h); }

class TOrvanelProcess {
public:
  ~TOrvanelProcess() { Kill(); }
  bool Start() {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    std::wstring cmd = L"\"" + ExePath() + L"\"";
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &FInfo))
      return false;
    CloseHandle(FInfo.hThread);
    FInfo.hThread = nullptr;
    return true;
  }
  DWORD Pid() const { return FInfo.dwProcessId; }
  bool WaitExit(DWORD& code, std::chrono::milliseconds deadline = kDeadline) {
    if (!FInfo.hProcess) return false;
    if (WaitForSingleObject(FInfo.hProcess, static_cast<DWORD>(deadline.count())) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(FInfo.hProcess, &code);
    return true;
  }
  bool Running() const { return FInfo.hProcess && WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }
  void Kill() {
    if (!FInfo.hProcess) return;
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

class OrvanelE2E : public ::testing::Test {
protected:
  void SetUp() override {
    FreshSettings();
    ASSERT_TRUE(MainWindows(0).empty()) << "an Orvanel window is already there";
  }
  void TearDown() override {
    for (auto& p : FProcesses) p->Kill();
    FreshSettings();
  }
  // Every hide and close saves the settings: each run starts from none.
  static void FreshSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel"); }

  TOrvanelProcess& Start() {
    FProcesses.push_back(std::make_unique<TOrvanelProcess>());
    EXPECT_TRUE(FProcesses.back()->Start());
    return *FProcesses.back();
  }

  // Starts the program and waits for its main window to be shown.
  HWND StartAndWaitForMain(TOrvanelProcess*& process) {
    process = &Start();
    HWND main = nullptr;
    WaitFor([&] {
      auto found = MainWindows(process->Pid());
      main = found.empty() ? nullptr : found.front();
      return main && Shown(main);
    });
    return main;
  }

  // Clicks a check box or button by its component name (a real BN_CLICKED).
  void Click(HWND main, std::string_view name) {
    HWND control = FindControl(main, name);
    ASSERT_NE(control, nullptr) << name;
    SendMessageW(control, BM_CLICK, 0, 0);
  }

  std::vector<std::unique_ptr<TOrvanelProcess>> FProcesses;
};

TEST_F(OrvanelE2E, MainWindowShowsItsPagesAtItsDesignedSize) {
  TOrvanelProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  RECT rc{};
  GetClientRect(main, &rc);
  EXPECT_EQ(rc.right - rc.left, 1184);
  EXPECT_EQ(rc.bottom - rc.top, 681);
  HWND tabs = FindControl(main, "PC");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0); // the Monitors page
  EXPECT_TRUE(WaitFor([&] { return TextOf(FindControl(main, "tsMonitors")) == L"Monitors"; }));
  EXPECT_EQ(TextOf(FindControl(main, "tsSettings")), L"Settings");
  EXPECT_EQ(TextOf(FindControl(main, "mmScreenShot")), L"Screenshot");
  EXPECT_EQ(TextOf(FindControl(main, "mmArrangeMonitors")), L"Layout");
  EXPECT_EQ(TextOf(FindControl(main, "mmHelp")), L"Help");
  EXPECT_FALSE(IsWindowVisible(FindControl(main, "cbLanguage")));
}

TEST_F(OrvanelE2E, SecondStartEndsWithZeroAndBringsTheFirstBack) {
  TOrvanelProcess* first = nullptr;
  HWND main = StartAndWaitForMain(first);
  ASSERT_NE(main, nullptr);
  Click(main, "btnMinimize");
  ASSERT_TRUE(WaitFor([&] { return IsIconic(main) != FALSE; }));

  TOrvanelProcess& second = Start();
  DWORD code = 12345;
  ASSERT_TRUE(second.WaitExit(code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(WaitFor([&] { return Shown(main); }));
  EXPECT_TRUE(first->Running());
  EXPECT_EQ(MainWindows(0).size(), 1u); // the second start showed nothing
}

TEST_F(OrvanelE2E, ShowInstanceMessageShowsAWindowHiddenToTheTray) {
  TOrvanelProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  Click(main, "chkMinimizedToTray");
  Click(main, "btnMinimize");
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); })); // no taskbar button left
  PostMessageW(main, kWmShowInstance, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return Shown(main); }));
}

TEST_F(OrvanelE2E, ExitEndsTheProgramWithZero) {
  TOrvanelProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  Click(main, "chkMinimizedOnClose"); // Exit still ends the program
  Click(main, "btnExit");
  DWORD code = 12345;
  ASSERT_TRUE(p->WaitExit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(OrvanelE2E, CloseEndsTheProgramUnlessMinimizeOnCloseIsChecked) {
  for (bool minimizeOnClose : {true, false}) {
    SCOPED_TRACE(minimizeOnClose ? "Minimize on Close" : "plain close");
    FreshSettings();
    TOrvanelProcess* p = nullptr;
    HWND main = StartAndWaitForMain(p);
    ASSERT_NE(main, nullptr);
    if (minimizeOnClose) Click(main, "chkMinimizedOnClose");
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (minimizeOnClose) {
      EXPECT_TRUE(WaitFor([&] { return IsIconic(main) != FALSE; }));
      EXPECT_TRUE(p->Running());
      p->Kill();
    } else {
      DWORD code = 12345;
      ASSERT_TRUE(p->WaitExit(code));
      EXPECT_EQ(code, 0u);
    }
  }
}

TEST_F(OrvanelE2E, EscapeMinimisesFromAFocusedControlUnlessItsBoxIsCleared) {
  for (bool escBox : {true, false}) {
    SCOPED_TRACE(escBox ? "Escape box checked" : "Escape box cleared");
    FreshSettings();
    TOrvanelProcess* p = nullptr;
    HWND main = StartAndWaitForMain(p);
    ASSERT_NE(main, nullptr);
    if (!escBox) Click(main, "chkMinimizedOnEsc"); // checked by design
    HWND control = FindControl(main, "chkMouseOnlyPrimary");
    PostMessageW(control, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(control, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
    if (escBox) {
      EXPECT_TRUE(WaitFor([&] { return IsIconic(main) != FALSE; }));
    } else {
      // Posted messages of one thread are handled in order: once a click posted after the key
      // has landed, the key has been handled too.
      HWND marker = FindControl(main, "chkMinimizedOnStart");
      PostMessageW(marker, BM_CLICK, 0, 0);
      ASSERT_TRUE(WaitFor([&] { return SendMessageW(marker, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
      EXPECT_FALSE(IsIconic(main));
    }
    p->Kill();
  }
}
} // namespace
