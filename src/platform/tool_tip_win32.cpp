#include "platform/tool_tip_win32.h"

#include <commctrl.h>

#include "platform/deferred_work.h"

void TToolTip::Create(HWND tools) {
  FTools = tools;
  AfterFirstShow().Defer(this, [this] { Make(); });
}

void TToolTip::Make() {
  if (FWindow || !FTools || !IsWindow(FTools))
    return;
  FWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | FStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FTools, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!FWindow)
    return;
  if (FMaxWidth > 0)
    SendMessageW(FWindow, TTM_SETMAXTIPWIDTH, 0, FMaxWidth);
  for (const auto& [control, text] : FTips)
    Register(control, text);
  FTips.clear();
}

void TToolTip::SetTip(HWND control, const std::wstring& text) {
  if (!FWindow) {
    if (text.empty())
      FTips.erase(control);
    else
      FTips[control] = text;
    return;
  }
  Register(control, text);
}

void TToolTip::Register(HWND control, const std::wstring& text) {
  std::wstring copy = text;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = FTools;
  ti.uId = reinterpret_cast<UINT_PTR>(control);
  ti.lpszText = copy.data();
  SendMessageW(FWindow, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  if (!copy.empty())
    SendMessageW(FWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void TToolTip::SetMaxWidth(int maxWidth) {
  FMaxWidth = maxWidth;
  if (FWindow)
    SendMessageW(FWindow, TTM_SETMAXTIPWIDTH, 0, FMaxWidth);
}

void TToolTip::Destroy() {
  AfterFirstShow().Drop(this);
  if (FWindow && IsWindow(FWindow))
    DestroyWindow(FWindow);
  FWindow = nullptr;
  FTips.clear();
}
