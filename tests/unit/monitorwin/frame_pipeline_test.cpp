#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "monitorwin/frame_pipeline.h"

namespace {
class TMemorySurface : public TFrameSurface {
public:
  TMemorySurface(int32_t w, int32_t h) : FPixels(static_cast<size_t>(w) * h), FWidth(w), FHeight(h) {}
  TImageView View() const override {
    return TImageView{const_cast<uint32_t*>(FPixels.data()), FWidth, FHeight, FWidth};
  }

private:
  std::vector<uint32_t> FPixels;
  int32_t FWidth, FHeight;
};

struct TFixture {
  int Made = 0;
  int Scaled = 0;
  TFramePipeline Pipeline{[this](int32_t w, int32_t h) {
                            ++Made;
                            return std::make_unique<TMemorySurface>(w, h);
                          },
                          [this](const TImageView& frame, const TImageView& preview) {
                            // Stand-in scaler: the frame's top-left pixel everywhere.
                            ++Scaled;
                            for (int32_t y = 0; y < preview.Height; ++y)
                              std::fill_n(preview.Row(y), preview.Width, frame.Row(0)[0]);
                            return TRect{0, 0, preview.Width, preview.Height};
                          }};

  void Capture(int32_t w, int32_t h, uint32_t colour) {
    TImageView back = Pipeline.BackFrame(w, h);
    for (int32_t y = 0; y < back.Height; ++y)
      std::fill_n(back.Row(y), back.Width, colour);
    Pipeline.FrameCaptured();
  }
};
} // namespace

TEST(FramePipeline, HandOverSwapsWithoutCopiesOrNewBuffers) {
  TFixture f;
  f.Pipeline.SetPreviewSize(30, 20);
  EXPECT_TRUE(f.Pipeline.Front().Empty());
  EXPECT_FALSE(f.Pipeline.Present()); // nothing captured yet

  f.Capture(64, 48, 0xFF112233u);
  ASSERT_TRUE(f.Pipeline.Present());
  TImageView first = f.Pipeline.Front();
  EXPECT_EQ(first.Width, 64);
  EXPECT_EQ(first.Row(47)[63], 0xFF112233u);
  EXPECT_EQ(f.Pipeline.FrontPreview().Width, 30);
  EXPECT_EQ(f.Pipeline.FrontPreview().Pixels[0], 0xFF112233u);

  // The next capture fills the other buffer; the view keeps its picture until the hand-over.
  f.Capture(64, 48, 0xFF445566u);
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], 0xFF112233u);
  EXPECT_EQ(f.Pipeline.FrontPreview().Pixels[0], 0xFF112233u);
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], 0xFF445566u);
  EXPECT_NE(f.Pipeline.Front().Pixels, first.Pixels);
  EXPECT_FALSE(f.Pipeline.Present()); // no new frame: no swap back

  // Steady state: more frames make no new buffers.
  for (uint32_t i = 0; i < 10; ++i) {
    f.Capture(64, 48, 0xFF000000u | i);
    ASSERT_TRUE(f.Pipeline.Present());
  }
  EXPECT_EQ(f.Made, 2);
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], 0xFF000009u);

  // A new monitor size makes a new buffer.
  f.Capture(32, 16, 0xFF777777u);
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_EQ(f.Made, 3);
  EXPECT_EQ(f.Pipeline.Front().Width, 32);
}

TEST(FramePipeline, PreviewFollowsTheViewSize) {
  TFixture f;
  f.Pipeline.SetPreviewSize(30, 20);
  f.Capture(64, 48, 0xFF010101u);
  f.Pipeline.Present();
  f.Pipeline.SetPreviewSize(50, 10);
  f.Capture(64, 48, 0xFF020202u);
  f.Pipeline.Present();
  EXPECT_EQ(f.Pipeline.FrontPreview().Width, 50);
  EXPECT_EQ(f.Pipeline.FrontPreview().Height, 10);
  EXPECT_EQ(f.Pipeline.FrontPreview().Pixels.size(), 500u);
  // A view of no size gets no picture, and the scaler is not asked.
  const int scaled = f.Scaled;
  f.Pipeline.SetPreviewSize(0, 0);
  f.Capture(64, 48, 0xFF030303u);
  f.Pipeline.Present();
  EXPECT_TRUE(f.Pipeline.FrontPreview().View().Empty());
  EXPECT_EQ(f.Scaled, scaled);
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], 0xFF030303u);
}

