#include "app/main_window_layout.h"

#include "platform/dpi_scale.h"

namespace {
constexpr int32_t kClientWidth = 1184;
constexpr int32_t kClientHeight = 681;
constexpr int32_t kMinWidth = 700;
constexpr int32_t kMinHeight = 500;
constexpr int32_t kTabWidth = 120;
constexpr int32_t kTabHeight = 30;
constexpr int32_t kMenuButtonWidth = 110;
constexpr int32_t kMenuButtonHeight = kTabHeight - 4;
constexpr int32_t kSpacer = 20; // the empty labels before the first and after the second menu
constexpr int32_t kMenuGap = 4;
constexpr int32_t kBoxHeight = 20;
constexpr int32_t kRowStep = 26;
constexpr int32_t kKeyListRows = 20;
constexpr int32_t kKeyListRowHeight = 18;

TRect At(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }

// One hotkey group at design top: its use box, the modifier boxes on two rows, " + ", the key
// list and Apply.
void AddHotKeyGroup(std::vector<TPlacement>& out, int32_t top, std::string_view use, std::string_view ctrl,
                    std::string_view alt, std::string_view shift, std::string_view win, std::string_view plus,
                    std::string_view keys, std::string_view apply) {
  out.push_back({use, At(16, top, 520, kBoxHeight)});
  out.push_back({ctrl, At(40, top + 26, 70, kBoxHeight)});
  out.push_back({alt, At(115, top + 26, 70, kBoxHeight)});
  out.push_back({shift, At(40, top + 50, 70, kBoxHeight)});
  out.push_back({win, At(115, top + 50, 70, kBoxHeight)});
  out.push_back({plus, At(192, top + 38, 24, kBoxHeight)});
  out.push_back({keys, At(220, top + 35, 160, kKeyListRows * kKeyListRowHeight + 30)});
  out.push_back({apply, At(390, top + 34, 100, 26)});
}
} // namespace

TSize MainWindowClientSize(int32_t dpi) { return {ScaleForDpi(kClientWidth, dpi), ScaleForDpi(kClientHeight, dpi)}; }

TSize MainWindowMinimumSize(int32_t dpi) { return {ScaleForDpi(kMinWidth, dpi), ScaleForDpi(kMinHeight, dpi)}; }

std::vector<TPlacement> MainWindowPlacements(int32_t dpi) {
  std::vector<TPlacement> out;
  out.push_back({"chkMouseOnlyPrimary", At(8, 6, 420, kBoxHeight)});
  out.push_back({"btnMinimize", At(5, 2, 120, 26)});
  out.push_back({"btnExit", At(133, 2, 120, 26)});

  int32_t y = 16;
  out.push_back({"chkAutorun", At(16, y, 420, kBoxHeight)});
  out.push_back({"chkAlwaysStartOnPrimaryMonitor", At(16, y += kRowStep, 420, kBoxHeight)});
  out.push_back({"chkMinimizedOnStart", At(16, y += kRowStep, 420, kBoxHeight)});
  out.push_back({"chkMinimizedOnClose", At(16, y += kRowStep, 420, kBoxHeight)});
  out.push_back({"chkMinimizedToTray", At(40, y += kRowStep, 396, kBoxHeight)}); // indented
  out.push_back({"chkMinimizedOnEsc", At(16, y += kRowStep, 420, kBoxHeight)});
  out.push_back({"chkShowMousePosition", At(16, y += kRowStep, 420, kBoxHeight)});
  AddHotKeyGroup(out, y += 40, "chkUseHotKeyMouseToCenterMainMonitor", "chkHotKeyMouseToCenter_HkCtrl",
                 "chkHotKeyMouseToCenter_HkAlt", "chkHotKeyMouseToCenter_HkShift", "chkHotKeyMouseToCenter_HkWin",
                 "Label2", "cbHotKeyMouseToCenter_Key", "btnApply_HotKeyMouseToCenter");
  AddHotKeyGroup(out, y += 90, "chkUseHoyKeyApplication", "chkHotKeyApplication_HkCtrl",
                 "chkHotKeyApplication_HkAlt", "chkHotKeyApplication_HkShift", "chkHotKeyApplication_HkWin",
                 "Label1", "cbHotKeyApplication_Key", "btnApply_HotKeyApplication");
  out.push_back({"cbLanguage", At(900, 16, 150, 120)});

  for (TPlacement& p : out)
    p.Bounds = ScaleForDpi(p.Bounds, dpi);
  return out;
}

TSize MainTabSize(int32_t dpi) { return {ScaleForDpi(kTabWidth, dpi), ScaleForDpi(kTabHeight, dpi)}; }

std::array<TRect, 3> TabBarMenuButtons(TPoint afterTabs, int32_t dpi) {
  std::array<TRect, 3> out{};
  int32_t x = 0; // design offset from afterTabs
  for (size_t i = 0; i < out.size(); ++i) {
    x += i == 0 ? kSpacer : i == 1 ? kSpacer : kMenuGap;
    const TRect design = At(x, 2, kMenuButtonWidth, kMenuButtonHeight);
    const TRect scaled = ScaleForDpi(design, dpi);
    out[i] = {afterTabs.X + scaled.Left, afterTabs.Y + scaled.Top, afterTabs.X + scaled.Right,
              afterTabs.Y + scaled.Bottom};
    x += kMenuButtonWidth;
  }
  return out;
}

TTopPanelLayout TopPanelLayoutFor(int32_t clientWidth, int32_t dpi) {
  if (clientWidth >= ScaleForDpi(MainDesign::WideFrom, dpi))
    return {MainDesign::PanelHeight, ScaleForDpi(501, dpi), ScaleForDpi(7, dpi)};
  return {MainDesign::TallPanelHeight, ScaleForDpi(5, dpi), ScaleForDpi(35, dpi)};
}

int32_t ScrollLineStep(int32_t dpi) { return ScaleForDpi(20, dpi); }
int32_t WheelStep(int32_t dpi) { return ScaleForDpi(40, dpi); }

int32_t TrayIconSide(int32_t systemDpi) { return ScaleForDpi(16, systemDpi); }

// 9 pt at 72 pt per inch.
int32_t MainFontHeight(int32_t dpi) { return -ScaleForDpi(12, dpi); }
