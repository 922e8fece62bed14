#include "platform/tray_icon_win32.h"

#include <shellapi.h>

#include <algorithm>

namespace {
constexpr UINT kIconId = 1;

NOTIFYICONDATAW BaseData(HWND owner) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = owner;
  nid.uID = kIconId;
  return nid;
}

void CopyText(wchar_t* dest, size_t capacity, const std::wstring& text) {
  size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.c_str(), n, dest);
  dest[n] = L'\0';
}
} // namespace

bool TTrayIcon::Show(HWND owner, HICON icon, const std::wstring& tip) {
  FOwner = owner;
  FIcon = icon;
  FTip = tip;
  if (!FTaskbarCreated) FTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  return Add();
}

bool TTrayIcon::Add() {
  NOTIFYICONDATAW nid = BaseData(FOwner);
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = kCallbackMessage;
  nid.hIcon = FIcon;
  CopyText(nid.szTip, std::size(nid.szTip), FTip);
  FVisible = Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
  if (FVisible) {
    nid.uVersion = NOTIFYICON_VERSION_4;
    FVersion4 = Shell_NotifyIconW(NIM_SETVERSION, &nid) != FALSE;
  }
  return FVisible;
}

void TTrayIcon::Hide() {
  if (!FVisible) return;
  NOTIFYICONDATAW nid = BaseData(FOwner);
  Shell_NotifyIconW(NIM_DELETE, &nid);
  FVisible = false;
}

bool TTrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text, TBalloonIcon icon,
                            UINT timeoutMs) {
  if (!FVisible) return false;
  NOTIFYICONDATAW nid = BaseData(FOwner);
  nid.uFlags = NIF_INFO;
  CopyText(nid.szInfoTitle, std::size(nid.szInfoTitle), title);
  CopyText(nid.szInfo, std::size(nid.szInfo), text);
  nid.uTimeout = timeoutMs;
  switch (icon) {
    case TBalloonIcon::None: nid.dwInfoFlags = NIIF_NONE; break;
    case TBalloonIcon::Info: nid.dwInfoFlags = NIIF_INFO; break;
    case TBalloonIcon::Warning: nid.dwInfoFlags = NIIF_WARNING; break;
    case TBalloonIcon::Error: nid.dwInfoFlags = NIIF_ERROR; break;
  }
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

bool TTrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (FTaskbarCreated && msg == FTaskbarCreated) {
    if (FVisible) Add();
    result = 0;
    return true;
  }
  if (msg != kCallbackMessage) return false;
  result = 0;
  // With version 4 the event is in LOWORD(lParam) and the anchor point in wParam.
  switch (LOWORD(lParam)) {
    case WM_LBUTTONUP:
      if (OnClick) OnClick();
      break;
    case NIN_BALLOONUSERCLICK:
      if (OnBalloonClick) OnBalloonClick();
      break;
    case WM_CONTEXTMENU:
    case WM_RBUTTONUP:
      // Version 4 sends both for one right click; take one of them.
      if ((LOWORD(lParam) == WM_CONTEXTMENU) == FVersion4 && OnContextMenu) {
        POINT pt{};
        GetCursorPos(&pt);
        OnContextMenu(pt);
      }
      break;
    default:
      break;
  }
  (void)wParam;
  return true;
}
