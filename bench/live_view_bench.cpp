// The live view's cost: the draft resampler against one memcpy of the same frame (the memory
// floor), its peers from pixman, and the main thread's share of a frame. Errors are mean absolute
// differences per colour channel from the exact area average, in 1/255 steps, on a screen-like
// picture (text strokes, 1-pixel lines, isolated pixels).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "fakes/screen_like_image.h"
#include "monitorwin/draft_resampler.h"
#include "monitorwin/frame_pipeline.h"
#include "monitorwin/mouse_marker.h"

#if defined(ORV_HAVE_PIXMAN)
#include <pixman.h>
#endif

namespace {
constexpr int32_t kView = 300; // a monitor window's view, square; the picture is 300 wide

screen_like::TImage& Frame(int32_t w, int32_t h) {
  // One picture per size for the whole run: making a 4K one takes longer than many frames.
  static std::vector<std::unique_ptr<screen_like::TImage>> cache;
  for (auto& img : cache)
    if (img->Width == w && img->Height == h)
      return *img;
  cache.push_back(std::make_unique<screen_like::TImage>(screen_like::MakeScreenLikeImage(w, h, 1)));
  return *cache.back();
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_Memcpy(benchmark::State& state) {
  screen_like::TImage& src =
      Frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  std::vector<uint32_t> copy(src.Pixels.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), src.Pixels.data(), src.Pixels.size() * 4);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.Pixels.size() * 4));
}

void Resample(benchmark::State& state, TDraftResampler::TKernel kernel) {
  screen_like::TImage& src =
      Frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  std::vector<uint32_t> out(kView * kView);
  const TImageView dest{out.data(), kView, kView, kView};
  TDraftResampler r(kernel);
  const TRect pic = r.Resample(src.View(), dest);
  const screen_like::TError e = screen_like::ScalingError(src.View(), dest, pic);
  for (auto _ : state) {
    r.Resample(src.View(), dest);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["mae_255"] = e.Mean;
  state.counters["max_255"] = e.Max;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.Pixels.size() * 4));
}
void BM_DraftResampler(benchmark::State& state) {
  Resample(state, TDraftResampler::TKernel::Fastest);
}
void BM_DraftResamplerSse2(benchmark::State& state) {
  Resample(state, TDraftResampler::TKernel::Sse2);
}
void BM_DraftResamplerPortable(benchmark::State& state) {
  Resample(state, TDraftResampler::TKernel::Portable);
}

// The ratio the live view is held to: in each iteration one memcpy of the frame, then one
// resample of it, each timed on its own; the reported time is the resampler's.
void BM_ResamplerOverMemcpy(benchmark::State& state) {
  screen_like::TImage& src =
      Frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  std::vector<uint32_t> copy(src.Pixels.size()), out(kView * kView);
  const TImageView dest{out.data(), kView, kView, kView};
  TDraftResampler r;
  r.Resample(src.View(), dest);
  double resampleMs = 0, memcpyMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), src.Pixels.data(), src.Pixels.size() * 4);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    auto t1 = std::chrono::steady_clock::now();
    r.Resample(src.View(), dest);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    auto t2 = std::chrono::steady_clock::now();
    memcpyMs += Ms(t1 - t0);
    resampleMs += Ms(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["resampler_ms"] = resampleMs / n;
  state.counters["memcpy_ms"] = memcpyMs / n;
  state.counters["ratio"] = resampleMs / memcpyMs;
}

// The main thread's work for one frame: the hand-over swap, the marker in the full-size view and
// in the preview. The capture thread's part (scaling) runs untimed between iterations.
class TMemorySurface final : public TFrameSurface {
public:
  TMemorySurface(int32_t w, int32_t h) : FPixels(static_cast<size_t>(w) * h), FW(w), FH(h) {}
  TImageView View() const override { return TImageView{const_cast<uint32_t*>(FPixels.data()), FW, FH, FW}; }

private:
  std::vector<uint32_t> FPixels;
  int32_t FW, FH;
};

