#pragma once
#include <functional>
#include <string>

// Decides which errors reach the user: one message box at a time, and an error that repeats (a timer
// failing on every tick) is shown once until a different error comes. Portable; the Win32 side plugs
// in a message box (error_display_win32.h).
class TErrorDisplay {
public:
  using TShow = std::function<void(const std::string& text)>;
  explicit TErrorDisplay(TShow show) : FShow(std::move(show)) {}

  // Shows text unless it equals the error shown last or a box is open already (an error raised
  // while the box's own loop runs is dropped, so boxes never pile up). Returns whether it showed.
  bool Report(const std::string& text);
  // Replaces how a text is shown (an embedder without message boxes, a test); returns the old way.
  TShow SetShow(TShow show) {
    std::swap(show, FShow);
    return show;
  }
  // Forgets the last error, so the same text would be shown again.
  void Reset() { FLast.clear(); FHaveLast = false; }

private:
  TShow FShow;
  std::string FLast;
  bool FHaveLast = false;
  bool FShowing = false;
};
