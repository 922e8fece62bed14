#include "monitorwin/screenshot_state.h"

std::atomic<bool> ScreenshotPending{false};
std::atomic<int32_t> ScreenshotMonitorIndex{0};
