// The About window on Wine's controls: its layout at the window's DPI and after a DPI change, the
// page control's adjustment, the show sequence, the copy, clicks on its tabs and links, and the page
// buttons that keep no focus.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include "fakes/fake_shell.h"
#include "lang/lang_packs.h"
#include "platform/dpi_scale.h"
#include "platform/text_convert_win32.h"
#include "sysinfo/about_window_win32.h"
#include "wine/wine_support.h"

namespace {

TRect WindowRectIn(HWND control, HWND parent) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

TPoint ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

class AboutWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    SetLanguage("English");
    About = std::make_unique<TfAbout>(
        [] {
          return std::vector<TMonitorWindowFacts>{{"\\\\.\\DISPLAY1", true, 42}};
        },
        Shell);
    About->Create(nullptr);
    ShowWindow(About->Handle(), SW_SHOW); // runs the show sequence
  }
  void TearDown() override {
    About.reset();
    ReleaseLangPack();
    CoUninitialize();
  }
  TFakeShell Shell;
  std::unique_ptr<TfAbout> About;
};

TEST_F(AboutWindow, ShowsTheReportPageWithTheCaretAtItsStart) {
  HWND w = About->Handle();
  EXPECT_EQ(Utf8ToWide("About"), [&] {
    wchar_t t[64]{};
    GetWindowTextW(w, t, 64);
    return std::wstring(t);
  }());
  EXPECT_EQ(About->ActivePage(), 0);
  EXPECT_EQ(SendMessageW(About->PC, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(About->RE));
  EXPECT_FALSE(IsWindowVisible(About->RE_License));
  const std::string report = About->ReportText();
  EXPECT_EQ(report.rfind("\xC2\xAB"
                         "Orvanel"
                         "\xC2\xBB v2025.02.13, 13 February 2025 (64-bit)\r\n",
                         0),
            0u);
  EXPECT_NE(report.find("\r\nBrightness available 42\r\n"),
            std::string::npos); // the window's facts reached it
  EXPECT_EQ(report.substr(report.size() - 8), "The End.");
  DWORD start = 1, end = 1;
  SendMessageW(About->RE, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  EXPECT_EQ(SendMessageW(About->RE, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // The licence page already holds its text, caret at its start.
  EXPECT_GT(GetWindowTextLengthW(About->RE_License), 500);
  SendMessageW(About->RE_License, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);

  // A refresh replaces the report: still one "The End.".
  About->btnGetSysInfoClick();
  const std::string again = About->ReportText();
  EXPECT_EQ(again.find("The End."), again.rfind("The End."));
}

TEST_F(AboutWindow, CopyPutsTheWholeReportOnTheClipboardAndKeepsItSelected) {
  About->btnSysInfoCopyClick();
  EXPECT_EQ(WideToUtf8(ClipboardText()), About->ReportText());
  DWORD start = 1, end = 0;
  SendMessageW(About->RE, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  // Paragraphs end with one CR inside; select-all also takes the closing paragraph mark.
  GETTEXTLENGTHEX characters{GTL_NUMCHARS | GTL_PRECISE, 1200};
  EXPECT_GE(static_cast<LRESULT>(end),
            SendMessageW(About->RE, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&characters), 0));
}

// Sizes at the window's DPI, then after WM_DPICHANGED to 144 with the suggested rectangle.
TEST_F(AboutWindow, LaysOutAtItsDpiAndAgainWhenTheDpiChanges) {
  HWND w = About->Handle();
  auto check = [&](int32_t dpi) {
    SCOPED_TRACE(dpi);
    EXPECT_EQ(About->Dpi(), dpi);
    RECT tab{};
    SendMessageW(About->PC, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    EXPECT_EQ(tab.right - tab.left, ScaleForDpi(200, dpi));
    EXPECT_EQ(tab.bottom - tab.top, ScaleForDpi(25, dpi));
    const TRect button = WindowRectIn(About->btnSysInfoSave, GetParent(About->btnSysInfoSave));
    EXPECT_EQ(button, (TRect{0, ScaleForDpi(49, dpi), ScaleForDpi(22, dpi), ScaleForDpi(71, dpi)}));
    const TPoint client = ClientSize(w);
    const TRect close = WindowRectIn(About->BtnClose, w);
    EXPECT_EQ(close.Width(), ScaleForDpi(100, dpi));
    EXPECT_EQ(client.X - close.Right, ScaleForDpi(27, dpi));
    EXPECT_EQ(WindowRectIn(About->PC, w).Top, ScaleForDpi(104, dpi));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(About->BtnClose, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -ScaleForDpi(11, dpi));
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(About->Label1, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -ScaleForDpi(48, dpi));
  };
  const int32_t dpi = static_cast<int32_t>(GetDpiForWindow(w));
  EXPECT_EQ(ClientSize(w), AboutClientSize(dpi));
  check(dpi);

  RECT frame{100, 50, 100 + AboutClientSize(144).X, 50 + AboutClientSize(144).Y};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(w, GWL_EXSTYLE)), 144);
  SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&frame));
  RECT placed{};
  GetWindowRect(w, &placed);
  EXPECT_EQ(placed.left, frame.left);
  EXPECT_EQ(placed.right - placed.left, frame.right - frame.left);
  EXPECT_EQ(placed.bottom - placed.top, frame.bottom - frame.top);
  check(144);
}

// The pages cover the page control's frame: its display area is 4 design pixels larger a side than
// a plain tab control's, and the two directions undo each other.
TEST_F(AboutWindow, PageControlAdjustmentInflatesTheDisplayArea) {
  HWND w = About->Handle();
  const TRect pc = WindowRectIn(About->PC, w);
  HWND plain =
      CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | TCS_BUTTONS | TCS_FLATBUTTONS | TCS_FIXEDWIDTH, 0, 0,
                      pc.Width(), pc.Height(), w, nullptr, GetModuleHandleW(nullptr), nullptr);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"x");
  for (WPARAM i : {0, 1})
    SendMessageW(plain, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  const int32_t dpi = About->Dpi();
  SendMessageW(plain, TCM_SETITEMSIZE, 0, MAKELPARAM(ScaleForDpi(200, dpi), ScaleForDpi(25, dpi)));
  SendMessageW(plain, WM_SETFONT, SendMessageW(About->PC, WM_GETFONT, 0, 0), FALSE);
  RECT ours{0, 0, pc.Width(), pc.Height()}, theirs = ours;
  SendMessageW(About->PC, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&ours));
  SendMessageW(plain, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&theirs));
  const int32_t d = ScaleForDpi(4, dpi);
  EXPECT_EQ(ours.left, theirs.left - d);
  EXPECT_EQ(ours.top, theirs.top - d);
  EXPECT_EQ(ours.right, theirs.right + d);
  EXPECT_EQ(ours.bottom, theirs.bottom + d);
  RECT back = ours;
  SendMessageW(About->PC, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(back.left, 0);
  EXPECT_EQ(back.right, pc.Width());
  // The pages sit on exactly that area.
  const TRect page = WindowRectIn(GetParent(About->RE), w);
  EXPECT_EQ(page,
            (TRect{pc.Left + ours.left, pc.Top + ours.top, pc.Left + ours.right, pc.Top + ours.bottom}));
  DestroyWindow(plain);
}

