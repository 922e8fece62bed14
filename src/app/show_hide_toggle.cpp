#include "app/show_hide_toggle.h"

#include "platform/app_globals.h"

void TShowHideToggle::ToggleShowHide() {
  if (!AppStarting) FWindow.SaveSettings();
  if (Tag == 0) {
    Tag = 1;
    // Raises the minimise event unless already minimised; its handler runs this toggle once
    // more inside this one, which ends in the same state.
    MinimizeApplication();
    // Never without both a taskbar button and the icon: with no icon it stays on the taskbar.
    if (FWindow.MinimizeToTrayChecked() && FWindow.TrayIconPresent()) FWindow.HideWindow();
  } else {
    Tag = 0;
    RestoreApplication();
    if (FWindow.WindowMinimized()) FWindow.SetWindowNormal();
    FWindow.ShowWindowNow();
    FWindow.BringToFront();
  }
}

void TShowHideToggle::MinimizeApplication() {
  if (FAppMinimized) return;
  FAppMinimized = true;
  FWindow.MinimizeWindow();
  ApplicationEventsMinimize();
}

void TShowHideToggle::WindowWasMinimized() {
  if (FAppMinimized) return;
  FAppMinimized = true;
  ApplicationEventsMinimize();
}

void TShowHideToggle::RestoreApplication() {
  if (!FAppMinimized) return;
  FAppMinimized = false;
  FWindow.RestoreWindow();
}

void TShowHideToggle::ApplicationEventsMinimize() {
  Tag = 0;
  ToggleShowHide();
}

void TShowHideToggle::WMShowInstance() {
  Tag = 1;
  ToggleShowHide();
}
