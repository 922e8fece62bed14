#include "app/settings_win32.h"

#include "app/settings.h"
#include "platform/displays_win32.h"

namespace {
// The rectangle GetWindowPlacement gives for a hidden, never shown window at screen rectangle r.
std::optional<TRect> PlacementOfProbeAt(const TRect& r) {
  HWND probe = CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, r.Left, r.Top, r.Width(), r.Height(),
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!probe)
    return std::nullopt;
  std::optional<TRect> result;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  RECT actual{};
  if (GetWindowPlacement(probe, &placement) && GetWindowRect(probe, &actual)) {
    // Shifted back by however far the system moved the probe itself (it may clamp its size).
    const RECT& n = placement.rcNormalPosition;
    result = TRect{r.Left + n.left - actual.left, r.Top + n.top - actual.top, r.Right + n.left - actual.left,
                   r.Bottom + n.top - actual.top};
  }
  DestroyWindow(probe);
  return result;
}
} // namespace

std::optional<TRect> NormalPositionOnScreen(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(window, &placement))
    return std::nullopt;
  const RECT& n = placement.rcNormalPosition;
  TRect normal{n.left, n.top, n.right, n.bottom};
  // Tool windows and child windows get screen coordinates already.
  if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) || (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
    return normal;
  TRect screen = WorkspaceToScreen(normal, Win32Displays().Monitors());
  if (screen == normal)
    return normal;
  // Windows gives workspace coordinates; Wine gives screen ones. A window of our own at the
  // converted place shows which: the system reports it back as the original rectangle only when
  // it shifts placements by the work area.
  std::optional<TRect> probe = PlacementOfProbeAt(screen);
  return probe && *probe == normal ? screen : normal;
}
