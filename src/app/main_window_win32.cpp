// TfMain: creation of the window, lifecycle, show/hide, texts, links.
#include "app/main_window_win32.h"

#include <commctrl.h>

#include "app/autorun.h"
#include "app/main_window_ids.h"
#include "app/main_window_layout.h"
#include "app/main_window_menus.h"
#include "app/main_window_texts.h"
#include "forms/resource_ids.h"
#include "lang/lang_packs.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/app_globals.h"
#include "platform/deferred_work.h"
#include "platform/deferred_work_win32.h"
#include "platform/dock_layout_win32.h"
#include "platform/dpi_win32.h"
#include "platform/error_display_win32.h"
#include "platform/menu_win32.h"
#include "platform/registry_win32.h"
#include "platform/shell_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/ui_font_win32.h"
#include "platform/web_links.h"

// Points at the main window. It is set at the start of Create and cleared by the destructor only
// while it still points to that object.
TfMain* fMain = nullptr;

namespace {
// The same style pair is used for creation and for OuterSizeForClient, so the outer size computed
// fits the client area the design needs.
constexpr DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kMainExStyle = WS_EX_CONTROLPARENT;

bool IsCheckBox(HWND control) {
  // Only BS_AUTOCHECKBOX counts. Other buttons fall through to OnCommand's later branches.
  return (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}
} // namespace

// ---------------------------------------------------------------------------------------------

TfMain::TfMain() {
  // The menus are built before RouteMenuClicks, which finds entries by name in them. The timers
  // are only wired here; they are attached to the window in Create.
  mmScreenShot = DesignScreenShotMenu();
  mmArrangeMonitors = DesignArrangeMonitorsMenu();
  mmHelp = DesignHelpMenu();
  pm_Tray = DesignTrayMenu();
  RouteMenuClicks();
  TimerMouseRestriction.OnTimer = [this] { TimerMouseRestrictionTimer(); };
  TimerScreenshot.OnTimer = [this] { TimerScreenshotTimer(); };
  TimerStart.OnTimer = [this] { Logic.TimerStartTimer(); };
  TrayIcon.OnClick = [this] { Logic.Toggle.TrayIconClick(); };
  TrayIcon.OnBalloonClick = [this] { Logic.Toggle.TrayIconBalloonClick(); };
  TrayIcon.OnContextMenu = [this](POINT pt) {
    ShowPopupMenu(Handle(), pm_Tray, {pt.x, pt.y}, {TPopupOrigin::Tray, [this] { pm_TrayPopup(); }});
  };
}

TfMain::~TfMain() {
  // Clears the work queued for after the first show before the window object goes away.
  AfterFirstShow().Clear();
  if (fMain == this) fMain = nullptr;
}

// The designed entries' handlers; generated entries get theirs where they are built.
void TfMain::RouteMenuClicks() {
  // route does nothing when the name is not found, so that entry simply has no handler.
  auto route = [](TMenu& menu, const char* name, std::function<void(const TMenuItem&)> click) {
    if (TMenuItem* item = FindMenuItem(menu, name)) item->OnClick = std::move(click);
  };
  route(mmScreenShot, "pmmScreenShotAction", [this](const TMenuItem& s) { pmmScreenShotActionClick(s); });
  // All six arrangement entries share one handler, which is passed the clicked entry.
  for (const char* name : {"pmmArrangeMonitors_1R", "pmmArrangeMonitors_2R", "pmmArrangeMonitors_3R",
                           "pmmArrangeMonitors_1C", "pmmArrangeMonitors_2C", "pmmArrangeMonitors_3C"})
    route(mmArrangeMonitors, name, [this](const TMenuItem& s) { pmmArrangeMonitors_1RClick(s); });
  route(mmHelp, "mmmHomePageOrvanel", [this](const TMenuItem&) { mmmHomePageOrvanelClick(); });
  route(mmHelp, "mmmHomePageSelvarin", [this](const TMenuItem&) { mmmHomePageSelvarinClick(); });
  route(mmHelp, "mmmAbout", [this](const TMenuItem&) { Act_AboutExecute(); });
  route(pm_Tray, "pmm_Brightness_0", [this](const TMenuItem& s) { pmm_Brightness_0Click(s); });
  route(pm_Tray, "pmShowHide", [this](const TMenuItem&) { Logic.Toggle.pmShowHideClick(); });
  route(pm_Tray, "pmExit", [this](const TMenuItem&) { Logic.pmExitClick(); });
}

void TfMain::Create(HINSTANCE instance) {
  fMain = this; // code run by the creation handler already reaches the window through fMain
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ORVANEL));
  // Before the window exists, the DPI for no window sizes it. The value is corrected below once
  // the window is placed.
  FDpi = DpiOfWindow(nullptr);
  const TSize outer = OuterSizeForClient(MainWindowClientSize(FDpi), kMainStyle, kMainExStyle, FDpi);
  // Right and bottom are CW_USEDEFAULT plus the outer size, so right minus left is the width.
  CreateWindowObject(L"TfMain", kMainExStyle, kMainStyle, L"", nullptr,
                     {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + outer.Width, CW_USEDEFAULT + outer.Height},
                     GetSysColorBrush(COLOR_BTNFACE), icon);
  if (!Handle()) throw std::runtime_error("The main window cannot be created");
  // What the first show does not need waits until it has painted.
  HoldDeferredWorkUntilLoop(Handle());
  // Made where the system put it: its monitor's DPI decides the design's scale.
  if (const int32_t dpi = DpiOfWindow(Handle()); dpi != FDpi) {
    // Created on a monitor whose DPI differs from the first guess, the window is resized to the
    // design at the new DPI; SizeWindow keeps its top-left corner.
    FDpi = dpi;
    const TSize size = OuterSizeForClient(MainWindowClientSize(FDpi), kMainStyle, kMainExStyle, FDpi);
    SizeWindow(size);
  }
  // The fonts are made at the final DPI, after any resize and before the controls are created.
  MakeFonts();
  // The timers need the handle, so they are attached only after creation.
  TimerMouseRestriction.Attach(Handle());
  TimerScreenshot.Attach(Handle());
  TimerStart.Attach(Handle());
  CreateControls();
  // The icon's tool tip is the application's title; its picture a small icon at the taskbar's DPI.
  const int32_t side = TrayIconSide(DpiOfWindow(nullptr));
  FTrayIcon.Reset(static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_ORVANEL), IMAGE_ICON, side, side, LR_DEFAULTCOLOR)));
  // If the sized icon failed to load, the icon loaded for the window is shown instead.
  TrayIcon.Show(Handle(), FTrayIcon ? FTrayIcon.Get() : icon, ApplicationTitle());
  // FormCreate runs last, once the controls, timers and tray icon exist.
  FormCreate();
}

