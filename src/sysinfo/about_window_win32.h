#pragma once
// TfAbout: the modal About window. Its top shows the product and version, its middle the report
// page (refresh, copy, save and the report) and the licence page, its bottom the home-page link and
// Close. A new window is made for every opening and freed when its modal run ends:
//   ShowAboutWindow(mainWindow, [] { return the monitor windows' facts; });
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles_win32.h"
#include "platform/shell_win32.h"
#include "platform/tool_tip_win32.h"
#include "platform/window_base_win32.h"
#include "sysinfo/about_layout.h"
#include "sysinfo/system_report.h"

using TMonitorWindowsReader = std::function<std::vector<TMonitorWindowFacts>()>;

// Control ids, for tests that look the controls up.
enum TAboutControlId : int {
  idAboutPC = 1201,
  idAboutRE,
  idAboutRE_License,
  idAboutBtnGetSysInfo,
  idAboutBtnSysInfoCopy,
  idAboutBtnSysInfoSave,
  idAboutL_HomePage,
  idAboutBtnClose,
  idAboutLabel1,
  idAboutL_Version,
};

class TfAbout : public TWindowBase {
public:
  // shell opens the web addresses and shows a saved file in Explorer.
  explicit TfAbout(TMonitorWindowsReader monitorWindows, TShell& shell = Win32Shell());
  ~TfAbout() override;

  // Makes the (hidden) window over owner, centred on it, at the owner's DPI.
  void Create(HWND owner);

  // The handlers, as the window runs them.
  void FormShow();
  void btnGetSysInfoClick();
  void btnSysInfoCopyClick();
  void btnSysInfoSaveClick();
  void L_HomePageClick();
  void PCChange();
  void SetActivePage(int index); // in code: no PCChange

  // The report's text as the editor holds it (CR LF line breaks).
  std::string ReportText() const;
  int32_t Dpi() const { return FDpi; }
  int ActivePage() const { return FActivePage; }

  HWND PC = nullptr, RE = nullptr, RE_License = nullptr, L_HomePage = nullptr, BtnClose = nullptr;
  HWND btnGetSysInfo = nullptr, btnSysInfoCopy = nullptr, btnSysInfoSave = nullptr;
  HWND Label1 = nullptr, L_Version = nullptr;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  class TPage;

  void CreateControls();
  void MakeFonts();
  void ApplyFonts();
  void Relayout();
  void DrawButton(const DRAWITEMSTRUCT& item);
  void SetHomePageHover(bool hover);
  LRESULT LicenseLink(const NMHDR& header); // EN_LINK of RE_License
  std::wstring TextRange(HWND edit, LONG from, LONG to) const;
  bool Command(WPARAM wParam, LPARAM lParam);
  LRESULT Notify(const NMHDR& header, bool& handled);

  TMonitorWindowsReader FMonitorWindows;
  TShell& FShell;
  int32_t FDpi = 96;
  int FActivePage = 0;
  std::unique_ptr<TPage> FPages[2];
  TToolTip FHints{TTS_NOPREFIX, 0}, FLinkTip{TTS_NOPREFIX, 0}; // the buttons' hints; the link under the mouse
  HWND FLastFocus = nullptr;
  std::wstring FHomePageHint, FLinkTipText;
  bool FHomePageHover = false, FLinkSeen = false;
  TFontHandle FFontWindow, FFontLabel1, FFontVersion, FFontReport, FFontLicense, FFontHome, FFontHomeHover;
};

// Help > About: builds the window over owner, runs it modally (Escape closes it from any control)
// and frees it when the run ends.
void ShowAboutWindow(HWND owner, TMonitorWindowsReader monitorWindows);

// Writes the report as a file: UTF-8 with its byte-order mark, CR LF lines. A file that cannot be
// written raises std::runtime_error "Cannot create file \"<name>\". <the system's reason>".
void SaveReportFile(const std::wstring& file, const std::string& text);

// SetCaretToLine: the caret to the start of line, then one line up as the Up key does.
void SetCaretToLine(HWND edit, int line);
