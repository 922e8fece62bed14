#include "platform/error_display.h"

#include <exception>
#include <new>

bool TErrorDisplay::Report(const std::string& text, TErrorOrigin origin) {
  if (FShowing)
    return false;
  if (origin == TErrorOrigin::Background) {
    if (FHaveLast && text == FLast)
      return false;
    FLast = text;
    FHaveLast = true;
  }
  FShowing = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FShowing};
  if (FShow)
    FShow(text);
  return true;
}

std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}
