#pragma once
// The program's default error display. Every window procedure, subclass procedure and timer
// handler runs inside GuardedCall, which turns an escaping exception into one message box:
//   LRESULT r = GuardedCall([&] { return HandleMessage(msg, wp, lp); }, LRESULT{0});
// ReportError shows a text through the same display (for errors caught elsewhere).
#include <windows.h>

#include <exception>
#include <string>

#include "platform/error_display.h"

TErrorDisplay& DefaultErrorDisplay();
// Both report with the origin of the message being handled on this thread.
void ReportError(const std::string& text);
void ReportCurrentException();

// The origin of what this thread is handling now: Background outside any message.
TErrorOrigin CurrentErrorOrigin();
// The origin errors get while msg is handled: input, commands, the close, hotkeys and the tray
// icon's clicks are the user's actions; timers, painting and messages from other threads are
// background; any other message (a WM_SIZE while the user sizes) inherits from whatever sent it.
TErrorOrigin ErrorOriginOf(UINT msg);

// The system's text for a Win32 error code, without its line break and full stop, so callers can
// put it mid-sentence; when the system has none, "Error <code>", or nothing for a message that
// already names the code.
std::string SystemErrorText(DWORD code, bool codeWhenUnknown = true);

// Sets the thread's origin for a scope (the window procedures and the message loop use it).
class TErrorOriginScope {
public:
  explicit TErrorOriginScope(TErrorOrigin origin);
  ~TErrorOriginScope();
  TErrorOriginScope(const TErrorOriginScope&) = delete;
  TErrorOriginScope& operator=(const TErrorOriginScope&) = delete;

private:
  TErrorOrigin FSaved;
};

template <class TFunc, class TResult>
TResult GuardedCall(TFunc&& func, TResult onError) {
  try {
    return func();
  } catch (...) {
    ReportCurrentException();
    return onError;
  }
}

template <class TFunc>
void GuardedCall(TFunc&& func) {
  try {
    func();
  } catch (...) {
    ReportCurrentException();
  }
}
