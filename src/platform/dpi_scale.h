#pragma once
// Every size in the program is a design size at 96 DPI; this is the one place where DPI enters.
// Rounds like Windows' MulDiv: to nearest, halves away from zero.
#include <cstdint>

#include "platform/geometry.h"

constexpr int32_t kDesignDpi = 96;

constexpr int32_t ScaleForDpi(int32_t designSize, int32_t dpi) {
  if (dpi <= 0) {
    dpi = kDesignDpi;
  }
  const int64_t product = int64_t{designSize} * dpi;
  const int64_t half = kDesignDpi / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / kDesignDpi
                                           : -((-product + half) / kDesignDpi));
}

// The inverse, for physical sizes that must be compared with or stored as design sizes.
constexpr int32_t UnscaleForDpi(int32_t physicalSize, int32_t dpi) {
  if (dpi <= 0) {
    dpi = kDesignDpi;
  }
  const int64_t product = int64_t{physicalSize} * kDesignDpi;
  const int64_t half = dpi / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / dpi : -((-product + half) / dpi));
}

constexpr TRect ScaleForDpi(const TRect& design, int32_t dpi) {
  return {ScaleForDpi(design.Left, dpi), ScaleForDpi(design.Top, dpi),
          ScaleForDpi(design.Right, dpi), ScaleForDpi(design.Bottom, dpi)};
}
