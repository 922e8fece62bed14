#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "fakes/screen_like_image.h"
#include "monitorwin/draft_resampler.h"
#include "monitorwin/mouse_marker.h"

namespace {
constexpr uint32_t kBackground = 0xFF203040u;
constexpr uint32_t kPadding = 0x0BADF00Du;

struct TFrame {
  std::vector<uint32_t> Pixels;
  int32_t Width, Height, Stride;
  TFrame(int32_t w, int32_t h, uint32_t colour = kBackground, int32_t pad = 2)
      : Pixels(static_cast<size_t>(w + pad) * h, kPadding), Width(w), Height(h), Stride(w + pad) {
    for (int32_t y = 0; y < h; ++y)
      std::fill_n(Pixels.data() + static_cast<size_t>(y) * Stride, w, colour);
  }
  TImageView View() { return TImageView{Pixels.data(), Width, Height, Stride}; }
  uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Stride + x]; }
  bool PaddingIntact() const {
    for (int32_t y = 0; y < Height; ++y)
      for (int32_t x = Width; x < Stride; ++x)
        if (At(x, y) != kPadding)
          return false;
    return true;
  }
};

TEST(MouseMarkerPosition, InsideWithAllFourEdgesIncluded) {
  const TRect primary{0, 0, 1920, 1080};
  const TRect leftAbove{-1280, -200, 0, 824}; // left of and above the primary one
  struct TCase {
    TRect monitor;
    TPoint cursor;
    bool drawn;
    TPoint at;
  } cases[] = {
      {primary, {0, 0}, true, {0, 0}},
      {primary, {960, 540}, true, {960, 540}},
      {primary, {1920, 1080}, true, {1920, 1080}}, // right and bottom count as inside
      {primary, {1920, 0}, true, {1920, 0}},
      {primary, {0, 1080}, true, {0, 1080}},
      {primary, {1921, 500}, false, {}},
      {primary, {500, 1081}, false, {}},
      {primary, {-1, 500}, false, {}},
      {primary, {500, -1}, false, {}},
      {primary, {-640, 300}, false, {}}, // on the other monitor
      {leftAbove, {-640, 300}, true, {640, 500}},
      {leftAbove, {-1280, -200}, true, {0, 0}},
      {leftAbove, {0, 824}, true, {1280, 1024}}, // the shared corner belongs to both
      {leftAbove, {-1281, 0}, false, {}},
      {leftAbove, {-5, -201}, false, {}},
      {leftAbove, {1, 10}, false, {}},
  };
  for (const TCase& c : cases) {
    const auto got = MouseMarkerPosition(c.monitor, c.cursor);
    ASSERT_EQ(got.has_value(), c.drawn) << c.cursor.X << "," << c.cursor.Y;
    if (c.drawn) {
      EXPECT_EQ(*got, c.at) << c.cursor.X << "," << c.cursor.Y;
    }
  }
}

TEST(MouseMarker, RedDiscWithWhiteRingCentredBetweenPixels) {
  TFrame f(200, 150);
  const TRect touched = DrawMouseMarker(f.View(), TPoint{100, 75});
  EXPECT_EQ(touched, (TRect{68, 43, 132, 107}));
  // Along row 75: outline 68..72, fill 73..126, outline 127..131; the same down column 100.
  struct TCase {
    int32_t offset;
    uint32_t expected;
  } cases[] = {
      {-33, kBackground},        {-32, TMouseMarker::Outline}, {-28, TMouseMarker::Outline},
      {-27, TMouseMarker::Fill}, {0, TMouseMarker::Fill},      {-1, TMouseMarker::Fill},
      {26, TMouseMarker::Fill},  {27, TMouseMarker::Outline},  {31, TMouseMarker::Outline},
      {32, kBackground},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(f.At(100 + c.offset, 75), c.expected) << "x offset " << c.offset;
    EXPECT_EQ(f.At(100, 75 + c.offset), c.expected) << "y offset " << c.offset;
  }
  // The diagonal corner of the box stays: it is a disc, not a square.
  EXPECT_EQ(f.At(68, 43), kBackground);
  EXPECT_EQ(f.At(131, 106), kBackground);
}

