// TfMain: the Screenshot and Layout menus of the tab bar and the notification-area menu, whose
// monitor entries are built each time they open. The rules live in main_window_menus.h,
// arrangement.h and screenshot_schedule.h; this file reads the windows and applies the results.
#include "app/main_window_win32.h"

#include <commctrl.h>

#include "app/arrangement.h"
#include "app/main_window_menus.h"
#include "app/monitor_window_facts_win32.h"
#include "app/screenshot_schedule.h"
#include "lang/lang_packs.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/displays_win32.h"
#include "platform/error_display_win32.h"
#include "platform/text_convert_win32.h"
#include "sysinfo/about_window_win32.h"

namespace {
int32_t Height(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

// The panels and the tab header as they are now: the top panel's height follows the width.
TArrangeFrame FrameOf(const TfMain& main) {
  RECT tab{};
  SendMessageW(main.PC, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  return {MonitorsScreen ? MonitorsScreen->Count() : 0, Height(main.PanelTop), Height(main.PanelBottom),
          tab.bottom - tab.top, main.Dpi()};
}

// The system's monitor list as the monitor windows read it: entries and windows name the same monitors.
std::vector<TScreenMonitor> ListedMonitors() {
  return MonitorsScreen ? MonitorsScreen->Displays().Monitors() : Win32Displays().Monitors();
}

// The windows go to their places in the scrolling area's visible coordinates; the main window
// keeps its position and takes the new size.
void Apply(TfMain& main, const TArrangement& arrangement) {
  for (size_t i = 0; i < arrangement.Windows.size(); ++i)
    MonitorsScreen->GetScreen(static_cast<int32_t>(i)).SetBoundsInParent(arrangement.Windows[i]);
  main.SizeWindow({arrangement.MainWidth, arrangement.MainHeight});
}
} // namespace

void TfMain::mmScreenShotPopup() {
  RebuildScreenShotMenu(mmScreenShot, ListedMonitors(), LangText(7),
                        [this](const TMenuItem& sender) { pmmScreenShotActionClick(sender); });
}

void TfMain::pmmScreenShotActionClick(const TMenuItem& sender) {
  TScreenshotSchedule(TimerScreenshot, DefaultErrorDisplay()).Pick(sender.Tag);
}

void TfMain::TimerScreenshotTimer() {
  TScreenshotSchedule(TimerScreenshot, DefaultErrorDisplay()).TimerFired([this](int32_t monitorIndex) {
    const int32_t position = WindowOfListedMonitor(ListedMonitors(), MonitorWindowFacts(), monitorIndex);
    if (position < 0)
      return; // no window shows that monitor (one that came after the windows were built)
    TfMonitorScreen& screen = MonitorsScreen->GetScreen(position);
    if (!screen.CopyViewToClipboard())
      return; // no frame yet
    TrayIcon.ShowBalloon(Utf8ToWide(kScreenshotBalloonTitle),
                         Utf8ToWide(ScreenshotBalloonText(screen.MonSizeText(), screen.MonNameText(),
                                                          screen.MonHardwareText())),
                         TBalloonIcon::Info, kScreenshotBalloonMs);
  });
}

void TfMain::mmArrangeMonitorsPopup() {
  SetArrangeMenuCaptions(mmArrangeMonitors, [](int32_t item) { return LangText(item); });
}

void TfMain::pmmArrangeMonitors_1RClick(const TMenuItem& sender) {
  const TArrangeChoice choice = ArrangeChoiceOfTag(sender.Tag);
  if (choice.Kind == TArrangeKind::Rows)
    ArrangeInRows(choice.Count, kArrangedWindowSize, kArrangedWindowSize);
  if (choice.Kind == TArrangeKind::Columns)
    ArrangeInColumns(choice.Count, kArrangedWindowSize, kArrangedWindowSize);
}

void TfMain::ArrangeInRows(int count, int width, int height) {
  if (MonitorsScreen)
    Apply(*this, ::ArrangeInRows(count, width, height, FrameOf(*this)));
}

void TfMain::ArrangeInColumns(int count, int width, int height) {
  if (MonitorsScreen)
    Apply(*this, ::ArrangeInColumns(count, width, height, FrameOf(*this)));
}

void TfMain::pm_TrayPopup() {
  RebuildTrayMenu(
      pm_Tray, ListedMonitors(), MonitorWindowFacts(), LangText(7),
      [this](const TMenuItem& sender) { pmmScreenShotActionClick(sender); },
      [this](const TMenuItem& sender) { pmm_Brightness_0Click(sender); });
}

void TfMain::pmm_Brightness_0Click(const TMenuItem& sender) {
  if (!MonitorsScreen || sender.HelpContext < 0 || sender.HelpContext >= MonitorsScreen->Count())
    return;
  TBrightnessPanel& brightness = MonitorsScreen->GetScreen(sender.HelpContext).Brightness();
  brightness.SetBrightness(static_cast<int32_t>(brightness.FMaxBrightness()) - sender.Tag);
}

void TfMain::Act_AboutExecute() {
  ShowAboutWindow(Handle(), MonitorWindowFacts);
}
