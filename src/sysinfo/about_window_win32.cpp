#include "sysinfo/about_window_win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#include <stdexcept>

#include "inventory/monitor_list.h"
#include "lang/lang_packs.h"
#include "platform/app_globals.h"
#include "platform/displays_win32.h"
#include "platform/dpi_win32.h"
#include "platform/error_display_win32.h"
#include "platform/registry_win32.h"
#include "platform/shell_win32.h"
#include "platform/system_facts_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/ui_font_win32.h"
#include "platform/wmi_win32.h"
#include "sysinfo/about_speed_button_win32.h"
#include "sysinfo/about_texts.h"

namespace {

constexpr wchar_t kClassName[] = L"TfAbout";
constexpr wchar_t kPageClassName[] = L"TfAboutPage";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

RECT ToRect(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}
TRect FromRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

void Place(HWND control, const TRect& r) {
  if (control)
    SetWindowPos(control, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

TFontHandle MakeFont(int32_t height, bool bold, bool underline = false) {
  return CreateUiFont(height, bold, underline, L"Tahoma");
}

TSize OuterSize(int32_t dpi) {
  const TPoint client = AboutClientSize(dpi);
  return OuterSizeForClient({client.X, client.Y}, kStyle, kExStyle, dpi);
}

void SetText(HWND control, const std::string& text) {
  SetWindowTextW(control, Utf8ToWide(text).c_str());
}

} // namespace

// A page of the page control: a plain container whose controls' notifications go to the window.
class TfAbout::TPage : public TWindowBase {
public:
  explicit TPage(TfAbout& form) : FForm(form) {}

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(FForm.Handle(), msg, wParam, lParam);
    default:
      return DefaultHandler(msg, wParam, lParam);
    }
  }

private:
  TfAbout& FForm;
};

TfAbout::TfAbout(TMonitorWindowsReader monitorWindows, TShell& shell)
    : FMonitorWindows(std::move(monitorWindows)), FShell(shell) {}

TfAbout::~TfAbout() {
  if (Handle())
    DestroyWindow(Handle());
}

