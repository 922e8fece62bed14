#include "monitorwin/monitor_screen_layout.h"

#include <gtest/gtest.h>

#include "monitorwin/screens_plan.h"

namespace {
constexpr int32_t kDpis[] = {96, 120, 144, 192};

// The windows in their row before stored values apply, at 100, 125, 150 and 200 %: 300 x 300
// from (20, 20), 310 apart, all scaled.
TEST(MonitorScreenLayout, DefaultPlacesAtEachDpi) {
  const TRect second[] = {{330, 20, 630, 320}, {413, 25, 788, 400}, {495, 30, 945, 480}, {660, 40, 1260, 640}};
  const TSize size[] = {{300, 300}, {375, 375}, {450, 450}, {600, 600}};
  const TSize minimum[] = {{200, 200}, {250, 250}, {300, 300}, {400, 400}};
  for (int i = 0; i < 4; ++i) {
    const TRect first = DefaultWindowBounds(0, kDpis[i]);
    EXPECT_EQ((TSize{first.Width(), first.Height()}), size[i]) << kDpis[i];
    EXPECT_EQ(DefaultWindowBounds(1, kDpis[i]), second[i]) << kDpis[i];
    EXPECT_EQ(MonitorWindowMinimumSize(kDpis[i]), minimum[i]) << kDpis[i];
  }
}

TEST(MonitorScreenLayout, FontsAtEachDpi) {
  const TMonitorFonts fonts[] = {{-19, -12, -13}, {-24, -15, -16}, {-29, -18, -20}, {-38, -24, -26}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(MonitorFontHeights(kDpis[i]), fonts[i]) << kDpis[i];
}

// The caption of a 300-wide window (393 - 7 - 7 before the strips thin: 292 after) and of the same
// window at 150 %: every place scales, the texts keep their measured widths plus the padding.
TEST(MonitorScreenLayout, CaptionPlacesAtEachDpi) {
  struct Case {
    int32_t Dpi;
    int32_t Width;
    TCaptionTextWidths Texts;
    TMonitorCaptionLayout Expected;
  };
  const Case cases[] = {
      {96, 292, {80, 70, 100, 40},
       {{0, 0, 35, 35}, {38, 1, 120, 16}, {38, 17, 110, 32}, {190, 0, 292, 15}, {263, 17, 279, 35}, {2, 1, 44, 16}}},
      {144, 438, {120, 105, 150, 60},
       {{0, 0, 53, 53}, {57, 2, 180, 25}, {57, 26, 165, 49}, {285, 0, 438, 23}, {394, 26, 418, 53}, {3, 2, 66, 25}}},
      {192, 584, {160, 140, 200, 80},
       {{0, 0, 70, 70}, {76, 2, 240, 32}, {76, 34, 220, 64}, {380, 0, 584, 30}, {526, 34, 558, 70}, {4, 2, 88, 32}}},
  };
  for (const Case& c : cases) {
    const TMonitorCaptionLayout l = MonitorCaptionLayout(c.Width, c.Texts, c.Dpi);
    EXPECT_EQ(l.PanelNum, c.Expected.PanelNum) << c.Dpi;
    EXPECT_EQ(l.L_MonName, c.Expected.L_MonName) << c.Dpi;
    EXPECT_EQ(l.Label_MonSize, c.Expected.Label_MonSize) << c.Dpi;
    EXPECT_EQ(l.L_MonHardwareID, c.Expected.L_MonHardwareID) << c.Dpi;
    EXPECT_EQ(l.chkLiveView, c.Expected.chkLiveView) << c.Dpi;
    EXPECT_EQ(l.L_MonPrimary, c.Expected.L_MonPrimary) << c.Dpi;
  }
}

// A summary wider than the caption stops at the number; the name gives way to it, never negative.
TEST(MonitorScreenLayout, LongSummaryGivesNameNoRoom) {
  for (int32_t dpi : kDpis) {
    const TMonitorCaptionLayout l = MonitorCaptionLayout(200 * dpi / 96, {90, 50, 5000, 0}, dpi);
    EXPECT_EQ(l.L_MonHardwareID.Left, l.L_MonName.Left) << dpi;
    EXPECT_EQ(l.L_MonName.Width(), 0) << dpi;
    EXPECT_GE(l.L_MonHardwareID.Left, l.PanelNum.Right) << dpi;
  }
}

TEST(MonitorScreenLayout, BrightnessPanelAtEachDpi) {
  struct Case {
    int32_t Dpi;
    TSize Panel;
    TRect Label, Slider;
    int32_t Thumb, Font;
  };
  const Case cases[] = {
      {96, {30, 261}, {0, 0, 30, 15}, {1, 15, 30, 260}, 22, -12},
      {120, {38, 326}, {0, 0, 38, 19}, {1, 19, 38, 325}, 28, -15},
      {144, {45, 392}, {0, 0, 45, 23}, {2, 23, 45, 390}, 33, -18},
      {192, {60, 522}, {0, 0, 60, 30}, {2, 30, 60, 520}, 44, -24},
  };
  for (const Case& c : cases) {
    const TBrightnessLayout l = BrightnessPanelLayout(c.Panel, c.Dpi);
    EXPECT_EQ(l.Label, c.Label) << c.Dpi;
    EXPECT_EQ(l.Slider, c.Slider) << c.Dpi;
    EXPECT_EQ(l.ThumbLength, c.Thumb) << c.Dpi;
    EXPECT_EQ(l.FontHeight, c.Font) << c.Dpi;
  }
}
} // namespace
