#include "app/screenshot_schedule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_timer.h"
#include "monitorwin/screenshot_state.h"

namespace {
struct TCopy {
  uint32_t At;
  int32_t Monitor;
  bool PendingDuringCopy;
  bool operator==(const TCopy&) const = default;
};

class ScreenshotSchedule : public ::testing::Test {
protected:
  void SetUp() override {
    ScreenshotPending = false;
    ScreenshotMonitorIndex = 0;
  }
  void Fire() {
    Schedule.TimerFired([&](int32_t monitor) {
      Copies.push_back({Timer.Now, monitor, ScreenshotPending.load()});
    });
  }
  TFakeTimer Timer{kScreenshotDelayMs};
  std::vector<std::string> Shown; // error boxes, in order
  std::vector<bool> PendingWhileShown;
  TErrorDisplay Errors{[this](const std::string& text) {
    Shown.push_back(text);
    PendingWhileShown.push_back(ScreenshotPending);
  }};
  TScreenshotSchedule Schedule{Timer, Errors};
  std::vector<TCopy> Copies;
};

TEST_F(ScreenshotSchedule, APickCopiesOnceHalfASecondLater) {
  Timer.RunTo(1000, [] {});
  Schedule.Pick(1);
  EXPECT_TRUE(ScreenshotPending); // frames from now on without the marker
  EXPECT_EQ(ScreenshotMonitorIndex, 1);
  Timer.RunTo(1499, [&] { Fire(); });
  EXPECT_TRUE(Copies.empty());
  Timer.RunTo(3000, [&] { Fire(); });
  EXPECT_EQ(Copies, (std::vector<TCopy>{{1500, 1, true}}));
  EXPECT_FALSE(ScreenshotPending);
  EXPECT_FALSE(Timer.Running());
}

TEST_F(ScreenshotSchedule, ASecondPickWhileScheduledOnlyChangesTheMonitor) {
  Schedule.Pick(0);
  Timer.RunTo(200, [&] { Fire(); });
  Schedule.Pick(1);
  Timer.RunTo(2000, [&] { Fire(); });
  EXPECT_EQ(Copies, (std::vector<TCopy>{{500, 1, true}}));
  EXPECT_FALSE(ScreenshotPending);
}

// The copy runs on a timer, yet it carries out the user's pick: every failed pick shows its box,
// though the same text from background work would show once. The flag is cleared before the box.
TEST_F(ScreenshotSchedule, EveryFailedCopyIsShownAsTheUsersOwnFailure) {
  const std::string busy = "Cannot open clipboard: Access denied";
  EXPECT_TRUE(Errors.Report(busy)); // a background error of the same text came first
  for (int pick = 0; pick < 3; ++pick) {
    Schedule.Pick(pick % 2);
    EXPECT_NO_THROW(Timer.RunTo(Timer.Now + kScreenshotDelayMs, [&] {
      Schedule.TimerFired([&](int32_t) { throw std::runtime_error(busy); });
    }));
    EXPECT_FALSE(ScreenshotPending);
    EXPECT_FALSE(Timer.Running());
  }
  EXPECT_EQ(Shown, std::vector<std::string>(4, busy));
  EXPECT_EQ(PendingWhileShown, (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(Errors.Report(busy)); // background repeats stay quiet
}

TEST_F(ScreenshotSchedule, ACopyThatFailsWithoutAMessageIsStillShown) {
  Schedule.Pick(0);
  Schedule.TimerFired([](int32_t) { throw 42; });
  EXPECT_EQ(Shown, std::vector<std::string>{"Unknown error"});
  EXPECT_FALSE(ScreenshotPending);
}
} // namespace
