#include "platform/dpi_win32.h"

#include "platform/dpi_scale.h"

int32_t DpiOfWindow(HWND window) {
  const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
  return dpi ? static_cast<int32_t>(dpi) : kDesignDpi;
}

TSize OuterSizeForClient(TSize client, DWORD style, DWORD exStyle, int32_t dpi) {
  RECT r{0, 0, client.Width, client.Height};
  if (!AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}
