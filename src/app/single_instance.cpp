#include "app/single_instance.h"

#include "app/main_window_logic.h"

bool TSingleInstanceGuard::IsAnotherInstanceRunning() {
  bool alreadyExists = false;
  InstanceMutex = FPort.CreateNamedMutex(kInstanceMutexName, alreadyExists);
  return InstanceMutex == 0 || alreadyExists;
}

void TSingleInstanceGuard::ShowRunningInstance() {
  InstanceWindow = FPort.FindWindowByCaption(kMainWindowCaption);
  if (InstanceWindow == 0) return;
  FPort.PostMessageTo(InstanceWindow, WM_SHOWINSTANCE, 0, 0);
  FPort.SetForegroundWindow(InstanceWindow);
}

bool TSingleInstanceGuard::Startup() {
  if (!IsAnotherInstanceRunning()) return true;
  ShowRunningInstance();
  return false;
}

void TSingleInstanceGuard::Shutdown() {
  if (InstanceMutex != 0) FPort.CloseMutex(InstanceMutex);
  InstanceMutex = 0;
}
