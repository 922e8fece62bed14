#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <climits>

#include "settings_test_helpers.h"

namespace {
// A laptop's screen as the primary monitor and a docked one to its right.
const std::vector<TScreenMonitor> kDesktop = {ScreenMonitor({0, 0, 1920, 1080}, true),
                                              ScreenMonitor({1920, 0, 3200, 1024}, false)};
const TSizeConstraints kConstraints{700, 500};

TEST(WindowPlacementTest, VisibleRectanglesStayAndLostOnesMoveToTheNearestWorkArea) {
  struct TCase {
    const char* What;
    TWindowBounds Stored;
    TWindowBounds Expected;
  } cases[] = {
      {"on the primary monitor", {100, 100, 1200, 720}, {100, 100, 1200, 720}},
      {"across both monitors", {1500, 100, 1200, 720}, {1500, 100, 1200, 720}},
      {"60 pixels of title bar show", {3140, 100, 1200, 720}, {3140, 100, 1200, 720}},
      {"59 pixels of title bar show", {3141, 100, 1200, 720}, {2000, 100, 1200, 720}},
      {"title bar in the taskbar", {100, 1030, 1200, 720}, {100, 320, 1200, 720}},
      {"title bar above the desktop", {100, -700, 1200, 720}, {100, 0, 1200, 720}},
      {"on the monitor that is gone", {-1900, 200, 1200, 720}, {0, 200, 1200, 720}},
      {"far to the left", {-100000, 200, 1200, 720}, {0, 200, 1200, 720}},
      {"largest DWORDs", {INT_MAX, INT_MAX, 1200, 720}, {2000, 264, 1200, 720}},
      {"wrapped DWORDs", {INT_MIN, INT_MIN, 1200, 720}, {0, 0, 1200, 720}},
      {"too large for the nearest work area", {5000, 100, 3000, 1100}, {1920, 0, 1280, 984}},
      {"zero size", {100, 100, 0, 0}, {100, 100, 700, 500}},
      {"negative size", {100, 100, -5, INT_MIN}, {100, 100, 700, 500}},
      {"huge size: at most twice the desktop", {100, 100, INT_MAX, INT_MAX}, {100, 100, 6400, 2160}},
      {"huge size off the desktop", {-9000, 100, INT_MAX, 900}, {0, 100, 1920, 900}},
  };
  for (const TCase& c : cases) {
    TWindowBounds placed = PlaceOnDesktop(c.Stored, kDesktop, kConstraints, TTitleBarGrab{});
    EXPECT_EQ(placed, c.Expected) << c.What;
    EXPECT_TRUE(TitleBarReachable(placed, kDesktop, TTitleBarGrab{})) << c.What;
  }
}

TEST(WindowPlacementTest, SmallestSizeWinsOverASmallWorkArea) {
  const std::vector<TScreenMonitor> small = {ScreenMonitor({0, 0, 640, 480}, true)};
  EXPECT_EQ(PlaceOnDesktop({5000, 0, 800, 600}, small, kConstraints, TTitleBarGrab{}),
            (TWindowBounds{0, 0, 700, 500}));
}

TEST(WindowPlacementTest, WithoutMonitorsNothingChanges) {
  TWindowBounds stored{-100000, 5, 0, 0};
  EXPECT_EQ(PlaceOnDesktop(stored, {}, kConstraints, TTitleBarGrab{}), stored);
}

TEST(WindowPlacementTest, TheGrabScalesWithDpi) {
  EXPECT_EQ(ScaledTitleBarGrab(96).Width, 60);
  EXPECT_EQ(ScaledTitleBarGrab(144).Width, 90);
  EXPECT_EQ(ScaledTitleBarGrab(144).Height, 36);
  // 80 pixels of title bar: enough at 96 DPI, not at 144.
  TWindowBounds edge{3120, 100, 1200, 720};
  EXPECT_TRUE(TitleBarReachable(edge, kDesktop, ScaledTitleBarGrab(96)));
  EXPECT_FALSE(TitleBarReachable(edge, kDesktop, ScaledTitleBarGrab(144)));
}

// A DPI change keeps the rectangle of the placement the program is making, and only while it
// makes it; outside every placement the suggestion stands.
TEST(OwnPlacementTest, DpiChangeKeepsTheRectangleOfThePlacementUnderWay) {
  const TRect suggested{1900, 40, 3550, 1240}; // the stored rectangle scaled by 144 / 96
  const TRect stored{1900, 40, 3000, 840};
  TOwnPlacement placement;
  EXPECT_EQ(placement.RectangleForDpiChange(suggested), suggested) << "a drag";
  {
    auto load = placement.Begin(stored);
    EXPECT_EQ(placement.RectangleForDpiChange(suggested), stored) << "the load";
    {
      auto restore = placement.Begin();
      EXPECT_EQ(placement.RectangleForDpiChange(suggested), std::nullopt) << "a restore inside it";
    }
    EXPECT_EQ(placement.RectangleForDpiChange(suggested), stored) << "the load again";
  }
  EXPECT_EQ(placement.RectangleForDpiChange(suggested), suggested) << "a drag after the load";
}
} // namespace
