#pragma once
#include <cstdint>

#include "monitorwin/frame_pipeline.h"

// A view resized while no new frame comes (the capture failing, the view stopped, its monitor
// absent) still shows its last frame fitted and centred: the shown preview is made anew at the
// view's size from the frame it shows. Main thread only, with a scaler of its own (the capture
// thread's scaler keeps per-size tables that only its thread may touch).
// False, leaving the preview, when it already has that size or there is no frame to show.
bool RefitPreview(TPreviewBuffer& preview, const TImageView& frame, int32_t width, int32_t height,
                  const TPreviewScaler& scaler);
