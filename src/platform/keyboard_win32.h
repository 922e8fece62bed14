#pragma once
#include "platform/keyboard.h"

// The keyboard port over user32, for the calling thread.
TKeyboard& Win32Keyboard();
