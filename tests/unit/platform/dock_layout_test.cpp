#include "platform/dock_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace {
std::map<TDockLayout::TId, TRect> Arranged(const TDockLayout& dock, const TRect& client) {
  std::map<TDockLayout::TId, TRect> out;
  for (const auto& [id, r] : dock.Arrange(client)) out[id] = r;
  return out;
}

// The main window's shape: top and bottom panels, the page control filling the rest.
TEST(DockLayout, SidesTakeTheirSizeInOrderAndFillTakesTheRest) {
  TDockLayout dock;
  dock.Add(3, TAlign::Client);     // added first, still laid out last
  dock.Add(1, TAlign::Top, 30);
  dock.Add(2, TAlign::Bottom, 30);
  dock.Add(4, TAlign::Right, 260);
  dock.Add(5, TAlign::Left, 100);
  auto r = Arranged(dock, {0, 0, 1184, 681});
  EXPECT_EQ(r[1], (TRect{0, 0, 1184, 30}));
  EXPECT_EQ(r[2], (TRect{0, 651, 1184, 681}));
  EXPECT_EQ(r[5], (TRect{0, 30, 100, 651}));
  EXPECT_EQ(r[4], (TRect{924, 30, 1184, 651}));
  EXPECT_EQ(r[3], (TRect{100, 30, 924, 651}));
}

TEST(DockLayout, TwoChildrenOnOneSideStackInInsertionOrder) {
  TDockLayout dock;
  dock.Add(1, TAlign::Top, 30);
  dock.Add(2, TAlign::Top, 20);
  dock.Add(3, TAlign::Bottom, 10);
  dock.Add(4, TAlign::Bottom, 5);
  auto r = Arranged(dock, {10, 10, 110, 210});
  EXPECT_EQ(r[1], (TRect{10, 10, 110, 40}));
  EXPECT_EQ(r[2], (TRect{10, 40, 110, 60}));
  EXPECT_EQ(r[3], (TRect{10, 200, 110, 210}));
  EXPECT_EQ(r[4], (TRect{10, 195, 110, 200}));
}

TEST(DockLayout, ResizeAndHideChangeTheLayout) {
  TDockLayout dock;
  dock.Add(1, TAlign::Top, 30);
  dock.Add(2, TAlign::Client);
  dock.SetSize(1, 60); // the top panel growing to two lines
  EXPECT_EQ(dock.Size(1), 60);
  EXPECT_EQ(Arranged(dock, {0, 0, 700, 500})[2], (TRect{0, 60, 700, 500}));
  dock.SetVisible(1, false);
  auto r = Arranged(dock, {0, 0, 700, 500});
  EXPECT_EQ(r.count(1), 0u);
  EXPECT_EQ(r[2], (TRect{0, 0, 700, 500}));
}

TEST(DockLayout, TooSmallClientGivesEmptyRectanglesNeverNegativeOnes) {
  TDockLayout dock;
  dock.Add(1, TAlign::Top, 30);
  dock.Add(2, TAlign::Bottom, 30);
  dock.Add(3, TAlign::Client);
  dock.Add(4, TAlign::Left, -5);
  auto r = Arranged(dock, {0, 0, 50, 40});
  EXPECT_EQ(r[1], (TRect{0, 0, 50, 30}));
  EXPECT_EQ(r[2], (TRect{0, 30, 50, 40}));
  EXPECT_EQ(r[3].Height(), 0);
  EXPECT_EQ(r[4].Width(), 0);
  for (auto& [id, rect] : r) {
    EXPECT_GE(rect.Width(), 0) << id;
    EXPECT_GE(rect.Height(), 0) << id;
  }
}

// The main window's panels at each DPI: design sizes scaled, the client area as given.
TEST(DockLayout, SidesScaleToTheLayoutsDpi) {
  struct Case { int32_t Dpi; TRect Client; TRect Top; TRect Bottom; TRect Right; };
  const Case cases[] = {
      {96, {0, 0, 1184, 681}, {0, 0, 1184, 30}, {0, 651, 1184, 681}, {924, 30, 1184, 651}},
      {120, {0, 0, 1480, 851}, {0, 0, 1480, 38}, {0, 813, 1480, 851}, {1155, 38, 1480, 813}},
      {144, {0, 0, 1776, 1022}, {0, 0, 1776, 45}, {0, 977, 1776, 1022}, {1386, 45, 1776, 977}},
      {192, {0, 0, 2368, 1362}, {0, 0, 2368, 60}, {0, 1302, 2368, 1362}, {1848, 60, 2368, 1302}},
  };
  for (const Case& c : cases) {
    TDockLayout dock;
    dock.SetDpi(c.Dpi);
    dock.Add(1, TAlign::Top, 30);
    dock.Add(2, TAlign::Bottom, 30);
    dock.Add(3, TAlign::Right, 260);
    auto r = Arranged(dock, c.Client);
    EXPECT_EQ(r[1], c.Top) << c.Dpi;
    EXPECT_EQ(r[2], c.Bottom) << c.Dpi;
    EXPECT_EQ(r[3], c.Right) << c.Dpi;
    EXPECT_EQ(dock.Size(1), 30) << "the size kept is the design size";
  }
}
} // namespace
