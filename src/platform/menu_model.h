#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A menu as data: built and tested without windows, drawn natively by the Win32 menu renderer
// (menu_win32.h).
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

// The first entry of that name, searched depth first through submenus; nullptr when none.
TMenuItem* FindMenuItem(std::vector<TMenuItem>& items, std::string_view name);
inline TMenuItem* FindMenuItem(TMenu& menu, std::string_view name) {
  return FindMenuItem(menu.Items, name);
}
// Position of the first top-level entry of that name, -1 when none.
int IndexOfMenuItem(const std::vector<TMenuItem>& items, std::string_view name);

// The entries a user can pick (kind Item), depth first in display order. A renderer numbers its
// commands by position in this list plus one, so 0 stays "nothing picked".
std::vector<const TMenuItem*> MenuCommands(const TMenu& menu);

// A font height scaled to a percentage of the menu font (heights may be negative, as in LOGFONT),
// rounded half away from zero.
int32_t ScaledFontHeight(int32_t baseHeight, int percent);

// The spaces of an owner-drawn entry beside its text, scaled to the menu's DPI (the menu font and
// the check mark come from the system at that DPI).
struct TMenuEntrySpacing {
  int32_t TextPad;     // after the text
  int32_t ArrowSpace;  // right of the text, where a submenu's arrow goes
  int32_t CheckGap;    // after the check-mark column
  int32_t ExtraHeight; // above and below the text together
  int32_t CheckInset;  // left of the check mark
  int32_t CheckExtraHeight; // around the check mark, for an entry taller than its text
  bool operator==(const TMenuEntrySpacing&) const = default;
};
TMenuEntrySpacing MenuEntrySpacing(int32_t dpi);
