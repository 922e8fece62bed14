#include "fake_main_window.h"

#include "platform/app_globals.h"

void TFakeMainWindow::LoadSettings() {
  Log(AppStarting ? "LoadSettings (starting)" : "LoadSettings");
}

void TFakeMainWindow::SaveSettings() {
  Log("SaveSettings");
  AppStartingAtSave.push_back(AppStarting);
}
