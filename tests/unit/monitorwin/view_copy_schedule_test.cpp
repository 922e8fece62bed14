#include "monitorwin/view_copy_schedule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "fakes/fake_timer.h"

namespace {
class ViewCopySchedule : public ::testing::Test {
protected:
  void SetUp() override { ScreenshotPending = false; }
  void TearDown() override { ScreenshotPending = false; }
  void Fire() {
    Schedule.TimerFired([&] { Copies.push_back(Timer.Now); });
  }
  TFakeTimer Timer{kScreenshotDelayMs};
  TViewCopySchedule Schedule{Timer};
  std::vector<uint32_t> Copies; // clock times of the copies
};

// Picks again while the copy waits do not put it off: one copy, one delay after the first pick.
TEST_F(ViewCopySchedule, PicksWithinTheDelayGiveOneCopyADelayAfterTheFirst) {
  Timer.RunTo(1000, [] {});
  Schedule.Pick();
  for (uint32_t t = 1100; t < 1500; t += 100) {
    Timer.RunTo(t, [&] { Fire(); });
    EXPECT_TRUE(ScreenshotPending);
    Schedule.Pick();
  }
  Timer.RunTo(4000, [&] { Fire(); });
  EXPECT_EQ(Copies, std::vector<uint32_t>{1000 + kScreenshotDelayMs});
  EXPECT_FALSE(ScreenshotPending);
  EXPECT_FALSE(Timer.Running());
}

TEST_F(ViewCopySchedule, AFailedCopyTellsNothingAndClearsTheFlag) {
  Schedule.Pick();
  EXPECT_NO_THROW(
      Schedule.TimerFired([] { throw std::runtime_error("Cannot open clipboard: Access denied"); }));
  EXPECT_FALSE(ScreenshotPending);
  EXPECT_FALSE(Timer.Running());
}

TEST_F(ViewCopySchedule, AWindowThatGoesClearsOnlyAFlagItsOwnPickSet) {
  struct TCase {
    const char* What;
    bool Picked;
    bool PendingAfter;
  };
  const TCase cases[] = {
      {"its copy pending", true, false},
      {"another road's copy pending", false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TFakeTimer timer{kScreenshotDelayMs};
    TViewCopySchedule schedule{timer};
    ScreenshotPending = true;
    if (c.Picked)
      schedule.Pick();
    schedule.Cancel();
    EXPECT_EQ(ScreenshotPending.load(), c.PendingAfter);
    EXPECT_FALSE(timer.Running());
  }
}
} // namespace
