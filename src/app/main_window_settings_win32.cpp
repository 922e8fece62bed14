// TfMain: settings persistence and autorun, mouse restriction and mouse to centre, the hotkey
// key lists and their registration. The decisions live in settings.h, hotkeys.h,
// mouse_restriction.h and autorun.h; this file moves control states to and from them.
#include <windows.h>

#include "app/autorun.h"
#include "app/hotkeys.h"
#include "app/key_naming.h"
#include "app/main_window_layout.h"
#include "app/main_window_win32.h"
#include "app/mouse_restriction.h"
#include "app/settings.h"
#include "app/settings_win32.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/app_globals.h"
#include "platform/displays_win32.h"
#include "platform/error_display_win32.h"
#include "platform/input_win32.h"
#include "platform/program_file_win32.h"
#include "platform/registry_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/window_base_win32.h"

namespace {
// What the settings found for the first show (the window is still hidden while they load).
bool StartMaximized = false;

// A key list's items carry their key code as item data: the list is its own TKeyList.
void FillKeyCombo(HWND combo, const TKeyList& keys) {
  // Clearing first makes a refill replace the items rather than append to them. Each item's data
  // is its virtual key code, which KeyListOf reads back.
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const TKeyItem& item : keys) {
    LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(item.Name).c_str()));
    // A negative index (CB_ERR or CB_ERRSPACE) means the string was not added, so there is no item
    // to attach the key code to.
    if (index >= 0)
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), item.Key.FVirtualKey);
  }
}

// Rebuilds the list from the combo in display order, with the name taken from the item text and
// the key from the item data. An item's combo index is therefore its index in the returned list,
// and that is what lets SelectedItem indices travel with this list to the hotkey and settings
// code.
TKeyList KeyListOf(HWND combo) {
  TKeyList keys;
  LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    // The buffer is the text length plus one for the terminator. A zero or negative (CB_ERR)
    // length still gets one slot, so data() is always writable.
    std::wstring text(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    // Cuts the string at the first null, so it holds only the text and not the spare terminator
    // slot.
    text.resize(wcslen(text.c_str()));
    // Item data holds the FVirtualKey stored by FillKeyCombo, narrowed back to int32_t.
    auto key = static_cast<int32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    keys.push_back({WideToUtf8(text), TPotentialKey(key)});
  }
  return keys;
}

std::optional<size_t> SelectedItem(HWND combo) {
  // CB_GETCURSEL returns CB_ERR (-1) when nothing is selected. That becomes an empty optional
  // instead of a huge size_t.
  LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index < 0)
    return std::nullopt;
  return static_cast<size_t>(index);
}

void SelectItem(HWND combo, const std::optional<size_t>& item) {
  // An empty optional sends -1, which clears the combo's selection.
  SendMessageW(combo, CB_SETCURSEL, item ? static_cast<WPARAM>(*item) : static_cast<WPARAM>(-1), 0);
}

// The six controls of one hotkey group: the use box, four modifier boxes and the key combo. Both
// groups share this shape, so reading, applying and registering go through one path.
struct THotKeyGroupControls {
  HWND Use, Ctrl, Alt, Shift, Win, Key;
};

THotKeyGroupControls MouseToCenterGroup(const TfMain& w) {
  return {w.chkUseHotKeyMouseToCenterMainMonitor, w.chkHotKeyMouseToCenter_HkCtrl,
          w.chkHotKeyMouseToCenter_HkAlt,         w.chkHotKeyMouseToCenter_HkShift,
          w.chkHotKeyMouseToCenter_HkWin,         w.cbHotKeyMouseToCenter_Key};
}

THotKeyGroupControls ApplicationGroup(const TfMain& w) {
  return {w.chkUseHoyKeyApplication,      w.chkHotKeyApplication_HkCtrl, w.chkHotKeyApplication_HkAlt,
          w.chkHotKeyApplication_HkShift, w.chkHotKeyApplication_HkWin,  w.cbHotKeyApplication_Key};
}

// The group's state as THotKeyControls: each box's check state, plus the key combo's selected
// index (empty when none is selected).
THotKeyControls ReadGroup(const TfMain& w, const THotKeyGroupControls& g) {
  return {w.Checked(g.Use), w.Checked(g.Ctrl), w.Checked(g.Alt), w.Checked(g.Shift), w.Checked(g.Win),
          SelectedItem(g.Key)};
}

// Sets only the modifier boxes and the key. LoadSettings sets the use box itself before calling
// this. Each SetChecked that flips a box runs that box's click handling.
void ApplyGroupBoxes(TfMain& w, const THotKeyGroupControls& g, const THotKeyControls& s) {
  w.SetChecked(g.Ctrl, s.Ctrl);
  w.SetChecked(g.Alt, s.Alt);
  w.SetChecked(g.Shift, s.Shift);
  w.SetChecked(g.Win, s.Win);
  SelectItem(g.Key, s.KeyItem);
}

