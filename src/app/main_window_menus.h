#pragma once
// The main window's menus as designed (before any opening rebuilds their generated entries).
// Captions that the language pack sets start empty; the window attaches the click handlers.
#include "platform/menu_model.h"

// Help contexts that mark generated tray-menu entries.
inline constexpr int32_t kGeneratedItemHelpContext = 555;
inline constexpr int32_t kGeneratedSubmenuHelpContext = 999;

// A label entry's look: bold, hot-light colour, 90 % of the menu font.
TMenuItem MenuLabel(const char* name, int32_t tag);
TMenuItem MenuSeparator(const char* name, int32_t tag = 0);
TMenuItem MenuEntry(const char* name, const char* caption, int32_t tag = 0);

TMenu DesignScreenShotMenu();      // mmScreenShot
TMenu DesignArrangeMonitorsMenu(); // mmArrangeMonitors
TMenu DesignHelpMenu();            // mmHelp
TMenu DesignTrayMenu();            // pm_Tray
