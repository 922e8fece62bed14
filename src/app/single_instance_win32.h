#pragma once
#include "app/single_instance.h"

// The instance port on CreateMutexW, FindWindowW, PostMessageW and SetForegroundWindow.
TInstancePort& Win32InstancePort();
