#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "fakes/screen_like_image.h"
#include "monitorwin/draft_resampler.h"

// Counts every allocation in this test program, to show a steady stream of frames makes none.
// (The replacements pair malloc with free; GCC cannot see that through inlining.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n == 0 ? 1 : n))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {
using screen_like::TImage;
using TKernel = TDraftResampler::TKernel;

constexpr uint32_t kSentinel = 0x12345678u;

// A destination with spare columns on the right that nothing may write.
struct TCanvas {
  std::vector<uint32_t> Pixels;
  int32_t Width, Height, Stride;
  TCanvas(int32_t w, int32_t h, int32_t pad = 3)
      : Pixels(static_cast<size_t>(w + pad) * std::max(h, 0), kSentinel), Width(w), Height(h),
        Stride(w + pad) {}
  TImageView View() { return TImageView{Pixels.empty() ? nullptr : Pixels.data(), Width, Height, Stride}; }
  bool PaddingIntact() const {
    for (int32_t y = 0; y < Height; ++y)
      for (int32_t x = Width; x < Stride; ++x)
        if (Pixels[static_cast<size_t>(y) * Stride + x] != kSentinel)
          return false;
    return true;
  }
};

TImage Solid(int32_t w, int32_t h, uint32_t colour) {
  TImage img;
  img.Width = w;
  img.Height = h;
  img.Pixels.assign(static_cast<size_t>(w) * h, colour);
  return img;
}

std::string Name(TKernel k) {
  return k == TKernel::Fastest ? "fastest" : k == TKernel::Sse2 ? "sse2" : "portable";
}
constexpr TKernel kKernels[] = {TKernel::Fastest, TKernel::Sse2, TKernel::Portable};

