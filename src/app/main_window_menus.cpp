#include "app/main_window_menus.h"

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
