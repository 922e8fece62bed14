#pragma once
#include "platform/input.h"

// The input port on user32: RegisterHotKey/UnregisterHotKey, ClipCursor/GetClipCursor,
// GetCursorPos/SetCursorPos.
TInput& Win32Input();
