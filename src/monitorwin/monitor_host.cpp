#include "monitorwin/monitor_host.h"

#include <atomic>

namespace {
std::atomic<TMonitorHost*> GHost{nullptr};
}

void SetMonitorHost(TMonitorHost* host) { GHost.store(host); }
TMonitorHost* MonitorHost() { return GHost.load(); }

bool HostMinimized() {
  TMonitorHost* host = GHost.load();
  return host != nullptr && host->MainWindowMinimized();
}

bool HostShowsMousePosition() {
  TMonitorHost* host = GHost.load();
  return host != nullptr && host->ShowMousePosition();
}
