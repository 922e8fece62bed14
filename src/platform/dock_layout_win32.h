#pragma once
// Win32 use of TDockLayout: ids are the children's HWNDs.
//   dock.Add(DockId(panelTop), TAlign::Top, 30); ... in WM_SIZE: ApplyDockLayout(hwnd, dock);
#include <windows.h>

#include "platform/dock_layout.h"

inline TDockLayout::TId DockId(HWND hwnd) { return reinterpret_cast<TDockLayout::TId>(hwnd); }

// Moves the docked children to their places in parent's client area (one deferred batch).
void ApplyDockLayout(HWND parent, const TDockLayout& dock);
