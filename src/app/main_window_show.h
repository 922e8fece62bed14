#pragma once
// Which of the window manager's notices is a show of the main window, and how the first show
// shows it. Windows reports a hidden window becoming visible differently by road: WM_SHOWWINDOW
// for a plain show, but only WM_WINDOWPOSCHANGED (SWP_SHOWWINDOW) for a maximised or minimised
// show and for the restore of a hidden, minimised window (the road back from the tray). The show
// handler runs once for each change from hidden to visible, whichever notice brings it.
#include <cstdint>

class TShowSignal {
public:
  // The window is being shown (or was just shown): true when this is a change from hidden, so
  // the show handler runs now; false for a second notice of the same show.
  bool Showing() {
    const bool change = !FVisible;
    FVisible = true;
    return change;
  }
  void Hidden() { FVisible = false; }
  bool Visible() const { return FVisible; }

private:
  bool FVisible = false;
};

// What the program's starter asked for (the show command it passed): its own state, minimised
// or maximised, or no wish.
enum class TLaunchShow { Default, Minimized, Maximized };
enum class TFirstShow { Normal, Maximized, Minimized };

// A start from a shortcut set to "Minimized" opens minimised; the stored maximised state, or a
// starter asking for it, opens maximised.
TFirstShow FirstShowOf(bool storedMaximized, TLaunchShow launch);
// A minimised first show of a window stored maximised restores to maximised, and is saved as such.
bool FirstShowRestoresMaximized(bool storedMaximized, TLaunchShow launch);
