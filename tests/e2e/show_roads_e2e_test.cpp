// The real Orvanel.exe on every road to a shown main window (a maximised or minimised start, the
// way back from the tray) and with stored geometry that no longer fits the desktop: what the user
// gets each time (texts, live monitor windows, the hotkey, the "Started" balloon, a window on
// screen). Desktop: \\.\DISPLAY1 1280x1024 primary at (0, 0), \\.\DISPLAY2 1024x768 right of it.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "monitorwin/monitor_screen_ids.h"
#include "platform/tray_icon_win32.h"

namespace {
using namespace std::chrono_literals;
using e2e::Eventually;

const wchar_t kCaption[] = L"Orvanel v.2025.02.13";
const std::wstring kSettingsKey = L"Software\\Tolvane\\Orvanel";
constexpr UINT kWmShowInstance = 2024;
constexpr RECT kFirstMonitor{0, 0, 1280, 1024};
constexpr RECT kSecondMonitor{1280, 0, 2304, 768};

bool Shown(HWND h) { return IsWindowVisible(h) && !IsIconic(h); }

using e2e::PollUntil;
using e2e::ScreenRect;

using e2e::BalloonShows;

// The colour a monitor window's view shows for a point of its monitor: the picture is fitted
// into the view and centred.
COLORREF ViewPixel(HWND monitorWindow, const RECT& monitor, POINT onMonitor) {
  const RECT view = ScreenRect(e2e::ChildWithId(monitorWindow, idImage32));
  const double viewW = view.right - view.left, viewH = view.bottom - view.top;
  const double monW = monitor.right - monitor.left, monH = monitor.bottom - monitor.top;
  const double scale = std::min(viewW / monW, viewH / monH);
  const double x = view.left + (viewW - monW * scale) / 2 + (onMonitor.x - monitor.left) * scale;
  const double y = view.top + (viewH - monH * scale) / 2 + (onMonitor.y - monitor.top) * scale;
  return e2e::ScreenPixel(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

// The keys held down together, then let go in reverse: a hotkey chord.
void PressChord(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD vk : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = vk;
    in.push_back(down);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *--it;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(up);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

class ShowRoadsE2E : public ::testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str());
    ASSERT_TRUE(e2e::TopWindowsOf(0, kCaption).empty()) << "an Orvanel window is already there";
    // A balloon of an earlier run must not pass for this run's.
    Eventually([] { return !BalloonShows(L"Started"); }, 10s);
  }
  void TearDown() override {
    for (auto& p : FProcesses)
      p->Kill();
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str());
  }

  e2e::TProcess& Start(std::optional<WORD> showCommand = std::nullopt) {
    FProcesses.push_back(std::make_unique<e2e::TProcess>());
    EXPECT_TRUE(FProcesses.back()->Start(e2e::ProgramPath(), showCommand));
    return *FProcesses.back();
  }
  // The main window of process once it is visible (shown, maximised or minimised).
  HWND WaitForMain(const e2e::TProcess& process) {
    HWND main = nullptr;
    Eventually([&] {
      for (HWND h : e2e::TopWindowsOf(process.Pid(), kCaption))
        if (IsWindowVisible(h))
          main = h;
      return main != nullptr;
    });
    return main;
  }
  static HWND Control(HWND main, const char* name) { return e2e::ChildWithId(main, MainControlId(name)); }
  static bool TextsApplied(HWND main) {
    return e2e::TextOf(Control(main, "btnExit")) == L"Exit" && e2e::TextOf(Control(main, "btnMinimize")) == L"Hide" &&
           e2e::TextOf(Control(main, "chkMinimizedToTray")) == L"Minimize To Tray";
  }
  static void Exit(HWND main, e2e::TProcess& process) {
    PostMessageW(Control(main, "btnExit"), BM_CLICK, 0, 0);
    DWORD code = 1;
    EXPECT_TRUE(process.WaitExit(code, 30s));
    EXPECT_EQ(code, 0u);
  }

