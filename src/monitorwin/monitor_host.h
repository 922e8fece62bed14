#pragma once
// What a monitor window asks of the window that hosts it. Capture threads call both from their
// own thread, so an implementation answers from atomics, never from window calls.
//   class TfMain : public TMonitorHost { ... };   SetMonitorHost(&main);  ...  SetMonitorHost(nullptr);
class TMonitorHost {
public:
  virtual ~TMonitorHost() = default;
  virtual bool MainWindowMinimized() const = 0;
  // "Display Mouse Position" is checked.
  virtual bool ShowMousePosition() const = 0;
};

// Installs the host (nullptr removes it). The host must stay alive until every capture thread has
// ended; with none installed the views run as if the host were shown and the marker were off.
void SetMonitorHost(TMonitorHost* host);
TMonitorHost* MonitorHost();
bool HostMinimized();        // false without a host
bool HostShowsMousePosition(); // false without a host
