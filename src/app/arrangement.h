#pragma once
// The Layout menu's arrangements: the monitor windows in a grid inside the scrolling area, in
// FScreens order, and the main window sized to fit it. Sizes in, except the panel heights, are
// design sizes at 96 DPI; what comes out is physical pixels at dpi.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

inline constexpr int32_t kArrangedWindowSize = 300;

// The main window as it is at the moment of the call (physical pixels).
struct TArrangeFrame {
  int32_t WindowCount = 0;
  int32_t PanelTopHeight = 0; // 30 or 60 at 96 DPI, by the client width
  int32_t PanelBottomHeight = 0;
  int32_t HeaderHeight = 0; // the Monitors tab's header
  int32_t Dpi = 96;
};

struct TArrangement {
  std::vector<TRect> Windows; // in the scrolling area's visible coordinates
  int32_t MainWidth = 0;      // the main window's outer size, within its minimum
  int32_t MainHeight = 0;
};

// count rows: a column of count windows top to bottom, then the next column to its right.
TArrangement ArrangeInRows(int32_t count, int32_t width, int32_t height, const TArrangeFrame& frame);
// count columns: a row of count windows left to right, then the next row below it.
TArrangement ArrangeInColumns(int32_t count, int32_t width, int32_t height, const TArrangeFrame& frame);

// The Layout entry's tag: 1-3 rows, 11-13 columns; anything else arranges nothing.
enum class TArrangeKind { None, Rows, Columns };
struct TArrangeChoice {
  TArrangeKind Kind = TArrangeKind::None;
  int32_t Count = 0;
};
TArrangeChoice ArrangeChoiceOfTag(int32_t tag);
