#pragma once
// Helpers the Wine tests of windows share.
#include <windows.h>

#include <chrono>
#include <functional>

namespace wine_test {
inline constexpr auto kPatience = std::chrono::seconds(20);

// Handles this thread's messages until condition holds or the deadline passes; timers, sent
// messages (a capture thread's hand-over) and input are served meanwhile. Answers the last result.
inline bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kPatience) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// A child window's place in its parent's client area.
inline RECT ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The LOGFONT height of a control's font (this process's controls only).
inline LONG FontHeightOf(HWND control) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  return lf.lfHeight;
}
} // namespace wine_test