void BM_MainThreadFrame(benchmark::State& state) {
  const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  screen_like::TImage& src = Frame(w, h);
  TFramePipeline pipeline([](int32_t fw, int32_t fh) { return std::make_unique<TMemorySurface>(fw, fh); },
                          TDraftResampler());
  pipeline.SetPreviewSize(kView, kView);
  std::vector<uint32_t> copy(src.Pixels.size());
  const TRect monitor{-w, 0, 0, h}; // left of the primary one
  const TPoint cursor{-w / 3, h / 2};
  double mainMs = 0, memcpyMs = 0;
  for (auto _ : state) {
    // Capture thread: a new picture in the back frame, scaled.
    const TImageView back = pipeline.BackFrame(w, h);
    std::memcpy(back.Pixels, src.Pixels.data(), src.Pixels.size() * 4);
    pipeline.FrameCaptured();
    auto t0 = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), src.Pixels.data(), src.Pixels.size() * 4); // the yardstick
    benchmark::ClobberMemory();
    auto t1 = std::chrono::steady_clock::now();
    // Main thread.
    pipeline.Present();
    if (const auto at = MouseMarkerPosition(monitor, cursor)) {
      DrawMouseMarker(pipeline.Front(), *at);
      TPreviewBuffer& preview = pipeline.FrontPreview();
      DrawMouseMarkerScaled(preview.View(), preview.Picture, w, h, *at);
    }
    benchmark::ClobberMemory();
    auto t2 = std::chrono::steady_clock::now();
    memcpyMs += Ms(t1 - t0);
    mainMs += Ms(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["main_us"] = 1000 * mainMs / n;
  state.counters["memcpy_ms"] = memcpyMs / n;
  state.counters["ratio"] = mainMs / memcpyMs;
}

#if defined(ORV_HAVE_PIXMAN)
// pixman scaling the frame onto the same picture rectangle, with padding at the edges.
void Pixman(benchmark::State& state, bool box) {
  screen_like::TImage& src =
      Frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  const TRect pic = FitPictureRect(src.Width, src.Height, kView, kView);
  std::vector<uint32_t> out(static_cast<size_t>(pic.Width()) * pic.Height());
  pixman_image_t* s =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, src.Width, src.Height, src.Pixels.data(), src.Width * 4);
  pixman_image_t* d =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, pic.Width(), pic.Height(), out.data(), pic.Width() * 4);
  const pixman_fixed_t sx = pixman_double_to_fixed(static_cast<double>(src.Width) / pic.Width());
  const pixman_fixed_t sy = pixman_double_to_fixed(static_cast<double>(src.Height) / pic.Height());
  pixman_transform_t t;
  pixman_transform_init_scale(&t, sx, sy);
  pixman_image_set_transform(s, &t);
  pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
  if (box) {
    int n = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, sx, sy, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    free(params);
  } else {
    pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  auto run = [&] {
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, pic.Width(), pic.Height());
  };
  run();
  const TImageView view{out.data(), pic.Width(), pic.Height(), pic.Width()};
  const screen_like::TError e =
      screen_like::ScalingError(src.View(), view, TRect{0, 0, pic.Width(), pic.Height()});
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["mae_255"] = e.Mean;
  state.counters["max_255"] = e.Max;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.Pixels.size() * 4));
  pixman_image_unref(d);
  pixman_image_unref(s);
}
void BM_PixmanSeparableBox(benchmark::State& state) {
  Pixman(state, true);
}
void BM_PixmanBilinear(benchmark::State& state) {
  Pixman(state, false);
}
BENCHMARK(BM_PixmanSeparableBox)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBilinear)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_Memcpy)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftResampler)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftResamplerSse2)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftResamplerPortable)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResamplerOverMemcpy)
    ->Args({3840, 2160})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// A fixed count: each iteration also copies and scales a whole frame untimed.
BENCHMARK(BM_MainThreadFrame)
    ->Args({3840, 2160})
    ->Args({1920, 1080})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace
