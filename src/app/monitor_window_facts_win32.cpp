#include "app/monitor_window_facts_win32.h"

#include "monitorwin/monitors_screen_win32.h"

std::vector<TMonitorWindowFacts> MonitorWindowFacts() {
  std::vector<TMonitorWindowFacts> facts;
  if (!MonitorsScreen)
    return facts;
  for (const std::unique_ptr<TfMonitorScreen>& screen : MonitorsScreen->FScreens) {
    TBrightnessPanel& brightness = screen->Brightness();
    facts.push_back({screen->MonNameText(), brightness.PanelVisible(), brightness.FCurBrightness()});
  }
  return facts;
}
