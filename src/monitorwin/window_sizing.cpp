#include "monitorwin/window_sizing.h"

#include "platform/dpi_scale.h"

namespace {
constexpr int32_t kHtLeft = 10, kHtRight = 11, kHtTop = 12, kHtTopLeft = 13, kHtTopRight = 14,
                  kHtBottom = 15, kHtBottomLeft = 16, kHtBottomRight = 17;
}

namespace {
// Per strip: the straight cursor, the one near the strip's start, the one near its end.
struct TStripCursors {
  TSizeCursor Straight, NearStart, NearEnd;
  bool Horizontal;
};
constexpr TStripCursors kStripCursors[] = {
    {TSizeCursor::SizeNS, TSizeCursor::SizeNWSE, TSizeCursor::SizeNESW, true},  // top
    {TSizeCursor::SizeNS, TSizeCursor::SizeNESW, TSizeCursor::SizeNWSE, true},  // bottom
    {TSizeCursor::SizeWE, TSizeCursor::SizeNWSE, TSizeCursor::SizeNESW, false}, // left
    {TSizeCursor::SizeWE, TSizeCursor::SizeNESW, TSizeCursor::SizeNWSE, false}, // right
};
} // namespace

TSizeCursor StripCursor(TSizeStrip strip, int32_t x, int32_t y, int32_t width, int32_t height, int32_t dpi) {
  const TStripCursors& c = kStripCursors[static_cast<int>(strip)];
  const int32_t pos = c.Horizontal ? x : y;
  const int32_t length = c.Horizontal ? width : height;
  const int32_t zone = ScaleForDpi(c.Horizontal ? kStripCornerX : kStripCornerY, dpi);
  TSizeCursor cursor = c.Straight;
  if (pos < zone)
    cursor = c.NearStart;
  if (pos > length - zone) // tested second: it wins where the zones overlap
    cursor = c.NearEnd;
  return cursor;
}

int32_t StripHitTest(TSizeStrip strip, TSizeCursor cursor) {
  const bool straight = cursor == TSizeCursor::SizeNS || cursor == TSizeCursor::SizeWE;
  switch (strip) {
  case TSizeStrip::Top:
    return straight ? kHtTop : cursor == TSizeCursor::SizeNWSE ? kHtTopLeft : kHtTopRight;
  case TSizeStrip::Bottom:
    return straight ? kHtBottom : cursor == TSizeCursor::SizeNWSE ? kHtBottomRight : kHtBottomLeft;
  case TSizeStrip::Left:
    return straight ? kHtLeft : cursor == TSizeCursor::SizeNWSE ? kHtTopLeft : kHtBottomLeft;
  case TSizeStrip::Right:
  default:
    return straight ? kHtRight : cursor == TSizeCursor::SizeNWSE ? kHtBottomRight : kHtTopRight;
  }
}
