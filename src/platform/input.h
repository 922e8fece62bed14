#pragma once
#include <cstdint>
#include <optional>

#include "platform/geometry.h"

// Input port: global hotkeys, the cursor clip rectangle and the pointer position, in desktop
// coordinates (physical pixels).

// RegisterHotKey's modifier flags.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModShift = 4;
inline constexpr uint32_t kModWin = 8;

class TInput {
public:
  virtual ~TInput() = default;
  // window is the HWND that receives WM_HOTKEY. Both answer whether the system call succeeded.
  virtual bool RegisterHotKey(uintptr_t window, int id, uint32_t modifiers, uint32_t virtualKey) = 0;
  virtual bool UnregisterHotKey(uintptr_t window, int id) = 0;
  // Confines the pointer to rect; nothing releases the clip.
  virtual void ClipCursor(const std::optional<TRect>& rect) = 0;
  // The clip in force; with none, the whole desktop.
  virtual TRect GetClipCursor() = 0;
  virtual TPoint GetCursorPos() = 0;
  virtual void SetCursorPos(TPoint point) = 0;
};
