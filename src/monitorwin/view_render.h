#pragma once
#include "monitorwin/frame_pipeline.h"
#include "monitorwin/image_view.h"
#include "platform/geometry.h"

// How the live view draws: the frame scaled into the preview (centred, aspect kept, silver
// around) on the capture thread, and the mouse marker drawn on the main thread into the frame's
// marker box and, scaled, into the preview's picture.

constexpr uint32_t kSilverPixel = 0xFFC0C0C0u;
constexpr int32_t kMarkerRadius = 30; // monitor pixels
constexpr int32_t kMarkerOutline = 5;

// A TPreviewScaler.
TRect ScaleFrameIntoPreview(const TImageView& frame, const TImageView& preview);

// The marker centred on point (monitor pixels, relative to the frame's top-left), clipped to the
// frame; the same disc, scaled, into the preview's picture.
void DrawMouseMarkerInView(const TImageView& frame, TPreviewBuffer& preview, TPoint point);