// Entering the home-page link any number of times and leaving once restores its plain look.
TEST_F(AboutWindow, HomePageLinkIsBoldAndUnderlinedOnlyWhileTheMouseIsOverIt) {
  auto look = [&] {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(About->L_HomePage, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return std::make_pair(font.lfWeight >= FW_BOLD, font.lfUnderline != 0);
  };
  wchar_t text[128] = {};
  GetWindowTextW(About->L_HomePage, text, 128);
  EXPECT_STREQ(text, L"https://www.tolvane.com/");
  EXPECT_EQ(look(), std::make_pair(false, false));
  for (int i = 0; i < 3; ++i)
    SendMessageW(About->L_HomePage, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(look(), std::make_pair(true, true));
  SendMessageW(About->L_HomePage, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(look(), std::make_pair(false, false));
  SendMessageW(About->L_HomePage, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(look(), std::make_pair(true, true));
  SendMessageW(About->L_HomePage, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(look(), std::make_pair(false, false));
  // The label is as wide as its bold look, so hovering clips nothing.
  EXPECT_GT(WindowRectIn(About->L_HomePage, About->Handle()).Width(), 100);
}

// A left click on an address of the licence text opens it; other buttons open nothing.
TEST_F(AboutWindow, LicenceLinksOpenOnALeftClickOnly) {
  const std::wstring address = L"https://www.tolvane.com/selvarin/";
  FINDTEXTEXW find{{0, -1}, address.c_str(), {0, 0}};
  ASSERT_GE(SendMessageW(About->RE_License, EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&find)), 0);
  auto click = [&](UINT button) {
    ENLINK link{};
    link.nmhdr.hwndFrom = About->RE_License;
    link.nmhdr.idFrom = idAboutRE_License;
    link.nmhdr.code = EN_LINK;
    link.msg = button;
    link.chrg = find.chrgText;
    SendMessageW(About->Handle(), WM_NOTIFY, idAboutRE_License, reinterpret_cast<LPARAM>(&link));
  };
  for (UINT other : {WM_RBUTTONUP, WM_MBUTTONUP, WM_RBUTTONDOWN, WM_MOUSEMOVE})
    click(other);
  EXPECT_TRUE(Shell.OpenedUrls.empty());
  click(WM_LBUTTONUP);
  EXPECT_EQ(Shell.OpenedUrls, std::vector<std::string>{"https://www.tolvane.com/selvarin/"});
  // A click on the home-page label opens the address it shows.
  SendMessageW(About->L_HomePage, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(About->L_HomePage, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(Shell.OpenedUrls,
            (std::vector<std::string>{"https://www.tolvane.com/selvarin/", "https://www.tolvane.com/"}));
}

// A click on a tab, as the page control gets it.
TEST_F(AboutWindow, SwitchingPagesPutsTheCaretAndFocusInThePagesEditor) {
  SetForegroundWindow(About->Handle());
  for (int page : {1, 0, 1}) {
    SCOPED_TRACE(page);
    HWND editor = page == 0 ? About->RE : About->RE_License;
    SendMessageW(editor, EM_SETSEL, 40, 40);
    RECT tab{};
    SendMessageW(About->PC, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&tab));
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageW(About->PC, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(About->PC, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(About->ActivePage(), page);
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(GetFocus(), editor);
    DWORD start = 1, end = 1;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
  }
}

// The page buttons never keep the focus, whatever gives it to them (the keyboard's arrows between a
// dialog's controls do): it goes back where it came from.
TEST_F(AboutWindow, SpeedButtonsHandTheFocusBack) {
  SetForegroundWindow(About->Handle());
  SetFocus(About->RE);
  ASSERT_EQ(GetFocus(), About->RE);
  for (HWND button : {About->btnGetSysInfo, About->btnSysInfoCopy, About->btnSysInfoSave}) {
    SetFocus(button);
    EXPECT_EQ(GetFocus(), About->RE);
  }
}

} // namespace

namespace {

TEST(AboutReportFile, WritesTheMarkAndCrLfLinesOrNamesTheFileItCannotCreate) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring file =
      std::wstring(temp) + L"orv_about_report_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  SaveReportFile(file, "a\r\nb\r\n\r\nThe End.");
  std::string bytes(64, '\0');
  HANDLE in = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  DWORD got = 0;
  ReadFile(in, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(in);
  DeleteFileW(file.c_str());
  bytes.resize(got);
  EXPECT_EQ(bytes, "\xEF\xBB\xBF"
                   "a\r\nb\r\n\r\nThe End.\r\n");

  const std::wstring nowhere = std::wstring(temp) + L"orv_no_such_folder\\report.txt";
  try {
    SaveReportFile(nowhere, "x");
    ADD_FAILURE() << "a file in a missing folder was written";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("Cannot create file \"" + WideToUtf8(nowhere) + "\". ", 0), 0u) << message;
    EXPECT_GT(message.size(), WideToUtf8(nowhere).size() + 24) << "the system's reason follows";
  }
  EXPECT_EQ(GetFileAttributesW(nowhere.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
