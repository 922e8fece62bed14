#include "app/main_window_logic.h"

#include "monitorwin/screenshot_state.h"
#include "platform/app_globals.h"

void TMainWindowLogic::FormCreate() {
  FView.SetUpMonitorArea();
  FView.FillHotKeyCombos();
  FView.SelectMonitorsTab();
  ScreensCreated = false;
  FView.LoadSettings(); // the hotkey click handlers it fires return at once: AppStarting is set
  FView.HideLanguageBox();
  FView.SetCaption(kMainWindowCaption);
  FHotKeyMouseToCenterID = 1;
  FHotKeyApplicationID = 2;
  if (std::optional<bool> exists = FView.AutorunValueExists(); exists && *exists)
    FView.SetAutorunChecked(true); // its click handler rewrites the value with the current path
  AppStarting = false;
}

void TMainWindowLogic::FormShow() {
  ScreenshotMonitorIndex = 0;
  ScreenshotPending = false;
  // Before the monitor windows exist, so they find the pack selected.
  FView.SetLanguage("English");
  FView.ApplyLanguage();
  if (ScreensCreated) return;
  FView.CreateMonitorWindows();
  FView.StartStoppedLiveViews();
  ScreensCreated = true;
  FView.SetStartTimerEnabled(true);
}

void TMainWindowLogic::TimerStartTimer() {
  FView.SetStartTimerEnabled(false);
  // Started minimised (a shortcut's wish), it is where the option wants it: a toggle would show it.
  if (FView.OptionChecked(TMainOption::MinimizedOnStart) && !Toggle.AppMinimized()) Toggle.ToggleShowHide();
  if (FView.OptionChecked(TMainOption::UseHotKeyApplication)) FView.RegisterHotKeyApplication();
  if (FView.OptionChecked(TMainOption::UseHotKeyMouseToCenter)) FView.RegisterHotKeyMouseToCenter();
  FView.ShowStartBalloon(kMainWindowCaption, "Started", kStartBalloonMs);
}

bool TMainWindowLogic::FormCloseQuery() {
  if (Tag == 1) return true;
  if (FView.OptionChecked(TMainOption::MinimizedOnClose)) {
    Toggle.MinimizeApplication();
    return false;
  }
  return true;
}

void TMainWindowLogic::FormClose() { FView.SaveSettings(); }

bool TMainWindowLogic::CloseRequested() {
  if (!FormCloseQuery()) return false;
  FormClose();
  FView.EndMessageLoop();
  return true;
}

void TMainWindowLogic::btnExitClick() {
  Tag = 1;
  FView.CloseWindow();
}

void TMainWindowLogic::FormKeyDown(uint16_t key) {
  if (key == kVkEscape && FView.OptionChecked(TMainOption::MinimizedOnEsc)) Toggle.MinimizeApplication();
}

void TMainWindowLogic::ApplicationEventsMessage(uint32_t message, uintptr_t wParam) {
  if (message != kWmHotKey) return;
  // Ids are 0 until creation sets them; no hotkey carries id 0 then.
  if (FHotKeyMouseToCenterID != 0 && wParam == static_cast<uintptr_t>(FHotKeyMouseToCenterID))
    FView.MouseToCenterMainMonitor();
  if (FHotKeyApplicationID != 0 && wParam == static_cast<uintptr_t>(FHotKeyApplicationID))
    Toggle.ToggleShowHide();
}

void TMainWindowLogic::FormDestroy() {
  FView.UnregisterHotKey(FHotKeyApplicationID);
  FView.UnregisterHotKey(FHotKeyMouseToCenterID);
  if (!FView.MonitorsScreenExists()) return;
  FView.StopAllScreenUpdates();
  // Frames that capture tasks are handing over right now get served and return at once.
  for (int i = 0; i < 4; ++i) {
    FView.Sleep(10);
    FView.ProcessMessages();
  }
  FView.Sleep(10);
}
