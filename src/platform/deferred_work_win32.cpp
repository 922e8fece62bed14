#include "platform/deferred_work_win32.h"

#include "platform/deferred_work.h"

namespace {
constexpr UINT kReleaseDeferredWork = WM_APP + 0x2A2;
}

void HoldDeferredWorkUntilLoop(HWND mainWindow) {
  AfterFirstShow().Hold();
  if (!PostMessageW(mainWindow, kReleaseDeferredWork, 0, 0))
    AfterFirstShow().Release(); // nothing would ever release it
}

bool ReleaseDeferredWorkOn(UINT msg) {
  if (msg != kReleaseDeferredWork)
    return false;
  AfterFirstShow().Release();
  return true;
}
