#pragma once
// Native rendering of a TMenu (platform/menu_model.h): owner-drawn entries with per-entry font
// size and bold, label entries (not pickable, drawn in the hot-light colour), separators and
// submenus. The menu runs modally; after it closed, the picked entry's OnClick runs with a copy
// of the entry (so the handler may rebuild the menu it came from). One menu of the thread is open
// at a time: while one is, another does not open, and its opening event does not run, so nothing
// rebuilds the entries the open menu shows.
//
//   ShowPopupMenu(hwnd, menu, {pt.x, pt.y});           // context menu at a screen point
//   ShowPopupMenu(hwnd, menu, pt, {TPopupOrigin::Tray, [&] { Rebuild(menu); }}); // built on opening
//   ShowDropDownMenu(hwnd, menu, buttonScreenRect);    // below a tab-bar button
#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/geometry.h"
#include "platform/menu_model.h"

enum class TPopupOrigin { Window, Tray };

// The DPI of the monitor at a screen point (the nearest monitor's when none holds it).
int32_t MenuDpiAt(TPoint screenPoint);

struct TMenuOptions {
  TPopupOrigin Origin = TPopupOrigin::Window;
  // The menu's opening event, which may rebuild the menu; runs only when the menu opens.
  std::function<void()> Opening;
  // The DPI the menu is measured at, from the screen point where it opens: a menu opens on one
  // monitor, which need not be its owner's (the tray menu opens on the taskbar's).
  std::function<int32_t(TPoint)> DpiAt = MenuDpiAt;
};

// Whether a menu of this thread is open.
bool MenuOpen();

// Each returns whether an entry was picked (and its OnClick run); false at once while a menu of
// the thread is open.
bool ShowPopupMenu(HWND owner, const TMenu& menu, TPoint screenPoint, const TMenuOptions& options = {});
bool ShowDropDownMenu(HWND owner, const TMenu& menu, const RECT& anchorScreen,
                      const TMenuOptions& options = {});
