#include "app/main_window_logic.h"

#include <gtest/gtest.h>

#include "fake_main_window.h"
#include "monitorwin/screenshot_state.h"
#include "platform/app_globals.h"

namespace {
using TCalls = std::vector<std::string>;

struct MainWindowLogicTest : ::testing::Test {
  void SetUp() override { AppStarting = true; }
  void TearDown() override { AppStarting = false; }
  TFakeMainWindow Window;
  TMainWindowLogic Logic{Window};
  void Created() {
    Logic.FormCreate();
    Window.Calls.clear();
  }
};

TEST_F(MainWindowLogicTest, FormCreateRunsItsStepsInOrderAndEndsStartUp) {
  Logic.FormCreate();
  EXPECT_EQ(Window.Calls, (TCalls{"SetUpMonitorArea", "FillHotKeyCombos", "SelectMonitorsTab",
                                  "LoadSettings (starting)", "HideLanguageBox",
                                  "SetCaption Orvanel v.2025.02.13", "AutorunValueExists"}));
  EXPECT_EQ(Logic.FHotKeyMouseToCenterID, 1);
  EXPECT_EQ(Logic.FHotKeyApplicationID, 2);
  EXPECT_FALSE(Logic.ScreensCreated);
  EXPECT_FALSE(AppStarting);
}

TEST_F(MainWindowLogicTest, AutorunBoxIsCheckedOnlyWhenTheRunValueExists) {
  struct Case { std::optional<bool> exists; int checks; };
  for (const Case& c : {Case{true, 1}, Case{false, 0}, Case{std::nullopt, 0}}) {
    TFakeMainWindow window;
    window.RunValue = c.exists;
    TMainWindowLogic logic(window);
    AppStarting = true;
    logic.FormCreate();
    EXPECT_EQ(window.Count("AutorunChecked"), c.checks);
    EXPECT_EQ(window.Count("AutorunUnchecked"), 0);
  }
}

TEST_F(MainWindowLogicTest, FirstShowBuildsMonitorWindowsLaterShowsOnlyResetAndApplyTexts) {
  Created();
  ScreenshotPending = true;
  ScreenshotMonitorIndex = 3;
  Logic.FormShow();
  EXPECT_EQ(Window.Calls, (TCalls{"SetLanguage English", "ApplyLanguage", "CreateMonitorWindows",
                                  "StartStoppedLiveViews", "StartTimerOn"}));
  EXPECT_TRUE(Logic.ScreensCreated);
  EXPECT_FALSE(ScreenshotPending);
  EXPECT_EQ(ScreenshotMonitorIndex, 0);

  Window.Calls.clear();
  ScreenshotPending = true;
  ScreenshotMonitorIndex = 1;
  Logic.FormShow();
  EXPECT_EQ(Window.Calls, (TCalls{"SetLanguage English", "ApplyLanguage"}));
  EXPECT_FALSE(ScreenshotPending);
  EXPECT_EQ(ScreenshotMonitorIndex, 0);
}

TEST_F(MainWindowLogicTest, StartTimerHidesRegistersAndShowsTheBalloon) {
  struct Case {
    bool minimizeOnStart, useApp, useMouse;
    TCalls expected;
  };
  const std::string balloon = "Balloon Orvanel v.2025.02.13|Started|3000";
  const Case cases[] = {
      {false, false, false, {"StartTimerOff", balloon}},
      {false, true, true, {"StartTimerOff", "RegisterHotKeyApplication", "RegisterHotKeyMouseToCenter", balloon}},
      {false, false, true, {"StartTimerOff", "RegisterHotKeyMouseToCenter", balloon}},
      {true, true, false,
       {"StartTimerOff", "SaveSettings", "MinimizeWindow", "SaveSettings", "RegisterHotKeyApplication", balloon}},
  };
  for (const Case& c : cases) {
    TFakeMainWindow window;
    window.Options[TMainOption::MinimizedOnStart] = c.minimizeOnStart;
    window.Options[TMainOption::UseHotKeyApplication] = c.useApp;
    window.Options[TMainOption::UseHotKeyMouseToCenter] = c.useMouse;
    TMainWindowLogic logic(window);
    AppStarting = true;
    logic.FormCreate();
    logic.FormShow();
    window.Calls.clear();
    logic.TimerStartTimer();
    EXPECT_EQ(window.Calls, c.expected);
    EXPECT_FALSE(window.StartTimerEnabled);
    EXPECT_EQ(window.Minimized, c.minimizeOnStart);
    EXPECT_EQ(logic.Toggle.Tag, c.minimizeOnStart ? 1 : 0);
  }
}

TEST_F(MainWindowLogicTest, AMinimisedStartStaysMinimisedWhenMinimizedOnStartIsChecked) {
  for (bool minimizeToTray : {false, true}) {
    TFakeMainWindow window;
    window.Options[TMainOption::MinimizedOnStart] = true;
    window.Options[TMainOption::MinimizedToTray] = minimizeToTray;
    TMainWindowLogic logic(window);
    AppStarting = true;
    logic.FormCreate();
    logic.FormShow();
    // The first show minimised: the window manager's minimise reaches the toggle.
    window.Minimized = true;
    logic.Toggle.WindowWasMinimized();
    window.Calls.clear();
    logic.TimerStartTimer();
    EXPECT_TRUE(window.Minimized) << minimizeToTray;
    EXPECT_EQ(window.Count("RestoreWindow"), 0) << minimizeToTray;
    EXPECT_EQ(window.Count("BringToFront"), 0) << minimizeToTray;
    EXPECT_EQ(logic.Toggle.Tag, 1) << minimizeToTray; // the next toggle shows it
  }
}

TEST_F(MainWindowLogicTest, CloseQueryFollowsTagAndMinimizeOnClose) {
  struct Case { int tag; bool minimizeOnClose; bool canClose; bool minimised; };
  for (const Case& c : {Case{0, false, true, false}, Case{0, true, false, true}, Case{1, true, true, false},
                        Case{1, false, true, false}}) {
    SCOPED_TRACE("tag " + std::to_string(c.tag) + " minimizeOnClose " + std::to_string(c.minimizeOnClose));
    TFakeMainWindow window;
    window.Options[TMainOption::MinimizedOnClose] = c.minimizeOnClose;
    TMainWindowLogic logic(window);
    logic.Tag = c.tag;
    EXPECT_EQ(logic.CloseRequested(), c.canClose);
    EXPECT_EQ(window.Minimized, c.minimised);
    EXPECT_EQ(window.Count("EndMessageLoop"), c.canClose ? 1 : 0);
    // An allowed close saves the settings before the loop ends; a refused one saves through the
    // toggle it ran instead.
    if (c.canClose) EXPECT_EQ(window.Calls, (TCalls{"SaveSettings", "EndMessageLoop"}));
    else EXPECT_EQ(logic.Toggle.Tag, 1);
  }
}

TEST_F(MainWindowLogicTest, ExitMarksTheCloseAsRealEvenWithMinimizeOnClose) {
  Window.Options[TMainOption::MinimizedOnClose] = true;
  for (auto exit : {&TMainWindowLogic::btnExitClick, &TMainWindowLogic::pmExitClick}) {
    TFakeMainWindow window;
    window.Options[TMainOption::MinimizedOnClose] = true;
    TMainWindowLogic logic(window);
    (logic.*exit)();
    EXPECT_EQ(logic.Tag, 1);
    EXPECT_EQ(window.Calls, TCalls{"CloseWindow"});
    EXPECT_TRUE(logic.CloseRequested());
    EXPECT_FALSE(window.Minimized);
  }
}

TEST_F(MainWindowLogicTest, EscapeMinimisesOnlyWhenItsBoxIsChecked) {
  struct Case { uint16_t key; bool escBox; bool minimised; };
  for (const Case& c : {Case{27, true, true}, Case{27, false, false}, Case{13, true, false}}) {
    TFakeMainWindow window;
    window.Options[TMainOption::MinimizedOnEsc] = c.escBox;
    TMainWindowLogic logic(window);
    logic.FormKeyDown(c.key);
    EXPECT_EQ(window.Minimized, c.minimised) << c.key << " " << c.escBox;
  }
}

TEST_F(MainWindowLogicTest, HotKeyDispatchByIdIgnoresOthers) {
  Created();
  struct Case { uint32_t msg; uintptr_t id; TCalls expected; };
  const Case cases[] = {
      {786, 1, {"MouseToCenterMainMonitor"}},
      {786, 2, {"SaveSettings", "MinimizeWindow", "SaveSettings"}},
      {786, 3, {}},
      {786, 0, {}},
      {0x0100, 1, {}}, // a key press with the same wParam is no hotkey
  };
  for (const Case& c : cases) {
    TFakeMainWindow window;
    TMainWindowLogic logic(window);
    AppStarting = true;
    logic.FormCreate();
    window.Calls.clear();
    logic.ApplicationEventsMessage(c.msg, c.id);
    EXPECT_EQ(window.Calls, c.expected) << c.msg << " " << c.id;
  }
}

TEST_F(MainWindowLogicTest, HotKeysBeforeCreationDoNothing) {
  Logic.ApplicationEventsMessage(786, 0);
  Logic.ApplicationEventsMessage(786, 1);
  EXPECT_TRUE(Window.Calls.empty());
}

TEST_F(MainWindowLogicTest, DestroyUnregistersThenStopsAndPumps) {
  Created();
  Logic.FormDestroy();
  EXPECT_EQ(Window.Calls, (TCalls{"UnregisterHotKey 2", "UnregisterHotKey 1"})); // never shown
  Window.Calls.clear();
  Logic.FormShow();
  Window.Calls.clear();
  Logic.FormDestroy();
  EXPECT_EQ(Window.Calls, (TCalls{"UnregisterHotKey 2", "UnregisterHotKey 1", "StopAllScreenUpdates",
                                  "Sleep 10", "ProcessMessages", "Sleep 10", "ProcessMessages", "Sleep 10",
                                  "ProcessMessages", "Sleep 10", "ProcessMessages", "Sleep 10"}));
}

TEST_F(MainWindowLogicTest, HideButtonMinimisesWhateverTheBoxes) {
  Window.Options.clear();
  Logic.btnMinimizeClick();
  EXPECT_TRUE(Window.Minimized);
  EXPECT_EQ(Logic.Toggle.Tag, 1);
}
} // namespace
