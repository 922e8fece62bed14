#pragma once
// A flat speed button: an owner-drawn button (made without WS_TABSTOP) that the mouse alone clicks
// and that never takes the focus. It shows pressed (BST_PUSHED) while the press lasts, and sends
// BN_CLICKED to its parent when the left button is let go over it.
#include <windows.h>

#include <cstdint>

void MakeSpeedButton(HWND button);

// What a speed button shows: the report's refresh, copy and save.
enum class TSpeedGlyph { Refresh, Copy, Save };

// Paints an owner-drawn speed button: flat, sunken while pressed, the glyph glyphSize pixels square.
void DrawSpeedButton(const DRAWITEMSTRUCT& item, TSpeedGlyph glyph, int32_t glyphSize);
