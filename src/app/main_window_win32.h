#pragma once
// TfMain, the main window: hosts the monitor windows on its Monitors page, the options on its
// Settings page, the tab-bar menus, the tray icon and the timers. Its decisions live in
// TMainWindowLogic (main_window_logic.h); this class is the view.
//
// Methods are split over five files: main_window_win32.cpp (creation, lifecycle, texts, links),
// main_window_controls_win32.cpp (the components and their places at the window's DPI),
// main_window_show_win32.cpp (showing and hiding the window),
// main_window_settings_win32.cpp (settings, autorun, mouse, hotkeys) and
// main_window_menus_win32.cpp (screenshot, layout and tray menus).
#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_logic.h"
#include "app/main_window_show.h"
#include "app/mouse_restriction.h"
#include "app/screenshot_schedule.h"
#include "app/window_placement.h"
#include "monitorwin/monitor_host.h"
#include "platform/dock_layout.h"
#include "platform/handles_win32.h"
#include "platform/menu_model.h"
#include "platform/tool_tip_win32.h"
#include "platform/tray_icon_win32.h"
#include "platform/window_base_win32.h"

class TScrollBox;

class TfMain final : public TWindowBase, public TMainWindowView, public TMonitorHost {
public:
  TfMain();
  ~TfMain() override;

  // Creates the window and runs FormCreate (with AppStarting set by the caller).
  void Create(HINSTANCE instance);

  // --- Components (handles are valid from Create until the window is destroyed) ---
  HWND PanelTop = nullptr, L_Selvarin_Ads = nullptr;
  HWND PanelBottom = nullptr, chkMouseOnlyPrimary = nullptr, PanelBottomButtons = nullptr;
  HWND btnMinimize = nullptr, btnExit = nullptr;
  HWND PC = nullptr, tsMonitors = nullptr, tsSettings = nullptr;
  HWND btnScreenShotMenu = nullptr, btnArrangeMonitorsMenu = nullptr, btnHelpMenu = nullptr; // tab bar
  HWND Panel_Monitors = nullptr, ScrollBox_Monitors = nullptr;
  HWND chkAutorun = nullptr, chkAlwaysStartOnPrimaryMonitor = nullptr, chkMinimizedOnStart = nullptr;
  HWND chkMinimizedOnClose = nullptr, chkMinimizedToTray = nullptr, chkMinimizedOnEsc = nullptr;
  HWND chkShowMousePosition = nullptr;
  HWND chkUseHotKeyMouseToCenterMainMonitor = nullptr;
  HWND chkHotKeyMouseToCenter_HkCtrl = nullptr, chkHotKeyMouseToCenter_HkAlt = nullptr;
  HWND chkHotKeyMouseToCenter_HkShift = nullptr, chkHotKeyMouseToCenter_HkWin = nullptr;
  HWND Label2 = nullptr, cbHotKeyMouseToCenter_Key = nullptr, btnApply_HotKeyMouseToCenter = nullptr;
  HWND chkUseHoyKeyApplication = nullptr;
  HWND chkHotKeyApplication_HkCtrl = nullptr, chkHotKeyApplication_HkAlt = nullptr;
  HWND chkHotKeyApplication_HkShift = nullptr, chkHotKeyApplication_HkWin = nullptr;
  HWND Label1 = nullptr, cbHotKeyApplication_Key = nullptr, btnApply_HotKeyApplication = nullptr;
  HWND cbLanguage = nullptr;

  TMenu mmScreenShot, mmArrangeMonitors, mmHelp, pm_Tray;
  TTrayIcon TrayIcon;
  TWindowTimer TimerMouseRestriction{1, kMouseRestrictionIntervalMs};
  TWindowTimer TimerScreenshot{2, kScreenshotDelayMs};
  TWindowTimer TimerStart{3, kStartTimerMs};

  TMainWindowLogic Logic{*this};
  int& Tag = Logic.Tag;
  int& FHotKeyApplicationID = Logic.FHotKeyApplicationID;
  int& FHotKeyMouseToCenterID = Logic.FHotKeyMouseToCenterID;

  // Check boxes: the click handler runs on every change of state, by the user or by code
  // (SetChecked), and not when the state is set to the value it has.
  bool Checked(HWND box) const;
  void SetChecked(HWND box, bool checked);

  // --- Handlers of the lifecycle (main_window_win32.cpp; SetDpi in main_window_controls_win32.cpp) ---
  void FormCreate() { Logic.FormCreate(); }
  void FormShow() { Logic.FormShow(); }
  void ToggleShowHide() { Logic.Toggle.ToggleShowHide(); }
  void ApplyLanguage() override;
  void FormResize();
  void Act_AboutExecute();
  void L_Selvarin_AdsClick();
  void mmmHomePageOrvanelClick();
  void mmmHomePageSelvarinClick();
  void ScrollBox_MonitorsMouseDown(bool leftButton);
  // WM_DPICHANGED: the design again at dpi (fonts, every child, the monitor windows), then the
  // window takes place, if any: the suggested rectangle, or the one its own placement asked for.
  void SetDpi(int32_t dpi, const std::optional<TRect>& place);
  int32_t Dpi() const { return FDpi; }

