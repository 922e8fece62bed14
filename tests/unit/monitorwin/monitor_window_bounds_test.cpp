#include "monitorwin/monitor_window_bounds.h"

#include <gtest/gtest.h>

#include <climits>

#include "monitorwin/monitor_screen_layout.h"
#include "monitorwin/screens_plan.h"

namespace {
// Stored values run through the window manager's application and the bounds setter, as at start;
// a virtual screen of 0 x 0 is one the system does not tell.
TRect FromStored(std::optional<int32_t> left, std::optional<int32_t> top, std::optional<int32_t> width,
                 std::optional<int32_t> height, TPoint scroll = {}, int32_t dpi = 96,
                 TSize virtualScreen = {}) {
  TStoredMonitorValues v;
  v.WinLeft = left;
  v.WinTop = top;
  v.WinWidth = width;
  v.WinHeight = height;
  return ReachableMonitorWindowBounds(ApplyStoredBounds(DefaultWindowBounds(1), v), scroll,
                                      MonitorWindowMinimumSize(dpi), MonitorWindowMaximumSize(virtualScreen));
}

constexpr TSize kUnbounded{kMonitorAreaExtent, kMonitorAreaExtent};

TEST(MonitorWindowBounds, HostileStoredValuesGiveAReachableWindowOfAtLeastItsMinimum) {
  struct TCase {
    const char* What;
    std::optional<int32_t> Left, Top, Width, Height;
    TRect Expected;
  } cases[] = {
      {"nothing stored", {}, {}, {}, {}, {330, 20, 630, 320}},
      {"ordinary values", 40, 60, 500, 400, {40, 60, 540, 460}},
      {"zero size", 40, 60, 0, 0, {40, 60, 240, 260}},
      {"negative size", 40, 60, -5, -300, {40, 60, 240, 260}},
      {"below the minimum", 40, 60, 199, 150, {40, 60, 240, 260}},
      {"largest left", INT_MAX, 20, {}, {}, {32467, 20, 32767, 320}},
      {"wrapped left and top", INT_MIN, INT_MIN, {}, {}, {0, 0, 300, 300}},
      {"saved while scrolled", -400, -10, {}, {}, {0, 0, 300, 300}},
      {"largest size", 40, 60, INT_MAX, INT_MAX, {0, 0, 32767, 32767}},
      {"largest left and size", INT_MAX, INT_MAX, INT_MAX, INT_MAX, {0, 0, 32767, 32767}},
      {"smallest size", 40, 60, INT_MIN, INT_MIN, {40, 60, 240, 260}},
      {"far but reachable", 20000, 10000, 300, 300, {20000, 10000, 20300, 10300}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FromStored(c.Left, c.Top, c.Width, c.Height), c.Expected) << c.What;
}

// No drag makes a window larger than the virtual screen, so no stored value, arrangement or DPI
// change does either; the desktop here is 2304 x 1024 (two monitors side by side).
TEST(MonitorWindowBounds, NoWindowIsLargerThanTheVirtualScreen) {
  constexpr TSize screen{2304, 1024};
  struct TCase {
    const char* What;
    std::optional<int32_t> Width, Height;
    int32_t Dpi;
    TSize VirtualScreen;
    TRect Expected;
  } cases[] = {
      {"ordinary size", 500, 400, 96, screen, {330, 20, 830, 420}},
      {"as large as the screen", 2304, 1024, 96, screen, {330, 20, 2634, 1044}},
      {"too wide", 2305, 400, 96, screen, {330, 20, 2634, 420}},
      {"too tall", 500, 1025, 96, screen, {330, 20, 830, 1044}},
      {"the largest a DWORD gives", 32767, 32767, 96, screen, {330, 20, 2634, 1044}},
      {"zero", 0, 0, 96, screen, {330, 20, 530, 220}},
      {"negative", -1, -32767, 96, screen, {330, 20, 530, 220}},
      {"too large at 144 DPI", 32767, 32767, 144, screen, {330, 20, 2634, 1044}},
      {"zero at 144 DPI", 0, 0, 144, screen, {330, 20, 630, 320}},
      {"a screen smaller than the minimum at 192 DPI", 32767, 0, 192, {350, 300}, {330, 20, 680, 320}},
      {"a screen the system does not tell", 32767, 32767, 96, {}, {0, 0, 32767, 32767}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FromStored({}, {}, c.Width, c.Height, {}, c.Dpi, c.VirtualScreen), c.Expected) << c.What;
}

TEST(MonitorWindowBounds, TheMaximumIsTheVirtualScreenWithinTheExtent) {
  EXPECT_EQ(MonitorWindowMaximumSize({2304, 1024}), (TSize{2304, 1024}));
  EXPECT_EQ(MonitorWindowMaximumSize({40000, 1024}), (TSize{32767, 1024}));
  EXPECT_EQ(MonitorWindowMaximumSize({0, -5}), kUnbounded);
}

TEST(MonitorWindowBounds, TheMinimumScalesWithDpi) {
  EXPECT_EQ(FromStored(40, 60, 0, 250, {}, 144), (TRect{40, 60, 340, 360}));
  EXPECT_EQ(FromStored(40, 60, 320, 0, {}, 192), (TRect{40, 60, 440, 460}));
}

// The origin counts in the scrolled content: a window left of the visible corner is still
// reachable while the area is scrolled, and no further left than the content's start.
TEST(MonitorWindowBounds, TheOriginIsHeldInTheScrolledContent) {
  struct TCase {
    const char* What;
    TRect Requested;
    TPoint Scroll;
    TRect Expected;
  } cases[] = {
      {"left of the corner, within the scrolled part", {-400, -100, -100, 200}, {500, 200}, {-400, -100, -100, 200}},
      {"left of the content's start", {-600, -300, -300, 0}, {500, 200}, {-500, -200, -200, 100}},
      {"past the content's end", {32700, 0, 33000, 300}, {500, 0}, {31967, 0, 32267, 300}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ReachableMonitorWindowBounds(c.Requested, c.Scroll, TSize{200, 200}, kUnbounded), c.Expected)
        << c.What;
}

TEST(MonitorWindowBounds, ApplyingStoredValuesNeverWrapsAndKeepsTheExtent) {
  TStoredMonitorValues v;
  v.WinLeft = INT_MAX;
  v.WinWidth = INT_MAX;
  v.WinTop = INT_MIN;
  v.WinHeight = INT_MIN;
  EXPECT_EQ(ApplyStoredBounds(DefaultWindowBounds(0), v), (TRect{0, 0, INT_MAX, INT_MIN}));
  v.WinWidth.reset();
  v.WinHeight.reset();
  EXPECT_EQ(ApplyStoredBounds(DefaultWindowBounds(0), v), (TRect{INT_MAX - 300, INT_MIN, INT_MAX, INT_MIN + 300}));
}
} // namespace
