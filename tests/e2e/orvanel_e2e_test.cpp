// Starts the real Orvanel.exe and drives it through Win32 as a user would.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "platform/tray_icon_win32.h"

namespace {
// Caption every lookup of the main window matches exactly, both in this process's searches and in
// the check that no other instance is running.
const wchar_t kCaption[] = L"Orvanel v.2025.02.13";
// Message number posted straight to the main window to make it show itself; it must equal the
// number the program handles.
constexpr UINT kWmShowInstance = 2024;

// A window hidden to the tray fails the first test, and one minimised to the taskbar fails the
// second; only a normally visible window passes both.
bool Shown(HWND h) { return IsWindowVisible(h) && !IsIconic(h); }

LRESULT CheckState(HWND box) {
  DWORD_PTR state = 0;
  // SMTO_ABORTIFHUNG and the 2000 ms limit keep a hung program from blocking the test; state
  // starts at 0 so a failed call has a defined result.
  SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
  return static_cast<LRESULT>(state);
}

// Returns once every message posted to the program before the call has been handled: posted
// messages of one thread are handled in order, and a click posted now flips a box that nothing
// reads while the program runs.
bool Flush(HWND main) {
  HWND box = e2e::ChildWithId(main, MainControlId("chkAlwaysStartOnPrimaryMonitor"));
  LRESULT before = CheckState(box);
  // Each call flips the box once more, so two calls leave it as it was; the result is false only
  // when the flip is not seen within Eventually's wait.
  PostMessageW(box, BM_CLICK, 0, 0);
  return e2e::Eventually([&] { return CheckState(box) != before; });
}

class OrvanelE2E : public ::testing::Test {
protected:
  void SetUp() override {
    // Settings are removed first so the program starts from its defaults; the assertion stops the
    // test when a window of another instance could answer the lookups.
    FreshSettings();
    ASSERT_TRUE(e2e::TopWindowsOf(0, kCaption).empty()) << "an Orvanel window is already there";
  }
  void TearDown() override {
    // Every started process is killed even when a test failed midway; its stored settings are then
    // removed again.
    for (auto& p : FProcesses) p->Kill();
    FreshSettings();
  }
  // Every hide and close saves the settings: each run starts from none.
  static void FreshSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel"); }

  e2e::TProcess& Start() {
    // unique_ptr keeps each TProcess at a fixed address, so the reference returned below stays
    // valid when later starts grow the vector.
    FProcesses.push_back(std::make_unique<e2e::TProcess>());
    // EXPECT rather than ASSERT because a fatal assertion cannot return the reference this
    // function owes.
    EXPECT_TRUE(FProcesses.back()->Start());
    return *FProcesses.back();
  }

  // Starts the program and waits for its main window to be shown.
  HWND StartAndWaitForMain(e2e::TProcess*& process) {
    process = &Start();
    HWND main = nullptr;
    // The window is looked up again on each poll because it can exist before it is shown; if the
    // wait runs out, main may still hold an unshown window, so callers' null checks catch only the
    // case where none appeared.
    e2e::Eventually([&] {
      // Filtered by this process's id, so a window of another process with the same caption is
      // never taken.
      auto found = e2e::TopWindowsOf(process->Pid(), kCaption);
      main = found.empty() ? nullptr : found.front();
      return main && Shown(main);
    });
    return main;
  }

  // Clicks a check box or button by its component name (a real BN_CLICKED).
  void Click(HWND main, std::string_view name) {
    HWND control = e2e::ChildWithId(main, MainControlId(name));
    // An ASSERT in a void helper ends only this helper; the calling test goes on.
    ASSERT_NE(control, nullptr) << name;
    // SendMessageW returns only after the control in the other process has handled the click, so
    // the caller's next check already sees its effect.
    SendMessageW(control, BM_CLICK, 0, 0);
  }

