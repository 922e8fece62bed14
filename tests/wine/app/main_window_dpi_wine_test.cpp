// The main window moving to a monitor with another DPI. Wine has one DPI for all monitors, so
// WM_DPICHANGED never comes by itself: the tests send it as the system would, with the suggested
// rectangle, to a main window made (not shown) in this process.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/key_naming.h"
#include "app/main_window_ids.h"
#include "app/main_window_win32.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/app_globals.h"
#include "platform/keyboard_win32.h"
#include "e2e/e2e_support.h"
#include "wine/app/main_window_modules.h"
#include "wine/wine_support.h"

namespace {
using wine_test::ChildRect;
using wine_test::FontHeightOf;

// What the main window needs around it; each test makes its windows.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    wine_test::StartMainWindowModules();
  }
  void TearDown() override {
    wine_test::ShutMainWindowModules();
  }
  // Made as the program makes it: the settings load during its creation.
  static std::unique_ptr<TfMain> MakeMainWindow() {
    auto main = std::make_unique<TfMain>();
    AppStarting = true;
    main->Create(GetModuleHandleW(nullptr));
    return main;
  }
};

class MainWindowDpi : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Main = MakeMainWindow();
  }
  void TearDown() override {
    if (Main->Handle())
      DestroyWindow(Main->Handle());
    Main.reset();
    MainWindowTest::TearDown();
  }
  HWND FindControl(const char* name) { return e2e::ChildWithId(Main->Handle(), MainControlId(name)); }
  int SizeOfBottomPanel() {
    const RECT r = ChildRect(FindControl("PanelBottom"));
    return r.bottom - r.top;
  }

  std::unique_ptr<TfMain> Main;
};

TEST_F(MainWindowDpi, DpiChangeTakesTheSuggestedRectangleAndLaysTheDesignOutAgain) {
  ASSERT_NE(Main->Handle(), nullptr);
  if (Main->Dpi() != 96)
    GTEST_SKIP() << "made for a desktop at 96 DPI (scripts/test.sh runs it there)";
  HWND panelTop = FindControl("PanelTop"), autorun = FindControl("chkAutorun"), exit = FindControl("btnExit");
  ASSERT_NE(panelTop, nullptr);
  EXPECT_EQ(ChildRect(autorun).right - ChildRect(autorun).left, 420);
  EXPECT_EQ(FontHeightOf(autorun), -12);

  // The suggested rectangle of a move to a 150 % monitor (as large as this desktop's primary
  // monitor lets a window be).
  RECT suggested{100, 50, 100 + 1150, 50 + 900};
  SendMessageW(Main->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(Main->Dpi(), 144);
  RECT window{};
  GetWindowRect(Main->Handle(), &window);
  EXPECT_EQ(window.left, 100);
  EXPECT_EQ(window.top, 50);
  EXPECT_EQ(window.right - window.left, 1150);
  EXPECT_EQ(window.bottom - window.top, 900);

  // Every child again at 144: panels, boxes, buttons, tabs, fonts. The client is narrower than
  // 800 design pixels (1200 here): the top panel has its two lines.
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 90);
  EXPECT_EQ(SizeOfBottomPanel(), 45);
  const RECT box = ChildRect(autorun);
  EXPECT_EQ(box.left, 24);
  EXPECT_EQ(box.top, 24);
  EXPECT_EQ(box.right - box.left, 630);
  EXPECT_EQ(box.bottom - box.top, 30);
  const RECT button = ChildRect(exit);
  EXPECT_EQ(button.right - button.left, 180);
  EXPECT_EQ(button.bottom - button.top, 39);
  EXPECT_EQ(FontHeightOf(autorun), -18);
  EXPECT_EQ(FontHeightOf(exit), -18);
  RECT tab{};
  SendMessageW(FindControl("PC"), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  EXPECT_EQ(tab.right - tab.left, 180);
  MINMAXINFO mmi{};
  SendMessageW(Main->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 1050);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 750);

  // Back at 100 %: the design as it was made.
  RECT back{100, 50, 100 + 1200, 50 + 733};
  SendMessageW(Main->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 30);
  EXPECT_EQ(ChildRect(autorun).right - ChildRect(autorun).left, 420);
  EXPECT_EQ(FontHeightOf(autorun), -12);
}

// The top panel's threshold is 800 design pixels: 1200 physical at 144 DPI.
TEST_F(MainWindowDpi, TopPanelThresholdScales) {
  RECT suggested{0, 0, 1250, 900};
  SendMessageW(Main->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  HWND panelTop = FindControl("PanelTop");
  auto clientWidth = [&] {
    RECT rc{};
    GetClientRect(Main->Handle(), &rc);
    return rc.right;
  };
  auto resizeClientTo = [&](int width) {
    RECT w{}, c{};
    GetWindowRect(Main->Handle(), &w);
    GetClientRect(Main->Handle(), &c);
    const int frame = (w.right - w.left) - c.right;
    SetWindowPos(Main->Handle(), nullptr, 0, 0, width + frame, w.bottom - w.top, SWP_NOMOVE | SWP_NOZORDER);
  };
  resizeClientTo(1200);
  ASSERT_EQ(clientWidth(), 1200);
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 45);
  resizeClientTo(1199);
  ASSERT_EQ(clientWidth(), 1199);
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 90);
}

