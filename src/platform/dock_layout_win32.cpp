#include "platform/dock_layout_win32.h"

void ApplyDockLayout(HWND parent, const TDockLayout& dock) {
  RECT rc{};
  GetClientRect(parent, &rc);
  auto placed = dock.Arrange({rc.left, rc.top, rc.right, rc.bottom});
  HDWP batch = BeginDeferWindowPos(static_cast<int>(placed.size()));
  for (const auto& [id, r] : placed) {
    HWND child = reinterpret_cast<HWND>(id);
    if (batch)
      batch = DeferWindowPos(batch, child, nullptr, r.Left, r.Top, r.Width(), r.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    else
      SetWindowPos(child, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (batch) EndDeferWindowPos(batch);
}
