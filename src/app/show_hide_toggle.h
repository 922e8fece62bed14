#pragma once
// The show/hide toggle and the application-wide minimise it hangs on.
//
// Tag (the tray icon's tag): 0 = the next toggle hides, 1 = it shows. "Minimising the
// application" is one operation for every road (title bar, Hide button, Escape, refused close,
// the toggle itself): it marks the application minimised, minimises the window and raises the
// minimise event, whose handler forces Tag to 0 and toggles; so every road ends hidden.

class TShowHideWindow {
public:
  virtual ~TShowHideWindow() = default;
  virtual void SaveSettings() = 0;
  virtual bool MinimizeToTrayChecked() const = 0;
  // Whether the notification-area icon is there: without it hiding would leave no way back.
  virtual bool TrayIconPresent() const { return true; }
  virtual bool WindowMinimized() const = 0;
  virtual bool WindowVisible() const = 0;
  virtual void MinimizeWindow() = 0;      // minimised, keeps its taskbar button
  virtual void HideWindow() = 0;          // invisible: no taskbar button, only the tray icon
  virtual void RestoreWindow() = 0;       // back to the state before minimising, made visible
  virtual void SetWindowNormal() = 0;
  virtual void ShowWindowNow() = 0;       // visible (runs the show handler when it was hidden)
  virtual void BringToFront() = 0;        // SetForegroundWindow, then BringWindowToTop
};

class TShowHideToggle {
public:
  explicit TShowHideToggle(TShowHideWindow& window) : FWindow(window) {}

  int Tag = 0;

  void ToggleShowHide();
  void MinimizeApplication();
  void RestoreApplication();
  // The window got minimised or restored by a road that bypassed the two calls above (the window
  // manager, the taskbar button): keep the application's mark in step.
  void WindowWasMinimized();
  void WindowWasRestored() { FAppMinimized = false; }
  bool AppMinimized() const { return FAppMinimized; }

  // Handlers that lead to the toggle.
  void ApplicationEventsMinimize();     // Tag := 0, toggle
  void WMShowInstance();                // Tag := 1, toggle
  void TrayIconClick() { ToggleShowHide(); }
  void TrayIconBalloonClick() { ToggleShowHide(); }
  void pmShowHideClick() { ToggleShowHide(); }

private:
  TShowHideWindow& FWindow;
  bool FAppMinimized = false;
};
