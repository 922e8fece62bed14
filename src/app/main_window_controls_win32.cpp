// TfMain: its components, made and placed at the window's DPI from the design in
// main_window_layout.h, and made and placed again when the DPI changes; the containers they live in.
#include "app/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "app/main_window_ids.h"
#include "app/main_window_layout.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/dock_layout_win32.h"
#include "platform/ui_font_win32.h"

namespace {
enum class TEdge { None, Top, Bottom };

RECT FillClient(HWND hwnd, HDC dc, int colorIndex) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(dc, &rc, GetSysColorBrush(colorIndex));
  return rc;
}

// A plain container: paints its background (and an edge line), lays out docked children and
// hands its children's notifications to the main window, where the handlers live.
class TPanel final : public TWindowBase {
public:
  TPanel(int colorIndex, TEdge edge) : FColor(colorIndex), FEdge(edge) {}
  TDockLayout* Dock = nullptr;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT rc = FillClient(Handle(), dc, FColor);
        if (FEdge != TEdge::None) {
          RECT line = rc;
          if (FEdge == TEdge::Top) line.bottom = line.top + 1;
          else line.top = line.bottom - 1;
          FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        }
        return 1;
      }
      case WM_SIZE:
        if (Dock) ApplyDockLayout(Handle(), *Dock);
        return 0;
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
        if (fMain && fMain->Handle()) return SendMessageW(fMain->Handle(), msg, wParam, lParam);
        break;
      default:
        break;
    }
    return DefaultHandler(msg, wParam, lParam);
  }

private:
  int FColor;
  TEdge FEdge;
};

} // namespace

// The scrolling area of the Monitors page. Its scroll range follows its child windows (the
// monitor windows), the wheel scrolls it, and a press on its free area drags the main window.
class TScrollBox final : public TWindowBase {
public:
  int32_t Dpi = 96; // the main window's, for the scroll steps

  // Recomputes the range from the children's current places.
  void UpdateRange() {
    RECT rc;
    GetClientRect(Handle(), &rc);
    RECT content{0, 0, 0, 0};
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      RECT r;
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
      content.right = std::max(content.right, r.right + FPos[0]);
      content.bottom = std::max(content.bottom, r.bottom + FPos[1]);
    }
    SetRange(SB_HORZ, content.right, rc.right);
    SetRange(SB_VERT, content.bottom, rc.bottom);
  }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_ERASEBKGND:
        FillClient(Handle(), reinterpret_cast<HDC>(wParam), COLOR_WINDOW);
        return 1;
      case WM_SIZE:
        UpdateRange();
        return 0;
      case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
      case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
      case WM_MOUSEWHEEL: {
        int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        ScrollTo(SB_VERT, FPos[1] - delta * WheelStep(Dpi) / WHEEL_DELTA);
        return 0;
      }
      case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE) WatchChild(reinterpret_cast<HWND>(lParam));
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) PostMessageW(Handle(), kUpdateRange, 0, 0);
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        if (fMain) fMain->ScrollBox_MonitorsMouseDown(msg == WM_LBUTTONDOWN);
        return 0;
      default:
        if (msg == kUpdateRange) {
          UpdateRange();
          return 0;
        }
        break;
    }
    return DefaultHandler(msg, wParam, lParam);
  }

