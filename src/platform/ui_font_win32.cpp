#include "platform/ui_font_win32.h"

#include <cwchar>

TFontHandle CreateUiFont(int height, bool bold, bool underline, const wchar_t* face, bool fixedPitch) {
  LOGFONTW lf{};
  lf.lfPitchAndFamily = fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH;
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  wcscpy_s(lf.lfFaceName, face);
  return TFontHandle(CreateFontIndirectW(&lf));
}
