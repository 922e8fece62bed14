#include "sysinfo/about_speed_button_win32.h"

#include <windowsx.h>

#include <memory>

#include "platform/handles_win32.h"
#include "platform/window_base_win32.h"
#include "sysinfo/about_speed_button.h"

namespace {
// The glyphs, drawn on a 16-unit grid scaled to the cell: two green arrows, two sheets, a floppy.
void DrawGlyph(HDC dc, TSpeedGlyph id, const RECT& cell, int32_t glyph) {
  const int x0 = cell.left + (cell.right - cell.left - glyph) / 2,
            y0 = cell.top + (cell.bottom - cell.top - glyph) / 2;
  auto X = [&](int u) { return x0 + MulDiv(u, glyph, 16); };
  auto Y = [&](int u) { return y0 + MulDiv(u, glyph, 16); };
  auto box = [&](int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
    TBrushHandle brush(CreateSolidBrush(fill));
    THandleGdi pen(CreatePen(PS_SOLID, 1, edge));
    HGDIOBJ oldBrush = SelectObject(dc, brush.Get()), oldPen = SelectObject(dc, pen.Get());
    Rectangle(dc, X(l), Y(t), X(r), Y(b));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
  };
  auto triangle = [&](POINT a, POINT b, POINT c, COLORREF color) {
    TBrushHandle brush(CreateSolidBrush(color));
    THandleGdi pen(CreatePen(PS_SOLID, 1, color));
    HGDIOBJ oldBrush = SelectObject(dc, brush.Get()), oldPen = SelectObject(dc, pen.Get());
    POINT p[] = {a, b, c};
    Polygon(dc, p, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
  };
  switch (id) {
  case TSpeedGlyph::Refresh: {
    const COLORREF green = RGB(0, 150, 40);
    THandleGdi pen(CreatePen(PS_SOLID, MulDiv(2, glyph, 16), green));
    HGDIOBJ old = SelectObject(dc, pen.Get());
    Arc(dc, X(2), Y(2), X(14), Y(14), X(14), Y(6), X(4), Y(3)); // upper arc, counter-clockwise
    Arc(dc, X(2), Y(2), X(14), Y(14), X(2), Y(10), X(12), Y(13));
    SelectObject(dc, old);
    triangle({X(11), Y(5)}, {X(16), Y(5)}, {X(14), Y(10)}, green);
    triangle({X(5), Y(11)}, {X(0), Y(11)}, {X(2), Y(6)}, green);
    break;
  }
  case TSpeedGlyph::Copy:
    box(1, 1, 10, 12, RGB(255, 255, 255), RGB(90, 90, 90));
    box(6, 4, 15, 15, RGB(255, 255, 255), RGB(40, 40, 40));
    break;
  case TSpeedGlyph::Save:
    box(1, 1, 15, 15, RGB(40, 70, 160), RGB(20, 30, 80));
    box(4, 1, 12, 7, RGB(245, 245, 245), RGB(20, 30, 80));
    box(5, 10, 11, 15, RGB(190, 190, 190), RGB(20, 30, 80));
    break;
  }
}
} // namespace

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

void DrawSpeedButton(const DRAWITEMSTRUCT& item, TSpeedGlyph glyph, int32_t glyphSize) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // Flat: an edge only while pressed.
  if (item.itemState & ODS_SELECTED)
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  DrawGlyph(dc, glyph, r, glyphSize);
}
