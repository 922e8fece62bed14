#pragma once
// The About window's layout: every size a design size at 96 DPI, scaled for the window's DPI here
// and nowhere else.
#include <cstdint>

#include "platform/geometry.h"

struct TAboutLayout {
  TRect PanelTop, Label1, L_Version;
  TRect PC; // the page control, between the two panels
  TRect PanelBottom, L_HomePage, BtnClose;
  int32_t TabWidth = 0, TabHeight = 0;
};

struct TAboutPageLayout {
  TRect Panel11; // the button strip at the report page's left
  TRect BtnGetSysInfo, BtnSysInfoCopy, BtnSysInfoSave;
  TRect RE; // fills the rest of the page
};

// LOGFONT heights (negative: character height in pixels) of the window's fonts at a DPI.
struct TAboutFonts {
  int32_t Window = 0;   // Tahoma 8 pt
  int32_t Label1 = 0;   // Tahoma 36 pt bold
  int32_t Version = 0;  // Tahoma 12 pt
  int32_t Report = 0;   // Courier New 8 pt
  int32_t License = 0;  // Tahoma 9 pt
  int32_t HomePage = 0; // Tahoma 10 pt
};

// The client area the window opens with.
TPoint AboutClientSize(int32_t dpi);
TAboutFonts AboutFonts(int32_t dpi);
// homePageTextWidth: the address's width in physical pixels in its widest (bold) look.
TAboutLayout AboutLayout(int32_t clientWidth, int32_t clientHeight, int32_t dpi, int32_t homePageTextWidth);
TAboutPageLayout AboutPageLayout(int32_t pageWidth, int32_t pageHeight, int32_t dpi);
// The page control's rectangle adjustment after its own: a display area taken from a window
// rectangle grows by 4 design pixels a side (the pages cover the control's frame), a window
// rectangle taken from a display area shrinks by as much.
TRect AdjustPageRect(const TRect& rect, bool displayFromWindow, int32_t dpi);
// Glyph edge and text margins.
int32_t AboutGlyphSize(int32_t dpi);
int32_t AboutReportMargin(int32_t dpi);
int32_t AboutLicenseMargin(int32_t dpi);
