#include "platform/error_display.h"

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
