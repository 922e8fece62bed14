#pragma once
// The timer port for tests, on a clock of its own: it fires every interval from when it was
// enabled until it is disabled; enabling it while it runs changes nothing, as with a window's timer.
//   TFakeTimer timer{500};
//   timer.RunTo(1500, [&] { schedule.TimerFired(...); });
#include <cstdint>
#include <functional>

#include "platform/timer_switch.h"

class TFakeTimer : public TTimerSwitch {
public:
  explicit TFakeTimer(uint32_t intervalMs) : FInterval(intervalMs) {}
  void SetEnabled(bool enabled) override {
    if (enabled && !FRunning)
      FDue = Now + FInterval;
    FRunning = enabled;
  }
  // Advances the clock to t, firing on the way (onFire is the window's handler of the tick).
  void RunTo(uint32_t t, const std::function<void()>& onFire) {
    while (FRunning && FDue <= t) {
      Now = FDue;
      FDue += FInterval;
      onFire();
    }
    Now = t;
  }
  uint32_t Now = 0;
  bool Running() const { return FRunning; }

private:
  uint32_t FInterval;
  bool FRunning = false;
  uint32_t FDue = 0;
};
