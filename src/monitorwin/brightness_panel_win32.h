#pragma once
// The brightness panel of a monitor window, built on the window's placeholder panel (aligned right,
// width 30, hidden): the value label L_Brightness_Current on top, the upside-down slider
// PB_Brightness below it, the one-second read timer and the popup pm_Brightness. The logic lives in
// TBrightness (monitorwin/brightness.h); this is its view.
//
//   FBrightness = std::make_unique<TBrightnessPanel>(Panel_Brightness, FMonitorIndex,
//       [this](bool visible) { SetBrightnessPanelVisible(visible); }, FLangText, FDisplays);
//   OnReadBrightness = [this] { FBrightness->ReadBrightness(); };              // FormShow
//   OnPanelTopContextMenu = [this](POINT pt) { FBrightness->ShowPopup(pt); };
//   tray value b: FBrightness->SetBrightness(static_cast<int32_t>(FBrightness->FMaxBrightness()) - b);
//
// The timer runs from construction. A failed enumeration never throws: it is reported once per
// window and error code, by default in a balloon at the monitor window that closes by itself (never
// a dialog that blocks the start). The object and the placeholder may be destroyed in either order.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "monitorwin/brightness.h"
#include "platform/displays.h"
#include "platform/handles_win32.h"
#include "platform/monitor_config.h"
#include "platform/monitor_config_win32.h"
#include "platform/tool_tip_win32.h"
#include "platform/window_base_win32.h"

class TBrightnessPanel {
public:
  // setPanelVisible shows the placeholder and re-runs the window's layout; it is called once, when
  // the first read reports a 0..100 range. langText gives the language pack's items (47).
  TBrightnessPanel(HWND panel, int32_t monitorIndex, std::function<void(bool visible)> setPanelVisible,
                   std::function<std::string(int32_t item)> langText, TDisplays& displays,
                   TMonitorConfig& config = Win32MonitorConfig());
  ~TBrightnessPanel();
  TBrightnessPanel(const TBrightnessPanel&) = delete;
  TBrightnessPanel& operator=(const TBrightnessPanel&) = delete;

  // The monitor's index in the system's monitor list (when it is known only after construction).
  void SetMonitorIndex(int32_t index) { FState.SetMonitorIndex(index); }

  void ReadBrightness();                   // FormShow; the timer
  void SetBrightness(int32_t APosition);   // sends FMaxBrightness - APosition
  void TimerTimer();                       // every 1000 ms
  void ShowPopup(POINT screenPoint);       // pm_Brightness, modal; a pick sets the brightness
  void L_Brightness_CurrentClick();        // the popup at the label's bottom-left corner

  uint32_t FMinBrightness() const { return FState.FMinBrightness; }
  uint32_t FCurBrightness() const { return FState.FCurBrightness; }
  uint32_t FMaxBrightness() const { return FState.FMaxBrightness; }
  bool PanelVisible() const { return FState.PanelVisible(); }
  TBrightness& State() { return FState; }

  // Where a failed enumeration goes (once per window and error code). Set it to route the text
  // elsewhere; by default ShowReport.
  std::function<void(const std::string& text)> OnReportError;
  // The default report: a balloon at the monitor window (shown once the window is on screen, one
  // at a time, each for a few seconds).
  void ShowReport(const std::string& text);
  HWND ReportBalloon() const { return FBalloon; } // null until the first report shows

  HWND Panel() const { return FPanel; }
  // The monitor window moved to another DPI: the label's font, the slider and the balloons follow.
  void SetDpi(int32_t dpi);
  HWND L_Brightness_Current = nullptr;
  HWND PB_Brightness = nullptr;

private:
  class TValueLabel;
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
  bool PanelMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void SliderMessageDone(UINT msg);
  void CreateControls();
  void Layout();
  void Render();
  void ShowNextReport();
  void HideReport();

  HWND FPanel;
  std::function<void(bool)> FSetPanelVisible;
  std::function<std::string(int32_t)> FLangText;
  TBrightness FState;
  std::unique_ptr<TValueLabel> FLabel;
  TFontHandle FFont, FFontBold;
  int32_t FDpi = 96;
  TWindowTimer Timer{0xB417, 1000};
  TWindowTimer FBalloonTimer{0xB418, 8000};
  TToolTip FToolTip{TTS_NOPREFIX, 0}; // the label's hint
  HWND FBalloon = nullptr;
  HWND FBalloonHost = nullptr; // the window the balloon's tool belongs to
  std::deque<std::string> FPendingReports;
  bool FPanelShown = false;
};
