#pragma once
// The main window's screenshot road: a pick in the Screenshot submenu or the tray menu schedules
// one copy kScreenshotDelayMs later; picks meanwhile only change which monitor it will be. Owns the
// writes of ScreenshotPending and ScreenshotMonitorIndex on that road.
//   TScreenshotSchedule schedule{timer, errors};
//   pick:  schedule.Pick(item.Tag);
//   timer: schedule.TimerFired([&](int32_t monitorIndex) { ... copy ... });
#include <cstdint>
#include <functional>

#include "monitorwin/screenshot_state.h"
#include "platform/error_display.h"
#include "platform/timer_switch.h"

class TScreenshotSchedule {
public:
  TScreenshotSchedule(TTimerSwitch& timer, TErrorDisplay& errors) : FTimer(timer), FErrors(errors) {}
  void Pick(int32_t monitorIndex);
  // Disables the timer, makes the copy of the monitor picked last and clears the flag. The copy
  // carries out the user's pick, though a timer runs it: its failure (a busy clipboard) is the
  // user's and is shown every time, after the flag is cleared.
  void TimerFired(const std::function<void(int32_t monitorIndex)>& copy);

private:
  TTimerSwitch& FTimer;
  TErrorDisplay& FErrors;
};
