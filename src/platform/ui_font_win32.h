#pragma once
#include "platform/handles_win32.h"

// Segoe UI, the font of the program's windows. Height as in LOGFONT, physical (a design height
// scaled to the window's DPI): negative values give the character height in pixels. A window of
// its own look names another face; fixedPitch asks the mapper for a fixed-pitch stand-in.
TFontHandle CreateUiFont(int height, bool bold, bool underline = false, const wchar_t* face = L"Segoe UI",
                         bool fixedPitch = false);
