#include "app/window_placement.h"

#include <algorithm>

#include "platform/dpi_scale.h"

namespace {
// Rectangles in 64 bits: stored values may be anywhere in the 32-bit range, and so may their sums.
struct TSpan {
  int64_t Left, Top, Right, Bottom;
};

TSpan SpanOf(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
TSpan SpanOf(const TWindowBounds& b) {
  return {b.Left, b.Top, int64_t{b.Left} + b.Width, int64_t{b.Top} + b.Height};
}

int64_t OverlapLength(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

int64_t Gap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>({0, b0 - a1, a0 - b1});
}

const TScreenMonitor* Nearest(const TSpan& w, const std::vector<TScreenMonitor>& monitors,
                              TRect TScreenMonitor::*area) {
  const TScreenMonitor* best = nullptr;
  int64_t bestArea = -1;
  double bestDistance = 0; // squared gaps reach 2^66: past 64-bit integers
  for (const TScreenMonitor& m : monitors) {
    TSpan a = SpanOf(m.*area);
    int64_t overlap = OverlapLength(w.Left, w.Right, a.Left, a.Right) * OverlapLength(w.Top, w.Bottom, a.Top, a.Bottom);
    double dx = static_cast<double>(Gap(w.Left, w.Right, a.Left, a.Right));
    double dy = static_cast<double>(Gap(w.Top, w.Bottom, a.Top, a.Bottom));
    double distance = dx * dx + dy * dy;
    if (!best || overlap > bestArea || (overlap == 0 && bestArea == 0 && distance < bestDistance)) {
      best = &m;
      bestArea = overlap;
      bestDistance = distance;
    }
  }
  return best;
}

int32_t ClampInto(int64_t start, int32_t extent, int32_t areaStart, int32_t areaEnd) {
  int64_t last = std::max<int64_t>(areaStart, int64_t{areaEnd} - extent);
  return static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, last));
}
} // namespace

TTitleBarGrab ScaledTitleBarGrab(int32_t dpi) {
  TTitleBarGrab design;
  return {ScaleForDpi(design.Width, dpi), ScaleForDpi(design.Height, dpi)};
}

bool TitleBarReachable(const TWindowBounds& bounds, const std::vector<TScreenMonitor>& monitors,
                       const TTitleBarGrab& grab) {
  TSpan w = SpanOf(bounds);
  int64_t needWidth = std::min<int64_t>(grab.Width, std::max<int64_t>(w.Right - w.Left, 1));
  int64_t needHeight = std::max<int64_t>(grab.Height / 2, 1);
  for (const TScreenMonitor& m : monitors) {
    TSpan a = SpanOf(m.WorkArea);
    if (OverlapLength(w.Left, w.Right, a.Left, a.Right) >= needWidth &&
        OverlapLength(w.Top, w.Top + grab.Height, a.Top, a.Bottom) >= needHeight)
      return true;
  }
  return false;
}

TWindowBounds PlaceOnDesktop(TWindowBounds bounds, const std::vector<TScreenMonitor>& monitors,
                             const TSizeConstraints& constraints, const TTitleBarGrab& grab) {
  if (monitors.empty())
    return bounds;
  TSpan desktop = SpanOf(monitors.front().Bounds);
  for (const TScreenMonitor& m : monitors) {
    desktop.Left = std::min<int64_t>(desktop.Left, m.Bounds.Left);
    desktop.Top = std::min<int64_t>(desktop.Top, m.Bounds.Top);
    desktop.Right = std::max<int64_t>(desktop.Right, m.Bounds.Right);
    desktop.Bottom = std::max<int64_t>(desktop.Bottom, m.Bounds.Bottom);
  }
  // A window may be somewhat larger than the desktop (a maximised one's frame is), never twice as large.
  auto bound = [](int32_t size, int32_t minimum, int64_t extent) {
    return static_cast<int32_t>(std::clamp<int64_t>(size, minimum, std::max<int64_t>(2 * extent, minimum)));
  };
  bounds.Width = bound(bounds.Width, constraints.MinWidth, desktop.Right - desktop.Left);
  bounds.Height = bound(bounds.Height, constraints.MinHeight, desktop.Bottom - desktop.Top);
  if (TitleBarReachable(bounds, monitors, grab))
    return bounds;
  const TRect& area = Nearest(SpanOf(bounds), monitors, &TScreenMonitor::WorkArea)->WorkArea;
  bounds.Width = std::max(std::min(bounds.Width, area.Width()), constraints.MinWidth);
  bounds.Height = std::max(std::min(bounds.Height, area.Height()), constraints.MinHeight);
  bounds.Left = ClampInto(bounds.Left, bounds.Width, area.Left, area.Right);
  bounds.Top = ClampInto(bounds.Top, bounds.Height, area.Top, area.Bottom);
  return bounds;
}

const TScreenMonitor* NearestMonitor(const TRect& r, const std::vector<TScreenMonitor>& monitors,
                                     TRect TScreenMonitor::*area) {
  return Nearest(SpanOf(r), monitors, area);
}

TOwnPlacement::TScope TOwnPlacement::Begin(std::optional<TRect> asked) {
  FAsked.push_back(asked);
  return TScope(*this);
}

std::optional<TRect> TOwnPlacement::RectangleForDpiChange(const TRect& suggested) const {
  if (FAsked.empty())
    return suggested;
  return FAsked.back();
}
