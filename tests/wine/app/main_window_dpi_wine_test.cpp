// The main window moving to a monitor with another DPI. Wine has one DPI for all monitors, so
// WM_DPICHANGED never comes by itself: the test sends it as the system would, with the suggested
// rectangle, to a main window made (not shown) in this process.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "app/key_naming.h"
#include "app/main_window_ids.h"
#include "app/main_window_win32.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/app_globals.h"
#include "platform/keyboard_win32.h"
#include "e2e/e2e_support.h"
#include "wine/wine_support.h"

namespace {
using wine_test::ChildRect;
using wine_test::FontHeightOf;

class MainWindowDpi : public ::testing::Test {
protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    KeyNamingStartup(Win32Keyboard());
    MonitorsScreenModuleStartup();
    AppStarting = true;
    Main.Create(GetModuleHandleW(nullptr));
  }
  void TearDown() override {
    if (Main.Handle())
      DestroyWindow(Main.Handle());
    MonitorsScreenModuleShutdown();
    KeyNamingShutdown();
  }
  HWND FindControl(const char* name) { return e2e::ChildWithId(Main.Handle(), MainControlId(name)); }
  int SizeOfBottomPanel() {
    const RECT r = ChildRect(FindControl("PanelBottom"));
    return r.bottom - r.top;
  }

  TfMain Main;
};

TEST_F(MainWindowDpi, DpiChangeTakesTheSuggestedRectangleAndLaysTheDesignOutAgain) {
  ASSERT_NE(Main.Handle(), nullptr);
  if (Main.Dpi() != 96)
    GTEST_SKIP() << "made for a desktop at 96 DPI (scripts/test.sh runs it there)";
  HWND panelTop = FindControl("PanelTop"), autorun = FindControl("chkAutorun"), exit = FindControl("btnExit");
  ASSERT_NE(panelTop, nullptr);
  EXPECT_EQ(ChildRect(autorun).right - ChildRect(autorun).left, 420);
  EXPECT_EQ(FontHeightOf(autorun), -12);

  // The suggested rectangle of a move to a 150 % monitor (as large as this desktop's primary
  // monitor lets a window be).
  RECT suggested{100, 50, 100 + 1150, 50 + 900};
  SendMessageW(Main.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(Main.Dpi(), 144);
  RECT window{};
  GetWindowRect(Main.Handle(), &window);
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
  SendMessageW(Main.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 1050);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 750);

  // Back at 100 %: the design as it was made.
  RECT back{100, 50, 100 + 1200, 50 + 733};
  SendMessageW(Main.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 30);
  EXPECT_EQ(ChildRect(autorun).right - ChildRect(autorun).left, 420);
  EXPECT_EQ(FontHeightOf(autorun), -12);
}

// The top panel's threshold is 800 design pixels: 1200 physical at 144 DPI.
TEST_F(MainWindowDpi, TopPanelThresholdScales) {
  RECT suggested{0, 0, 1250, 900};
  SendMessageW(Main.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  HWND panelTop = FindControl("PanelTop");
  auto clientWidth = [&] {
    RECT rc{};
    GetClientRect(Main.Handle(), &rc);
    return rc.right;
  };
  auto resizeClientTo = [&](int width) {
    RECT w{}, c{};
    GetWindowRect(Main.Handle(), &w);
    GetClientRect(Main.Handle(), &c);
    const int frame = (w.right - w.left) - c.right;
    SetWindowPos(Main.Handle(), nullptr, 0, 0, width + frame, w.bottom - w.top, SWP_NOMOVE | SWP_NOZORDER);
  };
  resizeClientTo(1200);
  ASSERT_EQ(clientWidth(), 1200);
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 45);
  resizeClientTo(1199);
  ASSERT_EQ(clientWidth(), 1199);
  EXPECT_EQ(ChildRect(panelTop).bottom - ChildRect(panelTop).top, 90);
}
} // namespace
