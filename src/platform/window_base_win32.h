#pragma once
// Base for the program's windows and the one message loop.
//
//   class TMyWindow : public TWindowBase {
//     LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override { ...; return DefaultHandler(msg, wp, lp); }
//   };
//   TMyWindow w; w.CreateWindowObject(L"TMyWindow", 0, WS_CHILD | WS_VISIBLE, L"", parent, bounds);
//
// Every message of such a window runs inside GuardedCall (error_display_win32.h): an exception
// shows one message box and the message gets the default answer. The object must outlive its
// window; destroying the object destroys the window.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/timer_switch.h"

class TWindowBase {
public:
  TWindowBase() = default;
  TWindowBase(const TWindowBase&) = delete;
  TWindowBase& operator=(const TWindowBase&) = delete;
  virtual ~TWindowBase();

  // Registers the class on first use (arrow cursor, no background brush unless given) and creates
  // the window. Bounds are in the parent's client coordinates (screen for a top-level window).
  HWND CreateWindowObject(const wchar_t* className, DWORD exStyle, DWORD style,
                          const std::wstring& text, HWND parent, const TRect& bounds,
                          HBRUSH background = nullptr, HICON icon = nullptr);
  HWND Handle() const { return FHandle; }

  // The object behind a window created by CreateWindowObject; nullptr for other windows.
  static TWindowBase* FromHandle(HWND hwnd);

protected:
  virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(FHandle, msg, wParam, lParam);
  }
  // Runs after WM_NCDESTROY; the handle is already cleared.
  virtual void WindowDestroyed() {}

private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND FHandle = nullptr;
};

// The application's title: the program file's name without its extension ("Orvanel"). Message
// boxes and the notification-area icon's tool tip show it.
std::wstring ApplicationTitle();

// A timer of a window: WM_TIMER with its id arrives at the window's HandleMessage, which calls
// Fire(). Enabling a running timer does not restart it.
//   TWindowTimer TimerStart{3, 200};  TimerStart.Attach(hwnd);  TimerStart.SetEnabled(true);
class TWindowTimer final : public TTimerSwitch {
public:
  TWindowTimer(UINT_PTR id, UINT intervalMs) : FId(id), FInterval(intervalMs) {}
  TWindowTimer(const TWindowTimer&) = delete;
  TWindowTimer& operator=(const TWindowTimer&) = delete;
  ~TWindowTimer() override { SetEnabled(false); }
  void Attach(HWND window) { FWindow = window; }
  void SetEnabled(bool enabled) override;
  bool Enabled() const { return FEnabled; }
  UINT_PTR Id() const { return FId; }
  // True when msg is this timer's tick (the handler has then run).
  bool Fire(UINT msg, WPARAM wParam);
  std::function<void()> OnTimer;

private:
  UINT_PTR FId;
  UINT FInterval;
  HWND FWindow = nullptr;
  bool FEnabled = false;
};

// Subclasses a control (SetWindowSubclass) with a handler that runs inside GuardedCall. The handler
// returns true when it answered the message (result in *result); otherwise the control's own
// procedure runs. The subclass goes away with the control.
using TSubclassHandler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;
void SubclassControl(HWND control, TSubclassHandler handler);

// Application-wide hooks of the message loop, all optional:
// - the message hook sees every message taken from the thread's queue before it is dispatched,
//   also inside RunModal and message boxes of ours (the hotkey dispatch lives there);
// - the key preview window gets WM_KEYDOWN of itself and its descendants first (its handler is
//   called, the key still goes on to the focused control);
// - the dialog window gets IsDialogMessage, for Tab and arrow-key navigation between its controls
//   (its nested containers need WS_EX_CONTROLPARENT).
struct TAppHooks {
  std::function<void(const MSG&)> MessageHook;
  HWND KeyPreviewWindow = nullptr;
  std::function<void(WPARAM key)> KeyPreview;
  HWND DialogWindow = nullptr;
};
TAppHooks& AppHooks();

// Takes one message through the hooks, TranslateMessage and DispatchMessageW.
void DispatchAppMessage(MSG& msg);
// The main loop: runs until WM_QUIT; returns its exit code.
int RunMessageLoop();
// Handles every message waiting in the queue, then returns (the framework's ProcessMessages).
void ProcessMessages();
// Shows window modally over owner (disabled meanwhile) until it is closed (WM_CLOSE: the close
// box, Alt+F4), EndModal is called for it or it is destroyed. The owner is enabled again before the
// window hides; a closed window is left hidden for its creator to destroy.
void RunModal(HWND window, HWND owner);
void EndModal(HWND window);
