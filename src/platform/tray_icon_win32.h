#pragma once
// The notification-area icon of one window. The owner's window procedure passes every message to
// HandleMessage first; the icon turns its callback messages into the events below and puts itself
// back when Explorer restarts.
//   TTrayIcon tray;  tray.OnClick = [&] { ... };  tray.Show(hwnd, icon, L"Orvanel");
//   tray.ShowBalloon(L"Title", L"Text", TBalloonIcon::None, 3000);
#include <windows.h>

#include <functional>
#include <string>

enum class TBalloonIcon { None, Info, Warning, Error };

class TTrayIcon {
public:
  TTrayIcon() = default;
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;
  ~TTrayIcon() { Hide(); }

  bool Show(HWND owner, HICON icon, const std::wstring& tip);
  void Hide();
  bool Visible() const { return FVisible; }
  bool ShowBalloon(const std::wstring& title, const std::wstring& text, TBalloonIcon icon,
                   UINT timeoutMs);
  // True when msg was the icon's (then result holds the answer).
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  int Tag = 0; // free for the owner's state
  std::function<void()> OnClick;        // left button released on the icon
  std::function<void()> OnBalloonClick; // a balloon of the icon clicked
  std::function<void(POINT screen)> OnContextMenu;

  static constexpr UINT kCallbackMessage = WM_APP + 0x2A0;

private:
  bool Add();
  HWND FOwner = nullptr;
  HICON FIcon = nullptr;
  std::wstring FTip;
  bool FVisible = false;
  bool FVersion4 = false;
  UINT FTaskbarCreated = 0;
};
