// TfMain: showing and hiding the window. The show handler runs on every road to a shown window;
// the show/hide toggle's decisions live in show_hide_toggle.h.
#include "app/main_window_win32.h"

// A WM_SHOWWINDOW with nonzero lParam comes from a parent or owner and is ignored. FShowSignal
// folds the one or two notices of a show into a single FormShow call, and a hide resets it so the
// next show runs FormShow again.
void TfMain::ShowNotice(UINT msg, WPARAM wParam, LPARAM lParam) {
  bool showing = false, hiding = false;
  if (msg == WM_SHOWWINDOW && lParam == 0) { // not a parent's or owner's doing
    showing = wParam != 0;
    hiding = wParam == 0;
  } else if (msg == WM_WINDOWPOSCHANGED) {
    const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
    showing = (flags & SWP_SHOWWINDOW) != 0;
    hiding = (flags & SWP_HIDEWINDOW) != 0;
  }
  if (hiding)
    FShowSignal.Hidden();
  else if (showing && FShowSignal.Showing())
    FormShow();
}

void TfMain::PlaceWindow(const TRect& bounds) {
  // The guard returned by Begin stays alive across SetWindowPos.
  const auto own = FOwnPlacement.Begin(bounds);
  SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfMain::SizeWindow(TSize size) {
  RECT r{};
  GetWindowRect(Handle(), &r);
  // Keeps the top-left corner: at (100,50) with size 800x600, the result is (100,50)-(900,650).
  PlaceWindow({r.left, r.top, r.left + size.Width, r.top + size.Height});
}

void TfMain::ShowWindowAs(int command) {
  const auto own = FOwnPlacement.Begin();
  ShowWindow(Handle(), command);
}

bool TfMain::WindowMinimized() const { return IsIconic(Handle()) != FALSE; }
bool TfMain::WindowVisible() const { return IsWindowVisible(Handle()) != FALSE; }
void TfMain::MinimizeWindow() { ShowWindowAs(SW_MINIMIZE); }

void TfMain::HideWindow() {
  // Minimising before hiding leaves a hidden window iconic, so RestoreWindow's IsIconic test can
  // bring it back.
  if (!IsIconic(Handle()))
    ShowWindowAs(SW_MINIMIZE);
  ShowWindowAs(SW_HIDE);
}

void TfMain::RestoreWindow() {
  if (IsIconic(Handle()))
    SetWindowNormal(); // also shows a hidden window
}

// FRestoreMaximized chooses SW_SHOWMAXIMIZED, so a window minimised from maximised comes back
// maximised.
void TfMain::SetWindowNormal() { ShowWindowAs(FRestoreMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE); }

void TfMain::ShowWindowNow() {
  if (!IsWindowVisible(Handle()))
    ShowWindowAs(SW_SHOW);
}

void TfMain::BringToFront() {
  SetForegroundWindow(Handle());
  BringWindowToTop(Handle());
}