  // Processes started by this test, in start order; TearDown kills them all.
  std::vector<std::unique_ptr<e2e::TProcess>> FProcesses;
};

TEST_F(OrvanelE2E, MainWindowShowsItsPagesAtItsDesignedSize) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  RECT rc{};
  GetClientRect(main, &rc);
  // A fresh start with no stored settings gives this 1184 by 681 client area.
  EXPECT_EQ(rc.right - rc.left, 1184);
  EXPECT_EQ(rc.bottom - rc.top, 681);
  HWND tabs = e2e::ChildWithId(main, MainControlId("PC"));
  ASSERT_NE(tabs, nullptr);
  // Exactly two pages; a third would fail this even if the named ones are present.
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0); // the Monitors page
  // Polled, so the caption may be set after the window is shown; the texts after it are read once.
  EXPECT_TRUE(e2e::Eventually(
      [&] { return e2e::TextOf(e2e::ChildWithId(main, MainControlId("tsMonitors"))) == L"Monitors"; }));
  EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(main, MainControlId("tsSettings"))), L"Settings");
  EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(main, MainControlId("mmScreenShot"))), L"Screenshot");
  EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(main, MainControlId("mmArrangeMonitors"))), L"Layout");
  EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(main, MainControlId("mmHelp"))), L"Help");
  // The language box exists as a child but stays hidden.
  EXPECT_FALSE(IsWindowVisible(e2e::ChildWithId(main, MainControlId("cbLanguage"))));
}