TEST(FramePipeline, ClearTurnsTheViewBlackAtItsSizeAndLeavesAnEmptyViewEmpty) {
  TFixture f;
  f.Pipeline.SetPreviewSize(8, 8);
  f.Pipeline.FrameCleared();
  EXPECT_FALSE(f.Pipeline.Present());
  EXPECT_TRUE(f.Pipeline.Front().Empty());

  f.Capture(40, 30, 0xFFFFFFFFu);
  f.Pipeline.Present();
  f.Pipeline.FrameCleared();
  ASSERT_TRUE(f.Pipeline.Present());
  TImageView v = f.Pipeline.Front();
  ASSERT_EQ(v.Width, 40);
  ASSERT_EQ(v.Height, 30);
  for (int32_t y = 0; y < v.Height; ++y)
    for (int32_t x = 0; x < v.Width; ++x)
      ASSERT_EQ(v.Row(y)[x], kOpaqueBlack) << x << "," << y;
  EXPECT_EQ(f.Pipeline.FrontPreview().Pixels[0], kOpaqueBlack);
}

TEST(FramePipeline, AClearOfAViewShownBlackAlreadyDoesNothing) {
  TFixture f;
  f.Pipeline.SetPreviewSize(8, 8);
  f.Capture(40, 30, 0xFFFFFFFFu);
  ASSERT_TRUE(f.Pipeline.Present());
  // Live view off: the first clear shows black.
  f.Pipeline.FrameCleared();
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], kOpaqueBlack);
  // The next passes: nothing filled, scaled or made ready.
  const int scaled = f.Scaled;
  const TImageView back = f.Pipeline.BackFrame(40, 30);
  back.Row(0)[0] = 0xFF123456u;
  f.Pipeline.FrameCleared();
  f.Pipeline.FrameCleared();
  EXPECT_EQ(f.Scaled, scaled);
  EXPECT_EQ(back.Row(0)[0], 0xFF123456u);
  EXPECT_FALSE(f.Pipeline.Present());
  EXPECT_EQ(f.Pipeline.Front().Row(29)[39], kOpaqueBlack);
  EXPECT_EQ(f.Pipeline.FrontPreview().Pixels[0], kOpaqueBlack);

  // A clear made ready but not yet handed over is not made again either.
  f.Capture(40, 30, 0xFF202020u);
  ASSERT_TRUE(f.Pipeline.Present());
  f.Pipeline.FrameCleared();
  const int scaledOnce = f.Scaled;
  f.Pipeline.FrameCleared();
  EXPECT_EQ(f.Scaled, scaledOnce);
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], kOpaqueBlack);
  EXPECT_FALSE(f.Pipeline.Present());

  // Live view on again, then off: the new picture shows, and the next clear turns it black.
  f.Capture(40, 30, 0xFF303030u);
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], 0xFF303030u);
  f.Pipeline.FrameCleared();
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_EQ(f.Pipeline.Front().Row(0)[0], kOpaqueBlack);
  EXPECT_TRUE(f.Pipeline.FrontPreviewChanged());
}

TEST(FramePipeline, TellsWhetherTheHandedOverPreviewDiffersFromTheOneBefore) {
  TFixture f;
  f.Pipeline.SetPreviewSize(30, 20);
  struct TStep {
    const char* What;
    int32_t PreviewWidth;
    uint32_t Colour;
    bool Present; // false: the hand-over is skipped (a minimised main window)
    bool Changed;
  };
  const TStep steps[] = {
      {"the first frame", 30, 0xFF101010u, true, true},
      {"the same picture again", 30, 0xFF101010u, true, false},
      {"and again", 30, 0xFF101010u, true, false},
      {"a new picture", 30, 0xFF202020u, true, true},
      {"the view grew, same picture", 40, 0xFF202020u, true, true},
      {"a change never handed over", 40, 0xFF303030u, false, false},
      {"back to the picture handed over (a repaint too many is harmless)", 40, 0xFF202020u, true, true},
      {"then steady", 40, 0xFF202020u, true, false},
  };
  for (const TStep& s : steps) {
    f.Pipeline.SetPreviewSize(s.PreviewWidth, 20);
    f.Capture(64, 48, s.Colour);
    if (!s.Present)
      continue;
    ASSERT_TRUE(f.Pipeline.Present()) << s.What;
    EXPECT_EQ(f.Pipeline.FrontPreviewChanged(), s.Changed) << s.What;
  }
  // A cleared view is a new picture.
  f.Pipeline.FrameCleared();
  ASSERT_TRUE(f.Pipeline.Present());
  EXPECT_TRUE(f.Pipeline.FrontPreviewChanged());
}
