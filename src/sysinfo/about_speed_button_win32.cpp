#include "sysinfo/about_speed_button_win32.h"

#include <windowsx.h>

#include <memory>

#include "platform/window_base_win32.h"
#include "sysinfo/about_speed_button.h"

void MakeSpeedButton(HWND button) {
  auto press = std::make_shared<TSpeedButtonPress>();
  // The button's own mouse handling would focus it: it sees no press at all.
  SubclassControl(button, [press](HWND h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto over = [&] {
      RECT client{};
      GetClientRect(h, &client);
      return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
    };
    auto show = [&] { SendMessageW(h, BM_SETSTATE, press->Pressed(), 0); };
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      press->Down();
      SetCapture(h);
      show();
      break;
    case WM_MOUSEMOVE:
      if (!press->Tracking())
        return false;
      press->Move(over());
      show();
      break;
    case WM_LBUTTONUP: {
      if (!press->Tracking())
        return false;
      const bool click = press->Up(over());
      ReleaseCapture();
      show();
      if (click)
        SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED),
                     reinterpret_cast<LPARAM>(h));
      break;
    }
    case WM_CAPTURECHANGED:
      if (!press->Tracking())
        return false;
      press->Lost();
      show();
      break;
    case WM_SETFOCUS:
      // Keyboard navigation (arrow keys between a dialog's controls) may still land here.
      if (HWND previous = reinterpret_cast<HWND>(wParam); previous && IsWindow(previous))
        SetFocus(previous);
      break;
    default:
      return false;
    }
    *result = 0;
    return true;
  });
}
