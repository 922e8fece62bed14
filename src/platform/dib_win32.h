#pragma once
#include <windows.h>

#include <cstdint>

// The header of a 32-bit BGRA device-independent bitmap. A negative height makes it top-down,
// as our frames are in memory; clipboard readers expect bottom-up (positive).
inline BITMAPINFOHEADER Bgra32Header(int32_t width, int32_t height) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(h);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  return h;
}
