#include "platform/error_display.h"

bool TErrorDisplay::Report(const std::string& text) {
  if (FShowing || (FHaveLast && text == FLast)) return false;
  FLast = text;
  FHaveLast = true;
  FShowing = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FShowing};
  if (FShow) FShow(text);
  return true;
}
