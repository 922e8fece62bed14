#pragma once
// A monitor window's brightness over DDC/CI, as data: the three brightness fields, the panel that
// shows itself for a 0..100 monitor and then stays, the value label, the upside-down slider with its
// update guard, the brightness popup, and how a failed enumeration reaches the user.
//
//   TBrightness b(displays, monitorConfig, monitorIndex, langText);
//   b.OnChanged = [&] { view.Render(b); };           // label, thumb, selection, panel visibility
//   b.OnReportError = [&](const std::string& text) { view.Notify(text); };
//   b.ReadBrightness();                              // FormShow, then every second
//   b.SetSliderPosition(25);                         // the user moved the thumb: 75 is sent
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/displays.h"
#include "platform/menu_model.h"
#include "platform/monitor_config.h"

// The vertical slider PB_Brightness. Position = maximum brightness - brightness, so brightness 100
// puts the thumb at the top; the selection runs from the thumb to the bottom.
struct TBrightnessSlider {
  int32_t Min = 0;
  int32_t Max = 100;
  int32_t Position = 50;
  int32_t SelStart = 0;
  int32_t SelEnd = 0;
  int32_t Tag = 0; // 1 while ReadBrightness moves the thumb, so the move is not sent back
};

// The text a failed enumeration is reported with: the system error's code and text.
std::string BrightnessErrorText(uint32_t code, const std::string& systemText);

class TBrightness {
public:
  // langText gives the current language pack's items (item 47 captions the popup's label).
  TBrightness(TDisplays& displays, TMonitorConfig& config, int32_t monitorIndex,
              std::function<std::string(int32_t item)> langText);
  TBrightness(const TBrightness&) = delete;
  TBrightness& operator=(const TBrightness&) = delete;

  // The monitor's range and value as last read, or the value last requested. 0 until a read
  // succeeds; a read whose GetMonitorBrightness fails leaves them (and the panel) as they were.
  uint32_t FMinBrightness = 0;
  uint32_t FCurBrightness = 0;
  uint32_t FMaxBrightness = 0;

  // Index in the system's monitor list; its monitor handle is looked up at every call.
  int32_t MonitorIndex() const { return FMonitorIndex; }
  void SetMonitorIndex(int32_t index) { FMonitorIndex = index; }
  // When set, the monitor handle comes from here instead (the monitor its window shows, so the
  // brightness goes where the live view comes from; 0 while that monitor is absent: nothing is
  // read or sent then).
  std::function<uintptr_t()> MonitorHandle;

  // Reads every physical monitor behind the monitor handle (a later one overwrites an earlier
  // one) and updates the panel. Physical-monitor handles are obtained and destroyed in the call.
  void ReadBrightness();
  // Sends FMaxBrightness - APosition to every physical monitor behind the monitor handle. Moves
  // neither the thumb nor the label; the next read does.
  void SetBrightness(int32_t APosition);
  // The one-second timer.
  void TimerTimer() { ReadBrightness(); }

  // --- the panel ---
  bool PanelVisible() const { return FPanelVisible; }
  const TBrightnessSlider& Slider() const { return FSlider; }
  std::string CurrentCaption() const { return FCurrentCaption; } // L_Brightness_Current
  bool LabelHot() const { return FLabelHot; }                   // hover: bold, hot-light colour
  void L_Brightness_CurrentMouseEnter();
  void L_Brightness_CurrentMouseLeave();

  // The thumb moved, by the user or by code: clamps to the slider's range and, when the position
  // changed, runs PB_BrightnessChange.
  void SetSliderPosition(int32_t position);
  // Unless the slider's Tag is 1: SetBrightness(the slider's position).
  void PB_BrightnessChange();
  // The tool tip while dragging: the brightness the thumb stands for.
  std::string PB_BrightnessToolTip() const;

  // --- the popup pm_Brightness: label, separator, 100 down to 0 in steps of 5 ---
  TMenu& Popup() { return pm_Brightness; }
  // The popup opens: the item of the current value is bold at 100 %, every other value plain at 85 %.
  void pm_BrightnessPopup();
  // A value item was picked: its Tag is the brightness to send.
  void pmm_Brightness_0Click(const TMenuItem& sender);

  // --- to the view ---
  // The label, the slider or the panel's visibility may have changed.
  std::function<void()> OnChanged;
  // A failed enumeration, once per window and error code (the text of BrightnessErrorText).
  std::function<void(const std::string& text)> OnReportError;

private:
  // The physical monitors behind this window's monitor handle, or false (failure reported).
  bool EnumeratePhysical(std::vector<TPhysicalMonitor>& monitors);
  void ReportFailure(uint32_t code);
  void Changed();

  TDisplays& FDisplays;
  TMonitorConfig& FConfig;
  int32_t FMonitorIndex;
  TMenu pm_Brightness;
  TBrightnessSlider FSlider;
  std::string FCurrentCaption;
  bool FPanelVisible = false;
  bool FLabelHot = false;
  std::set<uint32_t> FReportedErrors;
};
