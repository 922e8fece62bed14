#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "monitorwin/image_view.h"
#include "platform/geometry.h"

// The road of a live-view frame between the capture thread and the main thread, without copies:
// the capture thread fills the back frame (full size) and scales it into the back preview (the
// view's size); the main thread's hand-over swaps back and front. The front frame is the view
// bitmap (clipboard copies see it), the front preview is what the view paints 1:1. Buffers are
// made anew only when a size changes.
//
// Threads: the Back/Frame* calls belong to the capture thread, Present/Front* to the main thread
// while the capture thread waits for its hand-over; SetPreviewSize may come at any time.

// A full-size frame buffer (a DIB section on Win32, memory in tests).
class TFrameSurface {
public:
  virtual ~TFrameSurface() = default;
  virtual TImageView View() const = 0;
};
using TSurfaceFactory = std::function<std::unique_ptr<TFrameSurface>(int32_t width, int32_t height)>;

// Scales a frame into a preview: the picture centred with its aspect ratio kept, silver around.
// Returns where the picture landed in the preview.
using TPreviewScaler = std::function<TRect(const TImageView& frame, const TImageView& preview)>;

struct TPreviewBuffer {
  std::vector<uint32_t> Pixels;
  int32_t Width = 0;
  int32_t Height = 0;
  TRect Picture; // where the frame's picture lies in it
  TImageView View() {
    return TImageView{Pixels.empty() ? nullptr : Pixels.data(), Width, Height, Width};
  }
};

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

class TFramePipeline {
public:
  TFramePipeline(TSurfaceFactory factory, TPreviewScaler scaler);

  // --- capture thread ---
  // The back frame at that size; made anew only when its size differs. Empty when the size is.
  TImageView BackFrame(int32_t width, int32_t height);
  // The back frame holds a new picture: scale it into the back preview; ready for the hand-over.
  void FrameCaptured();
  // A cleared view: the back frame becomes opaque black at the front frame's size (an empty view
  // stays empty) and is made ready. Nothing happens when a cleared frame is shown or ready already.
  void FrameCleared();

  // The back frame's buffer (for the platform's copy into it).
  TFrameSurface* BackSurface() const { return FBack.get(); }

  // --- main thread ---
  // Swaps back and front when a new frame is ready; false (nothing changed) otherwise.
  bool Present();
  TImageView Front() const { return FFront ? FFront->View() : TImageView{}; }
  TPreviewBuffer& FrontPreview() { return FPreview[FFrontPreview]; }
  // Whether the front preview, as scaled, differs from the one handed over before it (its size,
  // its picture's place or a pixel). An unchanged preview with the marker where it was needs no
  // repaint: the view shows those very pixels already.
  bool FrontPreviewChanged() const { return FFrontChanged; }
  // The view's size; the next frame's preview is scaled to it.
  void SetPreviewSize(int32_t width, int32_t height);

private:
  void ScaleIntoBackPreview();

  TSurfaceFactory FFactory;
  TPreviewScaler FScaler;
  std::unique_ptr<TFrameSurface> FFront, FBack;
  TPreviewBuffer FPreview[2];
  int FFrontPreview = 0;
  bool FReady = false;
  // The last preview scaled for a hand-over, before any marker went into it (capture thread).
  TPreviewBuffer FLastScaled;
  bool FBackChanged = true, FFrontChanged = true;
  // Whether each frame is a clear's black one (swapped with the frames).
  bool FFrontCleared = false, FBackCleared = false;
  std::atomic<uint64_t> FPreviewSize{0};
};
