#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A menu as data: built and tested without windows, drawn natively by the Win32 menu renderer.
enum class TMenuItemKind { Item, Label, Separator, Submenu };

struct TMenuItem {
  TMenuItemKind Kind = TMenuItemKind::Item;
  std::string Name;            // component name, e.g. "pmm_Brightness_35"
  std::string Caption;         // UTF-8
  int32_t Tag = 0;
  int32_t HelpContext = 0;
  int FontSizePercent = 100;   // of the menu font
  bool Bold = false;
  bool HotLight = false;       // drawn in the system's hot-light colour (label entries)
  bool Enabled = true;
  bool Checked = false;
  std::function<void(const TMenuItem&)> OnClick;
  std::vector<TMenuItem> Items; // entries of a submenu
};

struct TMenu {
  std::vector<TMenuItem> Items;
};
