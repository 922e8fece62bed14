#pragma once
// The main window's screenshot road: a pick in the Screenshot submenu or the tray menu schedules
// one copy 500 ms later; picks meanwhile only change which monitor it will be. Owns the writes of
// ScreenshotPending and ScreenshotMonitorIndex on that road.
//   TScreenshotSchedule schedule{timer};
//   pick:  schedule.Pick(item.Tag);
//   timer: schedule.TimerFired([&](int32_t monitorIndex) { ... copy ... });
#include <cstdint>
#include <functional>

inline constexpr uint32_t kScreenshotDelayMs = 500;

// A one-shot timer of the window: enabling it while it runs does not restart it.
class TOneShotTimer {
public:
  virtual ~TOneShotTimer() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

class TScreenshotSchedule {
public:
  explicit TScreenshotSchedule(TOneShotTimer& timer) : FTimer(timer) {}
  void Pick(int32_t monitorIndex);
  // Disables the timer and makes the copy of the monitor picked last; the flag is cleared on
  // every road out, an error of the copy included (which goes on to the caller).
  void TimerFired(const std::function<void(int32_t monitorIndex)>& copy);

private:
  TOneShotTimer& FTimer;
};
