#pragma once
// A main window view that records what the lifecycle asks of it and simulates the window's
// minimised and visible state the way Win32 keeps it.
#include <map>
#include <string>
#include <vector>

#include "app/main_window_logic.h"

class TFakeMainWindow : public TMainWindowView {
public:
  std::vector<std::string> Calls;
  std::map<TMainOption, bool> Options{{TMainOption::MinimizedOnEsc, true}};
  std::optional<bool> RunValue = false;
  bool Minimized = false;
  bool Visible = true;
  bool MonitorsScreen = false;
  bool StartTimerEnabled = false;
  // Set while SaveSettings runs, so a test can see whether AppStarting held then.
  std::vector<bool> AppStartingAtSave;

  void Log(std::string call) { Calls.push_back(std::move(call)); }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : Calls) n += c == call;
    return n;
  }

  bool OptionChecked(TMainOption option) const override {
    auto it = Options.find(option);
    return it != Options.end() && it->second;
  }
  void SetUpMonitorArea() override { Log("SetUpMonitorArea"); }
  void FillHotKeyCombos() override { Log("FillHotKeyCombos"); }
  void SelectMonitorsTab() override { Log("SelectMonitorsTab"); }
  void LoadSettings() override;
  void HideLanguageBox() override { Log("HideLanguageBox"); }
  void SetCaption(const std::string& caption) override { Log("SetCaption " + caption); }
  std::optional<bool> AutorunValueExists() override {
    Log("AutorunValueExists");
    return RunValue;
  }
  void SetAutorunChecked(bool checked) override { Log(checked ? "AutorunChecked" : "AutorunUnchecked"); }
  void SetLanguage(const std::string& name) override { Log("SetLanguage " + name); }
  void ApplyLanguage() override { Log("ApplyLanguage"); }
  void CreateMonitorWindows() override {
    Log("CreateMonitorWindows");
    MonitorsScreen = true;
  }
  void StartStoppedLiveViews() override { Log("StartStoppedLiveViews"); }
  void SetStartTimerEnabled(bool enabled) override {
    StartTimerEnabled = enabled;
    Log(enabled ? "StartTimerOn" : "StartTimerOff");
  }
  void RegisterHotKeyApplication() override { Log("RegisterHotKeyApplication"); }
  void RegisterHotKeyMouseToCenter() override { Log("RegisterHotKeyMouseToCenter"); }
  void ShowStartBalloon(const std::string& title, const std::string& text, uint32_t ms) override {
    Log("Balloon " + title + "|" + text + "|" + std::to_string(ms));
  }
  void CloseWindow() override { Log("CloseWindow"); }
  void EndMessageLoop() override { Log("EndMessageLoop"); }
  void MouseToCenterMainMonitor() override { Log("MouseToCenterMainMonitor"); }
  void UnregisterHotKey(int id) override { Log("UnregisterHotKey " + std::to_string(id)); }
  bool MonitorsScreenExists() const override { return MonitorsScreen; }
  void StopAllScreenUpdates() override { Log("StopAllScreenUpdates"); }
  void Sleep(uint32_t ms) override { Log("Sleep " + std::to_string(ms)); }
  void ProcessMessages() override { Log("ProcessMessages"); }

  void SaveSettings() override;
  bool MinimizeToTrayChecked() const override { return OptionChecked(TMainOption::MinimizedToTray); }
  bool WindowMinimized() const override { return Minimized; }
  bool WindowVisible() const override { return Visible; }
  void MinimizeWindow() override {
    Log("MinimizeWindow");
    Minimized = true;
    Visible = true; // a minimised window keeps its taskbar button
  }
  void HideWindow() override {
    Log("HideWindow");
    Visible = false;
  }
  void RestoreWindow() override {
    Log("RestoreWindow");
    if (Minimized) Visible = true;
    Minimized = false;
  }
  void SetWindowNormal() override {
    Log("SetWindowNormal");
    Minimized = false;
  }
  void ShowWindowNow() override {
    Log("ShowWindowNow");
    Visible = true;
  }
  void BringToFront() override { Log("BringToFront"); }
};
