#include "app/mouse_restriction.h"

namespace {
std::optional<TRect> FirstPrimary(const std::vector<TScreenMonitor>& monitors) {
  for (const TScreenMonitor& m : monitors)
    if (m.Primary)
      return m.Bounds;
  return std::nullopt;
}
} // namespace

std::optional<TRect> PrimaryMonitorBounds(TDisplays& displays) {
  if (auto bounds = FirstPrimary(displays.Monitors()))
    return bounds;
  // The list can be caught mid-change (a monitor added or removed): one fresh read.
  return FirstPrimary(displays.Monitors());
}

bool MouseOnlyPrimaryClick(TInput& input, bool checked) {
  input.ClipCursor(std::nullopt);
  return checked;
}

void MouseRestrictionTick(TInput& input, TDisplays& displays, bool checked) {
  if (!checked) {
    input.ClipCursor(std::nullopt);
    return;
  }
  TRect clip = input.GetClipCursor();
  std::optional<TRect> primary = PrimaryMonitorBounds(displays);
  if (primary && clip != *primary)
    input.ClipCursor(*primary);
}

TPoint CenterOf(const TRect& bounds) {
  return {bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2};
}

void MouseToCenterMainMonitor(TInput& input, TDisplays& displays) {
  if (auto primary = PrimaryMonitorBounds(displays))
    input.SetCursorPos(CenterOf(*primary));
}
