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
void ReportError(const std::string& text);
void ReportCurrentException();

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
