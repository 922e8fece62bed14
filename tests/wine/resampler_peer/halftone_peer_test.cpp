#include <gtest/gtest.h>

#include <cmath>

#include "halftone_peer.h"
#include "monitorwin/mouse_marker.h"

namespace {

TEST(HalftonePeer, FiguresAreComputed) {
  const halftone_peer::TFigures f = halftone_peer::Measure(1920, 1080, 300, 1);
  ASSERT_TRUE(f.Ok);
  for (const screen_like::TError& e : {f.HalftoneError, f.ResamplerError}) {
    EXPECT_TRUE(std::isfinite(e.Mean));
    EXPECT_GE(e.Mean, 0.0);
    EXPECT_LE(e.Max, 255.0);
  }
  EXPECT_GT(f.HalftoneError.Max, 0.0); // it drew something that is not a copy of the exact average
  EXPECT_LE(f.ResamplerError.Mean, 3.0);
}

// What a pixel holds, by colour alone (GDI leaves the alpha byte as it likes).
char Kind(uint32_t p) {
  switch (p & 0x00FFFFFFu) {
  case 0x000000u:
    return '.';
  case 0xFF0000u:
    return 'r';
  case 0xFFFFFFu:
    return 'w';
  default:
    return '?';
  }
}

TEST(MouseMarkerVsGdi, LooksLikeAnEllipseWithAFivePixelPen) {
  const int32_t size = 160;
  for (const TPoint centre : {TPoint{80, 80}, TPoint{81, 47}, TPoint{0, 0}, TPoint{size, 100}}) {
    halftone_peer::TDib gdi(size, size);
    ASSERT_TRUE(gdi.Ok());
    std::vector<uint32_t> ours(static_cast<size_t>(size) * size, 0);
    HPEN pen = CreatePen(PS_SOLID, TMouseMarker::PenWidth, RGB(255, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(gdi.DC(), pen), oldBrush = SelectObject(gdi.DC(), brush);
    Ellipse(gdi.DC(), centre.X - TMouseMarker::Radius, centre.Y - TMouseMarker::Radius,
            centre.X + TMouseMarker::Radius, centre.Y + TMouseMarker::Radius);
    GdiFlush();
    SelectObject(gdi.DC(), oldPen);
    SelectObject(gdi.DC(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    DrawMouseMarker(TImageView{ours.data(), size, size, size}, centre);
    int marked = 0, differ = 0;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const char g = Kind(gdi.View().Row(y)[x]), o = Kind(ours[static_cast<size_t>(y) * size + x]);
        marked += g != '.';
        differ += g != o;
      }
    EXPECT_GT(marked, 0);
    // Rasterisers differ by a pixel here and there on the curve; the shapes must not.
    EXPECT_LE(differ, marked / 20) << "at " << centre.X << "," << centre.Y << ": " << differ << " of "
                                   << marked;
  }
}

} // namespace
