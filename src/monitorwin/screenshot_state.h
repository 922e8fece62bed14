#pragma once
#include <atomic>
#include <cstdint>

// A copy of a monitor's picture to the clipboard is scheduled: frames are painted without the mouse
// marker until it is made. One flag for every monitor window and both copy paths.
extern std::atomic<bool> ScreenshotPending;
// Index in the system's monitor list of the monitor picked last in a screenshot menu.
extern std::atomic<int32_t> ScreenshotMonitorIndex;

// From a pick to its copy, on both copy paths.
inline constexpr uint32_t kScreenshotDelayMs = 500;