// ---------------------------------------------------------------------------------------------

bool TfMain::Checked(HWND box) const {
  // Only BST_CHECKED counts; an indeterminate state reads as unchecked.
  return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TfMain::SetChecked(HWND box, bool checked) {
  // Setting a box to its current state sends nothing and runs no handler.
  if (Checked(box) == checked) return;
  SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  OnCheckBoxClicked(box);
}

void TfMain::OnCheckBoxClicked(HWND box) {
  // FShowMousePosition is updated before any registered handler runs, so such a handler sees the
  // new value.
  if (box == chkShowMousePosition) FShowMousePosition = Checked(box);
  auto it = FClickHandlers.find(box);
  if (it != FClickHandlers.end()) (this->*(it->second))();
}

void TfMain::OnCommand(HWND control, UINT code) {
  // With no control handle the command came from a menu or accelerator, which is not handled here.
  if (!control) return;
  if (code == BN_CLICKED) {
    if (control == L_Selvarin_Ads) { // a static with SS_NOTIFY sends STN_CLICKED, which is 0 too
      L_Selvarin_AdsClick();
    } else if (IsCheckBox(control)) {
      OnCheckBoxClicked(control);
    } else if (control == btnExit) {
      Logic.btnExitClick();
    } else if (control == btnMinimize) {
      Logic.btnMinimizeClick();
    } else if (control == btnScreenShotMenu) {
      ShowTabBarMenu(control, mmScreenShot, [this] { mmScreenShotPopup(); });
    } else if (control == btnArrangeMonitorsMenu) {
      ShowTabBarMenu(control, mmArrangeMonitors, [this] { mmArrangeMonitorsPopup(); });
    } else if (control == btnHelpMenu) {
      ShowTabBarMenu(control, mmHelp);
    } else if (auto it = FClickHandlers.find(control); it != FClickHandlers.end()) {
      (this->*(it->second))();
    }
  } else if (code == CBN_CLOSEUP && control == cbLanguage) { // cbLanguageCloseUp
    // GetWindowTextW copies at most 63 characters plus the terminator into the buffer.
    wchar_t text[64]{};
    GetWindowTextW(cbLanguage, text, 64);
    // The chosen language is set and then applied at once.
    SetLanguage(WideToUtf8(text));
    ApplyLanguage();
  }
}

void TfMain::ShowTabBarMenu(HWND button, TMenu& menu, std::function<void()> opening) {
  RECT r;
  GetWindowRect(button, &r);
  ShowDropDownMenu(Handle(), menu, r, {TPopupOrigin::Window, std::move(opening)});
}

void TfMain::SelectPage(int index) {
  // Only indices 0 and 1 have pages; any other index hides both.
  SendMessageW(PC, TCM_SETCURSEL, index, 0);
  ShowWindow(tsMonitors, index == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(tsSettings, index == 1 ? SW_SHOW : SW_HIDE);
}


// ---------------------------------------------------------------------------------------------
// Texts, layout, links

void TfMain::ApplyLanguage() {
  // Each name is looked up as a tab, a control, the link label and a menu entry, so one caption
  // can reach several places in a single pass.
  auto texts = MainWindowTexts(LangPackCurrent(), [](int32_t item) { return LangText(item); });
  for (const TCaptionAssignment& t : texts) {
    std::wstring text = Utf8ToWide(t.Text);
    if (t.Component == "tsMonitors" || t.Component == "tsSettings") {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      // Tab captions are set by item index: 0 for tsMonitors, 1 for tsSettings.
      SendMessageW(PC, TCM_SETITEMW, t.Component == "tsMonitors" ? 0 : 1, reinterpret_cast<LPARAM>(&item));
    }
    if (auto it = FControls.find(t.Component); it != FControls.end()) SetWindowTextW(it->second, text.c_str());
    // The link label is resized as soon as its text changes, so its click area follows the new
    // words.
    if (t.Component == "L_Selvarin_Ads") SizeLinkToText();
    for (TMenu* menu : {&mmScreenShot, &mmArrangeMonitors, &mmHelp, &pm_Tray})
      if (TMenuItem* entry = FindMenuItem(*menu, t.Component)) entry->Caption = t.Text;
    if (t.AlsoHint && t.Component == "L_Selvarin_Ads") FToolTip.SetTip(L_Selvarin_Ads, text);
  }
  // The tab bar is laid out once, after every caption has changed.
  LayoutTabBar();
}

void TfMain::FormResize() {
  RECT rc;
  GetClientRect(Handle(), &rc);
  // The layout depends only on the client width and DPI. The dock is laid out again only when the
  // panel height changes.
  TTopPanelLayout layout = TopPanelLayoutFor(rc.right - rc.left, FDpi);
  if (FMainDock.Size(DockId(PanelTop)) != layout.PanelHeight) {
    FMainDock.SetSize(DockId(PanelTop), layout.PanelHeight);
    ApplyDockLayout(Handle(), FMainDock);
  }
  // The link label is only moved here; SizeLinkToText sets its size.
  SetWindowPos(L_Selvarin_Ads, nullptr, layout.LabelLeft, layout.LabelTop, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The label is as large as its text, like an auto-sized label: only the text is the link, so the
// hand cursor, the underline and the click end where the words end.
void TfMain::SizeLinkToText() {
  wchar_t text[256]{};
  // GetWindowTextW returns the number of characters copied, so exactly that text is measured.
  int length = GetWindowTextW(L_Selvarin_Ads, text, static_cast<int>(std::size(text)));
  TWindowDC dc(L_Selvarin_Ads);
  // The text is measured in the bold font, which SetLinkUnderline uses when not hovering.
  TSelectObject font(dc.Get(), FBoldFont.Get());
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc.Get(), text, length, &extent);
  SetWindowPos(L_Selvarin_Ads, nullptr, 0, 0, extent.cx, extent.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfMain::SetLinkUnderline(bool underline) {
  // Passing TRUE as the redraw flag makes the label repaint in the new font at once.
  FLinkHover = underline;
  SendMessageW(L_Selvarin_Ads, WM_SETFONT,
               reinterpret_cast<WPARAM>(underline ? FLinkFontUnderline.Get() : FBoldFont.Get()), TRUE);
}

void TfMain::L_Selvarin_AdsClick() { Win32Shell().OpenUrl(kHomePageSelvarin); }
void TfMain::mmmHomePageSelvarinClick() { Win32Shell().OpenUrl(kHomePageSelvarin); }
void TfMain::mmmHomePageOrvanelClick() { Win32Shell().OpenUrl(kHomePageOrvanel); }

void TfMain::ScrollBox_MonitorsMouseDown(bool leftButton) {
  // Only the left button starts the move. Capture is released first so the system's move loop can
  // take the mouse.
  if (!leftButton) return;
  ReleaseCapture();
  SendMessageW(Handle(), WM_SYSCOMMAND, 0xF012, 0); // move by the caption while the button is held
}

// ---------------------------------------------------------------------------------------------
// TMainWindowView

bool TfMain::OptionChecked(TMainOption option) const {
  // Each option maps to its box; a value not listed returns false.
  switch (option) {
    case TMainOption::MinimizedOnStart: return Checked(chkMinimizedOnStart);
    case TMainOption::MinimizedOnClose: return Checked(chkMinimizedOnClose);
    case TMainOption::MinimizedToTray: return Checked(chkMinimizedToTray);
    case TMainOption::MinimizedOnEsc: return Checked(chkMinimizedOnEsc);
    case TMainOption::UseHotKeyApplication: return Checked(chkUseHoyKeyApplication);
    case TMainOption::UseHotKeyMouseToCenter: return Checked(chkUseHotKeyMouseToCenterMainMonitor);
  }
  return false;
}

void TfMain::SetUpMonitorArea() {
  // Built borderless and filling from the start; the wheel reaches the box from its children.
}

void TfMain::SelectMonitorsTab() { SelectPage(0); }

void TfMain::HideLanguageBox() {
  // The first entry is selected before the box is hidden.
  SendMessageW(cbLanguage, CB_SETCURSEL, 0, 0);
  ShowWindow(cbLanguage, SW_HIDE);
}

void TfMain::SetCaption(const std::string& caption) { SetWindowTextW(Handle(), Utf8ToWide(caption).c_str()); }

std::optional<bool> TfMain::AutorunValueExists() { return ::AutorunValueExists(Win32Registry()); }

void TfMain::SetLanguage(const std::string& name) { ::SetLanguage(name); }

void TfMain::CreateMonitorWindows() {
  // Replaces any earlier MonitorsScreen. The device names are filled before the screens are
  // created inside ScrollBox_Monitors.
  MonitorsScreen = std::make_unique<TMyMonitorsScreen>();
  MonitorsScreen->FillDeviceNameList();
  MonitorsScreen->CreateScreens(ScrollBox_Monitors);
}

void TfMain::StartStoppedLiveViews() {
  // Like StopAllScreenUpdates, this dereferences MonitorsScreen, so MonitorsScreenExists must be
  // true. Only stopped screens restart, each with its flag cleared before its task starts.
  for (auto& screen : MonitorsScreen->FScreens) {
    if (screen->FStopScreenUpdate) {
      screen->FStopScreenUpdate = false;
      screen->Start_ScreenUpdate_Task();
    }
  }
}

bool TfMain::MonitorsScreenExists() const { return MonitorsScreen != nullptr; }

void TfMain::StopAllScreenUpdates() {
  // Only sets each screen's stop flag; it does not wait for any update task.
  for (int32_t i = 0; i < MonitorsScreen->Count(); ++i) MonitorsScreen->GetScreen(i).FStopScreenUpdate = true;
}

void TfMain::ShowStartBalloon(const std::string& title, const std::string& text, uint32_t ms) {
  TrayIcon.ShowBalloon(Utf8ToWide(title), Utf8ToWide(text), TBalloonIcon::None, ms);
}

// Posted rather than sent, so the close request arrives later through WM_CLOSE and
// Logic.CloseRequested.
void TfMain::CloseWindow() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

void TfMain::UnregisterHotKey(int id) { ::UnregisterHotKey(Handle(), id); }

void TfMain::Sleep(uint32_t ms) { ::Sleep(ms); }

void TfMain::ProcessMessages() { ::ProcessMessages(); }

// ---------------------------------------------------------------------------------------------

LRESULT TfMain::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT trayResult = 0;
  // The tray icon gets the first look, then the three timers and the deferred-work release.
  // Whichever claims the message ends its handling.
  if (TrayIcon.HandleMessage(msg, wParam, lParam, trayResult)) return trayResult;
  if (TimerMouseRestriction.Fire(msg, wParam) || TimerScreenshot.Fire(msg, wParam) ||
      TimerStart.Fire(msg, wParam) || ReleaseDeferredWorkOn(msg))
    return 0;
  switch (msg) {
    case WM_SHOWINSTANCE:
      Logic.Toggle.WMShowInstance();
      return 0;
    case WM_SHOWWINDOW:
      ShowNotice(msg, wParam, lParam);
      break;
    case WM_WINDOWPOSCHANGED: {
      // Its WM_SIZE first: a maximised or restored show builds its monitor windows at the final size.
      const LRESULT result = DefaultHandler(msg, wParam, lParam);
      ShowNotice(msg, wParam, lParam);
      return result;
    }
    case WM_SIZE:
      // FMinimized follows every WM_SIZE. A minimise returns early, so layout runs only for
      // restored or maximised sizes.
      FMinimized = wParam == SIZE_MINIMIZED;
      if (wParam == SIZE_MINIMIZED) {
        Logic.Toggle.WindowWasMinimized();
        return 0;
      }
      // Any size that is not a minimise clears FRestoreMaximized, so it can hold only while the
      // window stays minimised.
      FRestoreMaximized = false;
      Logic.Toggle.WindowWasRestored();
      ApplyDockLayout(Handle(), FMainDock);
      FormResize();
      LayoutTabBar();
      return 0;
    case WM_DISPLAYCHANGE:
      if (MonitorsScreen) MonitorsScreen->DisplayChanged();
      break;
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
      const TSize minimum = MainWindowMinimumSize(FDpi);
      // The minimum follows FDpi, so after a DPI change the window cannot be dragged below the
      // design size at the new DPI.
      mmi->ptMinTrackSize = {minimum.Width, minimum.Height};
      return 0;
    }
    case WM_DPICHANGED: {
      const RECT& s = *reinterpret_cast<const RECT*>(lParam);
      // The new DPI is in the high word of wParam. The suggested rectangle in lParam goes through
      // FOwnPlacement before SetDpi uses it.
      SetDpi(HIWORD(wParam), FOwnPlacement.RectangleForDpiChange({s.left, s.top, s.right, s.bottom}));
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
      // before comparing.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        Logic.Toggle.MinimizeApplication();
        return 0;
      }
      // A restore is taken over only while the application counts itself minimised; otherwise
      // default handling restores the window.
      if ((wParam & 0xFFF0) == SC_RESTORE && Logic.Toggle.AppMinimized()) {
        Logic.Toggle.RestoreApplication();
        return 0;
      }
      break;
    case WM_CLOSE:
      // The default handler is not called, so WM_CLOSE never destroys the window here; what
      // happens is up to Logic.CloseRequested.
      Logic.CloseRequested();
      return 0;
    case WM_QUERYENDSESSION:
      // Logic.FormCloseQuery's answer decides whether the session may end.
      return Logic.FormCloseQuery() ? TRUE : FALSE;
    case WM_ENDSESSION:
      // A nonzero wParam means the session is really ending.
      if (wParam) Logic.FormClose();
      return 0;
    case WM_DESTROY:
      Logic.FormDestroy();
      TrayIcon.Hide();
      return 0;
    case WM_COMMAND:
      OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      // Only a TCN_SELCHANGE from PC switches the visible page.
      if (hdr->hwndFrom == PC && hdr->code == TCN_SELCHANGE)
        SelectPage(static_cast<int>(SendMessageW(PC, TCM_GETCURSEL, 0, 0)));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The link label is drawn in the hot-light colour on the button face, and the returned brush
      // paints its background. Other statics get default colours.
      if (reinterpret_cast<HWND>(lParam) == L_Selvarin_Ads) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_HOTLIGHT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    default:
      break;
  }
  return DefaultHandler(msg, wParam, lParam);
}
