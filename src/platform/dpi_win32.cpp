#include "platform/dpi_win32.h"

#include "platform/dpi_scale.h"

int32_t DpiOfWindow(HWND window) {
  const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
  return dpi ? static_cast<int32_t>(dpi) : kDesignDpi;
}

int32_t DpiOfMonitor(HMONITOR monitor) {
  // shcore's GetDpiForMonitor, looked up once: the program links no shcore import for one call.
  using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const TGetDpiForMonitor getDpi = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore ? reinterpret_cast<TGetDpiForMonitor>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI
  if (monitor && getDpi && SUCCEEDED(getDpi(monitor, kEffectiveDpi, &x, &y)) && y)
    return static_cast<int32_t>(y);
  return DpiOfWindow(nullptr);
}

TSize OuterSizeForClient(TSize client, DWORD style, DWORD exStyle, int32_t dpi) {
  RECT r{0, 0, client.Width, client.Height};
  if (!AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}