TEST(FitPictureRect, KeepsProportionsAndCentres) {
  struct TCase {
    int32_t sw, sh, vw, vh;
    TRect expected;
  } cases[] = {
      {3840, 2160, 300, 300, {0, 65, 300, 234}}, // 168.75 rows round to 169
      {1920, 1080, 300, 300, {0, 65, 300, 234}},
      {1080, 1920, 300, 300, {65, 0, 234, 300}}, // portrait: the height fills
      {1280, 1024, 400, 200, {75, 0, 325, 200}}, // the height limits a wide view
      {1024, 768, 1024, 768, {0, 0, 1024, 768}}, // same size
      {640, 480, 1280, 960, {0, 0, 1280, 960}},  // scaled up
      {800, 600, 301, 301, {0, 37, 301, 263}},   // odd leftover goes down
      {3840, 2160, 1, 1, {0, 0, 1, 1}},          // never below one pixel
      {10000, 10, 300, 300, {0, 149, 300, 150}}, // a sliver keeps one row
      {0, 1080, 300, 300, {}},
      {1920, 1080, 0, 300, {}},
      {1920, 1080, 300, -5, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FitPictureRect(c.sw, c.sh, c.vw, c.vh), c.expected)
        << c.sw << "x" << c.sh << " in " << c.vw << "x" << c.vh;
}

TEST(AxisSpan, WeightsCoverTheSourceOnce) {
  // Every source pixel's weights over all output pixels add up to one full pixel.
  for (auto [source, out] : {std::pair{3840, 300}, {1080, 169}, {7, 3}, {3, 7}, {5, 5}, {2160, 1}}) {
    std::vector<int64_t> got(static_cast<size_t>(source), 0);
    for (int32_t i = 0; i < out; ++i) {
      const TAxisSpan s = AxisSpan(i, source, out);
      for (int32_t k = 0; k < s.Count; ++k)
        got[static_cast<size_t>(s.First + k)] += s.Weight(k, out);
    }
    for (int32_t p = 0; p < source; ++p)
      ASSERT_EQ(got[static_cast<size_t>(p)], out) << source << " -> " << out << " pixel " << p;
  }
}

struct TScaleCase {
  int32_t sw, sh, vw, vh;
};
std::ostream& operator<<(std::ostream& o, const TScaleCase& c) {
  return o << c.sw << "x" << c.sh << " into " << c.vw << "x" << c.vh;
}

// Screens, odd sizes, upscaling, and factors beyond what the 16-bit kernel takes.
const TScaleCase kScales[] = {
    {3840, 2160, 300, 300}, {1920, 1080, 300, 300}, {1366, 768, 257, 199}, {1280, 1024, 300, 200},
    {1080, 1920, 300, 300}, {333, 177, 300, 300},   {800, 600, 1000, 700}, {7, 5, 3, 3},
    {3840, 2160, 7, 7},     {3000, 2000, 1, 1},     {2560, 1440, 1, 300},
};

TEST(DraftResampler, ScreenLikePictureIsWithinOneStepOfTheExactAreaAverage) {
  for (TKernel kernel : kKernels)
    for (const TScaleCase& c : kScales) {
      SCOPED_TRACE(testing::Message() << c << " " << Name(kernel));
      TImage src = screen_like::MakeScreenLikeImage(c.sw, c.sh, 5);
      TCanvas dest(c.vw, c.vh);
      TDraftResampler r(kernel);
      const TRect pic = r.Resample(src.View(), dest.View());
      ASSERT_EQ(pic, FitPictureRect(c.sw, c.sh, c.vw, c.vh));
      const screen_like::TError e = screen_like::ScalingError(src.View(), dest.View(), pic);
      EXPECT_LE(e.Mean, 3.0); // what the live view promises
      EXPECT_LE(e.Mean, 0.5); // what this filter does
      EXPECT_LE(e.Max, 1.0);
      EXPECT_TRUE(dest.PaddingIntact());
    }
}

TEST(DraftResampler, ConstantColourStaysExactAndOpaqueWithSilverAround) {
  for (TKernel kernel : kKernels)
    for (const TScaleCase& c : kScales) {
      SCOPED_TRACE(testing::Message() << c << " " << Name(kernel));
      TImage src = Solid(c.sw, c.sh, 0x00A1B2C3u); // a screen copy leaves alpha 0
      TCanvas dest(c.vw, c.vh);
      const TRect pic = TDraftResampler(kernel).Resample(src.View(), dest.View());
      int wrong = 0;
      for (int32_t y = 0; y < c.vh; ++y)
        for (int32_t x = 0; x < c.vw; ++x) {
          const bool inside = x >= pic.Left && x < pic.Right && y >= pic.Top && y < pic.Bottom;
          wrong += dest.View().Row(y)[x] != (inside ? 0xFFA1B2C3u : TDraftResampler::Background);
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_TRUE(dest.PaddingIntact());
    }
}

TEST(DraftResampler, IntegerRatiosAverageWholeBlocks) {
  struct TCase {
    int32_t block, cols, rows;
  } cases[] = {{2, 150, 100}, {3, 100, 57}, {8, 40, 30}, {13, 23, 13}};
  for (TKernel kernel : kKernels)
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "block " << c.block << " " << Name(kernel));
      // Each block holds random pixels; the output pixel is their rounded mean.
      TImage src = Solid(c.cols * c.block, c.rows * c.block, 0);
      screen_like::TRandom rnd(static_cast<uint64_t>(c.block));
      for (uint32_t& p : src.Pixels)
        p = static_cast<uint32_t>(rnd.Next());
      TCanvas dest(c.cols, c.rows);
      ASSERT_EQ(TDraftResampler(kernel).Resample(src.View(), dest.View()), (TRect{0, 0, c.cols, c.rows}));
      int off = 0;
      for (int32_t by = 0; by < c.rows; ++by)
        for (int32_t bx = 0; bx < c.cols; ++bx)
          for (int ch = 0; ch < 3; ++ch) {
            double sum = 0;
            for (int32_t y = 0; y < c.block; ++y)
              for (int32_t x = 0; x < c.block; ++x)
                sum += (src.View().Row(by * c.block + y)[bx * c.block + x] >> (8 * ch)) & 0xFF;
            const double mean = sum / (c.block * c.block);
            const int got = static_cast<int>((dest.View().Row(by)[bx] >> (8 * ch)) & 0xFF);
            off += std::abs(got - mean) > 0.5 + 1e-9;
          }
      EXPECT_EQ(off, 0);
    }
}