TEST_F(OrvanelE2E, SecondStartEndsWithZeroAndBringsTheFirstBack) {
  e2e::TProcess* first = nullptr;
  HWND main = StartAndWaitForMain(first);
  ASSERT_NE(main, nullptr);
  // Minimised first, so the test can see the second start bring the first window back.
  Click(main, "btnMinimize");
  ASSERT_TRUE(e2e::Eventually([&] { return IsIconic(main) != FALSE; }));

  e2e::TProcess& second = Start();
  // A non-zero starting value, so the check below passes only when WaitExit wrote an exit code of
  // 0.
  DWORD code = 12345;
  ASSERT_TRUE(second.WaitExit(code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(e2e::Eventually([&] { return Shown(main); }));
  EXPECT_TRUE(first->Running());
  // A pid of 0 counts matching windows of any process, as in SetUp.
  EXPECT_EQ(e2e::TopWindowsOf(0, kCaption).size(), 1u); // the second start showed nothing
}

TEST_F(OrvanelE2E, ShowInstanceMessageShowsAWindowHiddenToTheTray) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  // With this box checked, a minimise hides the window completely instead of iconising it.
  Click(main, "chkMinimizedToTray");
  Click(main, "btnMinimize");
  ASSERT_TRUE(e2e::Eventually([&] { return !IsWindowVisible(main); })); // no taskbar button left
  // Posted directly, as if from outside the program, while the window has no taskbar button.
  PostMessageW(main, kWmShowInstance, 0, 0);
  EXPECT_TRUE(e2e::Eventually([&] { return Shown(main); }));
}

TEST_F(OrvanelE2E, ExitEndsTheProgramWithZero) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  Click(main, "chkMinimizedOnClose"); // Exit still ends the program
  Click(main, "btnExit");
  DWORD code = 12345;
  // Exit must end the process even though the box checked above turns a close into a minimise.
  ASSERT_TRUE(p->WaitExit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(OrvanelE2E, CloseEndsTheProgramUnlessMinimizeOnCloseIsChecked) {
  for (bool minimizeOnClose : {true, false}) {
    SCOPED_TRACE(minimizeOnClose ? "Minimize on Close" : "plain close");
    // Cleared on each pass: the first pass ends with the window minimised and its box checked,
    // both saved, so without this the plain-close pass would start with Minimize on Close already
    // on.
    FreshSettings();
    e2e::TProcess* p = nullptr;
    HWND main = StartAndWaitForMain(p);
    ASSERT_NE(main, nullptr);
    if (minimizeOnClose) Click(main, "chkMinimizedOnClose");
    // Posted, so the test never waits inside a call while the program shuts down.
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (minimizeOnClose) {
      EXPECT_TRUE(e2e::Eventually([&] { return IsIconic(main) != FALSE; }));
      EXPECT_TRUE(p->Running());
      // Killed here so no instance is left when the next pass starts; TearDown kills it again.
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
    e2e::TProcess* p = nullptr;
    HWND main = StartAndWaitForMain(p);
    ASSERT_NE(main, nullptr);
    if (!escBox) Click(main, "chkMinimizedOnEsc"); // checked by design
    // A control inside the window, so the Escape arrives at a child rather than at the main
    // window.
    HWND control = e2e::ChildWithId(main, MainControlId("chkMouseOnlyPrimary"));
    // lParam is repeat count 1 and scan code 1; the key-up form also sets bits 30 and 31, the
    // previous-state and transition flags Windows sets for a release.
    PostMessageW(control, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(control, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
    if (escBox) {
      EXPECT_TRUE(e2e::Eventually([&] { return IsIconic(main) != FALSE; }));
    } else {
      // Staying unminimised cannot be waited for, so Flush first proves both key messages were
      // handled.
      ASSERT_TRUE(Flush(main));
      EXPECT_FALSE(IsIconic(main));
    }
    p->Kill();
  }
}
// What the notification area sends for a click on the icon or its balloon (icon version 4).
void TrayEvent(HWND main, UINT event) { PostMessageW(main, TTrayIcon::kCallbackMessage, 0, MAKELPARAM(event, 1)); }

TEST_F(OrvanelE2E, TrayIconClicksToggleBetweenHiddenAndShown) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  // With the tray box checked, a toggle hides the window instead of minimising it.
  Click(main, "chkMinimizedToTray");
  RECT before{};
  GetWindowRect(main, &before);
  TrayEvent(main, WM_LBUTTONUP);
  ASSERT_TRUE(e2e::Eventually([&] { return !IsWindowVisible(main); }));
  TrayEvent(main, NIN_BALLOONUSERCLICK); // a balloon click toggles the same way
  ASSERT_TRUE(e2e::Eventually([&] { return Shown(main); }));
  RECT after{};
  GetWindowRect(main, &after);
  // The top is not compared, only the left edge and the size.
  EXPECT_EQ(after.left, before.left); // back in its former size and place
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  // A third event hides again, so the toggle keeps working after a balloon click.
  TrayEvent(main, WM_LBUTTONUP);
  EXPECT_TRUE(e2e::Eventually([&] { return !IsWindowVisible(main); }));
}

TEST_F(OrvanelE2E, TitleBarMinimiseHidesAndARestoreOutsideTheToggleKeepsTheTag) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  // With the tray box unchecked, a title-bar minimise iconises the window, which is why IsIconic
  // is checked.
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(e2e::Eventually([&] { return IsIconic(main) != FALSE; }));
  // Restored through the taskbar button: the next toggle only brings it to the front...
  PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(e2e::Eventually([&] { return Shown(main); }));
  TrayEvent(main, WM_LBUTTONUP);
  // The first toggle must leave the window as it is, so Flush makes sure it was handled before
  // Shown is checked.
  ASSERT_TRUE(Flush(main));
  EXPECT_TRUE(Shown(main));
  // ...and the one after hides.
  TrayEvent(main, WM_LBUTTONUP);
  // The second toggle now minimises, again to the taskbar since the tray box is unchecked.
  EXPECT_TRUE(e2e::Eventually([&] { return IsIconic(main) != FALSE; }));
}

TEST_F(OrvanelE2E, ShowHideHotKeyTogglesOtherIdsAreIgnored) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  // Id 3 must change nothing; Flush makes sure it was handled before the window is checked.
  PostMessageW(main, WM_HOTKEY, 3, 0);
  ASSERT_TRUE(Flush(main));
  EXPECT_TRUE(Shown(main));
  // Id 2 toggles: the first message minimises the window and the second below shows it again.
  PostMessageW(main, WM_HOTKEY, 2, 0);
  // On failure, the desktop's state is printed to help tell what took the input.
  ASSERT_TRUE(e2e::Eventually([&] { return IsIconic(main) != FALSE; })) << e2e::DesktopDescription();
  PostMessageW(main, WM_HOTKEY, 2, 0);
  EXPECT_TRUE(e2e::Eventually([&] { return Shown(main); }));
}

TEST_F(OrvanelE2E, TopPanelTakesTwoLinesBelowEightHundredClientPixels) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  HWND panel = e2e::ChildWithId(main, MainControlId("PanelTop"));
  HWND link = e2e::ChildWithId(main, MainControlId("L_Selvarin_Ads"));
  ASSERT_TRUE(panel && link);
  struct Case { int clientWidth; int panelHeight; POINT label; };
  // At 799 pixels the panel doubles to 60 and the link moves to the second line at (5, 35); at 800
  // and above it stays 30 high with the link at (501, 7).
  for (const Case& c : {Case{799, 60, {5, 35}}, Case{800, 30, {501, 7}}, Case{1000, 30, {501, 7}}}) {
    RECT outer{0, 0, c.clientWidth, 600};
    // Converts the wanted client size into a window size with the window's own styles and no menu,
    // so the client width comes out exactly as wanted.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(main, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(main, GWL_EXSTYLE)));
    SetWindowPos(main, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(main, &client);
    // Checked before the layout, so a resize the system refused is not mistaken for a layout
    // fault.
    ASSERT_EQ(client.right, c.clientWidth);
    RECT r{};
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.bottom - r.top, c.panelHeight) << c.clientWidth;
    RECT l{};
    GetWindowRect(link, &l);
    // Maps the link's two corners from screen coordinates into the panel's client coordinates.
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&l), 2);
    EXPECT_EQ(l.left, c.label.x) << c.clientWidth;
    EXPECT_EQ(l.top, c.label.y) << c.clientWidth;
  }
}

