#pragma once
// The window manager: one TfMonitorScreen per monitor, in device-name order, embedded in the main
// window's scrolling area. The main window's first show does:
//   MonitorsScreen = std::make_unique<TMyMonitorsScreen>();
//   MonitorsScreen->FillDeviceNameList();
//   MonitorsScreen->CreateScreens(ScrollBox_Monitors);
//   for (auto& s : MonitorsScreen->FScreens)
//     if (s->FStopScreenUpdate) { s->FStopScreenUpdate = false; s->Start_ScreenUpdate_Task(); }
// and its destroy sets every FStopScreenUpdate (GetScreen(i)). Windows stop and wait for their
// capture threads when they are destroyed.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitorwin/monitor_screen_win32.h"
#include "monitorwin/screens_plan.h"
#include "platform/displays.h"
#include "platform/monitor_config.h"
#include "platform/dock_layout.h"
#include "platform/registry.h"

// A monitor record as the manager reads it: its device name and EDID facts.
struct TMonitorRecordFacts {
  std::string DeviceName;
  TEdidFacts Facts;
};

// What the manager talks to; the default is the real system.
struct TMonitorsScreenDeps {
  TDisplays* Displays = nullptr;
  TRegistry* Registry = nullptr;
  TMonitorConfig* MonitorConfig = nullptr; // DDC/CI brightness
  // Rebuilds MonitorList (FillMonitorList) and returns its records in list order.
  std::function<std::vector<TMonitorRecordFacts>()> FillMonitorList;
  std::function<std::string(int32_t item)> LangText;
  // Shows an error once (a stored value of the wrong type).
  std::function<void(const std::string& text)> ReportError;
};
TMonitorsScreenDeps DefaultMonitorsScreenDeps();

class TMyMonitorsScreen {
public:
  TMyMonitorsScreen();
  explicit TMyMonitorsScreen(TMonitorsScreenDeps deps);
  ~TMyMonitorsScreen(); // stops every window's thread, then destroys the windows

  // The monitor windows in DeviceNameList order; a window's position equals its Tag.
  std::vector<std::unique_ptr<TfMonitorScreen>> FScreens;

  // The window at that position; std::out_of_range "List index out of bounds (n)" otherwise.
  TfMonitorScreen& GetScreen(int32_t Index);
  int32_t Count() const { return static_cast<int32_t>(FScreens.size()); }
  // The system's monitor list as the windows read it.
  TDisplays& Displays() const { return *FDeps.Displays; }

  // Fills DeviceNameList from the system's monitor list (device name -> monitor index).
  void FillDeviceNameList();
  // Destroys the windows of an earlier build, rebuilds MonitorList and makes one window per
  // device name in AParent, placed in a row and then at its stored bounds.
  void CreateScreens(HWND AParent);
  // The desktop changed (WM_DISPLAYCHANGE, which only the top-level main window receives): each
  // window re-resolves the monitor it shows and takes its size and primary mark.
  void DisplayChanged();

private:
  // Points the window at the monitor it shows in monitors (or at none), with its texts.
  void ShowMonitor(TfMonitorScreen& w, const std::vector<TScreenMonitor>& monitors,
                   const std::vector<std::string>& windowNames);

  TMonitorsScreenDeps FDeps;
};

// The one manager, made by the main window's first show.
extern std::unique_ptr<TMyMonitorsScreen> MonitorsScreen;

// AForm's parent := AParent, no border, visibility := AVisible, alignment := AAlign (None only:
// the monitor windows keep their own bounds).
void EmbedForm(TfMonitorScreen& AForm, HWND AParent, bool AVisible, TAlign AAlign);

// Module start-up (DeviceNameList, sorted by CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE))
// and shutdown (frees DeviceNameList). Call start-up before the main window exists, shutdown after.
void MonitorsScreenModuleStartup();
void MonitorsScreenModuleShutdown();
// The system's comparison used for DeviceNameList.
int CompareDeviceNames(const std::string& a, const std::string& b);