  std::vector<std::unique_ptr<e2e::TProcess>> FProcesses;
};

// A user who closed the program maximised: the next start shows the texts, both monitor windows
// with live views, registers the hotkey and shows the balloon, as a normal start does.
TEST_F(ShowRoadsE2E, AMaximisedStartRunsTheFirstShowInFull) {
  e2e::PutRegDWord(kSettingsKey, L"MainWinMaximized", 1);
  e2e::PutRegDWord(kSettingsKey, L"UseHoyKeyApplication", 1);
  e2e::PutRegText(kSettingsKey, L"HotKeyApplication_Key", L"M");
  // Below the main window: without a window manager Wine keeps it at its normal place on screen,
  // and the probe's topmost state does not lift it over the active window there.
  e2e::TProbe onFirst(RECT{800, 900, 1280, 1024});
  e2e::TProbe onSecond(kSecondMonitor);
  e2e::TProcess& p = Start(); // the pointer goes off the monitors: no marker over the probes
  HWND main = WaitForMain(p);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(IsZoomed(main));
  EXPECT_TRUE(PollUntil([&] { return TextsApplied(main); }));
  EXPECT_TRUE(PollUntil([] { return BalloonShows(L"Started"); }));
  ASSERT_TRUE(PollUntil([&] { return e2e::MonitorWindowsOf(main).size() == 2; }));
  // Each window by the monitor it shows (their places settle while the window opens).
  auto live = [&](const wchar_t* device, const RECT& monitor, POINT probed) {
    for (HWND w : e2e::MonitorWindowsOf(main))
      if (e2e::TextOf(e2e::ChildWithId(w, idL_MonName)) == device)
        return ViewPixel(w, monitor, probed) == e2e::TProbe::kColor;
    return false;
  };
  EXPECT_TRUE(PollUntil([&] { return live(L"\\\\.\\DISPLAY1", kFirstMonitor, {1040, 962}); }));
  EXPECT_TRUE(PollUntil([&] { return live(L"\\\\.\\DISPLAY2", kSecondMonitor, {1792, 384}); }));
  // The start timer registered Ctrl+Alt+M before the balloon: the hotkey hides the window.
  PressChord({VK_CONTROL, VK_MENU, 'M'});
  EXPECT_TRUE(PollUntil([&] { return IsIconic(main) != FALSE; }));
  Exit(main, p);
}

// A start from a shortcut set to "Minimized": minimised on the taskbar, and built all the same.
TEST_F(ShowRoadsE2E, AMinimisedStartRunsTheFirstShowInFull) {
  e2e::TProcess& p = Start(WORD{SW_SHOWMINNOACTIVE});
  HWND main = WaitForMain(p);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(PollUntil([&] { return IsIconic(main) != FALSE; }));
  EXPECT_TRUE(PollUntil([&] { return e2e::MonitorWindowsOf(main).size() == 2; }));
  EXPECT_TRUE(PollUntil([&] { return TextsApplied(main); }));
  EXPECT_TRUE(PollUntil([] { return BalloonShows(L"Started"); }));
  Exit(main, p);
}

// Started minimised with "Minimized on Start" checked: the start timer finds the window where the
// option wants it and leaves it there, as it does with the option off.
TEST_F(ShowRoadsE2E, AMinimisedStartStaysMinimisedAfterTheStartTimer) {
  for (DWORD minimizeOnStart : {0u, 1u}) {
    e2e::PutRegDWord(kSettingsKey, L"MinimizeOnStart", minimizeOnStart);
    e2e::TProcess& p = Start(WORD{SW_SHOWMINNOACTIVE});
    HWND main = WaitForMain(p);
    ASSERT_NE(main, nullptr) << minimizeOnStart;
    EXPECT_TRUE(PollUntil([] { return BalloonShows(L"Started"); })) << minimizeOnStart;
    PollUntil([] { return false; }, 1s); // a restore would have come with the timer
    EXPECT_TRUE(IsIconic(main)) << minimizeOnStart;
    EXPECT_NE(GetForegroundWindow(), main) << minimizeOnStart;
    Exit(main, p);
    Eventually([] { return !BalloonShows(L"Started"); }, 10s);
  }
}

