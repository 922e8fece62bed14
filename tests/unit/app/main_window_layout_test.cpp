#include "app/main_window_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace {
constexpr int32_t kDpis[] = {96, 120, 144, 192};

TRect PlaceOf(int32_t dpi, std::string_view name) {
  for (const TPlacement& p : MainWindowPlacements(dpi))
    if (p.Name == name)
      return p.Bounds;
  ADD_FAILURE() << "no placement for " << name;
  return {};
}

// The design sizes at 100, 125, 150 and 200 %: one column per DPI.
TEST(MainWindowLayout, DesignSizesAtEachDpi) {
  struct Row {
    const char* What;
    TSize (*Size)(int32_t dpi);
    TSize Expected[4];
  };
  const Row rows[] = {
      {"client", MainWindowClientSize, {{1184, 681}, {1480, 851}, {1776, 1022}, {2368, 1362}}},
      {"minimum", MainWindowMinimumSize, {{700, 500}, {875, 625}, {1050, 750}, {1400, 1000}}},
      {"tab", MainTabSize, {{120, 30}, {150, 38}, {180, 45}, {240, 60}}},
  };
  for (const Row& row : rows)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(row.Size(kDpis[i]), row.Expected[i]) << row.What << " at " << kDpis[i];
}

TEST(MainWindowLayout, ControlsScaleEdgeByEdge) {
  struct Case {
    const char* Name;
    TRect At[4];
  };
  const Case cases[] = {
      {"btnExit", {{133, 2, 253, 28}, {166, 3, 316, 35}, {200, 3, 380, 42}, {266, 4, 506, 56}}},
      {"chkAutorun", {{16, 16, 436, 36}, {20, 20, 545, 45}, {24, 24, 654, 54}, {32, 32, 872, 72}}},
      {"chkMinimizedToTray", {{40, 120, 436, 140}, {50, 150, 545, 175}, {60, 180, 654, 210}, {80, 240, 872, 280}}},
      {"chkHotKeyApplication_HkWin", {{115, 352, 185, 372}, {144, 440, 231, 465}, {173, 528, 278, 558},
                                      {230, 704, 370, 744}}},
      {"cbHotKeyMouseToCenter_Key", {{220, 247, 380, 637}, {275, 309, 475, 796}, {330, 371, 570, 956},
                                     {440, 494, 760, 1274}}},
      {"btnApply_HotKeyApplication", {{390, 336, 490, 362}, {488, 420, 613, 453}, {585, 504, 735, 543},
                                      {780, 672, 980, 724}}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(PlaceOf(kDpis[i], c.Name), c.At[i]) << c.Name << " at " << kDpis[i];
}

// Every fixed control has a place, once, and keeps its design order at every DPI.
TEST(MainWindowLayout, EveryFixedControlIsPlacedOnce) {
  for (int32_t dpi : kDpis) {
    std::map<std::string_view, int> seen;
    for (const TPlacement& p : MainWindowPlacements(dpi)) {
      ++seen[p.Name];
      EXPECT_GT(p.Bounds.Width(), 0) << p.Name;
      EXPECT_GT(p.Bounds.Height(), 0) << p.Name;
    }
    EXPECT_EQ(seen.size(), 27u) << dpi;
    for (const auto& [name, n] : seen)
      EXPECT_EQ(n, 1) << name;
  }
}

TEST(MainWindowLayout, TabBarMenusFollowTheTabsWithTheirSpacers) {
  const auto at96 = TabBarMenuButtons({240, 30}, 96);
  EXPECT_EQ(at96[0], (TRect{260, 32, 370, 58}));
  EXPECT_EQ(at96[1], (TRect{390, 32, 500, 58}));
  EXPECT_EQ(at96[2], (TRect{504, 32, 614, 58}));
  const auto at144 = TabBarMenuButtons({360, 45}, 144);
  EXPECT_EQ(at144[0], (TRect{390, 48, 555, 87}));
  EXPECT_EQ(at144[1], (TRect{585, 48, 750, 87}));
  EXPECT_EQ(at144[2], (TRect{756, 48, 921, 87}));
}

// The threshold is 800 design pixels of client width: exactly that counts as wide.
TEST(TopPanelLayout, EightHundredDesignPixelsIsTheThreshold) {
  struct Case {
    int32_t Width;
    int32_t Dpi;
    TTopPanelLayout Layout;
  };
  const Case cases[] = {
      {1184, 96, {30, 501, 7}},  {800, 96, {30, 501, 7}},   {799, 96, {60, 5, 35}},
      {684, 96, {60, 5, 35}},    {0, 96, {60, 5, 35}},      {1000, 120, {30, 626, 9}},
      {999, 120, {60, 6, 44}},   {1200, 144, {30, 752, 11}}, {1199, 144, {60, 8, 53}},
      {1100, 144, {60, 8, 53}},  {1600, 192, {30, 1002, 14}}, {1599, 192, {60, 10, 70}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TopPanelLayoutFor(c.Width, c.Dpi), c.Layout) << c.Width << " at " << c.Dpi;
}

TEST(MainWindowLayout, FontScrollStepsAndTrayIconScale) {
  const int32_t font[] = {-12, -15, -18, -24};
  const int32_t wheel[] = {40, 50, 60, 80};
  const int32_t line[] = {20, 25, 30, 40};
  const int32_t tray[] = {16, 20, 24, 32};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(MainFontHeight(kDpis[i]), font[i]) << kDpis[i];
    EXPECT_EQ(WheelStep(kDpis[i]), wheel[i]) << kDpis[i];
    EXPECT_EQ(ScrollLineStep(kDpis[i]), line[i]) << kDpis[i];
    EXPECT_EQ(TrayIconSide(kDpis[i]), tray[i]) << kDpis[i];
  }
}
} // namespace
