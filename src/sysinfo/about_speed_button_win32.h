#pragma once
// A flat speed button: an owner-drawn button (made without WS_TABSTOP) that the mouse alone clicks
// and that never takes the focus. It shows pressed (BST_PUSHED) while the press lasts, and sends
// BN_CLICKED to its parent when the left button is let go over it.
#include <windows.h>

void MakeSpeedButton(HWND button);
