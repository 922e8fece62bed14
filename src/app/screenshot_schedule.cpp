#include "app/screenshot_schedule.h"

#include <optional>
#include <string>

void TScreenshotSchedule::Pick(int32_t monitorIndex) {
  ScreenshotMonitorIndex = monitorIndex;
  ScreenshotPending = true;
  FTimer.SetEnabled(true);
}

void TScreenshotSchedule::TimerFired(const std::function<void(int32_t monitorIndex)>& copy) {
  FTimer.SetEnabled(false);
  std::optional<std::string> error;
  try {
    copy(ScreenshotMonitorIndex);
  } catch (...) {
    error = CurrentExceptionText();
  }
  ScreenshotPending = false;
  if (error)
    FErrors.Report(*error, TErrorOrigin::UserAction);
}