// The link is its bold text and no more: a point just past the words is not the link any longer.
TEST_F(OrvanelE2E, LinkLabelIsAsWideAsItsText) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  HWND link = e2e::ChildWithId(main, MainControlId("L_Selvarin_Ads"));
  ASSERT_TRUE(e2e::Eventually([&] { return e2e::TextOf(link) == L"How to use Monitor/TV as Info/Ads Board?"; }));
  HDC dc = GetDC(nullptr);
  LOGFONTW lf{};
  // A negative height asks for the character height of 9 points at the screen's DPI; at 96 DPI
  // MulDiv(9, 96, 72) gives 12, so -12.
  lf.lfHeight = -MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(lf.lfFaceName, L"Segoe UI");
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  std::wstring text = e2e::TextOf(link);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  RECT r{};
  GetWindowRect(link, &r);
  // The label must be exactly the size of its text drawn in 9-point bold Segoe UI, with no
  // padding.
  EXPECT_EQ(r.right - r.left, extent.cx);
  EXPECT_EQ(r.bottom - r.top, extent.cy);
  POINT inside{r.left + 4, (r.top + r.bottom) / 2};
  EXPECT_EQ(WindowFromPoint(inside), link);
  // 4 pixels past the right end of the text, where the window under the point must be another one.
  POINT pastTheWords{r.left + extent.cx + 4, inside.y};
  EXPECT_NE(WindowFromPoint(pastTheWords), link);
}

