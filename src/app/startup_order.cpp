#include "app/startup_order.h"

void TModuleStack::ShutdownAll() {
  while (!FShutdowns.empty()) {
    auto shutdown = std::move(FShutdowns.back());
    FShutdowns.pop_back();
    shutdown();
  }
}

int RunProgram(TProgramModules& modules) {
  TModuleStack started;
  modules.InventoryStartup();
  started.Started([&] { modules.InventoryShutdown(); });
  modules.KeyNamingStartup();
  started.Started([&] { modules.KeyNamingShutdown(); });
  modules.WindowManagerStartup();
  started.Started([&] { modules.WindowManagerShutdown(); });
  bool goOn = modules.GuardStartup();
  started.Started([&] { modules.GuardShutdown(); });
  if (!goOn) return 0; // a second instance: shows nothing, ends with 0
  modules.ProgramBody();
  started.ShutdownAll();
  return 0;
}
