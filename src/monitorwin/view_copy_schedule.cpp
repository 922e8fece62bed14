#include "monitorwin/view_copy_schedule.h"

#include <stdexcept>

void TViewCopySchedule::Pick() {
  ScreenshotPending = true;
  FPending = true;
  FTimer.SetEnabled(true);
}

void TViewCopySchedule::TimerFired(const std::function<void()>& copy) {
  FTimer.SetEnabled(false);
  FPending = false;
  try {
    copy();
  } catch (const std::runtime_error&) {
  }
  ScreenshotPending = false;
}

void TViewCopySchedule::Cancel() {
  if (!FPending)
    return;
  FTimer.SetEnabled(false);
  FPending = false;
  ScreenshotPending = false;
}