void MouseTo(POINT pt) {
  // The pointer is placed first; the synthetic move below then arrives as input, which a drag in
  // progress needs.
  SetCursorPos(pt.x, pt.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute input is normalised to 0..65535 across the primary screen: on a 1920-pixel-wide
  // screen, x = 960 gives MulDiv(960, 65535, 1919) = 32785.
  in.mi.dx = MulDiv(pt.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(pt.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof(in));
}

void MouseButton(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // No coordinates or MOUSEEVENTF_MOVE, so the press or release happens where the pointer already
  // is.
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof(in));
}

TEST_F(OrvanelE2E, LeftDragOnTheFreeMonitorsAreaMovesTheWindowOtherButtonsDoNot) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  HWND box = e2e::ChildWithId(main, MainControlId("ScrollBox_Monitors"));
  ASSERT_NE(box, nullptr);
  struct Case { DWORD down, up; int moved; };
  // A right drag must leave the window in place; a left drag of 6 steps of 10 pixels must move it
  // by 60 in each direction.
  for (const Case& c : {Case{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0},
                        Case{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 60}}) {
    RECT before{};
    GetWindowRect(main, &before);
    RECT client{};
    GetClientRect(box, &client);
    POINT start{client.right - 60, client.bottom - 60}; // right of and below the monitor windows
    ClientToScreen(box, &start);
    MouseTo(start);
    MouseButton(c.down);
    for (int step = 1; step <= 6; ++step) {
      // The pause between steps gives the program time to handle each move separately.
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      MouseTo({start.x + step * 10, start.y + step * 10});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    MouseButton(c.up);
    if (c.moved == 0) {
      ASSERT_TRUE(Flush(main)); // the press and release have been handled, and nothing modal is open
    }
    RECT after{};
    // Both offsets must match; a partial move fails, and the message prints how far the window
    // got.
    EXPECT_TRUE(e2e::Eventually([&] {
      GetWindowRect(main, &after);
      return after.left - before.left == c.moved && after.top - before.top == c.moved;
    })) << "moved by " << after.left - before.left << ", " << after.top - before.top;
  }
}

RECT BoundsInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // Converts the screen rectangle into the parent's client coordinates, where a scroll shows up as
  // a changed position.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(OrvanelE2E, MonitorsAreaScrollRangeFollowsItsWindowsAndTheWheelScrollsIt) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  HWND box = e2e::ChildWithId(main, MainControlId("ScrollBox_Monitors"));
  HWND monitor = nullptr;
  // The first child of the area is taken as a monitor window; polled because the children can
  // appear after the window is shown.
  ASSERT_TRUE(e2e::Eventually([&] { return (monitor = GetWindow(box, GW_CHILD)) != nullptr; }));
  auto hasBar = [&](LONG bar) { return (GetWindowLongW(box, GWL_STYLE) & bar) != 0; };
  // A fresh layout fits inside the area, so neither bar is there at first.
  ASSERT_TRUE(e2e::Eventually([&] { return !hasBar(WS_HSCROLL) && !hasBar(WS_VSCROLL); }));
  RECT client{};
  GetClientRect(box, &client);
  // Moved past the right and bottom edges: both bars appear.
  SetWindowPos(monitor, nullptr, client.right + 100, client.bottom + 100, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(e2e::Eventually([&] { return hasBar(WS_HSCROLL) && hasBar(WS_VSCROLL); }));
  // The wheel over a monitor window scrolls the area: the window moves up.
  RECT before = BoundsInParent(monitor);
  // -WHEEL_DELTA is one notch toward the user, which scrolls down, so the child moves up in the
  // area's coordinates.
  PostMessageW(monitor, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_TRUE(e2e::Eventually([&] { return BoundsInParent(monitor).top < before.top; }));
  // Only the vertical position may change; the wheel does not scroll sideways.
  EXPECT_EQ(BoundsInParent(monitor).left, before.left);
  // Back inside: the bars go again.
  SetWindowPos(monitor, nullptr, 20, 20, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(e2e::Eventually([&] { return !hasBar(WS_HSCROLL) && !hasBar(WS_VSCROLL); }));
}

TEST_F(OrvanelE2E, WindowCannotBeMadeSmallerThanItsMinimum) {
  e2e::TProcess* p = nullptr;
  HWND main = StartAndWaitForMain(p);
  ASSERT_NE(main, nullptr);
  MINMAXINFO mmi{};
  // Sent with a zeroed structure; only the minimum track size the program fills in is checked, 700
  // by 500.
  SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 700);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 500);
}
} // namespace
