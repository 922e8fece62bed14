#include "platform/tray_presence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A notification area that refuses the first adds (the shell is not ready yet).
struct TFakeArea : TTrayPresence::TArea {
  int Refusals = 0;
  bool Icon = false;
  bool Timer = false;
  std::vector<std::string> Calls;
  bool Add() override {
    Calls.push_back("Add");
    if (Refusals > 0) {
      --Refusals;
      return false;
    }
    Icon = true;
    return true;
  }
  void Delete() override {
    Calls.push_back("Delete");
    Icon = false;
  }
  void SetRetryTimer(bool on) override {
    Calls.push_back(on ? "TimerOn" : "TimerOff");
    Timer = on;
  }
};

TEST(TrayPresenceTest, AFailedAddIsRetriedOnTheTimerUntilTheIconIsThere) {
  TFakeArea area;
  area.Refusals = 3;
  TTrayPresence tray(area);
  tray.Show();
  EXPECT_FALSE(tray.Added());
  EXPECT_TRUE(area.Timer);
  for (int tick = 0; tick < 5; ++tick)
    tray.RetryTimer();
  EXPECT_TRUE(tray.Added());
  EXPECT_TRUE(area.Icon);
  EXPECT_FALSE(area.Timer);
  EXPECT_EQ(area.Calls, (std::vector<std::string>{"Add", "TimerOn", "Add", "Add", "Add", "TimerOff"}));
}

TEST(TrayPresenceTest, TheTaskbarsCreationAddsTheIconAgainWhetherOrNotTheLastAddWorked) {
  for (int refusals : {0, 1}) {
    SCOPED_TRACE(refusals ? "the first add failed" : "the first add worked");
    TFakeArea area;
    area.Refusals = refusals;
    TTrayPresence tray(area);
    tray.Show();
    area.Icon = false; // the shell restarted and lost its icons
    tray.TaskbarCreated();
    EXPECT_TRUE(tray.Added());
    EXPECT_TRUE(area.Icon);
    EXPECT_FALSE(area.Timer);
  }
}

TEST(TrayPresenceTest, AFailedAddAfterTheTaskbarsCreationIsRetried) {
  TFakeArea area;
  TTrayPresence tray(area);
  tray.Show();
  area.Refusals = 1;
  tray.TaskbarCreated();
  EXPECT_FALSE(tray.Added());
  EXPECT_TRUE(area.Timer);
  tray.RetryTimer();
  EXPECT_TRUE(tray.Added());
  EXPECT_FALSE(area.Timer);
}

TEST(TrayPresenceTest, AHiddenIconIsNeitherRetriedNorAddedAgain) {
  TFakeArea area;
  area.Refusals = 100;
  TTrayPresence tray(area);
  tray.Show();
  tray.Hide();
  EXPECT_FALSE(area.Timer);
  area.Refusals = 0;
  tray.TaskbarCreated();
  tray.RetryTimer();
  EXPECT_FALSE(area.Icon);
  EXPECT_EQ(area.Calls, (std::vector<std::string>{"Add", "TimerOn", "TimerOff"})); // nothing to delete

  TTrayPresence shown(area);
  shown.Show();
  shown.Hide();
  EXPECT_FALSE(area.Icon);
  EXPECT_EQ(area.Calls.back(), "Delete");
}

TEST(TrayPresenceTest, ShowingAShownIconAddsNothing) {
  TFakeArea area;
  TTrayPresence tray(area);
  tray.Show();
  tray.Show();
  EXPECT_EQ(area.Calls, std::vector<std::string>{"Add"});
}
} // namespace
