#pragma once
// The pixels of a view bitmap as the clipboard gets them: a 32-bit DIB's rows bottom-up, every
// pixel opaque. A screen capture leaves the fourth byte at 0 (or anything), and readers that honour
// the alpha channel would paste a transparent or black picture.
#include <cstddef>
#include <cstdint>

#include "monitorwin/image_view.h"

// The pixel array's size in bytes (rows of 4-byte pixels need no padding).
size_t ClipboardPixelBytes(const TImageView& view);
// Writes ClipboardPixelBytes(view) bytes to dest.
void CopyOpaqueBottomUp(const TImageView& view, uint8_t* dest);