void TfAbout::Create(HWND owner) {
  static const HMODULE richEdit = LoadLibraryW(L"Msftedit.dll");
  (void)richEdit;
  FDpi = DpiOfWindow(owner);
  const TSize outer = OuterSize(FDpi);
  const int w = outer.Width, h = outer.Height;
  // Centred on the owner.
  RECT ownerRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner)
    GetWindowRect(owner, &ownerRect);
  const int left = (ownerRect.left + ownerRect.right - w) / 2,
            top = (ownerRect.top + ownerRect.bottom - h) / 2;
  CreateWindowObject(kClassName, kExStyle, kStyle, L"About", owner, {left, top, left + w, top + h},
                     GetSysColorBrush(COLOR_BTNFACE));
  if (!Handle())
    throw std::runtime_error("Cannot create the About window");
  // The window may have landed on a monitor of another DPI than its owner's.
  const int32_t own = DpiOfWindow(Handle());
  if (own != FDpi) {
    FDpi = own;
    const TSize resized = OuterSize(FDpi);
    SetWindowPos(Handle(), nullptr, 0, 0, resized.Width, resized.Height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CreateControls();
  MakeFonts();
  ApplyFonts();
  Relayout();
}

void TfAbout::CreateControls() {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  HWND form = Handle();
  auto control = [&](HWND parent, const wchar_t* cls, DWORD style, int id, const wchar_t* text = L"") {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
  };
  Label1 =
      control(form, L"STATIC", SS_CENTER | SS_NOPREFIX, idAboutLabel1, Utf8ToWide(kAboutProductName).c_str());
  L_Version = control(form, L"STATIC", SS_CENTER | SS_NOPREFIX, idAboutL_Version);
  PC = control(form, WC_TABCONTROLW,
               WS_TABSTOP | WS_CLIPSIBLINGS | TCS_BUTTONS | TCS_FLATBUTTONS | TCS_FIXEDWIDTH, idAboutPC);
  // The page control's display area covers its frame: the pages reach its edges.
  SubclassControl(PC, [this](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != TCM_ADJUSTRECT || !lp)
      return false;
    *result = DefSubclassProc(h, msg, wp, lp);
    RECT* r = reinterpret_cast<RECT*>(lp);
    *r = ToRect(AdjustPageRect(FromRect(*r), wp == FALSE, FDpi));
    return true;
  });
  for (int i = 0; i < 2; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(PC, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    FPages[i] = std::make_unique<TPage>(*this);
    FPages[i]->CreateWindowObject(kPageClassName, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, L"", form,
                                  {0, 0, 0, 0}, GetSysColorBrush(COLOR_BTNFACE));
    SetWindowPos(FPages[i]->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  HWND page0 = FPages[0]->Handle(), page1 = FPages[1]->Handle();
  btnGetSysInfo = control(page0, L"BUTTON", BS_OWNERDRAW, idAboutBtnGetSysInfo);
  btnSysInfoCopy = control(page0, L"BUTTON", BS_OWNERDRAW, idAboutBtnSysInfoCopy);
  btnSysInfoSave = control(page0, L"BUTTON", BS_OWNERDRAW, idAboutBtnSysInfoSave);
  for (HWND button : {btnGetSysInfo, btnSysInfoCopy, btnSysInfoSave})
    MakeSpeedButton(button);
  RE = control(page0, MSFTEDIT_CLASS,
               WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL |
                   ES_AUTOVSCROLL | ES_DISABLENOSCROLL,
               idAboutRE, L"RE");
  SendMessageW(RE, EM_SETTARGETDEVICE, 0, 1); // no word wrap
  RE_License =
      control(page1, MSFTEDIT_CLASS, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
              idAboutRE_License);
  SendMessageW(RE_License, EM_SETTEXTMODE, TM_PLAINTEXT, 0);
  SendMessageW(RE_License, EM_AUTOURLDETECT, TRUE, 0);
  SendMessageW(RE_License, EM_SETEVENTMASK, 0, ENM_LINK);
  L_HomePage = control(form, L"STATIC", SS_CENTER | SS_NOTIFY | SS_NOPREFIX, idAboutL_HomePage);
  BtnClose = control(form, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, idAboutBtnClose);

  // The home-page label: a hand, and bold underlined while the mouse is over it.
  SubclassControl(L_HomePage, [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
    switch (msg) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      *result = TRUE;
      return true;
    case WM_MOUSEMOVE:
      if (!FHomePageHover) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, h, 0};
        TrackMouseEvent(&track);
        SetHomePageHover(true);
      }
      return false;
    case WM_MOUSELEAVE:
      SetHomePageHover(false);
      return false;
    default:
      return false;
    }
  });

  // Hints of the copy and save buttons, and the link under the mouse in the licence text.
  FHints.Create(form);
  FLinkTip.Create(form);
  // A move over plain text (no EN_LINK during it) takes the link's tip away.
  SubclassControl(RE_License, [this](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != WM_MOUSEMOVE)
      return false;
    FLinkSeen = false;
    *result = DefSubclassProc(h, msg, wp, lp);
    if (!FLinkSeen && !FLinkTipText.empty()) {
      FLinkTipText.clear();
      SendMessageW(FLinkTip.Handle(), TTM_POP, 0, 0);
      FLinkTip.SetTip(RE_License, L"");
    }
    return true;
  });
}

void TfAbout::MakeFonts() {
  const TAboutFonts f = AboutFonts(FDpi);
  FFontWindow = MakeFont(f.Window, false);
  FFontLabel1 = MakeFont(f.Label1, true);
  FFontVersion = MakeFont(f.Version, false);
  // Where the face is missing, the font mapper still keeps the report's columns in line.
  FFontReport = CreateUiFont(f.Report, false, false, L"Courier New", true);
  FFontLicense = MakeFont(f.License, false);
  FFontHome = MakeFont(f.HomePage, false);
  FFontHomeHover = MakeFont(f.HomePage, true, true);
}

void TfAbout::ApplyFonts() {
  auto set = [](HWND control, const TFontHandle& font) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  };
  for (HWND c : {PC, BtnClose, FHints.Handle(), FLinkTip.Handle()})
    set(c, FFontWindow);
  set(Label1, FFontLabel1);
  set(L_Version, FFontVersion);
  set(RE, FFontReport);
  set(RE_License, FFontLicense);
  set(L_HomePage, FHomePageHover ? FFontHomeHover : FFontHome);
  SendMessageW(RE, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(AboutReportMargin(FDpi), 0));
  const int license = AboutLicenseMargin(FDpi);
  SendMessageW(RE_License, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(license, license));
}

