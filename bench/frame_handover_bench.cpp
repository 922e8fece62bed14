// The main thread's share of a live-view frame against one memcpy of the full frame: the hand-over
// (swap), the mouse marker in the frame's box and the preview, and the 1:1 copy of the preview that
// the view's paint does. The work must stay well below the copy (at most a quarter of it).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "monitorwin/draft_resampler.h"
#include "monitorwin/frame_pipeline.h"
#include "monitorwin/mouse_marker.h"

namespace {
constexpr int32_t kFrameW = 1920, kFrameH = 1080; // a common monitor
constexpr int32_t kViewW = 290, kViewH = 217;     // a monitor window's view at its default size

class TMemorySurface : public TFrameSurface {
public:
  TMemorySurface(int32_t w, int32_t h) : FPixels(static_cast<size_t>(w) * h, 0xFF336699u), FW(w), FH(h) {}
  TImageView View() const override { return TImageView{const_cast<uint32_t*>(FPixels.data()), FW, FH, FW}; }

private:
  std::vector<uint32_t> FPixels;
  int32_t FW, FH;
};

void BM_FullFrameMemcpy(benchmark::State& state) {
  std::vector<uint32_t> a(static_cast<size_t>(kFrameW) * kFrameH, 1), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.size() * 4));
}
BENCHMARK(BM_FullFrameMemcpy);

void BM_MainThreadFrameWork(benchmark::State& state) {
  TFramePipeline pipeline([](int32_t w, int32_t h) { return std::make_unique<TMemorySurface>(w, h); },
                          TDraftResampler());
  pipeline.SetPreviewSize(kViewW, kViewH);
  std::vector<uint32_t> screen(static_cast<size_t>(kViewW) * kViewH); // the paint's 1:1 target
  for (auto _ : state) {
    state.PauseTiming(); // the capture thread's part: a new frame, scaled
    pipeline.BackFrame(kFrameW, kFrameH);
    pipeline.FrameCaptured();
    state.ResumeTiming();
    pipeline.Present();
    TPreviewBuffer& preview = pipeline.FrontPreview();
    const TPoint centre{kFrameW / 2, kFrameH / 2};
    DrawMouseMarker(pipeline.Front(), centre);
    DrawMouseMarkerScaled(preview.View(), preview.Picture, kFrameW, kFrameH, centre);
    std::memcpy(screen.data(), preview.Pixels.data(), preview.Pixels.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainThreadFrameWork);
} // namespace