private:
  static constexpr UINT kUpdateRange = WM_APP + 0x2A1;

  // The range follows the children: every move or resize of one (by the user or by code)
  // schedules one recount.
  void WatchChild(HWND child) {
    HWND box = Handle();
    SubclassControl(child, [box](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (msg == WM_WINDOWPOSCHANGED || msg == WM_SHOWWINDOW) {
        MSG pending;
        if (!PeekMessageW(&pending, box, kUpdateRange, kUpdateRange, PM_NOREMOVE))
          PostMessageW(box, kUpdateRange, 0, 0);
      }
      return false;
    });
  }

  void SetRange(int bar, int content, int page) {
    int index = bar == SB_HORZ ? 0 : 1;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = std::max(content, 0) - 1;
    si.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(Handle(), bar, &si, TRUE);
    int maxPos = std::max(0, content - page);
    if (FPos[index] > maxPos) ScrollTo(bar, maxPos);
  }

  void Scroll(int bar, int code) {
    int index = bar == SB_HORZ ? 0 : 1;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), bar, &si);
    int pos = FPos[index];
    switch (code) {
      case SB_LINEUP: pos -= ScrollLineStep(Dpi); break;
      case SB_LINEDOWN: pos += ScrollLineStep(Dpi); break;
      case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
      case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: pos = si.nTrackPos; break;
      case SB_TOP: pos = 0; break;
      case SB_BOTTOM: pos = si.nMax; break;
      default: return;
    }
    ScrollTo(bar, pos);
  }

  void ScrollTo(int bar, int pos) {
    int index = bar == SB_HORZ ? 0 : 1;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(Handle(), bar, &si);
    int maxPos = std::max(0, si.nMax - static_cast<int>(si.nPage) + 1);
    pos = std::clamp(pos, 0, maxPos);
    int delta = FPos[index] - pos;
    if (delta == 0) return;
    FPos[index] = pos;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(Handle(), bar, &si, TRUE);
    ScrollWindowEx(Handle(), bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  }

  int FPos[2] = {0, 0};
};


HWND TfMain::AddControl(HWND parent, const wchar_t* cls, const char* name, DWORD style, const wchar_t* text) {
  TRect r{0, 0, 10, 10}; // a control without a fixed place is placed by the layout code
  for (const TPlacement& p : MainWindowPlacements(FDpi))
    if (p.Name == name)
      r = p.Bounds;
  HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.Left, r.Top, r.Width(),
                                 r.Height(), parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(MainControlId(name))),
                                 GetModuleHandleW(nullptr), nullptr);
  FControls[name] = control;
  return control;
}

void TfMain::MakeFonts() {
  const int height = MainFontHeight(FDpi);
  FFont = CreateUiFont(height, false);
  FBoldFont = CreateUiFont(height, true);
  FLinkFontUnderline = CreateUiFont(height, true, true);
}

