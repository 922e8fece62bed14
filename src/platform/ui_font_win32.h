#pragma once
#include "platform/handles_win32.h"

// Segoe UI, the font of the program's windows. Height as in LOGFONT, physical (a design height
// scaled to the window's DPI): negative values give the character height in pixels.
TFontHandle CreateUiFont(int height, bool bold, bool underline = false);
