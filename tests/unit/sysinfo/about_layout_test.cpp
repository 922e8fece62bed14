#include <gtest/gtest.h>

#include "sysinfo/about_layout.h"

namespace {

// The window's sizes at the DPIs a user meets: every one the design size scaled, rounded to nearest.
TEST(AboutLayout, DesignSizesScaleWithTheWindowsDpi) {
  struct TCase {
    int32_t Dpi;
    TPoint Client;
    int32_t Tab[2], Button, Glyph, Top, Bottom, CloseWidth, CloseRightGap, Frame, Font, Title, Margin;
  };
  const TCase cases[] = {
      {96, {838, 562}, {200, 25}, 22, 16, 104, 30, 100, 27, 4, -11, -48, 5},
      {120, {1048, 703}, {250, 31}, 28, 20, 130, 38, 125, 34, 5, -14, -60, 6},
      {144, {1257, 843}, {300, 38}, 33, 24, 156, 45, 150, 41, 6, -17, -72, 8},
      {192, {1676, 1124}, {400, 50}, 44, 32, 208, 60, 200, 54, 8, -22, -96, 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Dpi);
    const TPoint client = AboutClientSize(c.Dpi);
    EXPECT_EQ(client, c.Client);
    const TAboutLayout l = AboutLayout(client.X, client.Y, c.Dpi, 150);
    EXPECT_EQ(l.TabWidth, c.Tab[0]);
    EXPECT_EQ(l.TabHeight, c.Tab[1]);
    EXPECT_EQ(l.PanelTop, (TRect{0, 0, client.X, c.Top}));
    EXPECT_EQ(l.PanelBottom, (TRect{0, client.Y - c.Bottom, client.X, client.Y}));
    EXPECT_EQ(l.PC, (TRect{0, c.Top, client.X, client.Y - c.Bottom}));
    EXPECT_EQ(l.BtnClose.Width(), c.CloseWidth);
    EXPECT_EQ(client.X - l.BtnClose.Right, c.CloseRightGap);
    EXPECT_EQ(l.L_HomePage.Width(), 150);
    const TAboutPageLayout page = AboutPageLayout(500, 300, c.Dpi);
    EXPECT_EQ(page.BtnSysInfoSave.Width(), c.Button);
    EXPECT_EQ(page.BtnSysInfoSave.Height(), c.Button);
    EXPECT_EQ(page.RE, (TRect{c.Button, 0, 500, 300}));
    EXPECT_EQ(AboutGlyphSize(c.Dpi), c.Glyph);
    EXPECT_EQ(AdjustPageRect({10, 10, 20, 20}, true, c.Dpi),
              (TRect{10 - c.Frame, 10 - c.Frame, 20 + c.Frame, 20 + c.Frame}));
    EXPECT_EQ(AboutFonts(c.Dpi).Window, c.Font);
    EXPECT_EQ(AboutFonts(c.Dpi).Label1, c.Title);
    EXPECT_EQ(AboutReportMargin(c.Dpi), c.Margin);
  }
}

TEST(AboutLayout, DesignPlacesAtNinetySixDpi) {
  const TAboutLayout l = AboutLayout(838, 562, 96, 120);
  EXPECT_EQ(l.BtnClose, (TRect{711, 532 + 3, 811, 532 + 27}));
  EXPECT_EQ(l.L_HomePage, (TRect{43, 538, 163, 555}));
  const TAboutPageLayout p = AboutPageLayout(830, 400, 96);
  EXPECT_EQ(p.BtnGetSysInfo, (TRect{0, 3, 22, 25}));
  EXPECT_EQ(p.BtnSysInfoCopy, (TRect{0, 27, 22, 49}));
  EXPECT_EQ(p.BtnSysInfoSave, (TRect{0, 49, 22, 71}));
  EXPECT_EQ(AdjustPageRect({4, 30, 834, 454}, false, 96), (TRect{8, 34, 830, 450}));
}

TEST(AboutLayout, ASmallWindowKeepsItsPanelsAndNoNegativeSizes) {
  const TAboutLayout l = AboutLayout(100, 50, 96, 40);
  EXPECT_GE(l.PC.Height(), 0);
  EXPECT_GE(l.PanelBottom.Top, l.PanelTop.Bottom);
  const TAboutPageLayout p = AboutPageLayout(10, 5, 96);
  EXPECT_GE(p.RE.Width(), 0);
  EXPECT_EQ(p.Panel11.Width(), 10);
}

} // namespace