// What the notification area sends for a click on the icon (icon version 4).
void TrayClick(HWND main) { PostMessageW(main, TTrayIcon::kCallbackMessage, 0, MAKELPARAM(WM_LBUTTONUP, 1)); }

// A user who closed the program maximised starts it minimised: the state is kept for the restore
// and in the settings, also when the program ends while still minimised.
TEST_F(ShowRoadsE2E, AMinimisedStartKeepsTheStoredMaximisedState) {
  e2e::PutRegDWord(kSettingsKey, L"MainWinMaximized", 1);
  for (bool restore : {false, true}) {
    e2e::TProcess& p = Start(WORD{SW_SHOWMINNOACTIVE});
    HWND main = WaitForMain(p);
    ASSERT_NE(main, nullptr) << restore;
    EXPECT_TRUE(PollUntil([] { return BalloonShows(L"Started"); })) << restore;
    EXPECT_TRUE(IsIconic(main)) << restore;
    EXPECT_EQ(e2e::RegDWord(kSettingsKey, L"MainWinMaximized"), 1) << restore; // saved at the minimise
    if (restore) {
      TrayClick(main);
      EXPECT_TRUE(PollUntil([&] { return IsZoomed(main) != FALSE; })) << restore;
    }
    Exit(main, p);
    EXPECT_EQ(e2e::RegDWord(kSettingsKey, L"MainWinMaximized"), 1) << restore;
    Eventually([] { return !BalloonShows(L"Started"); }, 10s);
  }
}

// Every road back from the tray shows the window and applies the texts again.
TEST_F(ShowRoadsE2E, EveryRoadBackFromTheTrayAppliesTheTextsAgain) {
  struct TRoad {
    const char* What;
    std::function<void(HWND)> Go;
  };
  const TRoad roads[] = {
      {"tray icon click", TrayClick},
      {"second instance's message", [](HWND main) { PostMessageW(main, kWmShowInstance, 0, 0); }},
      {"show/hide hotkey", [](HWND main) { PostMessageW(main, WM_HOTKEY, 2, 0); }},
      {"second start", [this](HWND) {
         DWORD code = 1;
         EXPECT_TRUE(Start().WaitExit(code));
         EXPECT_EQ(code, 0u);
       }},
  };
  e2e::TProcess& p = Start();
  HWND main = WaitForMain(p);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(PollUntil([&] { return TextsApplied(main); }));
  PostMessageW(Control(main, "chkMinimizedToTray"), BM_CLICK, 0, 0);
  for (const TRoad& road : roads) {
    SCOPED_TRACE(road.What);
    TrayClick(main);
    ASSERT_TRUE(PollUntil([&] { return !IsWindowVisible(main); }));
    // Texts changed while hidden: the show must put them back.
    SetWindowTextW(Control(main, "btnExit"), L"changed");
    SetWindowTextW(Control(main, "chkMinimizedToTray"), L"changed");
    road.Go(main);
    EXPECT_TRUE(PollUntil([&] { return Shown(main); }));
    EXPECT_TRUE(PollUntil([&] { return TextsApplied(main); }));
  }
  EXPECT_EQ(e2e::MonitorWindowsOf(main).size(), 2u); // built once, not again
  Exit(main, p);
}

