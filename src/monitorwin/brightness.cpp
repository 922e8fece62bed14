#include "monitorwin/brightness.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
constexpr int kLabelItem = 47; // "Brightness"
constexpr int kValuePercent = 85;
constexpr int kCurrentPercent = 100;

// Hands the physical monitors of one call back to the system however the call ends.
class TPhysicalMonitorsGuard {
public:
  TPhysicalMonitorsGuard(TMonitorConfig& config, std::vector<TPhysicalMonitor>& monitors)
      : FConfig(config), FMonitors(monitors) {}
  TPhysicalMonitorsGuard(const TPhysicalMonitorsGuard&) = delete;
  TPhysicalMonitorsGuard& operator=(const TPhysicalMonitorsGuard&) = delete;
  ~TPhysicalMonitorsGuard() { FConfig.DestroyPhysicalMonitors(FMonitors); }

private:
  TMonitorConfig& FConfig;
  std::vector<TPhysicalMonitor>& FMonitors;
};

int32_t ClampToSlider(int64_t value, const TBrightnessSlider& s) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, s.Min, s.Max));
}
} // namespace

std::string BrightnessErrorText(uint32_t code, const std::string& systemText) {
  if (code == 0)
    return "A call to an OS function failed";
  std::string text = "System Error.  Code: " + std::to_string(code) + ".";
  if (!systemText.empty())
    text += "\n" + systemText;
  return text;
}

TBrightness::TBrightness(TDisplays& displays, TMonitorConfig& config, int32_t monitorIndex,
                         std::function<std::string(int32_t)> langText)
    : FDisplays(displays), FConfig(config), FMonitorIndex(monitorIndex) {
  TMenuItem label;
  label.Kind = TMenuItemKind::Label;
  label.Name = "L_Brightness";
  label.Caption = langText ? langText(kLabelItem) : std::string();
  label.Tag = -1;
  label.HotLight = true;
  label.FontSizePercent = 90;
  label.Bold = true;
  pm_Brightness.Items.push_back(std::move(label));

  TMenuItem separator;
  separator.Kind = TMenuItemKind::Separator;
  separator.Name = "SpTBXSeparatorItem1";
  separator.Tag = -1;
  pm_Brightness.Items.push_back(std::move(separator));

  for (int32_t value = 100; value >= 0; value -= 5) {
    TMenuItem item;
    item.Name = "pmm_Brightness_" + std::to_string(value);
    item.Caption = std::to_string(value);
    item.Tag = value;
    item.FontSizePercent = kValuePercent;
    item.OnClick = [this](const TMenuItem& sender) { pmm_Brightness_0Click(sender); };
    pm_Brightness.Items.push_back(std::move(item));
  }
}

void TBrightness::Changed() {
  if (OnChanged)
    OnChanged();
}

void TBrightness::ReportFailure(uint32_t code) {
  // A lasting failure comes back every second: the user hears of each error once per window.
  if (!FReportedErrors.insert(code).second)
    return;
  if (OnReportError)
    OnReportError(BrightnessErrorText(code, FConfig.ErrorText(code)));
}

bool TBrightness::EnumeratePhysical(std::vector<TPhysicalMonitor>& monitors) {
  monitors.clear();
  uintptr_t handle = 0;
  if (MonitorHandle) {
    handle = MonitorHandle();
    if (handle == 0)
      return false;
  } else {
    const std::vector<TScreenMonitor> screens = FDisplays.Monitors();
    // A monitor that left the system list since the window was built has nothing to talk to.
    if (FMonitorIndex < 0 || static_cast<size_t>(FMonitorIndex) >= screens.size())
      return false;
    handle = screens[static_cast<size_t>(FMonitorIndex)].Handle;
  }
  uint32_t count = 0;
  uint32_t error = 0;
  if (!FConfig.GetNumberOfPhysicalMonitors(handle, count, error)) {
    ReportFailure(error);
    return false;
  }
  if (count == 0)
    return false;
  if (!FConfig.GetPhysicalMonitors(handle, count, monitors, error)) {
    monitors.clear();
    ReportFailure(error);
    return false;
  }
  return true;
}

void TBrightness::ReadBrightness() {
  std::vector<TPhysicalMonitor> monitors;
  if (!EnumeratePhysical(monitors))
    return;
  TPhysicalMonitorsGuard guard(FConfig, monitors);
  for (const TPhysicalMonitor& monitor : monitors) {
    TBrightnessReading reading;
    // A monitor that does not answer keeps what the panel shows rather than dropping to 0.
    if (!FConfig.GetMonitorBrightness(monitor.Handle, reading))
      continue;
    FMinBrightness = reading.Min;
    FCurBrightness = reading.Cur;
    FMaxBrightness = reading.Max;
    if (!FPanelVisible)
      FPanelVisible = FMinBrightness == 0 && FMaxBrightness == 100;
    if (FPanelVisible) {
      FSlider.Tag = 1;
      SetSliderPosition(ClampToSlider(static_cast<int64_t>(FMaxBrightness) - FCurBrightness, FSlider));
      FSlider.SelStart = FSlider.Position;
      FSlider.SelEnd = FSlider.Max;
      FSlider.Tag = 0;
      FCurrentCaption = std::to_string(FCurBrightness);
    }
    Changed();
  }
}

void TBrightness::SetBrightness(int32_t APosition) {
  std::vector<TPhysicalMonitor> monitors;
  if (!EnumeratePhysical(monitors))
    return;
  TPhysicalMonitorsGuard guard(FConfig, monitors);
  // Never below 0: a wrapped unsigned value would ask the monitor for 4 billion.
  const int64_t wanted = static_cast<int64_t>(FMaxBrightness) - APosition;
  const auto value = static_cast<uint32_t>(
      std::clamp<int64_t>(wanted, 0, std::numeric_limits<uint32_t>::max()));
  for (const TPhysicalMonitor& monitor : monitors) {
    FCurBrightness = value;
    FSlider.SelStart = APosition;
    FSlider.SelEnd = FSlider.Max;
    FConfig.SetMonitorBrightness(monitor.Handle, FCurBrightness);
  }
  Changed();
}

void TBrightness::L_Brightness_CurrentMouseEnter() {
  FLabelHot = true;
  Changed();
}

void TBrightness::L_Brightness_CurrentMouseLeave() {
  FLabelHot = false;
  Changed();
}

void TBrightness::SetSliderPosition(int32_t position) {
  position = ClampToSlider(position, FSlider);
  if (position == FSlider.Position)
    return;
  FSlider.Position = position;
  PB_BrightnessChange();
}

void TBrightness::PB_BrightnessChange() {
  if (FSlider.Tag == 1)
    return;
  SetBrightness(FSlider.Position);
}

std::string TBrightness::PB_BrightnessToolTip() const { return std::to_string(FSlider.Max - FSlider.Position); }

void TBrightness::pm_BrightnessPopup() {
  for (auto it = pm_Brightness.Items.rbegin(); it != pm_Brightness.Items.rend(); ++it) {
    if (it->Kind != TMenuItemKind::Item || it->Tag < 0)
      continue;
    const bool current = static_cast<uint32_t>(it->Tag) == FCurBrightness;
    it->FontSizePercent = current ? kCurrentPercent : kValuePercent;
    it->Bold = current;
  }
}

void TBrightness::pmm_Brightness_0Click(const TMenuItem& sender) {
  SetBrightness(static_cast<int32_t>(static_cast<int64_t>(FMaxBrightness) - sender.Tag));
}