  // The program's own placements of the window (main_window_show_win32.cpp): a monitor of another
  // DPI that they bring the window to changes its DPI, not the rectangle they ask for.
  void PlaceWindow(const TRect& bounds);
  void SizeWindow(TSize size); // its top-left corner stays
  void ShowWindowAs(int command);

  // --- Settings, autorun, mouse, hotkeys (main_window_settings_win32.cpp) ---
  void LoadSettings() override;
  void SaveSettings() override;
  void chkAutorunClick();
  void chkMouseOnlyPrimaryClick();
  void TimerMouseRestrictionTimer();
  void MouseToCenterMainMonitor() override;
  void FillHotKeyCombos() override;
  void RegisterHotKeyApplication() override;
  void RegisterHotKeyMouseToCenter() override;
  void chkUseHoyKeyApplicationClick();
  void chkUseHotKeyMouseToCenterMainMonitorClick();
  void btnApply_HotKeyApplicationClick();
  void btnApply_HotKeyMouseToCenterClick();

  // --- Menus (main_window_menus_win32.cpp) ---
  void mmScreenShotPopup();
  void pmmScreenShotActionClick(const TMenuItem& sender);
  void TimerScreenshotTimer();
  void mmArrangeMonitorsPopup();
  void pmmArrangeMonitors_1RClick(const TMenuItem& sender);
  void ArrangeInRows(int count, int width, int height);
  void ArrangeInColumns(int count, int width, int height);
  void pm_TrayPopup();
  void pmm_Brightness_0Click(const TMenuItem& sender);

  // TMonitorHost: answered from atomics, safe from capture threads.
  bool MainWindowMinimized() const override { return FMinimized.load(); }
  bool ShowMousePosition() const override { return FShowMousePosition.load(); }

  // Minimised at the start though stored maximised: its restore maximises it, and the settings
  // saved meanwhile keep the maximised state. A size change of its own ends it.
  bool FRestoreMaximized = false;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  // TMainWindowView / TShowHideWindow
  bool OptionChecked(TMainOption option) const override;
  void SetUpMonitorArea() override;
  void SelectMonitorsTab() override;
  void HideLanguageBox() override;
  void SetCaption(const std::string& caption) override;
  std::optional<bool> AutorunValueExists() override;
  void SetAutorunChecked(bool checked) override { SetChecked(chkAutorun, checked); }
  void SetLanguage(const std::string& name) override;
  void CreateMonitorWindows() override;
  void StartStoppedLiveViews() override;
  void SetStartTimerEnabled(bool enabled) override { TimerStart.SetEnabled(enabled); }
  void ShowStartBalloon(const std::string& title, const std::string& text, uint32_t ms) override;
  void CloseWindow() override;
  void EndMessageLoop() override { PostQuitMessage(0); }
  void UnregisterHotKey(int id) override;
  bool MonitorsScreenExists() const override;
  void StopAllScreenUpdates() override;
  void Sleep(uint32_t ms) override;
  void ProcessMessages() override;
  bool MinimizeToTrayChecked() const override { return Checked(chkMinimizedToTray); }
  bool TrayIconPresent() const override { return TrayIcon.Visible(); }
  bool WindowMinimized() const override;
  bool WindowVisible() const override;
  void MinimizeWindow() override;
  void HideWindow() override;
  void RestoreWindow() override;
  void SetWindowNormal() override;
  void ShowWindowNow() override;
  void BringToFront() override;

  // WM_SHOWWINDOW and WM_WINDOWPOSCHANGED: runs FormShow once per change from hidden to visible,
  // whatever road shows the window (main_window_show_win32.cpp).
  void ShowNotice(UINT msg, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  void CreateSettingsPage();
  // Made at its place for the window's DPI (main_window_layout.h), or to be placed by the layout code.
  HWND AddControl(HWND parent, const wchar_t* cls, const char* name, DWORD style, const wchar_t* text = L"");
  void MakeFonts();
  void ApplyFonts();
  void OnCommand(HWND control, UINT code);
  void OnCheckBoxClicked(HWND box);
  void SelectPage(int index);
  void LayoutTabBar();
  void ShowTabBarMenu(HWND button, TMenu& menu, std::function<void()> opening = {});
  void SizeLinkToText();
  void SetLinkUnderline(bool underline);
  void RouteMenuClicks();

  std::map<std::string, HWND> FControls;   // component name -> handle, for the texts
  std::map<HWND, void (TfMain::*)()> FClickHandlers;
  std::vector<std::unique_ptr<TWindowBase>> FContainers;
  TDockLayout FMainDock, FBottomDock, FMonitorsDock, FScrollDock;
  TFontHandle FFont, FBoldFont, FLinkFontUnderline; // the link: bold, underlined under the pointer
  TIconHandle FTrayIcon; // the notification-area icon's picture, kept for a taskbar restart
  TToolTip FToolTip{0, 0};
  TScrollBox* FScrollBox = nullptr;
  int32_t FDpi = 96;
  TOwnPlacement FOwnPlacement;
  bool FLinkHover = false;
  TShowSignal FShowSignal;
  std::atomic<bool> FMinimized{false};
  std::atomic<bool> FShowMousePosition{true};
};

// The main window; set before its creation handler runs.
extern TfMain* fMain;