// An undocked laptop ("Always Start on Primary Monitor" off): the window stored on a monitor that
// is gone opens on the nearest one, and a window that still shows stays where it was.
TEST_F(ShowRoadsE2E, AStoredPlaceNoMonitorShowsOpensOnTheNearestMonitor) {
  struct TCase {
    const char* What;
    LONG Left, Top;
    RECT Expected;
  } cases[] = {
      {"far to the left", -100000, 100, {0, 100, 900, 700}},
      {"right of the second monitor", 2304 + 400, 100, {2304 - 900, 100, 2304, 700}},
      {"largest DWORDs", 0x7FFFFFFF, 0x7FFFFFFF, {2304 - 900, 768 - 600, 2304, 768}},
      {"on the second monitor: stays", 1300, 50, {1300, 50, 2200, 650}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str());
    e2e::PutRegDWord(kSettingsKey, L"AlwaysStartOnPrimaryMonitor", 0);
    e2e::PutRegDWord(kSettingsKey, L"MainWinLeft", static_cast<DWORD>(c.Left));
    e2e::PutRegDWord(kSettingsKey, L"MainWinTop", static_cast<DWORD>(c.Top));
    e2e::PutRegDWord(kSettingsKey, L"MainWinWidth", 900);
    e2e::PutRegDWord(kSettingsKey, L"MainWinHeight", 600);
    e2e::TProcess& p = Start();
    HWND main = WaitForMain(p);
    ASSERT_NE(main, nullptr);
    RECT r = ScreenRect(main);
    EXPECT_EQ(r.left, c.Expected.left);
    EXPECT_EQ(r.top, c.Expected.top);
    EXPECT_EQ(r.right, c.Expected.right);
    EXPECT_EQ(r.bottom, c.Expected.bottom);
    Exit(main, p);
    EXPECT_EQ(e2e::RegDWord(kSettingsKey, L"MainWinLeft"), c.Expected.left); // saved where it opened
  }
}

// Monitor-window bounds a user never made: each window keeps its 200 x 200 minimum and an origin
// the scrolling area reaches; a 60,000-character description comes back unchanged.
TEST_F(ShowRoadsE2E, HostileStoredMonitorBoundsGiveUsableWindows) {
  const std::wstring first = kSettingsKey + L"\\Monitor0", second = kSettingsKey + L"\\Monitor1";
  e2e::PutRegDWord(first, L"WinLeft", 0x7FFFFFFF);
  e2e::PutRegDWord(first, L"WinTop", 5);
  e2e::PutRegDWord(first, L"WinWidth", 0);
  e2e::PutRegDWord(first, L"WinHeight", static_cast<DWORD>(-5));
  e2e::PutRegDWord(second, L"WinLeft", static_cast<DWORD>(-100000));
  e2e::PutRegDWord(second, L"WinTop", 0x80000000);
  e2e::PutRegDWord(second, L"WinWidth", 250);
  e2e::PutRegDWord(second, L"WinHeight", 0x7FFFFFFF);
  const std::wstring description(60000, L'd');
  e2e::PutRegText(second, L"Description", description);
  e2e::TProcess& p = Start();
  HWND main = WaitForMain(p);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(PollUntil([&] { return e2e::MonitorWindowsOf(main).size() == 2; }));
  HWND box = Control(main, "ScrollBox_Monitors");
  for (HWND w : e2e::MonitorWindowsOf(main)) {
    RECT r = ScreenRect(w);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.right - r.left, 200);
    EXPECT_GE(r.bottom - r.top, 200);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 32767);
    EXPECT_LE(r.bottom, 32767);
  }
  Exit(main, p);
  EXPECT_EQ(e2e::RegDWord(first, L"WinWidth"), 200);
  EXPECT_EQ(e2e::RegDWord(first, L"WinHeight"), 200);
  EXPECT_EQ(e2e::RegDWord(second, L"WinLeft"), 0);
  EXPECT_EQ(e2e::RegDWord(second, L"WinTop"), 0);
  EXPECT_EQ(e2e::RegText(second, L"Description"), description);
}

// The hotkey key lists drop down 20 rows.
TEST_F(ShowRoadsE2E, KeyListsShowTwentyRows) {
  e2e::TProcess& p = Start();
  HWND main = WaitForMain(p);
  ASSERT_NE(main, nullptr);
  for (const char* list : {"cbHotKeyMouseToCenter_Key", "cbHotKeyApplication_Key"})
    EXPECT_EQ(SendMessageW(Control(main, list), CB_GETMINVISIBLE, 0, 0), 20) << list;
  Exit(main, p);
}
} // namespace
