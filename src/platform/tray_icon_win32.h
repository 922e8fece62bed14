#pragma once
// The notification-area icon of one window. The owner's window procedure passes every message to
// HandleMessage first; the icon turns its callback messages into the events below, and keeps
// itself there: an add that fails is tried again on a timer of the owner (kRetryTimerId) and when
// Explorer (re)creates the taskbar (tray_presence.h).
//   TTrayIcon tray;  tray.OnClick = [&] { ... };  tray.Show(hwnd, icon, L"Orvanel");
//   tray.ShowBalloon(L"Title", L"Text", TBalloonIcon::None, 3000);
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "platform/tray_presence.h"

enum class TBalloonIcon { None, Info, Warning, Error };

class TTrayIcon final : private TTrayPresence::TArea {
public:
  TTrayIcon() = default;
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;
  ~TTrayIcon() override { Hide(); }

  // Wanted from now on; true when the icon is there already (else it keeps trying).
  bool Show(HWND owner, HICON icon, const std::wstring& tip);
  void Hide();
  bool Visible() const { return FPresence.Added(); }
  bool ShowBalloon(const std::wstring& title, const std::wstring& text, TBalloonIcon icon,
                   UINT timeoutMs);
  // True when msg was the icon's (then result holds the answer).
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  int Tag = 0; // free for the owner's state
  std::function<void()> OnClick;        // left button released on the icon
  std::function<void()> OnBalloonClick; // a balloon of the icon clicked
  std::function<void(POINT screen)> OnContextMenu;

  static constexpr UINT kCallbackMessage = WM_APP + 0x2A0;
  static constexpr UINT_PTR kRetryTimerId = 0x2A0;
  static constexpr UINT kRetryMs = 2000;

  // The shell call (tests put a recorder here).
  std::function<BOOL(DWORD message, NOTIFYICONDATAW& data)> Notify = [](DWORD message, NOTIFYICONDATAW& data) {
    return Shell_NotifyIconW(message, &data);
  };

private:
  bool Add() override;
  void Delete() override;
  void SetRetryTimer(bool on) override;

  TTrayPresence FPresence{*this};
  HWND FOwner = nullptr;
  HICON FIcon = nullptr;
  std::wstring FTip;
  bool FVersion4 = false;
  UINT FTaskbarCreated = 0;
};
