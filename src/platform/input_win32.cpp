#include "platform/input_win32.h"

#include <windows.h>

namespace {
class TWin32Input final : public TInput {
public:
  bool RegisterHotKey(uintptr_t window, int id, uint32_t modifiers, uint32_t virtualKey) override {
    return ::RegisterHotKey(reinterpret_cast<HWND>(window), id, modifiers, virtualKey) != FALSE;
  }
  bool UnregisterHotKey(uintptr_t window, int id) override {
    return ::UnregisterHotKey(reinterpret_cast<HWND>(window), id) != FALSE;
  }
  void ClipCursor(const std::optional<TRect>& rect) override {
    if (!rect) {
      ::ClipCursor(nullptr);
      return;
    }
    RECT r{rect->Left, rect->Top, rect->Right, rect->Bottom};
    ::ClipCursor(&r);
  }
  TRect GetClipCursor() override {
    RECT r{};
    ::GetClipCursor(&r);
    return {r.left, r.top, r.right, r.bottom};
  }
  TPoint GetCursorPos() override {
    POINT p{};
    ::GetCursorPos(&p);
    return {p.x, p.y};
  }
  void SetCursorPos(TPoint point) override { ::SetCursorPos(point.X, point.Y); }
};
} // namespace

TInput& Win32Input() {
  static TWin32Input input;
  return input;
}