TWindowBounds OuterBounds(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // GetWindowRect gives the outer frame in screen coordinates, turned here into left, top, width,
  // height. For example, (100,50)-(900,650) gives {100,50,800,600}.
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The controls' states as the settings mirror them.
TSettings CurrentSettings(const TfMain& w) {
  TSettings s;
  HWND window = w.Handle();
  // Minimised from maximised, it comes back maximised: so it is stored.
  WINDOWPLACEMENT wp{};
  // The length must be set before GetWindowPlacement accepts the structure.
  wp.length = sizeof(wp);
  // Only a minimised window can restore maximised. FRestoreMaximized is tested first, and the
  // placement flag is read only when it is false.
  const bool restoresMaximized =
      IsIconic(window) &&
      (w.FRestoreMaximized || (GetWindowPlacement(window, &wp) && (wp.flags & WPF_RESTORETOMAXIMIZED) != 0));
  // The order decides the case: a minimised window that would restore maximised is stored as
  // Maximized, a plain minimised one as Minimized, and anything else as Normal.
  s.WindowState = IsZoomed(window) || restoresMaximized ? TWindowState::Maximized
                  : IsIconic(window)                    ? TWindowState::Minimized
                                                        : TWindowState::Normal;
  s.Bounds = OuterBounds(window);
  // When maximised or minimised, the outer rectangle is not the restored one, so the normal
  // position is asked for. If that fails, the outer rectangle is used as left/top/right/bottom,
  // e.g. {10,20,300,200} becomes {10,20,310,220}.
  if (s.WindowState != TWindowState::Normal) {
    const TWindowBounds& b = s.Bounds;
    s.NormalBounds = NormalPositionOnScreen(window).value_or(TRect{b.Left, b.Top, b.Left + b.Width, b.Top + b.Height});
  }
  s.MinimizeToTray = w.Checked(w.chkMinimizedToTray);
  s.MinimizeOnClose = w.Checked(w.chkMinimizedOnClose);
  s.MinimizeOnStart = w.Checked(w.chkMinimizedOnStart);
  s.MinimizeOnEsc = w.Checked(w.chkMinimizedOnEsc);
  s.AlwaysStartOnPrimaryMonitor = w.Checked(w.chkAlwaysStartOnPrimaryMonitor);
  s.ShowMousePosition = w.Checked(w.chkShowMousePosition);
  // Both groups are read through ReadGroup, so the saved fields match what RegisterHotKeyGroup
  // registers.
  s.MouseToCenter = ReadGroup(w, MouseToCenterGroup(w));
  s.Application = ReadGroup(w, ApplicationGroup(w));
  return s;
}

// One entry per monitor screen in FScreens order: its monitor index, its bounds in its parent, its
// live-view state and its description. Before MonitorsScreen exists, the list is empty.
std::vector<TMonitorWindowSettings> MonitorWindowSettings() {
  std::vector<TMonitorWindowSettings> result;
  if (!MonitorsScreen)
    return result;
  const size_t count = MonitorsScreen->FScreens.size();
  for (size_t i = 0; i < count; ++i) {
    const TfMonitorScreen& screen = *MonitorsScreen->FScreens[i];
    TRect b = screen.BoundsInParent();
    result.push_back({screen.FMonitorIndex, {b.Left, b.Top, b.Width(), b.Height()}, screen.LiveViewChecked(),
                      screen.Description()});
  }
  return result;
}

std::string ProgramPath() { return WideToUtf8(ProgramFilePath()); }

// Registers one group under id, using the group's current controls and the combo's key list, and
// passes AppStarting along. The callbacks capture the window by reference: one shows a message box
// owned by it, the other saves the settings.
void RegisterHotKeyGroup(TfMain& w, int id, const THotKeyGroupControls& g) {
  RegisterHotKeyFromControls(
      Win32Input(), reinterpret_cast<uintptr_t>(w.Handle()), id, ReadGroup(w, g), KeyListOf(g.Key), AppStarting,
      {[&w](const std::string& text) {
         MessageBoxW(w.Handle(), Utf8ToWide(text).c_str(), ApplicationTitle().c_str(), MB_OK);
       },
       [&w] { w.SaveSettings(); }});
}
} // namespace

// Set by LoadSettings, so it is false until LoadSettings has run.
bool MainWindowStartsMaximized() { return StartMaximized; }

