// TfMain: the Screenshot and Layout menus of the tab bar and the notification-area menu, whose
// monitor entries are built each time they open.
#include "app/main_window_win32.h"
#include "app/monitor_window_facts_win32.h"
#include "sysinfo/about_window_win32.h"

void TfMain::mmScreenShotPopup() {}

void TfMain::pmmScreenShotActionClick(const TMenuItem&) {}

void TfMain::TimerScreenshotTimer() {}

void TfMain::mmArrangeMonitorsPopup() {}

void TfMain::pmmArrangeMonitors_1RClick(const TMenuItem&) {}

void TfMain::ArrangeInRows(int, int, int) {}

void TfMain::ArrangeInColumns(int, int, int) {}

void TfMain::pm_TrayPopup() {}

void TfMain::pmm_Brightness_0Click(const TMenuItem&) {}

void TfMain::Act_AboutExecute() {
  ShowAboutWindow(Handle(), MonitorWindowFacts);
}
