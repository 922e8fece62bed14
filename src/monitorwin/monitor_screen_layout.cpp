#include "monitorwin/monitor_screen_layout.h"

#include <algorithm>

#include "platform/dpi_scale.h"

namespace {
constexpr int32_t kNumSize = 35;
constexpr int32_t kTextLeft = 38;     // name and size, right of the number
constexpr int32_t kNameTop = 1;
constexpr int32_t kSizeTop = 17;
constexpr int32_t kLabelHeight = 15;
constexpr int32_t kLabelPadding = 2;  // beyond the text's own extent
constexpr int32_t kLiveViewRight = 13; // from the caption's right edge
constexpr int32_t kLiveViewTop = 17;
constexpr TSize kLiveView{16, 18};
constexpr TPoint kPrimary{2, 1};

TRect At(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }
} // namespace

TSize MonitorWindowMinimumSize(int32_t dpi) {
  const int32_t side = ScaleForDpi(MonitorDesign::MinimumSize, dpi);
  return {side, side};
}

TMonitorCaptionLayout MonitorCaptionLayout(int32_t captionWidth, const TCaptionTextWidths& widths, int32_t dpi) {
  const auto s = [dpi](int32_t design) { return ScaleForDpi(design, dpi); };
  const auto wide = [&](int32_t text) { return std::max(text, 0) + s(kLabelPadding); };
  const int32_t w = captionWidth;
  const int32_t left = s(kTextLeft);
  const int32_t labelHeight = s(kLabelHeight);
  const int32_t hardware = std::min(wide(widths.Hardware), std::max(w - left, 0));
  TMonitorCaptionLayout out;
  out.PanelNum = At(0, 0, s(kNumSize), s(kNumSize));
  out.L_MonName = At(left, s(kNameTop), std::max(std::min(wide(widths.MonName), w - left - hardware), 0), labelHeight);
  out.Label_MonSize = At(left, s(kSizeTop), wide(widths.MonSize), labelHeight);
  out.L_MonHardwareID = At(w - hardware, 0, hardware, labelHeight);
  const TSize box{s(kLiveView.Width), s(kLiveView.Height)};
  out.chkLiveView = At(w - s(kLiveViewRight) - box.Width, s(kLiveViewTop), box.Width, box.Height);
  out.L_MonPrimary = At(s(kPrimary.X), s(kPrimary.Y), wide(widths.Primary), labelHeight);
  return out;
}

TMonitorFonts MonitorFontHeights(int32_t dpi) {
  return {-ScaleForDpi(19, dpi), -ScaleForDpi(12, dpi), -ScaleForDpi(13, dpi)};
}

TBrightnessLayout BrightnessPanelLayout(TSize panelClient, int32_t dpi) {
  const auto s = [dpi](int32_t design) { return ScaleForDpi(design, dpi); };
  constexpr int32_t labelHeight = 15, sliderLeft = 1, sliderTop = 15, sliderBottomGap = 1;
  TBrightnessLayout out;
  out.Label = At(0, 0, panelClient.Width, s(labelHeight));
  out.Slider = At(s(sliderLeft), s(sliderTop), std::max(panelClient.Width - s(sliderLeft), 0),
                  std::max(panelClient.Height - s(sliderTop) - s(sliderBottomGap), 0));
  out.ThumbLength = s(22);
  out.FontHeight = -s(12);
  out.ToolTipOffset = s(2);
  out.ReportWidth = s(320);
  out.ReportAnchor = {-s(15), s(10)};
  return out;
}
