#include "app/show_hide_toggle.h"

#include <gtest/gtest.h>

#include "fake_main_window.h"
#include "platform/app_globals.h"

namespace {
struct ShowHideToggleTest : ::testing::Test {
  void SetUp() override { AppStarting = false; }
  void TearDown() override { AppStarting = false; }
  TFakeMainWindow Window;
  TShowHideToggle Toggle{Window};
  void Tray(bool on) { Window.Options[TMainOption::MinimizedToTray] = on; }
  void ExpectHidden(bool toTray) {
    EXPECT_EQ(Toggle.Tag, 1);
    EXPECT_TRUE(Toggle.AppMinimized());
    EXPECT_TRUE(Window.Minimized);
    EXPECT_EQ(Window.Visible, !toTray);
  }
  void ExpectShown() {
    EXPECT_EQ(Toggle.Tag, 0);
    EXPECT_FALSE(Toggle.AppMinimized());
    EXPECT_FALSE(Window.Minimized);
    EXPECT_TRUE(Window.Visible);
  }
};

// Every road that minimises the application ends in the toggle's hide branch, with or without
// "Minimize To Tray"; the toggle's own hide runs a second toggle inside the first.
TEST_F(ShowHideToggleTest, EveryMinimiseRoadHides) {
  struct Road {
    const char* name;
    void (*go)(TShowHideToggle&);
    int minimiseCalls; // the window manager minimised the window already
  };
  const Road roads[] = {
      {"toggle", [](TShowHideToggle& t) { t.ToggleShowHide(); }, 1},
      {"tray click", [](TShowHideToggle& t) { t.TrayIconClick(); }, 1},
      {"balloon click", [](TShowHideToggle& t) { t.TrayIconBalloonClick(); }, 1},
      {"tray menu", [](TShowHideToggle& t) { t.pmShowHideClick(); }, 1},
      {"minimise (Hide, Escape, refused close)", [](TShowHideToggle& t) { t.MinimizeApplication(); }, 1},
      {"title bar / window manager", [](TShowHideToggle& t) { t.WindowWasMinimized(); }, 0},
  };
  for (bool toTray : {false, true}) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(road.name) + (toTray ? ", to tray" : ", to taskbar"));
      TFakeMainWindow window;
      window.Options[TMainOption::MinimizedToTray] = toTray;
      TShowHideToggle toggle(window);
      if (road.minimiseCalls == 0) window.Minimized = true;
      road.go(toggle);
      EXPECT_EQ(toggle.Tag, 1);
      EXPECT_TRUE(toggle.AppMinimized());
      EXPECT_TRUE(window.Minimized);
      EXPECT_EQ(window.Visible, !toTray);
      EXPECT_EQ(window.Count("MinimizeWindow"), road.minimiseCalls);
    }
  }
}

TEST_F(ShowHideToggleTest, ToggleHideRunsNestedToggleAndSavesTwice) {
  Tray(true);
  Toggle.ToggleShowHide();
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"SaveSettings", "MinimizeWindow", "SaveSettings",
                                                    "HideWindow", "HideWindow"}));
  ExpectHidden(true);
}

TEST_F(ShowHideToggleTest, MinimiseEventForcesTagZeroSoItAlwaysHides) {
  Toggle.Tag = 1; // e.g. left at 1 by a restore through the taskbar button
  Toggle.MinimizeApplication();
  ExpectHidden(false);
}

TEST_F(ShowHideToggleTest, ShowBranchRestoresMakesVisibleAndBringsToFront) {
  Tray(true);
  Toggle.ToggleShowHide();
  Window.Calls.clear();
  Toggle.ToggleShowHide();
  EXPECT_EQ(Window.Calls,
            (std::vector<std::string>{"SaveSettings", "RestoreWindow", "ShowWindowNow", "BringToFront"}));
  ExpectShown();
}

TEST_F(ShowHideToggleTest, ShowInstanceForcesTagOneSoItAlwaysShows) {
  for (bool hiddenFirst : {false, true}) {
    SCOPED_TRACE(hiddenFirst ? "hidden" : "already shown");
    TFakeMainWindow window;
    TShowHideToggle toggle(window);
    if (hiddenFirst) toggle.ToggleShowHide();
    window.Calls.clear();
    toggle.WMShowInstance();
    EXPECT_EQ(toggle.Tag, 0);
    EXPECT_FALSE(window.Minimized);
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.Count("BringToFront"), 1);
    EXPECT_EQ(window.Count("MinimizeWindow"), 0);
  }
}

TEST_F(ShowHideToggleTest, RestoreOutsideTheToggleLeavesTagOne) {
  Toggle.ToggleShowHide();
  // The user clicks the taskbar button: the window comes back, the application is no longer
  // minimised, the tag stays.
  Window.Minimized = false;
  Toggle.WindowWasRestored();
  EXPECT_EQ(Toggle.Tag, 1);
  Window.Calls.clear();
  Toggle.ToggleShowHide(); // only comes to the front
  EXPECT_EQ(Window.Count("MinimizeWindow"), 0);
  EXPECT_EQ(Window.Count("BringToFront"), 1);
  EXPECT_EQ(Toggle.Tag, 0);
  Toggle.ToggleShowHide(); // and the one after hides
  ExpectHidden(false);
}

TEST_F(ShowHideToggleTest, MinimiseWhileMinimisedRaisesNoEvent) {
  Toggle.MinimizeApplication();
  Window.Calls.clear();
  Toggle.MinimizeApplication();
  Toggle.WindowWasMinimized();
  EXPECT_TRUE(Window.Calls.empty());
}

TEST_F(ShowHideToggleTest, NoSavesWhileAppStarting) {
  AppStarting = true;
  Toggle.ToggleShowHide();
  Toggle.ToggleShowHide();
  EXPECT_EQ(Window.Count("SaveSettings"), 0);
  AppStarting = false;
  Toggle.ToggleShowHide();
  EXPECT_EQ(Window.Count("SaveSettings"), 2); // the hide and its nested run
}

TEST_F(ShowHideToggleTest, MinimizeToTrayIsReadAtTheMomentOfHiding) {
  Tray(false);
  Toggle.ToggleShowHide();
  ExpectHidden(false);
  Tray(true);
  Toggle.ToggleShowHide();
  ExpectShown();
  Toggle.ToggleShowHide();
  ExpectHidden(true);
}
} // namespace
