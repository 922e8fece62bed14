#include "platform/window_base_win32.h"

#include <commctrl.h>

#include <memory>
#include <set>

#include "platform/error_display_win32.h"
#include "platform/program_file_win32.h"

TWindowBase::~TWindowBase() {
  if (FHandle) {
    HWND h = FHandle;
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    FHandle = nullptr;
    DestroyWindow(h);
  }
}

HWND TWindowBase::CreateWindowObject(const wchar_t* className, DWORD exStyle, DWORD style,
                                     const std::wstring& text, HWND parent, const TRect& bounds,
                                     HBRUSH background, HICON icon) {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(inst, className, &wc)) {
    wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = inst;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  return CreateWindowExW(exStyle, className, text.c_str(), style, bounds.Left, bounds.Top,
                         bounds.Width(), bounds.Height(), parent, nullptr, inst, this);
}

TWindowBase* TWindowBase::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  WNDPROC proc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  if (proc != StaticWndProc) return nullptr;
  return reinterpret_cast<TWindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT TWindowBase::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefaultHandler(msg, wParam, lParam);
}

LRESULT CALLBACK TWindowBase::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<TWindowBase*>(cs->lpCreateParams);
    self->FHandle = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  TErrorOriginScope origin(ErrorOriginOf(msg));
  LRESULT result = GuardedCall([&] { return self->HandleMessage(msg, wParam, lParam); }, LRESULT{0});
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->FHandle = nullptr;
    self->WindowDestroyed();
  }
  return result;
}

std::wstring ApplicationTitle() {
  std::wstring title = ProgramFilePath();
  if (auto slash = title.find_last_of(L"\\/"); slash != std::wstring::npos) title.erase(0, slash + 1);
  if (auto dot = title.find_last_of(L'.'); dot != std::wstring::npos) title.erase(dot);
  return title;
}

void TWindowTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (!FWindow) return;
  if (enabled) SetTimer(FWindow, FId, FInterval, nullptr);
  else KillTimer(FWindow, FId);
}

bool TWindowTimer::Fire(UINT msg, WPARAM wParam) {
  if (msg != WM_TIMER || wParam != FId) return false;
  if (FEnabled && OnTimer) OnTimer();
  return true;
}

namespace {
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR data) {
  auto* handler = reinterpret_cast<TSubclassHandler*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, SubclassProc, id);
    std::unique_ptr<TSubclassHandler> owned(handler);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  LRESULT result = 0;
  TErrorOriginScope origin(ErrorOriginOf(msg));
  bool handled = GuardedCall([&] { return (*handler)(hwnd, msg, wParam, lParam, &result); }, false);
  return handled ? result : DefSubclassProc(hwnd, msg, wParam, lParam);
}

std::set<HWND>& ModalWindows() {
  static std::set<HWND> windows;
  return windows;
}

// A close of a modal window ends its run instead of destroying it: a window destroyed while its
// owner is still disabled hands the activation to another program.
LRESULT CALLBACK ModalCloseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == WM_CLOSE) {
    EndModal(hwnd);
    return 0;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}
constexpr UINT_PTR kModalCloseId = 1;
} // namespace

void SubclassControl(HWND control, TSubclassHandler handler) {
  static UINT_PTR nextId = 1;
  auto owned = std::make_unique<TSubclassHandler>(std::move(handler));
  if (SetWindowSubclass(control, SubclassProc, nextId++, reinterpret_cast<DWORD_PTR>(owned.get())))
    owned.release();
}

TAppHooks& AppHooks() {
  static TAppHooks hooks;
  return hooks;
}

void DispatchAppMessage(MSG& msg) {
  // A message taken from the queue is an event of its own, even inside a modal loop that a user's
  // action opened: a timer ticking under the About window is still background work.
  TErrorOriginScope fresh(TErrorOrigin::Background);
  TErrorOriginScope origin(ErrorOriginOf(msg.message));
  TAppHooks& hooks = AppHooks();
  if (hooks.MessageHook) GuardedCall([&] { hooks.MessageHook(msg); });
  if (msg.message == WM_KEYDOWN && hooks.KeyPreview && hooks.KeyPreviewWindow &&
      (msg.hwnd == hooks.KeyPreviewWindow || IsChild(hooks.KeyPreviewWindow, msg.hwnd))) {
    GuardedCall([&] { hooks.KeyPreview(msg.wParam); });
  }
  if (hooks.DialogWindow && IsWindow(hooks.DialogWindow) && IsDialogMessageW(hooks.DialogWindow, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchAppMessage(msg);
  return static_cast<int>(msg.wParam);
}

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam)); // keep it for the loop that owns it
      break;
    }
    DispatchAppMessage(msg);
  }
}

void RunModal(HWND window, HWND owner) {
  ModalWindows().insert(window);
  SetWindowSubclass(window, ModalCloseProc, kModalCloseId, 0);
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  MSG msg;
  while (ModalWindows().count(window) && IsWindow(window)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchAppMessage(msg);
  }
  ModalWindows().erase(window);
  if (IsWindow(window)) RemoveWindowSubclass(window, ModalCloseProc, kModalCloseId);
  // As a dialog ends: the owner takes input again before the window hides, so it gets the activation.
  if (owner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  if (IsWindow(window)) ShowWindow(window, SW_HIDE);
}

void EndModal(HWND window) {
  ModalWindows().erase(window);
  PostMessageW(window, WM_NULL, 0, 0); // wake the loop
}
