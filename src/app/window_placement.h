#pragma once
// Where a stored main-window rectangle may open on today's desktop. A rectangle whose title bar
// can still be grabbed on some monitor stays exactly where it was; one left on a monitor that is
// gone (an undocked laptop) or pushed out by hostile stored values moves onto the nearest
// monitor's work area, its size clamped to that area, as the system's own window placement does.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/settings.h"
#include "platform/displays.h"

// How much of the title bar must lie on one work area for the user to grab it (design sizes at
// 96 DPI, see ScaledTitleBarGrab).
struct TTitleBarGrab {
  int32_t Width = 60;  // visible length of the title bar
  int32_t Height = 24; // the band at the window's top taken as its title bar
};
TTitleBarGrab ScaledTitleBarGrab(int32_t dpi);

// Whether grab of the window's top band lies on one work area (at least grab.Width wide and half
// the band's height tall).
bool TitleBarReachable(const TWindowBounds& bounds, const std::vector<TScreenMonitor>& monitors,
                       const TTitleBarGrab& grab);

// The rectangle the window opens with. Sizes no desktop holds (wrapped or huge values) are cut to
// twice the desktop's extent, never below constraints. Unchanged without monitors.
TWindowBounds PlaceOnDesktop(TWindowBounds bounds, const std::vector<TScreenMonitor>& monitors,
                             const TSizeConstraints& constraints, const TTitleBarGrab& grab);

// The monitor whose area (its Bounds or its WorkArea) holds most of the rectangle, else the
// nearest one; the first of equals. Null without monitors.
const TScreenMonitor* NearestMonitor(const TRect& r, const std::vector<TScreenMonitor>& monitors,
                                     TRect TScreenMonitor::*area);

// The program's own placements of a window, told apart from the user's moves when the window
// lands on a monitor of another DPI. A place the program sets (a stored one above all) is in
// physical pixels already: the window takes the new DPI but keeps that rectangle, or it would
// grow or shrink by the DPI ratio at every start. A user's drag takes the system's suggestion,
// scaled for the new DPI.
//   auto own = placement.Begin(rect);  SetWindowPos(...);  // a DPI change meanwhile keeps rect
class TOwnPlacement {
public:
  class TScope {
  public:
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;
    ~TScope() { FOwner.FAsked.pop_back(); }

  private:
    friend class TOwnPlacement;
    explicit TScope(TOwnPlacement& owner) : FOwner(owner) {}
    TOwnPlacement& FOwner;
  };

  // For the time of one placement. asked: the rectangle the program sets; none when the system
  // picks it (a restore, a maximise).
  [[nodiscard]] TScope Begin(std::optional<TRect> asked = std::nullopt);

  // The rectangle the window takes for a DPI change the system suggests suggested for: the
  // innermost placement's rectangle; none (the window stays as the system puts it) during a
  // placement without one; the suggestion outside every placement.
  std::optional<TRect> RectangleForDpiChange(const TRect& suggested) const;

private:
  std::vector<std::optional<TRect>> FAsked;
};
