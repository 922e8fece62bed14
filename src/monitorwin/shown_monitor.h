#pragma once
// Which monitor of the system's list a monitor window shows while monitors come and go (a
// DisplayPort monitor that sleeps, a dock), and the rectangle one pass of its live view copies.
// Capture, mouse marker and brightness all go through the one answer, so they never refer to
// different monitors.
//
//   on every display change (main thread):
//     window.ShowMonitor(ResolveShownMonitor(displays.Monitors(), name, index, namesOfAllWindows));
//   every pass (capture thread):
//     if (auto rect = CaptureRect(displays, shownHandle)) { copy *rect; the frame's marker uses *rect }
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/displays.h"
#include "platform/geometry.h"

// The monitor a window shows now: the entry with the window's device name; when none has it (or
// the name is empty, its information unreadable when the window was built), the entry at the
// window's index in the list as it is now, unless that entry carries a device name one of the
// windows was built for (it is that window's monitor, not this one's). Nothing when neither
// applies: the window's monitor is absent.
std::optional<TScreenMonitor> ResolveShownMonitor(const std::vector<TScreenMonitor>& monitors,
                                                  const std::string& deviceName, int32_t monitorIndex,
                                                  const std::vector<std::string>& windowDeviceNames);

// The rectangle a pass copies: the shown monitor's bounds as the system reports them now, so a
// changed resolution or place shows at the next pass. Nothing when no monitor is shown (handle
// 0), the system no longer knows the handle, or the rectangle has no area.
std::optional<TRect> CaptureRect(TDisplays& displays, uintptr_t shownHandle);
