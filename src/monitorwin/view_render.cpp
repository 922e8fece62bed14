#include "monitorwin/view_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

void Fill(const TImageView& v, const TRect& r, uint32_t colour) {
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, v.Height); ++y)
    std::fill(v.Row(y) + std::max(r.Left, 0), v.Row(y) + std::max(std::min(r.Right, v.Width), std::max(r.Left, 0)),
              colour);
}

// A disc of radius r (outline of width o) centred at (cx, cy), within clip.
void Disc(const TImageView& v, const TRect& clip, double cx, double cy, double r, double o) {
  const double inner = std::max(r - o, 0.0);
  const int32_t top = std::max<int32_t>(clip.Top, static_cast<int32_t>(std::floor(cy - r)));
  const int32_t bottom = std::min<int32_t>(clip.Bottom, static_cast<int32_t>(std::ceil(cy + r)) + 1);
  for (int32_t y = top; y < bottom; ++y) {
    const double dy = y + 0.5 - cy;
    if (std::abs(dy) > r)
      continue;
    const double half = std::sqrt(r * r - dy * dy);
    const double innerHalf = std::abs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : -1.0;
    const int32_t x0 = std::max<int32_t>(clip.Left, static_cast<int32_t>(std::lround(cx - half)));
    const int32_t x1 = std::min<int32_t>(clip.Right, static_cast<int32_t>(std::lround(cx + half)));
    uint32_t* row = v.Row(y);
    for (int32_t x = x0; x < x1; ++x) {
      const double dx = x + 0.5 - cx;
      row[x] = (innerHalf >= 0 && std::abs(dx) < innerHalf) ? kRed : kWhite;
    }
  }
}
} // namespace

TRect ScaleFrameIntoPreview(const TImageView& frame, const TImageView& preview) {
  if (frame.Empty() || preview.Empty()) {
    if (!preview.Empty())
      Fill(preview, TRect{0, 0, preview.Width, preview.Height}, kSilverPixel);
    return TRect{};
  }
  // Fit inside the preview with the aspect ratio kept, centred.
  const double scale = std::min(static_cast<double>(preview.Width) / frame.Width,
                                static_cast<double>(preview.Height) / frame.Height);
  const int32_t w = std::max<int32_t>(1, static_cast<int32_t>(std::lround(frame.Width * scale)));
  const int32_t h = std::max<int32_t>(1, static_cast<int32_t>(std::lround(frame.Height * scale)));
  const TRect pic{(preview.Width - w) / 2, (preview.Height - h) / 2, (preview.Width - w) / 2 + w,
                  (preview.Height - h) / 2 + h};
  Fill(preview, TRect{0, 0, preview.Width, pic.Top}, kSilverPixel);
  Fill(preview, TRect{0, pic.Bottom, preview.Width, preview.Height}, kSilverPixel);
  Fill(preview, TRect{0, pic.Top, pic.Left, pic.Bottom}, kSilverPixel);
  Fill(preview, TRect{pic.Right, pic.Top, preview.Width, pic.Bottom}, kSilverPixel);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* src = frame.Row(static_cast<int32_t>(static_cast<int64_t>(y) * frame.Height / h));
    uint32_t* dst = preview.Row(pic.Top + y) + pic.Left;
    for (int32_t x = 0; x < w; ++x)
      dst[x] = src[static_cast<int64_t>(x) * frame.Width / w] | 0xFF000000u;
  }
  return pic;
}

void DrawMouseMarkerInView(const TImageView& frame, TPreviewBuffer& preview, TPoint point) {
  if (!frame.Empty())
    Disc(frame, TRect{0, 0, frame.Width, frame.Height}, point.X, point.Y, kMarkerRadius, kMarkerOutline);
  const TRect& pic = preview.Picture;
  TImageView pv = preview.View();
  if (pv.Empty() || frame.Empty() || pic.Width() <= 0)
    return;
  const double sx = static_cast<double>(pic.Width()) / frame.Width;
  const double sy = static_cast<double>(pic.Height()) / frame.Height;
  Disc(pv, pic, pic.Left + point.X * sx, pic.Top + point.Y * sy, kMarkerRadius * sx,
       std::max(kMarkerOutline * sx, 1.0));
}
