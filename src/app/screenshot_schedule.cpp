#include "app/screenshot_schedule.h"

#include "monitorwin/screenshot_state.h"

void TScreenshotSchedule::Pick(int32_t monitorIndex) {
  ScreenshotMonitorIndex = monitorIndex;
  ScreenshotPending = true;
  FTimer.SetEnabled(true);
}

void TScreenshotSchedule::TimerFired(const std::function<void(int32_t monitorIndex)>& copy) {
  FTimer.SetEnabled(false);
  struct TClear {
    ~TClear() { ScreenshotPending = false; }
  } clear;
  copy(ScreenshotMonitorIndex);
}
