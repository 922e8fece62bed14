#pragma once
// Native rendering of a TMenu (platform/menu_model.h): owner-drawn entries with per-entry font
// size and bold, label entries (not pickable, drawn in the hot-light colour), separators and
// submenus. The menu runs modally; after it closed, the picked entry's OnClick runs with a copy
// of the entry (so the handler may rebuild the menu it came from).
//
//   TMenu menu = ...;                                  // rebuild it first if it is built on opening
//   ShowPopupMenu(hwnd, menu, {pt.x, pt.y});           // context menu at a screen point
//   ShowPopupMenu(hwnd, menu, pt, TPopupOrigin::Tray); // notification-area menu
//   ShowDropDownMenu(hwnd, menu, buttonScreenRect);    // below a tab-bar button
#include <windows.h>

#include "platform/geometry.h"
#include "platform/menu_model.h"

enum class TPopupOrigin { Window, Tray };

// Each returns whether an entry was picked (and its OnClick run).
bool ShowPopupMenu(HWND owner, const TMenu& menu, TPoint screenPoint,
                   TPopupOrigin origin = TPopupOrigin::Window);
bool ShowDropDownMenu(HWND owner, const TMenu& menu, const RECT& anchorScreen);
