#pragma once
#include <atomic>
#include <cstdint>

#include "monitorwin/stop_flag.h"

// One monitor window's live-view thread, as logic: what a pass does and how long it waits. The
// window supplies the steps (TCaptureTarget) and the waits (TCaptureWaiter).

struct TCaptureWaits {
  static constexpr int32_t AfterCapture = 10;
  static constexpr int32_t EndOfPass = 20;
  static constexpr int32_t Minimized = 300;
  static constexpr int32_t LiveViewOff = 400;
  static constexpr int32_t Gate = 10; // the step of a wait for the first pass to be allowed
};

class TCaptureTarget {
public:
  virtual ~TCaptureTarget() = default;
  virtual bool HostVisible() = 0;      // the scrolling area that hosts the window is visible
  virtual bool HasCaptureBitmap() = 0;
  virtual bool LiveViewChecked() = 0;
  virtual bool MainWindowMinimized() = 0;
  // Sizes the capture buffer to the monitor as the system lists it now. False when the monitor is
  // no longer listed: the pass then neither captures nor paints.
  virtual bool PrepareCapture() = 0;
  virtual void Capture() = 0;          // the screen copy; an error in it is dropped
  virtual void PaintFrame() = 0;       // runs on the main thread, returns when done; errors dropped
  virtual void ClearFrame() = 0;       // runs on the main thread; an error ends the loop
};

class TCaptureWaiter {
public:
  virtual ~TCaptureWaiter() = default;
  virtual bool StopRequested() = 0;
  virtual void Wait(int32_t ms) = 0;   // ends early once a stop is requested
};

// Runs passes until a stop is requested (or a step outside the capture and the paint fails).
void ScreenUpdateLoop(TCaptureTarget& target, TCaptureWaiter& waiter);

// Waits in short steps until the first pass is allowed; false when a stop came first.
bool WaitUntilAllowed(const std::atomic<bool>& allowed, TCaptureWaiter& waiter);

// The real waiter: timed waits on the window's stop flag.
class TStopFlagWaiter final : public TCaptureWaiter {
public:
  explicit TStopFlagWaiter(TStopFlag& flag) : FFlag(flag) {}
  bool StopRequested() override { return FFlag; }
  void Wait(int32_t ms) override { FFlag.WaitFor(std::chrono::milliseconds(ms)); }

private:
  TStopFlag& FFlag;
};
