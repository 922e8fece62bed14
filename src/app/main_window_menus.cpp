#include "app/main_window_menus.h"

#include "inventory/monitor_list.h"
#include "monitorwin/screens_plan.h"
#include "platform/displays.h"

TMenuItem MenuLabel(const char* name, int32_t tag) {
  TMenuItem item;
  item.Kind = TMenuItemKind::Label;
  item.Name = name;
  item.Tag = tag;
  item.FontSizePercent = 90;
  item.Bold = true;
  item.HotLight = true;
  return item;
}

TMenuItem MenuSeparator(const char* name, int32_t tag) {
  TMenuItem item;
  item.Kind = TMenuItemKind::Separator;
  item.Name = name;
  item.Tag = tag;
  return item;
}

TMenuItem MenuEntry(const char* name, const char* caption, int32_t tag) {
  TMenuItem item;
  item.Name = name;
  item.Caption = caption;
  item.Tag = tag;
  return item;
}

TMenu DesignScreenShotMenu() {
  return {{MenuLabel("pmm_Label_ScreenShotToClipboard", 10), MenuSeparator("SpTBXSeparatorItem5", 10),
           MenuEntry("pmmScreenShotAction", "pmmScreenShotAction", 0)}};
}

TMenu DesignArrangeMonitorsMenu() {
  return {{MenuEntry("pmmArrangeMonitors_1R", "", 1), MenuEntry("pmmArrangeMonitors_2R", "", 2),
           MenuEntry("pmmArrangeMonitors_3R", "", 3), MenuSeparator("SpTBXSeparatorItem2"),
           MenuEntry("pmmArrangeMonitors_1C", "", 11), MenuEntry("pmmArrangeMonitors_2C", "", 12),
           MenuEntry("pmmArrangeMonitors_3C", "", 13)}};
}

TMenu DesignHelpMenu() {
  return {{MenuEntry("mmmHomePageOrvanel", ""), MenuEntry("mmmHomePageSelvarin", ""),
           MenuSeparator("SpTBXSeparatorItem1"), MenuEntry("mmmAbout", "")}};
}

TMenu DesignTrayMenu() {
  TMenuItem placeholder = MenuEntry("pmm_Brightness_0", "0 %");
  placeholder.HelpContext = kGeneratedItemHelpContext;
  return {{MenuLabel("pmL_Brightness", 10), placeholder, MenuSeparator("SpTBXSeparatorItem8"),
           MenuLabel("pmL_ScreenShotToClipboard", 10), MenuSeparator("SpTBXSeparatorItem7", 10),
           MenuSeparator("SpTBXSeparatorItem6"), MenuEntry("pmShowHide", ""),
           MenuSeparator("SpTBXSeparatorItem4"), MenuEntry("pmExit", "")}};
}

void SetArrangeMenuCaptions(TMenu& menu, const std::function<std::string(int32_t item)>& langText) {
  int32_t item = 8;
  for (TMenuItem& entry : menu.Items)
    if (entry.Kind == TMenuItemKind::Item)
      entry.Caption = langText(item++);
}

// ---------------------------------------------------------------------------------------------

std::string MonitorEntryCaption(int32_t index, const std::string& monitorWord,
                                const TScreenMonitor& monitor) {
  std::string caption = std::to_string(index + 1) + " " + monitorWord + " [" +
                        MonitorSizeText(monitor.Bounds.Width(), monitor.Bounds.Height()) + "]  " +
                        monitor.DeviceName + " ";
  if (const TMonitorRecord* record = FindMonitorRecord(monitor.DeviceName))
    caption += " - " + record->EDIDRecord.Name + " - [" + std::to_string(record->EDIDRecord.Year) + "]";
  return caption;
}

int32_t WindowOfDeviceName(const std::vector<TMonitorWindowFacts>& windows, const std::string& deviceName) {
  if (deviceName.empty())
    return -1;
  for (size_t i = 0; i < windows.size(); ++i)
    if (windows[i].MonName.find(deviceName) != std::string::npos)
      return static_cast<int32_t>(i);
  return -1;
}

