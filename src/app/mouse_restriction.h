#pragma once
// Keeping the pointer on the primary monitor, and putting it at that monitor's centre.
#include <optional>

#include "platform/displays.h"
#include "platform/geometry.h"
#include "platform/input.h"

inline constexpr unsigned kMouseRestrictionIntervalMs = 200;

// The full bounds (not the work area) of the first monitor flagged primary. A list with no flagged
// monitor is read once more from the system; nothing when that one has none either.
std::optional<TRect> PrimaryMonitorBounds(TDisplays& displays);

// chkMouseOnlyPrimaryClick: releases any clip; answers whether the restriction timer runs.
bool MouseOnlyPrimaryClick(TInput& input, bool checked);

// One tick of the restriction timer. Clips to the primary monitor only when the clip in force
// differs from it, so a clip already in force is not set again. Unchecked: releases the clip. With
// no primary monitor at all the clip is left as it is.
void MouseRestrictionTick(TInput& input, TDisplays& displays, bool checked);

// left + width / 2, top + height / 2 (integer halves).
TPoint CenterOf(const TRect& bounds);

// Puts the pointer at the centre of the primary monitor; does nothing without one.
void MouseToCenterMainMonitor(TInput& input, TDisplays& displays);
