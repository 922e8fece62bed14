#pragma once
// One instance per logon session: a named mutex marks the running instance; a second start hands
// over to it by posting WM_SHOWINSTANCE to the window that carries the main caption.
#include <cstdint>
#include <string>

inline constexpr const char* kInstanceMutexName = "Orvanel";

class TInstancePort {
public:
  virtual ~TInstancePort() = default;
  // CreateMutexW(default security, not owned, name): the handle (0 on failure) and whether the
  // last error said ERROR_ALREADY_EXISTS.
  virtual uintptr_t CreateNamedMutex(const std::string& name, bool& alreadyExists) = 0;
  virtual void CloseMutex(uintptr_t mutex) = 0;
  // FindWindowW(no class, caption): the first top-level window of that caption, hidden ones too.
  virtual uintptr_t FindWindowByCaption(const std::string& caption) = 0;
  virtual void PostMessageTo(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  virtual void SetForegroundWindow(uintptr_t window) = 0;
};

class TSingleInstanceGuard {
public:
  explicit TSingleInstanceGuard(TInstancePort& port) : FPort(port) {}

  // Creates the mutex into InstanceMutex; true when that failed or the mutex existed already.
  bool IsAnotherInstanceRunning();
  // The second start's hand-off: finds the running main window and, when found, posts
  // WM_SHOWINSTANCE (0, 0) to it and then brings it to the foreground.
  void ShowRunningInstance();
  // Module start-up: the check and, when another instance runs, the hand-off. Returns whether
  // this process goes on to the program body.
  bool Startup();
  // Module shutdown: closes InstanceMutex when it is not 0.
  void Shutdown();

  uintptr_t InstanceMutex = 0;
  uintptr_t InstanceWindow = 0;

private:
  TInstancePort& FPort;
};
