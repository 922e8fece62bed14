/*
 * Maps language-pack item numbers to the component names whose captions they set, as a fixed table
 * turned into an ordered list for ApplyLanguage. One item can feed several components, such as
 * item 27 for both btnExit and pmExit. AlsoHint is set on one row only, whose hint follows its
 * caption.
 */
#include "app/main_window_texts.h"

namespace {
struct TTextRow {
  int32_t Item;
  const char* Component;
  bool AlsoHint;
};

// The output keeps this row order, and the items need not ascend (28 comes before 27).
constexpr TTextRow kRows[] = {
    {1, "tsMonitors", false},
    {2, "tsSettings", false},
    {3, "mmScreenShot", false},
    {4, "mmArrangeMonitors", false},
    {5, "mmHelp", false},
    {6, "pmm_Label_ScreenShotToClipboard", false},
    {6, "pmL_ScreenShotToClipboard", false},
    {15, "mmmHomePageOrvanel", false},
    {16, "mmmHomePageSelvarin", false},
    {17, "mmmAbout", false},
    {18, "L_Selvarin_Ads", true},
    {28, "btnMinimize", false},
    {27, "btnExit", false},
    {27, "pmExit", false},
    {31, "chkAutorun", false},
    {32, "chkAlwaysStartOnPrimaryMonitor", false},
    {33, "chkMinimizedToTray", false},
    {34, "chkMinimizedOnClose", false},
    {35, "chkMinimizedOnStart", false},
    {36, "chkMinimizedOnEsc", false},
    {37, "chkShowMousePosition", false},
    {38, "chkUseHotKeyMouseToCenterMainMonitor", false},
    {39, "chkUseHoyKeyApplication", false},
    {40, "btnApply_HotKeyMouseToCenter", false},
    {40, "btnApply_HotKeyApplication", false},
    {41, "chkMouseOnlyPrimary", false},
    {46, "pmShowHide", false},
    {47, "pmL_Brightness", false},
};
} // namespace

std::vector<TCaptionAssignment> MainWindowTexts(bool packCurrent,
                                                const std::function<std::string(int32_t)>& langText) {
  std::vector<TCaptionAssignment> out;
  // Without a current pack, the result is empty and no caption is changed.
  if (!packCurrent) return out;
  out.reserve(std::size(kRows));
  for (const TTextRow& row : kRows) out.push_back({row.Component, langText(row.Item), row.AlsoHint});
  return out;
}
