#pragma once
#include <windows.h>

#include <optional>

#include "platform/geometry.h"

// Whether the loaded settings ask for the main window to start maximised. The settings load while
// the window is still hidden, so whoever shows it first applies this:
//   ShowWindow(main.Handle(), MainWindowStartsMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW);
bool MainWindowStartsMaximized();

// The outer rectangle a maximised or minimised window returns to, in screen coordinates
// (GetWindowPlacement gives it in workspace coordinates); nothing when the placement is not had.
std::optional<TRect> NormalPositionOnScreen(HWND window);
