#pragma once
#include <windows.h>

#include <optional>

#include "platform/geometry.h"

// Whether the loaded settings ask for the main window to start maximised. The settings load while
// the window is still hidden, so whoever shows it first applies this:
//   the first show opens maximised when this says so (win_main_win32.cpp).
bool MainWindowStartsMaximized();

// The outer rectangle a maximised or minimised window returns to, in screen coordinates
// (GetWindowPlacement gives it in workspace coordinates); nothing when the placement is not had.
std::optional<TRect> NormalPositionOnScreen(HWND window);
