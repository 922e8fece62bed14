#include "app/arrangement.h"

#include <algorithm>

#include "app/main_window_layout.h"
#include "platform/dpi_scale.h"

namespace {
constexpr int32_t kMargin = 5; // from the area's top and left edges, and between windows
constexpr int32_t kWidthAllowance = 50;
constexpr int32_t kHeightAllowance = 70;

struct TScaled {
  int32_t Margin, Width, Height;
};

TScaled Scale(int32_t width, int32_t height, int32_t dpi) {
  return {ScaleForDpi(kMargin, dpi), ScaleForDpi(width, dpi), ScaleForDpi(height, dpi)};
}

int32_t PanelsAndHeader(const TArrangeFrame& f) {
  return f.PanelTopHeight + f.PanelBottomHeight + f.HeaderHeight;
}

void SetMainSize(TArrangement& a, int32_t width, int32_t height, int32_t dpi) {
  const TSize minimum = MainWindowMinimumSize(dpi);
  a.MainWidth = std::max(width + ScaleForDpi(kWidthAllowance, dpi), minimum.Width);
  a.MainHeight = std::max(height + ScaleForDpi(kHeightAllowance, dpi), minimum.Height);
}

// Lines of count windows (columns for rows, rows for columns), the lines side by side. A count
// below 1 would place no window and never end: one is the least there is.
TArrangement Arrange(int32_t count, int32_t width, int32_t height, const TArrangeFrame& frame, bool rows) {
  count = std::max(count, 1);
  const TScaled s = Scale(width, height, frame.Dpi);
  const int32_t along = rows ? s.Height : s.Width;
  const int32_t across = rows ? s.Width : s.Height;
  TArrangement a;
  int32_t line = s.Margin;
  for (int32_t i = 0; i < frame.WindowCount;) {
    int32_t pos = s.Margin;
    for (int32_t k = 0; k < count && i < frame.WindowCount; ++k, ++i) {
      const int32_t x = rows ? line : pos;
      const int32_t y = rows ? pos : line;
      a.Windows.push_back(TRect{x, y, x + s.Width, y + s.Height});
      pos += along + s.Margin;
    }
    line += across + s.Margin;
  }
  if (rows)
    SetMainSize(a, line, count * s.Height + PanelsAndHeader(frame), frame.Dpi);
  else
    SetMainSize(a, count * s.Width, line + PanelsAndHeader(frame), frame.Dpi);
  return a;
}
} // namespace

TArrangement ArrangeInRows(int32_t count, int32_t width, int32_t height, const TArrangeFrame& frame) {
  return Arrange(count, width, height, frame, true);
}

TArrangement ArrangeInColumns(int32_t count, int32_t width, int32_t height, const TArrangeFrame& frame) {
  return Arrange(count, width, height, frame, false);
}

TArrangeChoice ArrangeChoiceOfTag(int32_t tag) {
  if (tag >= 1 && tag <= 3)
    return {TArrangeKind::Rows, tag};
  if (tag >= 11 && tag <= 13)
    return {TArrangeKind::Columns, tag - 10};
  return {};
}
