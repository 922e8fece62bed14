#include "app/screenshot_schedule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "monitorwin/screenshot_state.h"

namespace {
// A window timer on a test clock: it fires once its interval has passed since it was enabled;
// enabling it while it runs changes nothing, as with the window's own timer.
class TClockTimer : public TOneShotTimer {
public:
  void SetEnabled(bool enabled) override {
    if (enabled && !FRunning)
      FDue = Now + kScreenshotDelayMs;
    FRunning = enabled;
  }
  // Advances the clock to t, firing on the way.
  void RunTo(uint32_t t, const std::function<void()>& onFire) {
    while (FRunning && FDue <= t) {
      Now = FDue;
      onFire();
    }
    Now = t;
  }
  uint32_t Now = 0;
  bool Running() const { return FRunning; }

private:
  bool FRunning = false;
  uint32_t FDue = 0;
};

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
  TClockTimer Timer;
  TScreenshotSchedule Schedule{Timer};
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

TEST_F(ScreenshotSchedule, AFailedCopyStillClearsTheFlag) {
  Schedule.Pick(0);
  EXPECT_THROW(Schedule.TimerFired([](int32_t) { throw std::runtime_error("Cannot open clipboard: busy"); }),
               std::runtime_error);
  EXPECT_FALSE(ScreenshotPending);
  EXPECT_FALSE(Timer.Running());
}
} // namespace
