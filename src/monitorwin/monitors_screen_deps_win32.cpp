#include <windows.h>

#include "inventory/monitor_list.h"
#include "inventory/monitor_list_win32.h"
#include "lang/lang_packs.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/displays_win32.h"
#include "platform/monitor_config_win32.h"
#include "platform/error_display_win32.h"
#include "platform/registry_win32.h"

TMonitorsScreenDeps DefaultMonitorsScreenDeps() {
  TMonitorsScreenDeps deps;
  deps.Displays = &Win32Displays();
  deps.Registry = &Win32Registry();
  deps.MonitorConfig = &Win32MonitorConfig();
  deps.FillMonitorList = [] {
    FillMonitorList();
    std::vector<TMonitorRecordFacts> records;
    for (const TMonitorRecord& r : MonitorList) {
      const TEDIDRecord& e = r.EDIDRecord;
      records.push_back({r.DeviceName, TEdidFacts{r.DeviceID, e.Name, e.ManufacturerCode, e.Version, e.Year,
                                                  e.Week, e.SerialNumber}});
    }
    return records;
  };
  deps.LangText = [](int32_t item) { return LangText(item); };
  deps.ReportError = [](const std::string& text) { ReportError(text); };
  return deps;
}
