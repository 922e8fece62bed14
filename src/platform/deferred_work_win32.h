#pragma once
// Holds AfterFirstShow's work from a main window's creation until its message loop first runs: a
// message posted at creation comes out of the queue only then, after the show has painted.
#include <windows.h>

void HoldDeferredWorkUntilLoop(HWND mainWindow);
// True (and the work released) for the message posted by the call above.
bool ReleaseDeferredWorkOn(UINT msg);
