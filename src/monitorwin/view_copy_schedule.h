#pragma once
// A monitor window's own copy of its view (its context menu's one entry): the pick sets
// ScreenshotPending and starts the window's one-shot timer of kScreenshotDelayMs; a pick while it
// runs changes nothing, so the copy still comes one delay after the first. When the timer fires the
// copy is made and the flag cleared. This copy tells nothing, not even that it failed (another
// program holding the clipboard): the main window's menus are where a copy reports.
//   TWindowTimer TimerScreenshot{1, kScreenshotDelayMs};  TViewCopySchedule FScreenshot{TimerScreenshot};
//   pick:    FScreenshot.Pick();
//   timer:   FScreenshot.TimerFired([&] { CopyViewToClipboard(); });
//   destroy: FScreenshot.Cancel();
#include <functional>

#include "monitorwin/screenshot_state.h"
#include "platform/timer_switch.h"

class TViewCopySchedule {
public:
  explicit TViewCopySchedule(TTimerSwitch& timer) : FTimer(timer) {}
  void Pick();
  // Disables the timer, makes the copy (its std::runtime_error is dropped) and clears the flag.
  void TimerFired(const std::function<void()>& copy);
  // The window goes with its copy still pending: the copy will never come, so frames elsewhere
  // must not go on without the marker. A flag another road set stays.
  void Cancel();

private:
  TTimerSwitch& FTimer;
  bool FPending = false;
};