void TfAbout::Relayout() {
  if (!Handle() || !PC)
    return;
  RECT client{};
  GetClientRect(Handle(), &client);
  // The link's widest look (bold), so hovering never clips it.
  int homeWidth = 0;
  {
    HDC dc = GetDC(L_HomePage);
    HGDIOBJ old = SelectObject(dc, FFontHomeHover.Get());
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(L_HomePage)), L'\0');
    GetWindowTextW(L_HomePage, text.data(), static_cast<int>(text.size()) + 1);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(L_HomePage, dc);
    homeWidth = extent.cx + 2;
  }
  const TAboutLayout l = AboutLayout(client.right, client.bottom, FDpi, homeWidth);
  Place(Label1, l.Label1);
  Place(L_Version, l.L_Version);
  Place(PC, l.PC);
  Place(L_HomePage, l.L_HomePage);
  Place(BtnClose, l.BtnClose);
  SendMessageW(PC, TCM_SETITEMSIZE, 0, MAKELPARAM(l.TabWidth, l.TabHeight));
  RECT display{0, 0, l.PC.Width(), l.PC.Height()};
  SendMessageW(PC, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  const TRect page{l.PC.Left + display.left, l.PC.Top + display.top, l.PC.Left + display.right,
                   l.PC.Top + display.bottom};
  for (auto& p : FPages)
    Place(p->Handle(), page);
  const TAboutPageLayout pl = AboutPageLayout(page.Width(), page.Height(), FDpi);
  Place(btnGetSysInfo, pl.BtnGetSysInfo);
  Place(btnSysInfoCopy, pl.BtnSysInfoCopy);
  Place(btnSysInfoSave, pl.BtnSysInfoSave);
  Place(RE, pl.RE);
  Place(RE_License, {0, 0, page.Width(), page.Height()});
}

