/*
 * Holds the monitor window's shared colours and TPanel, the child window used for its strips,
 * caption, top panel and other panels. Each message a panel receives is first offered to the
 * owning TfMonitorScreen through PanelMessage. Only what the owner leaves unhandled gets the
 * panel's own behaviour: it fills its background with Color, optionally draws a bottom shadow
 * line, draws its caption centred, re-docks its children when resized, and colours the static,
 * button and edit controls it contains.
 */
#pragma once
// Shared by the monitor window's files: its panel class and its colours.
#include <windows.h>

#include "monitorwin/monitor_screen_win32.h"
#include "platform/dock_layout_win32.h"
#include "platform/handles_win32.h"

inline constexpr COLORREF kSkyBlue = RGB(166, 202, 240);
inline constexpr COLORREF kGreen = RGB(0, 128, 0);
inline constexpr COLORREF kNavy = RGB(0, 0, 128);
inline constexpr COLORREF kSilver = RGB(192, 192, 192);

// A plain panel: its colour, an optional centred caption, its children docked; everything else
// goes to the monitor window first.
class TfMonitorScreen::TPanel : public TWindowBase {
public:
  TPanel(TfMonitorScreen& owner, COLORREF color) : Color(color), FOwner(owner) {}
  COLORREF Color;
  HFONT Font = nullptr;
  COLORREF TextColor = 0;
  bool BottomLine = false;
  TDockLayout Dock;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    bool handled = false;
    // The owner gets first refusal; strip mouse handling, dragging and the live-view click are
    // settled there, and everything below runs only when handled stays false.
    LRESULT r = FOwner.PanelMessage(*this, msg, wParam, lParam, handled);
    if (handled)
      return r;
    switch (msg) {
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(Handle(), &rc);
      TBrushHandle brush{CreateSolidBrush(Color)};
      FillRect(reinterpret_cast<HDC>(wParam), &rc, brush.Get());
      if (BottomLine) {
        RECT line{rc.left, rc.bottom - 1, rc.right, rc.bottom};
        FillRect(reinterpret_cast<HDC>(wParam), &line, GetSysColorBrush(COLOR_BTNSHADOW));
      }
      // Returning nonzero tells Windows the background is erased, so WM_PAINT only has to draw the
      // caption.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      wchar_t caption[64];
      // Nothing is drawn for an empty caption, and a longer caption is cut to 63 characters by the
      // 64-character buffer.
      if (GetWindowTextW(Handle(), caption, 64) > 0) {
        RECT rc;
        GetClientRect(Handle(), &rc);
        TSelectObject font(dc, Font ? Font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, TextColor);
        DrawTextW(dc, caption, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_SIZE:
      ApplyDockLayout(Handle(), Dock);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, Color);
      auto it = FOwner.FTextColors.find(reinterpret_cast<HWND>(lParam));
      SetTextColor(dc, it != FOwner.FTextColors.end() ? it->second : GetSysColor(COLOR_WINDOWTEXT));
      // The returned brush must outlive this message, so it is kept in FBrush; it is remade only
      // after Color changes, for example when SetStripsHot recolours the strips.
      if (!FBrush || FBrushColor != Color) {
        FBrush.Reset(CreateSolidBrush(Color));
        FBrushColor = Color;
      }
      return reinterpret_cast<LRESULT>(FBrush.Get());
    }
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kNavy);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    default:
      return DefaultHandler(msg, wParam, lParam);
    }
  }

private:
  TfMonitorScreen& FOwner;
  TBrushHandle FBrush;
  COLORREF FBrushColor = 0;
};