// Bold: the bottom buttons and the " + " labels; the link label has its own.
void TfMain::ApplyFonts() {
  for (const auto& [name, control] : FControls) {
    HFONT font = FFont.Get();
    if (control == btnMinimize || control == btnExit || control == Label1 || control == Label2)
      font = FBoldFont.Get();
    else if (control == L_Selvarin_Ads)
      font = FLinkHover ? FLinkFontUnderline.Get() : FBoldFont.Get(); // the link is bold
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

void TfMain::SetDpi(int32_t dpi, const std::optional<TRect>& place) {
  FDpi = dpi;
  {
    // The controls hold the old fonts until they have the new ones.
    TFontHandle oldFonts[] = {std::move(FFont), std::move(FBoldFont), std::move(FLinkFontUnderline)};
    MakeFonts();
    ApplyFonts();
  }
  for (const TPlacement& p : MainWindowPlacements(FDpi))
    if (auto it = FControls.find(std::string(p.Name)); it != FControls.end())
      SetWindowPos(it->second, nullptr, p.Bounds.Left, p.Bounds.Top, p.Bounds.Width(), p.Bounds.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  const TSize tab = MainTabSize(FDpi);
  SendMessageW(PC, TCM_SETITEMSIZE, 0, MAKELPARAM(tab.Width, tab.Height));
  for (TDockLayout* dock : {&FMainDock, &FBottomDock, &FMonitorsDock, &FScrollDock})
    dock->SetDpi(FDpi);
  if (FScrollBox)
    FScrollBox->Dpi = FDpi;
  SizeLinkToText();
  // The monitor windows live in the scroll box: they follow this window's DPI.
  if (MonitorsScreen)
    for (auto& screen : MonitorsScreen->FScreens)
      screen->SetDpi(FDpi);
  if (place)
    SetWindowPos(Handle(), nullptr, place->Left, place->Top, place->Width(), place->Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // The same size at the new DPI sends no WM_SIZE: lay every child out again all the same.
  ApplyDockLayout(Handle(), FMainDock);
  ApplyDockLayout(PanelBottom, FBottomDock);
  ApplyDockLayout(tsMonitors, FMonitorsDock);
  ApplyDockLayout(Panel_Monitors, FScrollDock);
  FormResize();
  LayoutTabBar();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TfMain::CreateControls() {
  HWND main = Handle();
  for (TDockLayout* dock : {&FMainDock, &FBottomDock, &FMonitorsDock, &FScrollDock})
    dock->SetDpi(FDpi);
  auto panel = [&](HWND parent, int color, TEdge edge, const char* name) {
    auto p = std::make_unique<TPanel>(color, edge);
    p->CreateWindowObject(L"TOrvPanel", WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          L"", parent, {0, 0, 10, 10});
    HWND h = p->Handle();
    SetWindowLongPtrW(h, GWLP_ID, MainControlId(name));
    FControls[name] = h;
    TPanel* raw = p.get();
    FContainers.push_back(std::move(p));
    return std::make_pair(h, raw);
  };

  // Top panel with the link label.
  PanelTop = panel(main, COLOR_BTNFACE, TEdge::Bottom, "PanelTop").first;
  L_Selvarin_Ads = AddControl(PanelTop, L"STATIC", "L_Selvarin_Ads", SS_NOTIFY | SS_LEFTNOWORDWRAP);
  SubclassControl(L_Selvarin_Ads, [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg == WM_SETCURSOR) {
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // IDC_HAND
      *result = TRUE;
      return true;
    }
    if (msg == WM_MOUSEMOVE && !FLinkHover) {
      TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, h, 0};
      TrackMouseEvent(&tme);
      SetLinkUnderline(true); // L_Selvarin_AdsMouseEnter
    } else if (msg == WM_MOUSELEAVE) {
      SetLinkUnderline(false); // L_Selvarin_AdsMouseLeave
    }
    return false;
  });
  FToolTip.Create(main);

  // Bottom panel: the restriction box at the left, the two buttons at the right.
  auto [bottom, bottomPanel] = panel(main, COLOR_BTNFACE, TEdge::Top, "PanelBottom");
  PanelBottom = bottom;
  chkMouseOnlyPrimary =
      AddControl(PanelBottom, L"BUTTON", "chkMouseOnlyPrimary", BS_AUTOCHECKBOX | WS_TABSTOP);
  PanelBottomButtons = panel(PanelBottom, COLOR_BTNFACE, TEdge::None, "PanelBottomButtons").first;
  btnMinimize = AddControl(PanelBottomButtons, L"BUTTON", "btnMinimize", BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP);
  btnExit = AddControl(PanelBottomButtons, L"BUTTON", "btnExit", BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP);
  FBottomDock.Add(DockId(PanelBottomButtons), TAlign::Right, MainDesign::BottomButtonsWidth);
  bottomPanel->Dock = &FBottomDock;

  // The page control with its two pages; the tab-bar menus sit right of the tabs.
  PC = AddControl(main, WC_TABCONTROLW, "PC", TCS_FIXEDWIDTH | WS_CLIPSIBLINGS | WS_TABSTOP);
  const TSize tab = MainTabSize(FDpi);
  SendMessageW(PC, TCM_SETITEMSIZE, 0, MAKELPARAM(tab.Width, tab.Height));
  // Tab navigation goes on into the pages.
  SetWindowLongPtrW(PC, GWL_EXSTYLE, GetWindowLongPtrW(PC, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  for (int i = 0; i < 2; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(PC, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  auto [monitorsPage, monitorsPanel] = panel(PC, COLOR_BTNFACE, TEdge::None, "tsMonitors");
  tsMonitors = monitorsPage;
  tsSettings = panel(PC, COLOR_BTNFACE, TEdge::None, "tsSettings").first;
  btnScreenShotMenu = AddControl(main, L"BUTTON", "mmScreenShot", BS_PUSHBUTTON | BS_FLAT);
  btnArrangeMonitorsMenu = AddControl(main, L"BUTTON", "mmArrangeMonitors", BS_PUSHBUTTON | BS_FLAT);
  btnHelpMenu = AddControl(main, L"BUTTON", "mmHelp", BS_PUSHBUTTON | BS_FLAT);

  // Monitors page: the panel and the scroll box that hosts the monitor windows.
  auto [monitorsArea, monitorsAreaPanel] = panel(tsMonitors, COLOR_WINDOW, TEdge::None, "Panel_Monitors");
  Panel_Monitors = monitorsArea;
  auto box = std::make_unique<TScrollBox>();
  box->CreateWindowObject(L"TOrvScrollBox", WS_EX_CONTROLPARENT,
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, L"",
                          Panel_Monitors, {0, 0, 10, 10});
  ScrollBox_Monitors = box->Handle();
  box->Dpi = FDpi;
  FScrollBox = box.get();
  SetWindowLongPtrW(ScrollBox_Monitors, GWLP_ID, MainControlId("ScrollBox_Monitors"));
  FControls["ScrollBox_Monitors"] = ScrollBox_Monitors;
  FContainers.push_back(std::move(box));
  FMonitorsDock.Add(DockId(Panel_Monitors), TAlign::Client);
  monitorsPanel->Dock = &FMonitorsDock;
  FScrollDock.Add(DockId(ScrollBox_Monitors), TAlign::Client);
  monitorsAreaPanel->Dock = &FScrollDock;

  CreateSettingsPage();

  FMainDock.Add(DockId(PanelTop), TAlign::Top, MainDesign::PanelHeight);
  FMainDock.Add(DockId(PanelBottom), TAlign::Bottom, MainDesign::PanelHeight);
  FMainDock.Add(DockId(PC), TAlign::Client);
  ApplyFonts();
  SelectPage(0);
  ApplyDockLayout(main, FMainDock);
  FormResize();
}

void TfMain::CreateSettingsPage() {
  HWND page = tsSettings;
  auto check = [&](const char* name, bool checked, const wchar_t* text = L"") {
    HWND h = AddControl(page, L"BUTTON", name, BS_AUTOCHECKBOX | WS_TABSTOP, text);
    SendMessageW(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return h;
  };
  chkAutorun = check("chkAutorun", false);
  chkAlwaysStartOnPrimaryMonitor = check("chkAlwaysStartOnPrimaryMonitor", true);
  chkMinimizedOnStart = check("chkMinimizedOnStart", false);
  chkMinimizedOnClose = check("chkMinimizedOnClose", false);
  chkMinimizedToTray = check("chkMinimizedToTray", false);
  chkMinimizedOnEsc = check("chkMinimizedOnEsc", true);
  chkShowMousePosition = check("chkShowMousePosition", true);

  // A hotkey group: the use box, Ctrl and Alt (checked), Shift and Win, " + ", the key list
  // (drop-down list) and Apply.
  auto group = [&](const std::array<const char*, 8>& names, const std::array<HWND*, 8>& handles) {
    *handles[0] = check(names[0], false);
    *handles[1] = check(names[1], true, L"Ctrl");
    *handles[2] = check(names[2], true, L"Alt");
    *handles[3] = check(names[3], false, L"Shift");
    *handles[4] = check(names[4], false, L"Win");
    *handles[5] = AddControl(page, L"STATIC", names[5], SS_LEFT, L" + ");
    *handles[6] = AddControl(page, WC_COMBOBOXW, names[6], CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    SendMessageW(*handles[6], CB_SETMINVISIBLE, 20, 0); // with common controls 6 the height alone does not
    *handles[7] = AddControl(page, L"BUTTON", names[7], BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP);
  };
  group({"chkUseHotKeyMouseToCenterMainMonitor", "chkHotKeyMouseToCenter_HkCtrl", "chkHotKeyMouseToCenter_HkAlt",
         "chkHotKeyMouseToCenter_HkShift", "chkHotKeyMouseToCenter_HkWin", "Label2", "cbHotKeyMouseToCenter_Key",
         "btnApply_HotKeyMouseToCenter"},
        {&chkUseHotKeyMouseToCenterMainMonitor, &chkHotKeyMouseToCenter_HkCtrl, &chkHotKeyMouseToCenter_HkAlt,
         &chkHotKeyMouseToCenter_HkShift, &chkHotKeyMouseToCenter_HkWin, &Label2, &cbHotKeyMouseToCenter_Key,
         &btnApply_HotKeyMouseToCenter});
  group({"chkUseHoyKeyApplication", "chkHotKeyApplication_HkCtrl", "chkHotKeyApplication_HkAlt",
         "chkHotKeyApplication_HkShift", "chkHotKeyApplication_HkWin", "Label1", "cbHotKeyApplication_Key",
         "btnApply_HotKeyApplication"},
        {&chkUseHoyKeyApplication, &chkHotKeyApplication_HkCtrl, &chkHotKeyApplication_HkAlt,
         &chkHotKeyApplication_HkShift, &chkHotKeyApplication_HkWin, &Label1, &cbHotKeyApplication_Key,
         &btnApply_HotKeyApplication});

  cbLanguage = AddControl(page, WC_COMBOBOXW, "cbLanguage", CBS_DROPDOWNLIST | WS_TABSTOP);
  for (const wchar_t* lang : {L"English", L"Russian"})
    SendMessageW(cbLanguage, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lang));
  SendMessageW(cbLanguage, CB_SETCURSEL, 0, 0);

  FClickHandlers[chkAutorun] = &TfMain::chkAutorunClick;
  FClickHandlers[chkMouseOnlyPrimary] = &TfMain::chkMouseOnlyPrimaryClick;
  FClickHandlers[chkUseHoyKeyApplication] = &TfMain::chkUseHoyKeyApplicationClick;
  FClickHandlers[chkUseHotKeyMouseToCenterMainMonitor] = &TfMain::chkUseHotKeyMouseToCenterMainMonitorClick;
  FClickHandlers[btnApply_HotKeyApplication] = &TfMain::btnApply_HotKeyApplicationClick;
  FClickHandlers[btnApply_HotKeyMouseToCenter] = &TfMain::btnApply_HotKeyMouseToCenterClick;
}


void TfMain::LayoutTabBar() {
  RECT pc;
  GetClientRect(PC, &pc);
  RECT page = pc;
  SendMessageW(PC, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  for (HWND p : {tsMonitors, tsSettings})
    SetWindowPos(p, nullptr, page.left, page.top, page.right - page.left, page.bottom - page.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // The drop-down menus follow the tabs, each after a spacer like the designed empty labels.
  RECT last{};
  int count = static_cast<int>(SendMessageW(PC, TCM_GETITEMCOUNT, 0, 0));
  SendMessageW(PC, TCM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
  POINT origin{last.right, last.top};
  MapWindowPoints(PC, Handle(), &origin, 1);
  const auto places = TabBarMenuButtons({origin.x, origin.y}, FDpi);
  const HWND buttons[] = {btnScreenShotMenu, btnArrangeMonitorsMenu, btnHelpMenu};
  for (size_t i = 0; i < places.size(); ++i)
    SetWindowPos(buttons[i], HWND_TOP, places[i].Left, places[i].Top, places[i].Width(), places[i].Height(),
                 SWP_NOACTIVATE);
}
