/*
 * Decides the first show: a minimised launch wins, then a stored or requested maximised state; a
 * minimised start of a stored-maximised window restores maximised.
 */
#include "app/main_window_show.h"

TFirstShow FirstShowOf(bool storedMaximized, TLaunchShow launch) {
  if (launch == TLaunchShow::Minimized)
    return TFirstShow::Minimized;
  if (storedMaximized || launch == TLaunchShow::Maximized)
    return TFirstShow::Maximized;
  return TFirstShow::Normal;
}

bool FirstShowRestoresMaximized(bool storedMaximized, TLaunchShow launch) {
  return storedMaximized && FirstShowOf(storedMaximized, launch) == TFirstShow::Minimized;
}
