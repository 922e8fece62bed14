#pragma once
#include <cstdint>

// A 32-bit BGRA picture in memory the caller owns (a DIB section's bits, a test buffer).
// Rows run top-down; Stride is in pixels.
struct TImageView {
  uint32_t* Pixels = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  uint32_t* Row(int32_t y) const { return Pixels + static_cast<intptr_t>(y) * Stride; }
  bool Empty() const { return Pixels == nullptr || Width <= 0 || Height <= 0; }
};