int32_t WindowOfListedMonitor(const std::vector<TScreenMonitor>& monitors,
                              const std::vector<TMonitorWindowFacts>& windows, int32_t monitorIndex) {
  if (monitorIndex < 0 || static_cast<size_t>(monitorIndex) >= monitors.size())
    return -1;
  return WindowOfDeviceName(windows, monitors[static_cast<size_t>(monitorIndex)].DeviceName);
}

namespace {
bool IsOrdinary(const TMenuItem& item) {
  return item.Kind == TMenuItemKind::Item || item.Kind == TMenuItemKind::Submenu;
}

TMenuItem MonitorEntry(int32_t index, const std::string& caption, const TMenuClick& onClick) {
  TMenuItem item;
  item.Caption = caption;
  item.Tag = index;
  item.OnClick = onClick;
  return item;
}
} // namespace

void RebuildScreenShotMenu(TMenu& menu, const std::vector<TScreenMonitor>& monitors,
                           const std::string& monitorWord, const TMenuClick& onScreenshot) {
  std::erase_if(menu.Items, [](const TMenuItem& item) { return IsOrdinary(item) && item.Tag >= 0; });
  for (size_t i = 0; i < monitors.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    menu.Items.push_back(
        MonitorEntry(index, MonitorEntryCaption(index, monitorWord, monitors[i]), onScreenshot));
  }
}

void RebuildTrayMenu(TMenu& menu, const std::vector<TScreenMonitor>& monitors,
                     const std::vector<TMonitorWindowFacts>& windows, const std::string& monitorWord,
                     const TMenuClick& onScreenshot, const TMenuClick& onBrightness) {
  std::erase_if(menu.Items, [](const TMenuItem& item) {
    return IsOrdinary(item) && item.HelpContext == kGeneratedItemHelpContext;
  });
  std::erase_if(menu.Items, [](const TMenuItem& item) {
    return item.Kind == TMenuItemKind::Submenu && item.HelpContext == kGeneratedSubmenuHelpContext;
  });
  for (size_t i = 0; i < monitors.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    const std::string caption = MonitorEntryCaption(index, monitorWord, monitors[i]);
    TMenuItem shot = MonitorEntry(index, caption, onScreenshot);
    shot.HelpContext = kGeneratedItemHelpContext;

    TMenuItem values;
    values.Kind = TMenuItemKind::Submenu;
    values.Caption = caption;
    values.HelpContext = kGeneratedSubmenuHelpContext;
    const int32_t window = WindowOfListedMonitor(monitors, windows, index);
    // A monitor connected after the windows were built has nobody to take its values.
    values.Enabled = window >= 0 && windows[static_cast<size_t>(window)].BrightnessPanelVisible;
    for (int32_t v = 0; v <= 100; v += 5) {
      TMenuItem value;
      value.Tag = v;
      value.Caption = std::to_string(v) + " %";
      value.FontSizePercent = 90;
      value.HelpContext = window;
      if (window >= 0 && windows[static_cast<size_t>(window)].CurBrightness == static_cast<uint32_t>(v)) {
        value.FontSizePercent = 100;
        value.Bold = true;
      }
      value.OnClick = onBrightness;
      values.Items.push_back(std::move(value));
    }

    // Positions are looked up afresh: the earlier insertions moved them.
    const int shotAt = IndexOfMenuItem(menu.Items, "pmL_ScreenShotToClipboard") + index + 1;
    menu.Items.insert(menu.Items.begin() + shotAt, std::move(shot));
    const int valuesAt = IndexOfMenuItem(menu.Items, "pmL_Brightness") + index + 1;
    menu.Items.insert(menu.Items.begin() + valuesAt, std::move(values));
  }
}

std::string ScreenshotBalloonText(const std::string& size, const std::string& name,
                                  const std::string& hardware) {
  return size + " \r\n" + name + " \r\n" + hardware;
}
