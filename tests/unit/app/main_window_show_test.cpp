#include "app/main_window_show.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/show_hide_toggle.h"
#include "fake_main_window.h"
#include "platform/app_globals.h"

namespace {
// The notices one show or hide brings, by road, as Windows and Wine send them: 'S' is
// WM_SHOWWINDOW(shown), 's' WM_SHOWWINDOW(hidden), 'P' WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW,
// 'p' with SWP_HIDEWINDOW.
int ShowsFor(TShowSignal& signal, const std::string& notices) {
  int shows = 0;
  for (char n : notices) {
    if (n == 'S' || n == 'P')
      shows += signal.Showing();
    else
      signal.Hidden();
  }
  return shows;
}

TEST(ShowSignalTest, EveryRoadToAShownWindowRunsTheShowHandlerOnce) {
  struct TRoad {
    const char* What;
    const char* Notices;
    int Shows;
  } roads[] = {
      {"plain first show", "SP", 1},
      {"maximised first show: no WM_SHOWWINDOW", "P", 1},
      {"minimised first show: no WM_SHOWWINDOW", "P", 1},
      {"back from the tray: restore of a hidden minimised window", "spP", 1},
      {"shown, hidden, shown, hidden, shown", "SPspSPsp P", 3},
      {"hidden by its position change only", "SPpP", 2},
      {"a second notice of a visible window", "SPPS", 1},
      {"hiding a hidden window", "ss", 0},
  };
  for (const TRoad& road : roads) {
    TShowSignal signal;
    std::string notices;
    for (const char* c = road.Notices; *c; ++c)
      if (*c != ' ')
        notices += *c;
    EXPECT_EQ(ShowsFor(signal, notices), road.Shows) << road.What;
  }
}

TEST(FirstShowTest, TheStarterMinimisesTheStoredStateMaximises) {
  struct TCase {
    bool StoredMaximized;
    TLaunchShow Launch;
    TFirstShow Expected;
  } cases[] = {
      {false, TLaunchShow::Default, TFirstShow::Normal},
      {true, TLaunchShow::Default, TFirstShow::Maximized},
      {false, TLaunchShow::Maximized, TFirstShow::Maximized},
      {false, TLaunchShow::Minimized, TFirstShow::Minimized},
      {true, TLaunchShow::Minimized, TFirstShow::Minimized},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FirstShowOf(c.StoredMaximized, c.Launch), c.Expected)
        << c.StoredMaximized << " " << static_cast<int>(c.Launch);
    // Only a minimised show keeps a stored maximised state for its restore.
    EXPECT_EQ(FirstShowRestoresMaximized(c.StoredMaximized, c.Launch),
              c.StoredMaximized && c.Launch == TLaunchShow::Minimized)
        << c.StoredMaximized << " " << static_cast<int>(c.Launch);
  }
}

// Hiding to the tray while the notification area has no icon of ours (the shell not ready at
// logon) would leave the program with no way back: it stays minimised on the taskbar instead.
TEST(ShowHideWithoutTrayIconTest, HidingKeepsTheTaskbarButtonUntilTheIconIsThere) {
  struct TNoIconWindow : TFakeMainWindow {
    bool IconThere = false;
    bool TrayIconPresent() const override { return IconThere; }
  };
  AppStarting = false;
  for (bool icon : {false, true}) {
    SCOPED_TRACE(icon ? "icon there" : "no icon");
    TNoIconWindow window;
    window.IconThere = icon;
    window.Options[TMainOption::MinimizedToTray] = true;
    TShowHideToggle toggle(window);
    toggle.ToggleShowHide();
    EXPECT_TRUE(window.Minimized);
    EXPECT_EQ(window.Visible, !icon);
    EXPECT_EQ(toggle.Tag, 1);
    toggle.ToggleShowHide();
    EXPECT_TRUE(window.Visible);
    EXPECT_FALSE(window.Minimized);
  }
}
} // namespace