void TfAbout::SetActivePage(int index) {
  FActivePage = index;
  SendMessageW(PC, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  for (int i = 0; i < 2; ++i)
    ShowWindow(FPages[i]->Handle(), i == index ? SW_SHOW : SW_HIDE);
}

void TfAbout::FormShow() {
  const TAboutCaptions captions = AboutCaptions(LangText);
  SetText(Handle(), captions.Caption);
  SetActivePage(0);
  SetText(L_Version, kAboutVersionCaption);
  auto tabCaption = [&](int index, const std::string& text) {
    std::wstring wide = Utf8ToWide(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = wide.data();
    SendMessageW(PC, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  };
  tabCaption(1, captions.LicensePage);
  tabCaption(0, captions.SystemPage);
  SetText(BtnClose, captions.Close);
  FHints.SetTip(btnSysInfoCopy, Utf8ToWide(captions.CopyHint));
  FHints.SetTip(btnSysInfoSave, Utf8ToWide(captions.SaveHint));
  SetWindowTextW(RE_License, L"");
  FHomePageHint = Utf8ToWide(captions.HomePage);
  SetWindowTextW(L_HomePage, FHomePageHint.c_str());
  FHints.SetTip(L_HomePage, FHomePageHint);
  SetWindowTextW(RE_License, Utf8ToWide(SL_License_EN().Text()).c_str());
  Relayout(); // the link's width follows its text
  btnGetSysInfoClick();
  SetCaretToLine(RE_License, 1);
  SetCaretToLine(RE, 1);
  SetActivePage(1);
  SetActivePage(0);
  FLastFocus = RE;
}

void TfAbout::btnGetSysInfoClick() {
  TWmiWin32 wmi;
  TSystemReportSources sources;
  sources.WmiFacts = [&wmi] { return WmiReportFacts(wmi); };
  sources.System = &Win32SystemFacts();
  sources.Registry = &Win32Registry();
  sources.Displays = &Win32Displays();
  sources.MonitorRecords = &MonitorList;
  if (FMonitorWindows)
    sources.MonitorWindows = FMonitorWindows();
  sources.LangText = LangText;
  sources.ProgramDir = ProgramDir;
  sources.Dpi = static_cast<uint32_t>(FDpi);
  const std::string text = JoinReportLines(SystemReportLines(sources));
  // The editor gets the finished text with its redrawing suspended.
  SendMessageW(RE, WM_SETREDRAW, FALSE, 0);
  SetWindowTextW(RE, Utf8ToWide(text).c_str());
  SendMessageW(RE, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(RE, nullptr, TRUE);
  SendMessageW(RE, EM_SCROLLCARET, 1, 1);
  SendMessageW(RE, EM_LINESCROLL, 1, 1);
  SetCaretToLine(RE, 1);
  SetFocus(RE);
  FLastFocus = RE;
}

std::string TfAbout::ReportText() const {
  GETTEXTLENGTHEX lengthOf{GTL_USECRLF | GTL_PRECISE | GTL_NUMCHARS, 1200};
  const LRESULT length = SendMessageW(RE, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthOf), 0);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  GETTEXTEX get{};
  get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  get.flags = GT_USECRLF;
  get.codepage = 1200;
  const LRESULT got =
      SendMessageW(RE, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return WideToUtf8(text);
}

void TfAbout::btnSysInfoCopyClick() {
  SendMessageW(RE, EM_SETSEL, 0, -1);
  SendMessageW(RE, WM_COPY, 0, 0);
  SetFocus(RE);
}

void TfAbout::btnSysInfoSaveClick() {
  wchar_t file[MAX_PATH] = L"";
  const std::wstring defaultName = Utf8ToWide(kSaveFileName), ext = Utf8ToWide(kSaveDefaultExt);
  wcsncpy_s(file, defaultName.c_str(), _TRUNCATE);
  std::wstring filter = Utf8ToWide(kSaveFilterName);
  filter += L'\0';
  filter += Utf8ToWide(kSaveFilterPattern);
  filter += L'\0';
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Handle();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrDefExt = ext.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&ofn))
    return; // cancelled: nothing changes
  SaveReportFile(file, ReportText());
  if (GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES)
    FShell.ShowFileInExplorer(WideToUtf8(file));
}

void TfAbout::L_HomePageClick() {
  FShell.OpenUrl(WideToUtf8(FHomePageHint));
}

void TfAbout::PCChange() {
  HWND edit = FActivePage == 0 ? RE : FActivePage == 1 ? RE_License : nullptr;
  if (!edit)
    return;
  SetCaretToLine(edit, 1);
  SetFocus(edit);
  FLastFocus = edit;
}

void TfAbout::SetHomePageHover(bool hover) {
  FHomePageHover = hover;
  SendMessageW(L_HomePage, WM_SETFONT, reinterpret_cast<WPARAM>((hover ? FFontHomeHover : FFontHome).Get()),
               TRUE);
}

std::wstring TfAbout::TextRange(HWND edit, LONG from, LONG to) const {
  if (to <= from)
    return L"";
  std::wstring text(static_cast<size_t>(to - from) + 1, L'\0');
  TEXTRANGEW range{{from, to}, text.data()};
  const LRESULT n = SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(static_cast<size_t>(n > 0 ? n : 0));
  return text;
}

LRESULT TfAbout::LicenseLink(const NMHDR& header) {
  const ENLINK& link = reinterpret_cast<const ENLINK&>(header);
  const std::wstring address = TextRange(RE_License, link.chrg.cpMin, link.chrg.cpMax);
  switch (link.msg) {
  case WM_MOUSEMOVE:
    FLinkSeen = true;
    if (address != FLinkTipText) {
      FLinkTipText = address;
      FLinkTip.SetTip(RE_License, FLinkTipText);
    }
    return 0;
  case WM_LBUTTONUP:
    FShell.OpenUrl(WideToUtf8(address));
    return 0;
  default:
    return 0; // other buttons open nothing
  }
}

void TfAbout::DrawButton(const DRAWITEMSTRUCT& item) {
  TSpeedGlyph glyph = TSpeedGlyph::Refresh;
  if (item.CtlID == idAboutBtnSysInfoCopy)
    glyph = TSpeedGlyph::Copy;
  else if (item.CtlID == idAboutBtnSysInfoSave)
    glyph = TSpeedGlyph::Save;
  DrawSpeedButton(item, glyph, AboutGlyphSize(FDpi));
}

bool TfAbout::Command(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
  case idAboutBtnGetSysInfo:
    btnGetSysInfoClick();
    return true;
  case idAboutBtnSysInfoCopy:
    btnSysInfoCopyClick();
    return true;
  case idAboutBtnSysInfoSave:
    btnSysInfoSaveClick();
    return true;
  case idAboutBtnClose:
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
    return true;
  case idAboutL_HomePage:
    if (code == STN_CLICKED)
      L_HomePageClick();
    return true;
  default:
    return false;
  }
}

LRESULT TfAbout::Notify(const NMHDR& header, bool& handled) {
  handled = true;
  if (header.hwndFrom == PC && header.code == TCN_SELCHANGE) {
    SetActivePage(static_cast<int>(SendMessageW(PC, TCM_GETCURSEL, 0, 0)));
    PCChange();
    return 0;
  }
  if (header.hwndFrom == RE_License && header.code == EN_LINK)
    return LicenseLink(header);
  handled = false;
  return 0;
}

LRESULT TfAbout::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_SHOWWINDOW:
    if (wParam && lParam == 0) // shown by a call, not by its owner coming back
      FormShow();
    break;
  case WM_ACTIVATE:
    // Back to the control that had the focus, as a dialog does.
    if (LOWORD(wParam) != WA_INACTIVE) {
      if (FLastFocus && IsWindow(FLastFocus) && IsWindowVisible(FLastFocus))
        SetFocus(FLastFocus);
      return 0;
    }
    if (HWND focus = GetFocus(); focus && IsChild(Handle(), focus))
      FLastFocus = focus;
    return 0;
  case WM_SIZE:
    Relayout();
    return 0;
  case WM_DPICHANGED: {
    FDpi = HIWORD(wParam);
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    // The old fonts stay alive until every control has the new ones.
    TFontHandle old[] = {std::move(FFontWindow),   std::move(FFontLabel1),  std::move(FFontVersion),
                         std::move(FFontReport),   std::move(FFontLicense), std::move(FFontHome),
                         std::move(FFontHomeHover)};
    MakeFonts();
    ApplyFonts();
    SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    Relayout();
    InvalidateRect(Handle(), nullptr, TRUE);
    return 0;
  }
  case WM_COMMAND:
    if (Command(wParam, lParam))
      return 0;
    break;
  case WM_NOTIFY: {
    bool handled = false;
    LRESULT r = Notify(*reinterpret_cast<const NMHDR*>(lParam), handled);
    if (handled)
      return r;
    break;
  }
  case WM_DRAWITEM:
    DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  case WM_CTLCOLORSTATIC: {
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, control == Label1 || control == L_HomePage ? GetSysColor(COLOR_HOTLIGHT)
                                                                : GetSysColor(COLOR_BTNTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  default:
    break;
  }
  return DefaultHandler(msg, wParam, lParam);
}

void SaveReportFile(const std::wstring& file, const std::string& text) {
  const std::string bytes = ReportFileBytes(text);
  TUniqueHandle out{
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (out.Get() == INVALID_HANDLE_VALUE)
    out.Release();
  DWORD written = 0;
  if (out && WriteFile(out.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    if (written == bytes.size())
      return;
    // A short write still returns TRUE, and its last error would read as success.
    SetLastError(ERROR_WRITE_FAULT);
  }
  const DWORD code = GetLastError();
  throw std::runtime_error("Cannot create file \"" + WideToUtf8(file) + "\". " + SystemErrorText(code) + ".");
}

void SetCaretToLine(HWND edit, int line) {
  const LRESULT index = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(index), index);
  SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
}

void ShowAboutWindow(HWND owner, TMonitorWindowsReader monitorWindows) {
  TfAbout about(std::move(monitorWindows));
  about.Create(owner);
  // The window sees every key first while it runs; the program's own hooks come back after.
  TAppHooks saved = AppHooks();
  AppHooks().KeyPreviewWindow = about.Handle();
  AppHooks().KeyPreview = [&about](WPARAM key) {
    if (key == VK_ESCAPE)
      PostMessageW(about.Handle(), WM_CLOSE, 0, 0);
  };
  AppHooks().DialogWindow = about.Handle();
  struct TRestore {
    TAppHooks& Hooks;
    TAppHooks Saved;
    ~TRestore() { Hooks = std::move(Saved); }
  } restore{AppHooks(), std::move(saved)};
  RunModal(about.Handle(), owner);
}
