// TfMain: settings persistence and autorun, mouse restriction and mouse to centre, the hotkey
// key lists and their registration.
#include "app/main_window_win32.h"

void TfMain::LoadSettings() {}

void TfMain::SaveSettings() {}

void TfMain::chkAutorunClick() {}

void TfMain::chkMouseOnlyPrimaryClick() {}

void TfMain::TimerMouseRestrictionTimer() {}

void TfMain::MouseToCenterMainMonitor() {}

void TfMain::FillHotKeyCombos() {}

void TfMain::RegisterHotKeyApplication() {}

void TfMain::RegisterHotKeyMouseToCenter() {}

void TfMain::chkUseHoyKeyApplicationClick() {}

void TfMain::chkUseHotKeyMouseToCenterMainMonitorClick() {}

void TfMain::btnApply_HotKeyApplicationClick() {}

void TfMain::btnApply_HotKeyMouseToCenterClick() {}