// The desktop right of a line down the primary monitor stands for a monitor at 150 %: when the
// main window's centre crosses the line, the window gets WM_DPICHANGED in the middle of the move,
// as Windows sends it, with its rectangle scaled for the new DPI.
class TSecondDpiArea {
public:
  explicit TSecondDpiArea(LONG line) : FLine(line) {
    Current = this;
    FHook = SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId());
  }
  TSecondDpiArea(const TSecondDpiArea&) = delete;
  TSecondDpiArea& operator=(const TSecondDpiArea&) = delete;
  ~TSecondDpiArea() {
    UnhookWindowsHookEx(FHook);
    Current = nullptr;
  }

  int Sent = 0;
  RECT LastSuggested{};

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && Current && fMain && m->hwnd == fMain->Handle() &&
        m->message == WM_WINDOWPOSCHANGED && !IsIconic(m->hwnd))
      Current->Moved(m->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  void Moved(HWND window) {
    const RECT r = e2e::ScreenRect(window);
    const int dpi = (r.left + r.right) / 2 > FLine ? 144 : 96, old = fMain->Dpi();
    if (dpi == old || FSending)
      return;
    LastSuggested = {r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, old),
                     r.top + MulDiv(r.bottom - r.top, dpi, old)};
    FSending = true;
    ++Sent;
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&LastSuggested));
    FSending = false;
  }

  static inline TSecondDpiArea* Current = nullptr;
  LONG FLine;
  HHOOK FHook = nullptr;
  bool FSending = false;
};

const wchar_t kSettingsKey[] = L"Software\\Tolvane\\Orvanel";

class MainWindowOnAnotherDpi : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (GetDpiForSystem() != 96)
      GTEST_SKIP() << "made for a desktop at 96 DPI (scripts/test.sh runs it there)";
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane");
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    Primary = info.rcMonitor;
    Line = Primary.left + (Primary.right - Primary.left) * 3 / 4;
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane");
    MainWindowTest::TearDown();
  }
  static int32_t Stored(const wchar_t* name) { return e2e::RegDWord(kSettingsKey, name).value_or(-1); }

  RECT Primary{};
  LONG Line = 0; // the 150 % area starts here
};

// A place stored on the 150 % monitor opens there at the stored size, laid out for 150 %; saved
// as at exit and loaded again, start after start, the size stays.
TEST_F(MainWindowOnAnotherDpi, StoredPlaceKeepsItsSizeStartAfterStart) {
  const LONG left = Line - 200, top = Primary.top + 40;
  e2e::PutRegDWord(kSettingsKey, L"MainWinLeft", left);
  e2e::PutRegDWord(kSettingsKey, L"MainWinTop", top);
  e2e::PutRegDWord(kSettingsKey, L"MainWinWidth", 1100);
  e2e::PutRegDWord(kSettingsKey, L"MainWinHeight", 800);
  for (int start = 1; start <= 2; ++start) {
    TSecondDpiArea area(Line);
    std::unique_ptr<TfMain> main = MakeMainWindow();
    ASSERT_NE(main->Handle(), nullptr);
    ASSERT_EQ(area.Sent, 1) << "the load moves the window onto the 150 % monitor, start " << start;
    EXPECT_EQ(main->Dpi(), 144) << start;
    const RECT r = e2e::ScreenRect(main->Handle());
    EXPECT_EQ(r.left, left) << start;
    EXPECT_EQ(r.top, top) << start;
    EXPECT_EQ(r.right - r.left, 1100) << start;
    EXPECT_EQ(r.bottom - r.top, 800) << start;
    const RECT bottom = ChildRect(e2e::ChildWithId(main->Handle(), MainControlId("PanelBottom")));
    EXPECT_EQ(bottom.bottom - bottom.top, 45) << start;
    main->SaveSettings(); // as the close does
    DestroyWindow(main->Handle());
    EXPECT_EQ(Stored(L"MainWinLeft"), left) << start;
    EXPECT_EQ(Stored(L"MainWinTop"), top) << start;
    EXPECT_EQ(Stored(L"MainWinWidth"), 1100) << start;
    EXPECT_EQ(Stored(L"MainWinHeight"), 800) << start;
  }
}

// A move the program did not make, as the user's drag onto the 150 % monitor, takes the
// suggested rectangle.
TEST_F(MainWindowOnAnotherDpi, MoveByTheUserTakesTheSuggestedRectangle) {
  std::unique_ptr<TfMain> main = MakeMainWindow(); // centred on the primary monitor, left of the line
  ASSERT_NE(main->Handle(), nullptr);
  ASSERT_EQ(main->Dpi(), 96);
  // Small enough that half as large again still fits the desktop.
  const LONG top = Primary.top + 40;
  SetWindowPos(main->Handle(), nullptr, Primary.left + 40, top, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
  TSecondDpiArea area(Line);
  SetWindowPos(main->Handle(), nullptr, Line - 200, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(area.Sent, 1);
  EXPECT_EQ(main->Dpi(), 144);
  const RECT after = e2e::ScreenRect(main->Handle());
  EXPECT_EQ(after.left, Line - 200);
  EXPECT_EQ(after.top, top);
  EXPECT_EQ(after.right - after.left, 1200);
  EXPECT_EQ(after.bottom - after.top, 900);
  DestroyWindow(main->Handle());
}
} // namespace
