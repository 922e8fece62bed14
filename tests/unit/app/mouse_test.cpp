#include "app/mouse_restriction.h"

#include <gtest/gtest.h>

#include "fakes/fake_displays.h"
#include "fakes/fake_input.h"
#include "settings_test_helpers.h"

namespace {

// A system whose monitor list changes between reads (a monitor being added, say).
class TChangingDisplays : public TFakeDisplays {
public:
  std::vector<std::vector<TScreenMonitor>> Reads;
  std::vector<TScreenMonitor> Monitors() override {
    ++MonitorsCalls;
    size_t i = std::min<size_t>(MonitorsCalls - 1, Reads.size() - 1);
    return Reads[i];
  }
};

const TRect kLeft{-1280, 0, 0, 1024};
const TRect kPrimary{0, 0, 1920, 1080};

TEST(MouseCentreTest, CentreUsesIntegerHalves) {
  struct TCase {
    TRect Bounds;
    TPoint Centre;
  } cases[] = {
      {{0, 0, 1920, 1080}, {960, 540}},
      {{0, 0, 1365, 767}, {682, 383}},
      {{-1280, -200, 0, 823}, {-640, 311}},
      {{0, 0, 1, 1}, {0, 0}},
  };
  for (const TCase& c : cases) {
    TFakeDisplays displays;
    displays.ScreenMonitors = {ScreenMonitor(c.Bounds, true)};
    TFakeInput input;
    input.Cursor = {7, 7};
    MouseToCenterMainMonitor(input, displays);
    EXPECT_EQ(input.Cursor, c.Centre) << c.Bounds.Width() << " x " << c.Bounds.Height();
  }
}

TEST(MouseCentreTest, TakesTheFirstPrimaryMonitorWithItsFullBounds) {
  TFakeDisplays displays;
  displays.ScreenMonitors = {ScreenMonitor(kLeft, false), ScreenMonitor(kPrimary, true), ScreenMonitor({1920, 0, 2000, 100}, true)};
  TFakeInput input;
  MouseToCenterMainMonitor(input, displays);
  EXPECT_EQ(input.Cursor, (TPoint{960, 540}));
}

TEST(MouseCentreTest, WithoutPrimaryMonitorThePointerStays) {
  TFakeDisplays displays;
  displays.ScreenMonitors = {ScreenMonitor(kLeft, false)};
  TFakeInput input;
  input.Cursor = {-5, 5};
  MouseToCenterMainMonitor(input, displays);
  EXPECT_EQ(input.Cursor, (TPoint{-5, 5}));
  EXPECT_EQ(displays.MonitorsCalls, 2); // read once more before giving up
}

TEST(PrimaryMonitorTest, AListWithoutPrimaryIsReadAgainOnce) {
  TChangingDisplays displays;
  displays.Reads = {{ScreenMonitor(kLeft, false)}, {ScreenMonitor(kLeft, false), ScreenMonitor(kPrimary, true)}};
  EXPECT_EQ(PrimaryMonitorBounds(displays), kPrimary);
  EXPECT_EQ(displays.MonitorsCalls, 2);

  TChangingDisplays flagged;
  flagged.Reads = {{ScreenMonitor(kPrimary, true)}};
  EXPECT_EQ(PrimaryMonitorBounds(flagged), kPrimary);
  EXPECT_EQ(flagged.MonitorsCalls, 1);
}

class MouseRestrictionTest : public ::testing::Test {
protected:
  void SetUp() override {
    Displays.ScreenMonitors = {ScreenMonitor(kLeft, false), ScreenMonitor(kPrimary, true)};
    Input.Desktop = {-1280, 0, 1920, 1080};
  }
  TFakeDisplays Displays;
  TFakeInput Input;
};

TEST_F(MouseRestrictionTest, ClickReleasesTheClipAndAnswersTheTimerState) {
  for (bool checked : {true, false}) {
    Input.Clip = TRect{1, 2, 3, 4};
    EXPECT_EQ(MouseOnlyPrimaryClick(Input, checked), checked);
    EXPECT_FALSE(Input.Clip);
  }
}

TEST_F(MouseRestrictionTest, TickClipsToThePrimaryMonitorOnlyWhenTheClipDiffers) {
  MouseRestrictionTick(Input, Displays, true);
  EXPECT_EQ(Input.Clip, kPrimary);
  EXPECT_EQ(Input.ClipCursorCalls, 1);
  for (int tick = 0; tick < 3; ++tick)
    MouseRestrictionTick(Input, Displays, true);
  EXPECT_EQ(Input.ClipCursorCalls, 1); // in force already: no call

  // Another program changes the clip: the next tick puts it back.
  for (TRect other : {TRect{0, 0, 1920, 1079}, TRect{1, 0, 1920, 1080}, TRect{-1280, 0, 0, 1024}}) {
    Input.Clip = other;
    MouseRestrictionTick(Input, Displays, true);
    EXPECT_EQ(Input.Clip, kPrimary);
  }
  EXPECT_EQ(Input.ClipCursorCalls, 4);
}

TEST_F(MouseRestrictionTest, OneMonitorDesktopNeedsNoCall) {
  Displays.ScreenMonitors = {ScreenMonitor(kPrimary, true)};
  Input.Desktop = kPrimary;
  for (int tick = 0; tick < 3; ++tick)
    MouseRestrictionTick(Input, Displays, true);
  EXPECT_EQ(Input.ClipCursorCalls, 0);
}

TEST_F(MouseRestrictionTest, UncheckedTickReleasesTheClip) {
  Input.Clip = kPrimary;
  MouseRestrictionTick(Input, Displays, false);
  EXPECT_FALSE(Input.Clip);
}

TEST_F(MouseRestrictionTest, WithoutPrimaryMonitorTheClipIsLeftAlone) {
  Displays.ScreenMonitors = {ScreenMonitor(kLeft, false)};
  Input.Clip = TRect{5, 5, 50, 50};
  MouseRestrictionTick(Input, Displays, true);
  EXPECT_EQ(Input.Clip, (TRect{5, 5, 50, 50}));
  EXPECT_EQ(Input.ClipCursorCalls, 0);
}
} // namespace
