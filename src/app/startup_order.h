#pragma once
// The program's module start-up and shutdown, written out in order:
//   start-up:  monitor inventory, key naming, window manager, single-instance guard (last)
//   body:      only when the guard lets this process go on
//   shutdown:  the modules started so far, in reverse order (also for a second instance)
#include <functional>
#include <vector>

class TProgramModules {
public:
  virtual ~TProgramModules() = default;
  virtual void InventoryStartup() = 0;
  virtual void InventoryShutdown() = 0;   // releases MonitorList
  virtual void KeyNamingStartup() = 0;    // modifier names, US layout loaded
  virtual void KeyNamingShutdown() = 0;   // unloads the US layout if it loaded it
  virtual void WindowManagerStartup() = 0;  // empty DeviceNameList
  virtual void WindowManagerShutdown() = 0; // DeviceNameList, LangPack, ProgramDir released
  // Returns false when another instance runs (it has been handed the foreground).
  virtual bool GuardStartup() = 0;
  virtual void GuardShutdown() = 0;       // closes the mutex
  virtual int ProgramBody() = 0;          // globals, application, main window, message loop
};

// Runs a shutdown for every module started, in reverse order, also when the body throws.
class TModuleStack {
public:
  TModuleStack() = default;
  TModuleStack(const TModuleStack&) = delete;
  TModuleStack& operator=(const TModuleStack&) = delete;
  ~TModuleStack() { ShutdownAll(); }
  void Started(std::function<void()> shutdown) { FShutdowns.push_back(std::move(shutdown)); }
  void ShutdownAll();

private:
  std::vector<std::function<void()>> FShutdowns;
};

// The whole run; the process's exit code (0 on every orderly end).
int RunProgram(TProgramModules& modules);
