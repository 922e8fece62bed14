#include "platform/tray_presence.h"

void TTrayPresence::Show() {
  FWanted = true;
  if (!FAdded)
    TryAdd();
}

void TTrayPresence::Hide() {
  FWanted = false;
  Retry(false);
  if (FAdded)
    FArea.Delete();
  FAdded = false;
}

void TTrayPresence::TaskbarCreated() {
  if (!FWanted)
    return;
  FAdded = false;
  TryAdd();
}

void TTrayPresence::RetryTimer() {
  if (FWanted && !FAdded)
    TryAdd();
  else
    Retry(false);
}

void TTrayPresence::TryAdd() {
  FAdded = FArea.Add();
  Retry(!FAdded);
}

void TTrayPresence::Retry(bool on) {
  if (on == FRetrying)
    return;
  FRetrying = on;
  FArea.SetRetryTimer(on);
}
