// The normal rectangle of a maximised or minimised window, read back in screen coordinates, also
// when the work area does not start at the monitor's corner (a taskbar at the top).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/settings_win32.h"

namespace {
TRect RectOf(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

class TPlainWindow {
public:
  explicit TPlainWindow(TRect r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvNormalPositionTest";
    RegisterClassW(&wc);
    FWindow = CreateWindowExW(0, wc.lpszClassName, L"normal position", WS_OVERLAPPEDWINDOW, r.Left, r.Top,
                              r.Width(), r.Height(), nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~TPlainWindow() { DestroyWindow(FWindow); }
  HWND Handle() const { return FWindow; }

private:
  HWND FWindow = nullptr;
};

const TRect kPlace{150, 130, 750, 530};

TEST(NormalPositionTest, MaximisedAndMinimisedWindowsGiveTheirNormalScreenRectangle) {
  for (int show : {SW_MAXIMIZE, SW_MINIMIZE}) {
    TPlainWindow window(kPlace);
    ASSERT_TRUE(window.Handle());
    ShowWindow(window.Handle(), show);
    EXPECT_EQ(NormalPositionOnScreen(window.Handle()), kPlace) << show;
  }
}

// Wine takes the work area from the X root's _NET_WORKAREA when its server starts: the test
// desktop sets it when ORV_TOP_PANEL names a panel's height (scripts/desktop.sh).
TEST(NormalPositionTest, TopTaskbarDoesNotShiftTheRectangle) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  const char* panel = std::getenv("ORV_TOP_PANEL");
  if (panel)
    ASSERT_EQ(info.rcWork.top - info.rcMonitor.top, std::atoi(panel))
        << "the desktop was made with a top panel";
  else if (info.rcWork.top == info.rcMonitor.top)
    GTEST_SKIP() << "the primary monitor's work area starts at its top";
  TPlainWindow window(kPlace);
  ASSERT_TRUE(window.Handle());
  RECT before{};
  GetWindowRect(window.Handle(), &before);
  ShowWindow(window.Handle(), SW_MAXIMIZE);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window.Handle(), &placement);
  EXPECT_EQ(NormalPositionOnScreen(window.Handle()), RectOf(before))
      << "placement gives " << placement.rcNormalPosition.left << "," << placement.rcNormalPosition.top;
}
} // namespace