TEST(DraftResampler, IntegerUpscaleRepeatsEachPixel) {
  TImage src = screen_like::MakeScreenLikeImage(30, 20, 3);
  for (TKernel kernel : kKernels) {
    TCanvas dest(120, 80);
    ASSERT_EQ(TDraftResampler(kernel).Resample(src.View(), dest.View()), (TRect{0, 0, 120, 80}));
    int off = 0;
    for (int32_t y = 0; y < 80; ++y)
      for (int32_t x = 0; x < 120; ++x)
        off += dest.View().Row(y)[x] != (src.View().Row(y / 4)[x / 4] | 0xFF000000u);
    EXPECT_EQ(off, 0) << Name(kernel);
  }
}

TEST(DraftResampler, EmptySourceOrDestination) {
  TCanvas dest(40, 30);
  TDraftResampler r;
  EXPECT_EQ(r.Resample(TImageView{}, dest.View()), TRect{});
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x)
      ASSERT_EQ(dest.View().Row(y)[x], TDraftResampler::Background);
  TImage src = Solid(10, 0, 0); // zero rows
  EXPECT_EQ(r.Resample(src.View(), dest.View()), TRect{});

  TImage some = Solid(10, 10, 0xFF112233u);
  TCanvas none(0, 0);
  EXPECT_EQ(r.Resample(some.View(), none.View()), TRect{});
}

TEST(DraftResampler, OneObjectFollowsChangingSizes) {
  // Tables made for one size must not leak into another.
  TImage big = screen_like::MakeScreenLikeImage(1920, 1080, 9),
         small = screen_like::MakeScreenLikeImage(640, 480, 4);
  TDraftResampler reused;
  const std::pair<TImage*, TScaleCase> steps[] = {
      {&big, {1920, 1080, 300, 300}}, {&small, {640, 480, 300, 300}}, {&small, {640, 480, 211, 97}},
      {&big, {1920, 1080, 211, 97}},  {&big, {1920, 1080, 300, 300}},
  };
  for (const auto& [img, c] : steps) {
    TCanvas a(c.vw, c.vh), b(c.vw, c.vh);
    reused.Resample(img->View(), a.View());
    TDraftResampler().Resample(img->View(), b.View());
    EXPECT_EQ(a.Pixels, b.Pixels) << c;
  }
}

#if defined(__SSE2__)
TEST(DraftResampler, ScreensIntoViewsTakeTheFastKernel) {
  // The fast kernel gives way only to extreme factors; a live view must never end up on the slow one.
  for (const TScaleCase& c : {TScaleCase{3840, 2160, 300, 300},
                              {1920, 1080, 300, 300},
                              {7680, 4320, 200, 200},
                              {1024, 768, 600, 600},
                              {640, 480, 2000, 2000}}) {
    TImage src = Solid(c.sw, c.sh, 0);
    TCanvas dest(c.vw, c.vh);
    TDraftResampler r;
    r.Resample(src.View(), dest.View());
    EXPECT_EQ(r.LastKernel(), TKernel::Fastest) << c;
  }
}
#endif

TEST(DraftResampler, SteadyFramesAllocateNothing) {
  TImage src = screen_like::MakeScreenLikeImage(1920, 1080, 2);
  for (TKernel kernel : kKernels) {
    TCanvas dest(300, 300);
    TDraftResampler r(kernel);
    r.Resample(src.View(), dest.View()); // the first frame makes the tables
    const long before = gAllocations.load();
    for (int i = 0; i < 5; ++i)
      r.Resample(src.View(), dest.View());
    EXPECT_EQ(gAllocations.load() - before, 0) << Name(kernel);
  }
}
} // namespace
