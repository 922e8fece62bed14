#include "platform/tray_icon_win32.h"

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
  FPresence.Show();
  return FPresence.Added();
}

bool TTrayIcon::Add() {
  NOTIFYICONDATAW nid = BaseData(FOwner);
  // A version-4 icon shows the tool tip only with NIF_SHOWTIP.
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  nid.uCallbackMessage = kCallbackMessage;
  nid.hIcon = FIcon;
  CopyText(nid.szTip, std::size(nid.szTip), FTip);
  // TaskbarCreated also comes when the shell kept its icons (a DPI change): then ours is there.
  if (!Notify(NIM_ADD, nid) && !Notify(NIM_MODIFY, nid)) return false;
  nid.uVersion = NOTIFYICON_VERSION_4;
  FVersion4 = Notify(NIM_SETVERSION, nid) != FALSE;
  return true;
}

void TTrayIcon::Delete() {
  NOTIFYICONDATAW nid = BaseData(FOwner);
  Notify(NIM_DELETE, nid);
}

void TTrayIcon::SetRetryTimer(bool on) {
  if (!FOwner) return;
  if (on) SetTimer(FOwner, kRetryTimerId, kRetryMs, nullptr);
  else KillTimer(FOwner, kRetryTimerId);
}

void TTrayIcon::Hide() { FPresence.Hide(); }

bool TTrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text, TBalloonIcon icon,
                            UINT timeoutMs) {
  if (!FPresence.Added()) return false;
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
  return Notify(NIM_MODIFY, nid) != FALSE;
}

bool TTrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (FTaskbarCreated && msg == FTaskbarCreated) {
    FPresence.TaskbarCreated();
    result = 0;
    return true;
  }
  if (msg == WM_TIMER && wParam == kRetryTimerId) {
    FPresence.RetryTimer();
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
  return true;
}
