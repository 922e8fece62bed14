#pragma once
// The main window's life, free of Win32: creation, every show, the one-shot start timer, the close
// query, Escape, the Exit and Hide buttons, the hotkey dispatch and destruction. TfMain
// (main_window_win32.h) is the view that carries it out.
#include <cstdint>
#include <optional>
#include <string>

#include "app/show_hide_toggle.h"

// The caption the running instance carries and a second start looks for: both must stay equal.
inline constexpr const char* kMainWindowCaption = "Orvanel v.2025.02.13";
inline constexpr uint32_t WM_SHOWINSTANCE = 2024; // WM_USER + 1000
inline constexpr uint32_t kWmHotKey = 786;
inline constexpr uint16_t kVkEscape = 27;
inline constexpr uint32_t kStartTimerMs = 200;
inline constexpr uint32_t kStartBalloonMs = 3000;

enum class TMainOption {
  MinimizedOnStart, MinimizedOnClose, MinimizedToTray, MinimizedOnEsc,
  UseHotKeyApplication, UseHotKeyMouseToCenter,
};

class TMainWindowView : public TShowHideWindow {
public:
  virtual bool OptionChecked(TMainOption option) const = 0;
  // Creation.
  virtual void SetUpMonitorArea() = 0;   // borderless, filling, the wheel scrolls the box
  virtual void FillHotKeyCombos() = 0;
  virtual void SelectMonitorsTab() = 0;
  virtual void LoadSettings() = 0;
  virtual void HideLanguageBox() = 0;    // cbLanguage: item 0 selected, then hidden
  virtual void SetCaption(const std::string& caption) = 0;
  // Whether the Run value "Orvanel" exists; nothing when the Run key does not open.
  virtual std::optional<bool> AutorunValueExists() = 0;
  virtual void SetAutorunChecked(bool checked) = 0; // fires chkAutorunClick on a change
  // Every show.
  virtual void SetLanguage(const std::string& name) = 0;
  virtual void ApplyLanguage() = 0;
  // First show: MonitorsScreen, FillDeviceNameList, CreateScreens(ScrollBox_Monitors), then
  // every window whose FStopScreenUpdate is set gets it cleared and its task started.
  virtual void CreateMonitorWindows() = 0;
  virtual void StartStoppedLiveViews() = 0;
  virtual void SetStartTimerEnabled(bool enabled) = 0;
  // Start timer.
  virtual void RegisterHotKeyApplication() = 0;
  virtual void RegisterHotKeyMouseToCenter() = 0;
  virtual void ShowStartBalloon(const std::string& title, const std::string& text, uint32_t ms) = 0;
  // Close and hotkeys.
  virtual void CloseWindow() = 0;        // the window's Close: runs the close query
  virtual void EndMessageLoop() = 0;
  virtual void MouseToCenterMainMonitor() = 0;
  // Destruction.
  virtual void UnregisterHotKey(int id) = 0;
  virtual bool MonitorsScreenExists() const = 0;
  virtual void StopAllScreenUpdates() = 0; // sets FStopScreenUpdate of every window in FScreens
  virtual void Sleep(uint32_t ms) = 0;
  virtual void ProcessMessages() = 0;
};

class TMainWindowLogic {
public:
  explicit TMainWindowLogic(TMainWindowView& view) : FView(view), Toggle(view) {}

  void FormCreate();
  void FormShow();
  void TimerStartTimer();
  // Answers CanClose; a refused close has already minimised the application.
  bool FormCloseQuery();
  void FormClose();
  // Close road of the window: query, then FormClose and the end of the loop when allowed.
  // Returns whether the window closes.
  bool CloseRequested();
  void btnExitClick();
  void pmExitClick() { btnExitClick(); }
  void btnMinimizeClick() { Toggle.MinimizeApplication(); }
  void FormKeyDown(uint16_t key);
  // Sees each message taken from the queue before it is dispatched; never consumes it.
  void ApplicationEventsMessage(uint32_t message, uintptr_t wParam);
  void FormDestroy();

  int Tag = 0;                      // 1: the coming close is a real exit
  bool ScreensCreated = false;
  int FHotKeyApplicationID = 0;     // 2 once created
  int FHotKeyMouseToCenterID = 0;   // 1 once created

private:
  TMainWindowView& FView;

public:
  TShowHideToggle Toggle;
};
