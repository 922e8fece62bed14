#include "monitorwin/preview_fit.h"

bool RefitPreview(TPreviewBuffer& preview, const TImageView& frame, int32_t width, int32_t height,
                  const TPreviewScaler& scaler) {
  if (frame.Empty() || width <= 0 || height <= 0 || (preview.Width == width && preview.Height == height))
    return false;
  preview.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  preview.Width = width;
  preview.Height = height;
  preview.Picture = scaler(frame, preview.View());
  return true;
}