TEST(MouseMarker, DiscIsSymmetricRoundAndStaysInItsBox) {
  TFrame f(300, 200);
  const TPoint c{150, 90};
  DrawMouseMarker(f.View(), c);
  const TRect box = MouseMarkerBox(c);
  int fill = 0, outline = 0, outside = 0, asymmetric = 0;
  for (int32_t y = 0; y < f.Height; ++y)
    for (int32_t x = 0; x < f.Width; ++x) {
      const uint32_t p = f.At(x, y);
      const bool inBox = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      outside += !inBox && p != kBackground;
      fill += p == TMouseMarker::Fill;
      outline += p == TMouseMarker::Outline;
      if (inBox) // mirror about the point between pixels c - 1 and c
        asymmetric += p != f.At(2 * c.X - 1 - x, y) || p != f.At(x, 2 * c.Y - 1 - y) ||
                      p != f.At(c.X + (y - c.Y), c.Y + (x - c.X));
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(asymmetric, 0);
  const double pi = std::acos(-1.0);
  EXPECT_NEAR(fill, pi * 26.75 * 26.75, 30);
  EXPECT_NEAR(outline, pi * (32.1 * 32.1 - 26.75 * 26.75), 30);
}

// On a monitor at another DPI the marker grows with the pointer: its radii scale by dpi / 96.
// Along the centre row: the first outline, the first and last fill, the last outline pixel.
TEST(MouseMarker, ScalesWithTheMonitorsDpi) {
  struct TCase {
    int32_t Dpi;
    int32_t FirstOutline, FirstFill, LastFill, LastOutline;
  };
  const TCase cases[] = {
      {96, -32, -27, 26, 31}, {120, -40, -33, 32, 39}, {144, -48, -40, 39, 47}, {192, -64, -53, 52, 63}};
  const TPoint c{100, 100};
  for (const TCase& k : cases) {
    TFrame f(200, 200);
    const TRect touched = DrawMouseMarker(f.View(), c, k.Dpi);
    EXPECT_EQ(touched, MouseMarkerBox(c, k.Dpi)) << k.Dpi;
    EXPECT_EQ(touched, (TRect{c.X + k.FirstOutline, c.Y + k.FirstOutline, c.X + k.LastOutline + 1,
                              c.Y + k.LastOutline + 1}))
        << k.Dpi;
    const std::pair<int32_t, uint32_t> row[] = {
        {k.FirstOutline - 1, kBackground}, {k.FirstOutline, TMouseMarker::Outline},
        {k.FirstFill - 1, TMouseMarker::Outline}, {k.FirstFill, TMouseMarker::Fill},
        {k.LastFill, TMouseMarker::Fill}, {k.LastFill + 1, TMouseMarker::Outline},
        {k.LastOutline, TMouseMarker::Outline}, {k.LastOutline + 1, kBackground},
    };
    for (const auto& [offset, expected] : row) {
      EXPECT_EQ(f.At(c.X + offset, c.Y), expected) << k.Dpi << " DPI, x offset " << offset;
      EXPECT_EQ(f.At(c.X, c.Y + offset), expected) << k.Dpi << " DPI, y offset " << offset;
    }
    // The areas of a disc and a ring of the scaled radii.
    int fill = 0, outline = 0;
    for (int32_t y = 0; y < f.Height; ++y)
      for (int32_t x = 0; x < f.Width; ++x) {
        fill += f.At(x, y) == TMouseMarker::Fill;
        outline += f.At(x, y) == TMouseMarker::Outline;
      }
    const double pi = std::acos(-1.0), s = k.Dpi / 96.0;
    EXPECT_NEAR(fill, pi * 26.75 * 26.75 * s * s, 30 * s) << k.Dpi;
    EXPECT_NEAR(outline, pi * (32.1 * 32.1 - 26.75 * 26.75) * s * s, 30 * s) << k.Dpi;
  }
}

// The preview's marker is the full-size one at that DPI, box filtered: at 1:1 they are the same.
TEST(MouseMarkerScaled, FollowsTheDpiOfTheFullSizeMarker) {
  TFrame full(200, 150), preview(200, 150);
  DrawMouseMarker(full.View(), TPoint{90, 70}, 144);
  DrawMouseMarkerScaled(preview.View(), TRect{0, 0, 200, 150}, 200, 150, TPoint{90, 70}, 144);
  int differing = 0;
  for (int32_t y = 0; y < 150; ++y)
    for (int32_t x = 0; x < 200; ++x)
      differing += full.At(x, y) != preview.At(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(preview.At(90 - 48, 69), TMouseMarker::Outline);
}

TEST(MouseMarker, ClippedAtThePictureEdgesLikeTheWholeDiscCutOut) {
  // Draw on a big canvas and cut out the frame: the clipped drawing must match it.
  const int32_t w = 120, h = 90, margin = 40;
  struct TCase {
    TPoint centre;
  } cases[] = {{{0, 0}},     {{w, h}},  {{w, 0}},         {{0, h}},
               {{w / 2, h}}, {{3, 45}}, {{w - 1, h - 1}}, {{w + 20, 10}}};
  for (const TCase& c : cases) {
    TFrame frame(w, h);
    TFrame big(w + 2 * margin, h + 2 * margin);
    DrawMouseMarker(frame.View(), c.centre);
    DrawMouseMarker(big.View(), TPoint{c.centre.X + margin, c.centre.Y + margin});
    int diff = 0;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        diff += frame.At(x, y) != big.At(x + margin, y + margin);
    EXPECT_EQ(diff, 0) << c.centre.X << "," << c.centre.Y;
    EXPECT_TRUE(frame.PaddingIntact()) << c.centre.X << "," << c.centre.Y;
  }
  TFrame frame(w, h);
  EXPECT_EQ(DrawMouseMarker(frame.View(), TPoint{w + 40, h / 2}), TRect{}); // wholly outside
  EXPECT_EQ(DrawMouseMarker(TImageView{}, TPoint{0, 0}), TRect{});
}

struct TPreviewCase {
  int32_t fw, fh, vw, vh;
  TPoint centre;
};

TEST(MouseMarkerScaled, EqualsTheBoxFilteredFullSizeMarker) {
  // On a uniform picture the scaled marker must be what the resampler makes of the marked frame.
  const TPreviewCase cases[] = {
      {1920, 1080, 300, 300, {960, 540}}, {3840, 2160, 300, 300, {1000, 700}},
      {1280, 1024, 257, 199, {0, 0}},     {1920, 1080, 300, 300, {1920, 300}},
      {1024, 768, 1024, 768, {500, 768}}, {800, 600, 1000, 900, {401, 299}},
  };
  for (const TPreviewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh << " in " << c.vw << "x" << c.vh << " at "
                                    << c.centre.X << "," << c.centre.Y);
    TFrame frame(c.fw, c.fh);
    TFrame expected(c.vw, c.vh), got(c.vw, c.vh);
    TDraftResampler exact(TDraftResampler::TKernel::Portable);
    const TRect pic = exact.Resample(frame.View(), got.View());
    DrawMouseMarkerScaled(got.View(), pic, c.fw, c.fh, c.centre);
    DrawMouseMarker(frame.View(), c.centre);
    exact.Resample(frame.View(), expected.View());
    int changed = 0, off = 0;
    for (int32_t y = 0; y < c.vh; ++y)
      for (int32_t x = 0; x < c.vw; ++x) {
        const uint32_t e = expected.At(x, y), g = got.At(x, y);
        changed += e != (y >= pic.Top && y < pic.Bottom && x >= pic.Left && x < pic.Right
                             ? kBackground
                             : TDraftResampler::Background);
        for (int ch = 0; ch < 4; ++ch)
          off += std::abs(static_cast<int>((e >> (8 * ch)) & 0xFF) -
                          static_cast<int>((g >> (8 * ch)) & 0xFF)) > 1;
      }
    EXPECT_GT(changed, 0); // the marker shows
    EXPECT_EQ(off, 0);
    EXPECT_TRUE(got.PaddingIntact());
  }
}

TEST(MouseMarkerScaled, OneToOneMatchesTheFullSizeDrawing) {
  TFrame frame(200, 150), preview(240, 150, TDraftResampler::Background);
  const TRect pic{20, 0, 220, 150};
  for (int32_t y = 0; y < 150; ++y)
    std::fill_n(preview.Pixels.data() + static_cast<size_t>(y) * preview.Stride + 20, 200, kBackground);
  DrawMouseMarker(frame.View(), TPoint{10, 140});
  DrawMouseMarkerScaled(preview.View(), pic, 200, 150, TPoint{10, 140});
  int diff = 0;
  for (int32_t y = 0; y < 150; ++y) {
    for (int32_t x = 0; x < 200; ++x)
      diff += frame.At(x, y) != preview.At(x + 20, y);
    for (int32_t x = 0; x < 20; ++x) // the silver band left of the picture stays
      diff += preview.At(x, y) != TDraftResampler::Background;
  }
  EXPECT_EQ(diff, 0);
}

TEST(MouseMarkerScaled, KeepsThePictureUnderneathWhereTheDiscIsNot) {
  // On a busy picture, preview pixels away from the disc keep their colour; those inside it turn red.
  screen_like::TImage img = screen_like::MakeScreenLikeImage(1920, 1080, 11);
  TFrame preview(300, 300), before(300, 300);
  TDraftResampler r;
  const TRect pic = r.Resample(img.View(), preview.View());
  r.Resample(img.View(), before.View());
  DrawMouseMarkerScaled(preview.View(), pic, 1920, 1080, TPoint{960, 540});
  const double sx = pic.Left + 960.0 * pic.Width() / 1920, sy = pic.Top + 540.0 * pic.Height() / 1080;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 300; ++x) {
      const double d = std::hypot(x + 0.5 - sx, y + 0.5 - sy) * 1920 / pic.Width(); // in monitor pixels
      if (d > 32.1 + 1920.0 / pic.Width() * 1.5) {
        ASSERT_EQ(preview.At(x, y), before.At(x, y)) << x << "," << y;
      } else if (d < 26.75 - 1920.0 / pic.Width() * 1.5) {
        ASSERT_EQ(preview.At(x, y), TMouseMarker::Fill) << x << "," << y;
      }
    }
}
} // namespace
