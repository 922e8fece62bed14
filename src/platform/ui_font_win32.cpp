#include "platform/ui_font_win32.h"

#include <cwchar>

TFontHandle CreateUiFont(int height, bool bold, bool underline) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  wcscpy_s(lf.lfFaceName, L"Segoe UI");
  return TFontHandle(CreateFontIndirectW(&lf));
}
