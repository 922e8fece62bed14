#pragma once
// The main window's design: every size and place at 96 DPI, and where each goes at a given DPI.
// The view creates its controls where these say and moves them again when its DPI changes.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

// Design sizes the view hands to its docking layouts (which scale them).
namespace MainDesign {
inline constexpr int32_t PanelHeight = 30;        // PanelTop (one line) and PanelBottom
inline constexpr int32_t TallPanelHeight = 60;    // PanelTop with the link on a second line
inline constexpr int32_t BottomButtonsWidth = 260;
inline constexpr int32_t WideFrom = 800;          // client width from which PanelTop has one line
} // namespace MainDesign

// The client area the window is made with, and the smallest outer size it may be given.
TSize MainWindowClientSize(int32_t dpi);
TSize MainWindowMinimumSize(int32_t dpi);

// A control with a fixed place in its parent's client area.
struct TPlacement {
  std::string_view Name; // component name
  TRect Bounds;
  bool operator==(const TPlacement&) const = default;
};

// The bottom panel's box and buttons, the Settings page's boxes, labels, key lists and buttons
// and the language box. A drop-down list's height includes its open list (20 rows).
std::vector<TPlacement> MainWindowPlacements(int32_t dpi);

// The two tabs' fixed size.
TSize MainTabSize(int32_t dpi);

// The tab-bar menu buttons (Screenshot, Layout, Help) after the last tab, whose top-right corner
// is afterTabs, each after a spacer like the designed empty labels.
std::array<TRect, 3> TabBarMenuButtons(TPoint afterTabs, int32_t dpi);

struct TTopPanelLayout {
  int32_t PanelHeight; // design size, for the docking layout
  int32_t LabelLeft;   // the link label's place in PanelTop, physical
  int32_t LabelTop;
  bool operator==(const TTopPanelLayout&) const = default;
};
// The link label sits on the panel's one line from a client width of 800 (design) up, on a second
// line of a taller panel below that. clientWidth is physical.
TTopPanelLayout TopPanelLayoutFor(int32_t clientWidth, int32_t dpi);

// Scrolling the monitor area: one line of the scroll bar, one notch of the wheel.
int32_t ScrollLineStep(int32_t dpi);
int32_t WheelStep(int32_t dpi);

// The notification-area icon's side: a small icon at the taskbar's (the system's) DPI.
int32_t TrayIconSide(int32_t systemDpi);

// Font heights (LOGFONT, negative: character height) of the window's text: Segoe UI 9 pt.
int32_t MainFontHeight(int32_t dpi);
