#include "monitorwin/mouse_marker.h"

#include <algorithm>

#include "monitorwin/draft_resampler.h"

namespace {
enum TMarkerPart { None, Outline, Fill };

// The limits follow what GDI draws for the 5-pixel pen on the radius-30 ellipse (compared pixel by
// pixel): the pen's stroke runs from 26.75 to 32.1 around the centre, the brush fills inside it.
// At another DPI both radii scale by dpi / 96. Kept as 20 x the radius x 96: exact in integers.
constexpr int64_t kFillRadius = 535;    // 2 x 26.75 x 10
constexpr int64_t kOutlineRadius = 642; // 2 x 32.1 x 10
constexpr int64_t kScaleDenominator = 10 * 96;

int32_t EffectiveDpi(int32_t dpi) { return dpi > 0 ? dpi : 96; }

// Which part of the marker centred at (cx, cy) covers pixel (x, y), judged at the pixel's centre
// by its squared distance, doubled to stay in integers.
TMarkerPart PartAt(int32_t x, int32_t y, TPoint centre, int32_t dpi) {
  const int64_t dx = 2 * (static_cast<int64_t>(x) - centre.X) + 1;
  const int64_t dy = 2 * (static_cast<int64_t>(y) - centre.Y) + 1;
  const int64_t d2 = (dx * dx + dy * dy) * kScaleDenominator * kScaleDenominator;
  const int64_t fill = kFillRadius * dpi, outline = kOutlineRadius * dpi;
  if (d2 < fill * fill)
    return Fill;
  return d2 <= outline * outline ? Outline : None;
}

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  return r.Width() > 0 && r.Height() > 0 ? r : TRect{};
}

// Output pixels [first, last) along an axis whose footprints meet source pixels [lo, hi).
void OutputRange(int32_t lo, int32_t hi, int32_t sourceLength, int32_t outLength, int32_t& first,
                 int32_t& last) {
  const int64_t s = sourceLength, n = outLength;
  first = static_cast<int32_t>(static_cast<int64_t>(lo) * n / s);
  last = static_cast<int32_t>(std::min<int64_t>((static_cast<int64_t>(hi) * n + s - 1) / s, n));
}

uint32_t Blend(uint32_t old, int64_t fill, int64_t outline, int64_t total) {
  uint32_t result = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    const int64_t o = (old >> (8 * c)) & 0xFF;
    const int64_t f = (TMouseMarker::Fill >> (8 * c)) & 0xFF;
    const int64_t w = (TMouseMarker::Outline >> (8 * c)) & 0xFF;
    const int64_t v = (o * (total - fill - outline) + f * fill + w * outline + total / 2) / total;
    result |= static_cast<uint32_t>(v) << (8 * c);
  }
  return result;
}
} // namespace

std::optional<TPoint> MouseMarkerPosition(const TRect& monitor, TPoint cursor) {
  if (cursor.X < monitor.Left || cursor.X > monitor.Right || cursor.Y < monitor.Top ||
      cursor.Y > monitor.Bottom)
    return std::nullopt;
  return TPoint{cursor.X - monitor.Left, cursor.Y - monitor.Top};
}

TRect MouseMarkerBox(TPoint centre, int32_t dpi) {
  // One more than the outer radius rounded: 33 at 96 DPI (pixels -32 .. 31), 49 at 144.
  const int32_t reach = static_cast<int32_t>((kOutlineRadius * EffectiveDpi(dpi) / 2 + kScaleDenominator / 2) /
                                             kScaleDenominator) + 1;
  return TRect{centre.X - reach + 1, centre.Y - reach + 1, centre.X + reach - 1, centre.Y + reach - 1};
}

TRect DrawMouseMarker(const TImageView& frame, TPoint centre, int32_t dpi) {
  if (frame.Empty())
    return {};
  dpi = EffectiveDpi(dpi);
  const TRect box = Intersect(MouseMarkerBox(centre, dpi), TRect{0, 0, frame.Width, frame.Height});
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    uint32_t* row = frame.Row(y);
    for (int32_t x = box.Left; x < box.Right; ++x) {
      const TMarkerPart part = PartAt(x, y, centre, dpi);
      if (part != None)
        row[x] = part == Fill ? TMouseMarker::Fill : TMouseMarker::Outline;
    }
  }
  return box;
}

void DrawMouseMarkerScaled(const TImageView& preview, const TRect& picture, int32_t frameWidth,
                           int32_t frameHeight, TPoint centre, int32_t dpi) {
  if (preview.Empty() || frameWidth <= 0 || frameHeight <= 0 || picture.Width() <= 0 || picture.Height() <= 0)
    return;
  dpi = EffectiveDpi(dpi);
  const TRect box = Intersect(MouseMarkerBox(centre, dpi), TRect{0, 0, frameWidth, frameHeight});
  if (box.Width() <= 0)
    return;
  const int32_t w = picture.Width(), h = picture.Height();
  int32_t x0, x1, y0, y1;
  OutputRange(box.Left, box.Right, frameWidth, w, x0, x1);
  OutputRange(box.Top, box.Bottom, frameHeight, h, y0, y1);
  const int64_t total = static_cast<int64_t>(frameWidth) * frameHeight;
  for (int32_t oy = y0; oy < y1; ++oy) {
    const int32_t py = picture.Top + oy;
    if (py < 0 || py >= preview.Height)
      continue;
    const TAxisSpan ys = AxisSpan(oy, frameHeight, h);
    for (int32_t ox = x0; ox < x1; ++ox) {
      const int32_t px = picture.Left + ox;
      if (px < 0 || px >= preview.Width)
        continue;
      const TAxisSpan xs = AxisSpan(ox, frameWidth, w);
      // The marker's share of this pixel's footprint, in (1/w) x (1/h) source-pixel units.
      int64_t fill = 0, outline = 0;
      for (int32_t ky = 0; ky < ys.Count; ++ky) {
        const int32_t sy = ys.First + ky;
        if (sy < box.Top || sy >= box.Bottom)
          continue;
        const int64_t wy = ys.Weight(ky, h);
        for (int32_t kx = 0; kx < xs.Count; ++kx) {
          const int32_t sx = xs.First + kx;
          if (sx < box.Left || sx >= box.Right)
            continue;
          const TMarkerPart part = PartAt(sx, sy, centre, dpi);
          if (part == Fill)
            fill += wy * xs.Weight(kx, w);
          else if (part == Outline)
            outline += wy * xs.Weight(kx, w);
        }
      }
      if (fill + outline > 0) {
        uint32_t& pixel = preview.Row(py)[px];
        pixel = Blend(pixel, fill, outline, total);
      }
    }
  }
}
