#include <gtest/gtest.h>

#include "monitorwin/window_sizing.h"

namespace {
using C = TSizeCursor;
using S = TSizeStrip;
}

TEST(WindowSizing, StripCursorByPosition) {
  struct TCase {
    S Strip;
    int32_t X, Y, W, H;
    C Cursor;
  };
  // Horizontal strips 300 x 4, vertical strips 4 x 200.
  const TCase cases[] = {
      {S::Top, 5, 1, 300, 4, C::SizeNWSE},    {S::Top, 11, 1, 300, 4, C::SizeNWSE},
      {S::Top, 12, 1, 300, 4, C::SizeNS},     {S::Top, 150, 1, 300, 4, C::SizeNS},
      {S::Top, 288, 1, 300, 4, C::SizeNS},    {S::Top, 289, 1, 300, 4, C::SizeNESW},
      {S::Top, 295, 1, 300, 4, C::SizeNESW},  {S::Bottom, 5, 1, 300, 4, C::SizeNESW},
      {S::Bottom, 150, 1, 300, 4, C::SizeNS}, {S::Bottom, 295, 1, 300, 4, C::SizeNWSE},
      {S::Left, 1, 5, 4, 200, C::SizeNWSE},   {S::Left, 1, 9, 4, 200, C::SizeNWSE},
      {S::Left, 1, 10, 4, 200, C::SizeWE},    {S::Left, 1, 190, 4, 200, C::SizeWE},
      {S::Left, 1, 191, 4, 200, C::SizeNESW}, {S::Right, 1, 5, 4, 200, C::SizeNESW},
      {S::Right, 1, 100, 4, 200, C::SizeWE},  {S::Right, 1, 195, 4, 200, C::SizeNWSE},
      // A strip shorter than both zones: the second test wins where they overlap.
      {S::Top, 5, 1, 16, 4, C::SizeNESW},     {S::Left, 1, 5, 4, 12, C::SizeNESW},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StripCursor(c.Strip, c.X, c.Y, c.W, c.H), c.Cursor)
        << static_cast<int>(c.Strip) << " at " << c.X << "," << c.Y;
}

// The corner zones are design sizes: 12 and 10 at 96 DPI, 15 and 13 at 120, 18 and 15 at 144,
// 24 and 20 at 192. Each case sits on the last corner pixel or the first straight one.
TEST(WindowSizing, CornerZonesScaleWithDpi) {
  struct TCase {
    int32_t Dpi;
    S Strip;
    int32_t X, Y, W, H;
    C Cursor;
  };
  const TCase cases[] = {
      {96, S::Top, 11, 1, 450, 6, C::SizeNWSE},    {96, S::Top, 12, 1, 450, 6, C::SizeNS},
      {120, S::Top, 14, 1, 450, 5, C::SizeNWSE},   {120, S::Top, 15, 1, 450, 5, C::SizeNS},
      {144, S::Top, 17, 1, 450, 6, C::SizeNWSE},   {144, S::Top, 18, 1, 450, 6, C::SizeNS},
      {144, S::Top, 433, 1, 450, 6, C::SizeNESW},  {144, S::Top, 432, 1, 450, 6, C::SizeNS},
      {192, S::Bottom, 23, 1, 600, 8, C::SizeNESW}, {192, S::Bottom, 24, 1, 600, 8, C::SizeNS},
      {96, S::Left, 1, 9, 6, 450, C::SizeNWSE},    {144, S::Left, 1, 14, 6, 450, C::SizeNWSE},
      {144, S::Left, 1, 15, 6, 450, C::SizeWE},    {144, S::Right, 1, 436, 6, 450, C::SizeNWSE},
      {192, S::Right, 1, 19, 8, 600, C::SizeNESW}, {192, S::Right, 1, 20, 8, 600, C::SizeWE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StripCursor(c.Strip, c.X, c.Y, c.W, c.H, c.Dpi), c.Cursor)
        << static_cast<int>(c.Strip) << " at " << c.X << "," << c.Y << ", " << c.Dpi << " DPI";
}

TEST(WindowSizing, HitTestTable) {
  struct TCase {
    S Strip;
    C Cursor;
    int32_t HitTest;
  };
  const TCase cases[] = {
      {S::Top, C::SizeNS, 12},     {S::Top, C::SizeNWSE, 13},    {S::Top, C::SizeNESW, 14},
      {S::Bottom, C::SizeNS, 15},  {S::Bottom, C::SizeNWSE, 17}, {S::Bottom, C::SizeNESW, 16},
      {S::Left, C::SizeWE, 10},    {S::Left, C::SizeNWSE, 13},   {S::Left, C::SizeNESW, 16},
      {S::Right, C::SizeWE, 11},   {S::Right, C::SizeNWSE, 17},  {S::Right, C::SizeNESW, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StripHitTest(c.Strip, c.Cursor), c.HitTest)
        << static_cast<int>(c.Strip) << " cursor " << static_cast<int>(c.Cursor);
}

TEST(WindowSizing, CornersOfAStripSizeFromThatCorner) {
  // The press follows the cursor the last move set: corners of the window's outline.
  EXPECT_EQ(StripHitTest(S::Top, StripCursor(S::Top, 5, 1, 300, 4)), 13);      // top-left
  EXPECT_EQ(StripHitTest(S::Top, StripCursor(S::Top, 295, 1, 300, 4)), 14);    // top-right
  EXPECT_EQ(StripHitTest(S::Bottom, StripCursor(S::Bottom, 5, 1, 300, 4)), 16); // bottom-left
  EXPECT_EQ(StripHitTest(S::Bottom, StripCursor(S::Bottom, 295, 1, 300, 4)), 17);
  EXPECT_EQ(StripHitTest(S::Left, StripCursor(S::Left, 1, 5, 4, 200)), 13);
  EXPECT_EQ(StripHitTest(S::Left, StripCursor(S::Left, 1, 195, 4, 200)), 16);
  EXPECT_EQ(StripHitTest(S::Right, StripCursor(S::Right, 1, 5, 4, 200)), 14);
  EXPECT_EQ(StripHitTest(S::Right, StripCursor(S::Right, 1, 195, 4, 200)), 17);
}
