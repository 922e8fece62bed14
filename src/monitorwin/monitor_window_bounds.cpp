#include "monitorwin/monitor_window_bounds.h"

#include <algorithm>

namespace {
int32_t LargestSide(int32_t screen) {
  return screen > 0 ? std::min(screen, kMonitorAreaExtent) : kMonitorAreaExtent;
}

// One axis in 64 bits: the requested edges may be anywhere in the 32-bit range.
void KeepAxis(int32_t& start, int32_t& end, int32_t offset, int32_t minSize, int32_t maxSize) {
  const int64_t extent = kMonitorAreaExtent;
  const int64_t largest = LargestSide(maxSize);
  const int64_t size =
      std::clamp<int64_t>(int64_t{end} - start, std::min<int64_t>(minSize, largest), largest);
  const int64_t content = std::clamp<int64_t>(int64_t{start} + offset, 0, extent - size);
  start = static_cast<int32_t>(content - offset);
  end = static_cast<int32_t>(content - offset + size);
}
} // namespace

TSize MonitorWindowMaximumSize(TSize virtualScreen) {
  return {LargestSide(virtualScreen.Width), LargestSide(virtualScreen.Height)};
}

TRect ReachableMonitorWindowBounds(const TRect& requested, TPoint scrollOffset, TSize minimum,
                                   TSize maximum) {
  TRect b = requested;
  KeepAxis(b.Left, b.Right, scrollOffset.X, minimum.Width, maximum.Width);
  KeepAxis(b.Top, b.Bottom, scrollOffset.Y, minimum.Height, maximum.Height);
  return b;
}
