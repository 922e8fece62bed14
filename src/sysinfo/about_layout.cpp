#include "sysinfo/about_layout.h"

#include "platform/dpi_scale.h"

namespace {

constexpr int32_t kClientWidth = 838, kClientHeight = 562;
constexpr int32_t kPanelTopHeight = 104, kPanelBottomHeight = 30;
constexpr int32_t kLabel1Height = 58, kVersionHeight = 19;
constexpr int32_t kTabWidth = 200, kTabHeight = 25;
constexpr int32_t kButton = 22, kButtonTops[] = {3, 27, 49};
constexpr int32_t kHomePageLeft = 43, kHomePageTop = 6, kHomePageHeight = 17;
constexpr int32_t kCloseWidth = 100, kCloseHeight = 24, kCloseTop = 3;
constexpr int32_t kCloseRightGap = kClientWidth - 711 - kCloseWidth; // anchored to the right
constexpr int32_t kPageFrame = 4;

int32_t S(int32_t design, int32_t dpi) {
  return ScaleForDpi(design, dpi);
}

} // namespace

TPoint AboutClientSize(int32_t dpi) {
  return {S(kClientWidth, dpi), S(kClientHeight, dpi)};
}

TAboutFonts AboutFonts(int32_t dpi) {
  return {-S(11, dpi), -S(48, dpi), -S(16, dpi), -S(11, dpi), -S(12, dpi), -S(13, dpi)};
}

TAboutLayout AboutLayout(int32_t w, int32_t h, int32_t dpi, int32_t homePageTextWidth) {
  TAboutLayout l;
  const int32_t top = S(kPanelTopHeight, dpi), bottom = S(kPanelBottomHeight, dpi);
  l.PanelTop = {0, 0, w, top};
  l.Label1 = {0, 0, w, S(kLabel1Height, dpi)};
  l.L_Version = {0, l.Label1.Bottom, w, l.Label1.Bottom + S(kVersionHeight, dpi)};
  const int32_t bottomTop = h - bottom > top ? h - bottom : top;
  l.PanelBottom = {0, bottomTop, w, bottomTop + bottom};
  l.PC = {0, top, w, bottomTop};
  const int32_t homeLeft = S(kHomePageLeft, dpi), homeTop = bottomTop + S(kHomePageTop, dpi);
  l.L_HomePage = {homeLeft, homeTop, homeLeft + homePageTextWidth, homeTop + S(kHomePageHeight, dpi)};
  const int32_t closeRight = w - S(kCloseRightGap, dpi), closeTop = bottomTop + S(kCloseTop, dpi);
  l.BtnClose = {closeRight - S(kCloseWidth, dpi), closeTop, closeRight, closeTop + S(kCloseHeight, dpi)};
  l.TabWidth = S(kTabWidth, dpi);
  l.TabHeight = S(kTabHeight, dpi);
  return l;
}

TAboutPageLayout AboutPageLayout(int32_t w, int32_t h, int32_t dpi) {
  TAboutPageLayout l;
  const int32_t strip = S(kButton, dpi) < w ? S(kButton, dpi) : w;
  l.Panel11 = {0, 0, strip, h};
  TRect* buttons[] = {&l.BtnGetSysInfo, &l.BtnSysInfoCopy, &l.BtnSysInfoSave};
  for (int i = 0; i < 3; ++i) {
    const int32_t t = S(kButtonTops[i], dpi);
    *buttons[i] = {0, t, S(kButton, dpi), t + S(kButton, dpi)};
  }
  l.RE = {strip, 0, w > strip ? w : strip, h};
  return l;
}

TRect AdjustPageRect(const TRect& r, bool displayFromWindow, int32_t dpi) {
  const int32_t d = displayFromWindow ? S(kPageFrame, dpi) : -S(kPageFrame, dpi);
  return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

int32_t AboutGlyphSize(int32_t dpi) {
  return S(16, dpi);
}

int32_t AboutReportMargin(int32_t dpi) {
  return S(5, dpi);
}

int32_t AboutLicenseMargin(int32_t dpi) {
  return S(10, dpi);
}
