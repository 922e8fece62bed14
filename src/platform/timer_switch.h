#pragma once
// A window's timer as portable code switches it on and off. Enabling a timer that runs already
// does not restart it, so a second request within the interval does not put the tick off.
// The window's own timers implement it (TWindowTimer, window_base_win32.h).
class TTimerSwitch {
public:
  virtual ~TTimerSwitch() = default;
  virtual void SetEnabled(bool enabled) = 0;
};
