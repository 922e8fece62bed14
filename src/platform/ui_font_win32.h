#pragma once
#include "platform/handles_win32.h"

// Segoe UI, the font of the program's windows. Height as in LOGFONT: negative values give the
// character height in pixels.
TFontHandle CreateUiFont(int height, bool bold, bool underline = false);

// The LOGFONT height of a point size at the screen's DPI.
int FontHeightOfPoints(int pointSize);
