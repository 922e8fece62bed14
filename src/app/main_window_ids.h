#pragma once
// Fixed control ids (GetDlgCtrlID) of the main window's components, so that automation and the
// end-to-end tests find a control whatever language its caption is in.
#include <string_view>

inline constexpr std::string_view kMainComponentNames[] = {
    "PanelTop", "L_Selvarin_Ads", "PanelBottom", "chkMouseOnlyPrimary", "PanelBottomButtons",
    "btnMinimize", "btnExit", "PC", "tsMonitors", "tsSettings", "mmScreenShot", "mmArrangeMonitors",
    "mmHelp", "Panel_Monitors", "ScrollBox_Monitors", "chkAutorun", "chkAlwaysStartOnPrimaryMonitor",
    "chkMinimizedOnStart", "chkMinimizedOnClose", "chkMinimizedToTray", "chkMinimizedOnEsc",
    "chkShowMousePosition", "chkUseHotKeyMouseToCenterMainMonitor", "chkHotKeyMouseToCenter_HkCtrl",
    "chkHotKeyMouseToCenter_HkAlt", "chkHotKeyMouseToCenter_HkShift", "chkHotKeyMouseToCenter_HkWin",
    "Label2", "cbHotKeyMouseToCenter_Key", "btnApply_HotKeyMouseToCenter", "chkUseHoyKeyApplication",
    "chkHotKeyApplication_HkCtrl", "chkHotKeyApplication_HkAlt", "chkHotKeyApplication_HkShift",
    "chkHotKeyApplication_HkWin", "Label1", "cbHotKeyApplication_Key", "btnApply_HotKeyApplication",
    "cbLanguage"};

inline constexpr int kFirstMainControlId = 1001;

// The id of a component (kFirstMainControlId + its place above), 0 for an unknown name.
constexpr int MainControlId(std::string_view name) {
  int id = kFirstMainControlId;
  for (std::string_view n : kMainComponentNames) {
    if (n == name) return id;
    ++id;
  }
  return 0;
}
