#include "platform/dpi_scale.h"

#include <gtest/gtest.h>

namespace {

struct TScaleCase {
  int32_t Design;
  int32_t Dpi;
  int32_t Physical;
};

// Rounding as MulDiv: 5 x 1.25 = 6.25 -> 6, 2 x 1.25 = 2.5 -> 3, -2 x 1.25 = -2.5 -> -3.
TEST(DpiScale, ScalesLikeMulDiv) {
  const TScaleCase cases[] = {
      {1184, 96, 1184}, {1184, 120, 1480}, {1184, 144, 1776}, {1184, 192, 2368},
      {681, 144, 1022},  {5, 120, 6},       {2, 120, 3},       {-2, 120, -3},
      {1, 144, 2},       {0, 144, 0},       {300, 0, 300},     {-5, 144, -8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.Design, c.Dpi), c.Physical) << c.Design << " at " << c.Dpi;
  }
}

TEST(DpiScale, UnscaleInvertsScaleForDesignSizes) {
  for (int32_t dpi : {96, 120, 144, 168, 192, 288}) {
    for (int32_t design : {0, 1, 4, 5, 20, 200, 300, 681, 800, 1184}) {
      EXPECT_EQ(UnscaleForDpi(ScaleForDpi(design, dpi), dpi), design) << design << " at " << dpi;
    }
  }
}

TEST(DpiScale, RectScalesEachEdge) {
  EXPECT_EQ(ScaleForDpi(TRect{5, 10, 305, 310}, 144), (TRect{8, 15, 458, 465}));
}

} // namespace