void TfMain::LoadSettings() {
  // Starting from CurrentSettings means any value the store lacks leaves the control's present
  // state unchanged, since ::LoadSettings fills s in place. The key lists are whatever the combos
  // hold at this point.
  TSettings s = CurrentSettings(*this);
  TKeyList mouseKeys = KeyListOf(cbHotKeyMouseToCenter_Key);
  TKeyList appKeys = KeyListOf(cbHotKeyApplication_Key);
  // Stored sizes are physical; the smallest the window may be is the design's at its DPI.
  const TSize minimum = MainWindowMinimumSize(Dpi());
  std::vector<std::string> errors = ::LoadSettings(Win32Registry(), Win32Displays(), s, {mouseKeys, appKeys},
                                                   {minimum.Width, minimum.Height}, Dpi());

  // Each SetChecked here that changes a box goes through OnCheckBoxClicked, so any click handler
  // tied to that box runs as if the box had been clicked.
  SetChecked(chkMinimizedToTray, s.MinimizeToTray);
  SetChecked(chkMinimizedOnClose, s.MinimizeOnClose);
  SetChecked(chkMinimizedOnStart, s.MinimizeOnStart);
  SetChecked(chkMinimizedOnEsc, s.MinimizeOnEsc);
  SetChecked(chkAlwaysStartOnPrimaryMonitor, s.AlwaysStartOnPrimaryMonitor);
  // The bounds become a left/top/right/bottom rectangle. The maximised state is not applied here;
  // it is only remembered for the first show.
  PlaceWindow({s.Bounds.Left, s.Bounds.Top, s.Bounds.Left + s.Bounds.Width, s.Bounds.Top + s.Bounds.Height});
  StartMaximized = s.WindowState == TWindowState::Maximized;
  SetChecked(chkShowMousePosition, s.ShowMousePosition);
  // The use boxes are set before the modifier boxes and keys of their groups.
  SetChecked(chkUseHotKeyMouseToCenterMainMonitor, s.MouseToCenter.Use);
  SetChecked(chkUseHoyKeyApplication, s.Application.Use);
  ApplyGroupBoxes(*this, MouseToCenterGroup(*this), s.MouseToCenter);
  ApplyGroupBoxes(*this, ApplicationGroup(*this), s.Application);

  // Every value that could not be read, in one message once loading is done.
  if (!errors.empty()) {
    // Joins the messages with newlines and no trailing one: ["a","b"] gives "a\nb".
    std::string text;
    for (const std::string& e : errors)
      text += (text.empty() ? "" : "\n") + e;
    ReportError(text);
  }
}

void TfMain::SaveSettings() {
  // A value that cannot be written is shown, and whatever called the save (a close above all) goes on.
  GuardedCall([this] {
    // The key lists are passed with the settings, so each saved key index is stored against the
    // list it indexes.
    TKeyList mouseKeys = KeyListOf(cbHotKeyMouseToCenter_Key);
    TKeyList appKeys = KeyListOf(cbHotKeyApplication_Key);
    ::SaveSettings(Win32Registry(), CurrentSettings(*this), {mouseKeys, appKeys}, MonitorWindowSettings());
  });
}

void TfMain::chkAutorunClick() {
  // Applies the autorun entry for this program's path according to the box. Any failure is
  // reported by GuardedCall.
  GuardedCall([this] { ApplyAutorun(Win32Registry(), Checked(chkAutorun), ProgramPath()); });
}

void TfMain::chkMouseOnlyPrimaryClick() {
  // MouseOnlyPrimaryClick's result decides whether the restriction timer runs.
  TimerMouseRestriction.SetEnabled(MouseOnlyPrimaryClick(Win32Input(), Checked(chkMouseOnlyPrimary)));
}

void TfMain::TimerMouseRestrictionTimer() {
  // Each tick passes the box's current state, so a tick already sees an unchecked box.
  MouseRestrictionTick(Win32Input(), Win32Displays(), Checked(chkMouseOnlyPrimary));
}

void TfMain::MouseToCenterMainMonitor() { ::MouseToCenterMainMonitor(Win32Input(), Win32Displays()); }

void TfMain::FillHotKeyCombos() {
  // One key list feeds both combos, so an index names the same key in either. An empty
  // DefaultKeyItem result leaves that combo unselected.
  TKeyList keys = MakeKeyList(
      LocalizedKeyNamer([](uint32_t value) { return DescribeHotKey(value, true); }, AnsiToUtf8));
  FillKeyCombo(cbHotKeyMouseToCenter_Key, keys);
  FillKeyCombo(cbHotKeyApplication_Key, keys);
  SelectItem(cbHotKeyMouseToCenter_Key, DefaultKeyItem(keys, kMouseToCenterDefaultItem));
  SelectItem(cbHotKeyApplication_Key, DefaultKeyItem(keys, kApplicationDefaultItem));
}

void TfMain::RegisterHotKeyApplication() {
  RegisterHotKeyGroup(*this, FHotKeyApplicationID, ApplicationGroup(*this));
}

void TfMain::RegisterHotKeyMouseToCenter() {
  RegisterHotKeyGroup(*this, FHotKeyMouseToCenterID, MouseToCenterGroup(*this));
}

// Toggling a use box re-registers its group exactly as its apply button does.
void TfMain::chkUseHoyKeyApplicationClick() { btnApply_HotKeyApplicationClick(); }

void TfMain::chkUseHotKeyMouseToCenterMainMonitorClick() { btnApply_HotKeyMouseToCenterClick(); }

void TfMain::btnApply_HotKeyApplicationClick() { RegisterHotKeyApplication(); }

void TfMain::btnApply_HotKeyMouseToCenterClick() { RegisterHotKeyMouseToCenter(); }
