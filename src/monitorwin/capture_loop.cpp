#include "monitorwin/capture_loop.h"

namespace {
// A stop check: leaves the loop when a stop was requested.
struct TStopped {};
void Check(TCaptureWaiter& waiter) {
  if (waiter.StopRequested())
    throw TStopped{};
}

void Pass(TCaptureTarget& target, TCaptureWaiter& waiter) {
  Check(waiter);
  if (target.HostVisible() && target.HasCaptureBitmap()) {
    if (target.LiveViewChecked()) {
      const bool present = target.PrepareCapture();
      Check(waiter);
      if (present) {
        if (target.MainWindowMinimized()) {
          waiter.Wait(TCaptureWaits::Minimized);
        } else {
          try {
            target.Capture();
          } catch (...) {
          }
          Check(waiter);
          waiter.Wait(TCaptureWaits::AfterCapture);
        }
        Check(waiter);
        try {
          target.PaintFrame();
        } catch (...) {
        }
      }
    } else {
      target.ClearFrame();
      Check(waiter);
      waiter.Wait(TCaptureWaits::LiveViewOff);
    }
  }
  Check(waiter);
  waiter.Wait(TCaptureWaits::EndOfPass);
  Check(waiter);
}
} // namespace

void ScreenUpdateLoop(TCaptureTarget& target, TCaptureWaiter& waiter) {
  try {
    for (;;)
      Pass(target, waiter);
  } catch (...) {
    // A stop, or a failing step outside the capture and the paint: the thread ends quietly.
  }
}

bool WaitUntilAllowed(const std::atomic<bool>& allowed, TCaptureWaiter& waiter) {
  while (!waiter.StopRequested()) {
    if (allowed.load())
      return true;
    waiter.Wait(TCaptureWaits::Gate);
  }
  return false;
}
