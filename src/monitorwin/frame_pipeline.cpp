#include "monitorwin/frame_pipeline.h"

#include <algorithm>
#include <utility>

TFramePipeline::TFramePipeline(TSurfaceFactory factory, TPreviewScaler scaler)
    : FFactory(std::move(factory)), FScaler(std::move(scaler)) {}

TImageView TFramePipeline::BackFrame(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0)
    return {};
  if (!FBack || FBack->View().Width != width || FBack->View().Height != height)
    FBack = FFactory(width, height);
  return FBack ? FBack->View() : TImageView{};
}

void TFramePipeline::FrameCaptured() {
  if (!FBack || FBack->View().Empty())
    return;
  ScaleIntoBackPreview();
  FBackCleared = false;
  FReady = true;
}

void TFramePipeline::FrameCleared() {
  // With live view off this comes every pass: once the black frame is out, another is the same.
  if (FReady ? FBackCleared : FFrontCleared)
    return;
  const TImageView front = Front();
  if (front.Empty())
    return;
  TImageView back = BackFrame(front.Width, front.Height);
  if (back.Empty())
    return;
  for (int32_t y = 0; y < back.Height; ++y)
    std::fill_n(back.Row(y), back.Width, kOpaqueBlack);
  ScaleIntoBackPreview();
  FBackCleared = true;
  FReady = true;
}

void TFramePipeline::ScaleIntoBackPreview() {
  const uint64_t size = FPreviewSize.load();
  const auto width = static_cast<int32_t>(size >> 32);
  const auto height = static_cast<int32_t>(size & 0xFFFFFFFFu);
  TPreviewBuffer& p = FPreview[1 - FFrontPreview];
  if (p.Width != width || p.Height != height) {
    p.Pixels.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0);
    p.Width = width;
    p.Height = height;
  }
  p.Picture = p.View().Empty() ? TRect{} : FScaler(FBack->View(), p.View());
  // A few hundred kilobytes compared spare the main thread a repaint of a screen that stood still.
  const bool differs = p.Width != FLastScaled.Width || p.Height != FLastScaled.Height ||
                       p.Picture != FLastScaled.Picture || p.Pixels != FLastScaled.Pixels;
  // Still ready: the preview scaled before was never handed over, so compare with the one that was.
  FBackChanged = differs || (FReady && FBackChanged);
  if (differs) {
    FLastScaled.Pixels = p.Pixels;
    FLastScaled.Width = p.Width;
    FLastScaled.Height = p.Height;
    FLastScaled.Picture = p.Picture;
  }
}

bool TFramePipeline::Present() {
  if (!FReady)
    return false;
  std::swap(FFront, FBack);
  std::swap(FFrontCleared, FBackCleared);
  FFrontPreview = 1 - FFrontPreview;
  FFrontChanged = FBackChanged;
  FReady = false;
  return true;
}

void TFramePipeline::SetPreviewSize(int32_t width, int32_t height) {
  FPreviewSize.store((static_cast<uint64_t>(static_cast<uint32_t>(std::max(width, 0))) << 32) |
                     static_cast<uint32_t>(std::max(height, 0)));
}
