#include "monitorwin/clipboard_picture.h"

size_t ClipboardPixelBytes(const TImageView& view) {
  if (view.Empty())
    return 0;
  return static_cast<size_t>(view.Width) * 4 * static_cast<size_t>(view.Height);
}

void CopyOpaqueBottomUp(const TImageView& view, uint8_t* dest) {
  if (view.Empty())
    return;
  const size_t width = static_cast<size_t>(view.Width);
  for (int32_t y = 0; y < view.Height; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(dest + width * 4 * static_cast<size_t>(view.Height - 1 - y));
    const uint32_t* in = view.Row(y);
    for (size_t x = 0; x < width; ++x)
      out[x] = in[x] | 0xFF000000u;
  }
}
