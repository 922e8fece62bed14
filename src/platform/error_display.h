#pragma once
#include <functional>
#include <string>

// Where an error comes from: an action of the user (a click, a key, a menu command, a hotkey) or
// the program's own background work (timers, painting, other threads).
enum class TErrorOrigin { Background, UserAction };

// Decides which errors reach the user: one message box at a time. Every failure of a user's action
// is shown, so a second failed click is not silent; a background error that repeats (a timer
// failing on every tick) is shown once until a different background error comes. Portable; the
// Win32 side plugs in a message box and tells the origin (error_display_win32.h).
class TErrorDisplay {
public:
  using TShow = std::function<void(const std::string& text)>;
  explicit TErrorDisplay(TShow show) : FShow(std::move(show)) {}

  // Shows text unless a box is open already (an error raised while the box's own loop runs is
  // dropped, so boxes never pile up) or, for a background error, it equals the background error
  // shown last. Returns whether it showed.
  bool Report(const std::string& text, TErrorOrigin origin = TErrorOrigin::Background);
  // Replaces how a text is shown (an embedder without message boxes, a test); returns the old way.
  TShow SetShow(TShow show) {
    std::swap(show, FShow);
    return show;
  }
  // Forgets the last background error, so the same text would be shown again.
  void Reset() { FLast.clear(); FHaveLast = false; }

private:
  TShow FShow;
  std::string FLast;
  bool FHaveLast = false;
  bool FShowing = false;
};

// The text an exception being handled shows: its message, "Out of memory" or "Unknown error".
// Call it only inside a catch block.
std::string CurrentExceptionText();
