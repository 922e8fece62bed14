#pragma once
// The monitor window's design: every size and place at 96 DPI, and where each goes at a given DPI.
// The window follows its parent's DPI; the view measures its texts and applies these places.
#include <cstdint>

#include "platform/geometry.h"

// Design sizes the view hands to its docking layouts (which scale them).
namespace MonitorDesign {
inline constexpr TSize Client{407, 353};           // as the window is made, before the manager sizes it
inline constexpr int32_t StripTop = 9;              // the edge strips as designed ...
inline constexpr int32_t StripBottom = 7;
inline constexpr int32_t StripSide = 7;
inline constexpr int32_t Strip = 4;                 // ... and after creation thins them
inline constexpr int32_t CaptionHeight = 35;        // PanelMonitorCaption
inline constexpr int32_t TopPanelHeight = 40;       // PanelTop
inline constexpr int32_t DescriptionHeight = 21;    // edDescription
inline constexpr int32_t BrightnessWidth = 30;      // Panel_Brightness
inline constexpr int32_t MinimumSize = 200;
inline constexpr int32_t HintWidth = 600;            // the widest a hint (the EDID summary's) grows
} // namespace MonitorDesign

// The smallest size the user may size the window to.
TSize MonitorWindowMinimumSize(int32_t dpi);

// Physical widths of the caption texts in their fonts (0 for an empty text).
struct TCaptionTextWidths {
  int32_t MonName = 0;
  int32_t MonSize = 0;
  int32_t Hardware = 0;
  int32_t Primary = 0;
};

struct TMonitorCaptionLayout {
  TRect PanelNum, L_MonName, Label_MonSize, L_MonHardwareID, chkLiveView; // in PanelMonitorCaption
  TRect L_MonPrimary;                                                      // in PanelTop
};

// The caption panel of that physical width: the number at the left, the name and the size beside
// it, the EDID summary at the right as wide as its text (never over the number), the live-view box
// at the right below it; the primary mark at the top left of the top panel. A label is as wide as
// its text and a little more, as an auto-sized label is; the name gives way to the summary.
TMonitorCaptionLayout MonitorCaptionLayout(int32_t captionWidth, const TCaptionTextWidths& widths, int32_t dpi);

// Font heights (LOGFONT: negative, the character height): PanelNum Segoe UI 19 px bold, the labels
// Tahoma 12 px bold, the description Segoe UI 13 px.
struct TMonitorFonts {
  int32_t Number, Label, Description;
  bool operator==(const TMonitorFonts&) const = default;
};
TMonitorFonts MonitorFontHeights(int32_t dpi);

// The brightness panel of that physical client size: the value label on top, the slider below it
// down to the bottom.
struct TBrightnessLayout {
  TRect Label;
  TRect Slider;
  int32_t ThumbLength;   // the slider's thumb
  int32_t FontHeight;    // the value label's font
  int32_t ToolTipOffset; // between the drag tool tip and the slider
  int32_t ReportWidth;   // the widest a report balloon grows
  TPoint ReportAnchor;   // where a report balloon points, from the window's top-right corner
};
TBrightnessLayout BrightnessPanelLayout(TSize panelClient, int32_t dpi);
