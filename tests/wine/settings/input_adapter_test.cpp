// The input adapter against the real user32: hotkeys fire from injected keys, a taken combination
// fails, the clip rectangle and the pointer follow the mouse restriction and centring.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/mouse_restriction.h"
#include "platform/displays_win32.h"
#include "platform/input_win32.h"

namespace {
constexpr auto kDeadline = std::chrono::seconds(10);

// A hidden top-level window of this thread that receives WM_HOTKEY.
class THotKeyWindow {
public:
  THotKeyWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvSettingsHotKeyTest";
    RegisterClassW(&wc);
    FWindow = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
  }
  ~THotKeyWindow() { DestroyWindow(FWindow); }
  uintptr_t Id() const { return reinterpret_cast<uintptr_t>(FWindow); }
  // Wine confines the pointer for the process that holds the foreground window.
  void ShowInFront() {
    ShowWindow(FWindow, SW_SHOW);
    SetForegroundWindow(FWindow);
    Pump();
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
  }
  // Pumps this thread's messages until WM_HOTKEY with id arrives or the deadline passes.
  bool WaitForHotKey(int id) {
    auto end = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < end) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_HOTKEY && static_cast<int>(msg.wParam) == id)
          return true;
        DispatchMessageW(&msg);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

private:
  HWND FWindow = nullptr;
};

void SendCombination(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD k : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    inputs.push_back(in);
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *it;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST(InputAdapterTest, RegisteredHotKeyFiresFromInjectedKeys) {
  THotKeyWindow window;
  TInput& input = Win32Input();
  ASSERT_TRUE(input.RegisterHotKey(window.Id(), 1, kModControl | kModAlt, 'K'));
  SendCombination({VK_CONTROL, VK_MENU, 'K'});
  EXPECT_TRUE(window.WaitForHotKey(1));
  EXPECT_TRUE(input.UnregisterHotKey(window.Id(), 1));
  EXPECT_FALSE(input.UnregisterHotKey(window.Id(), 1)); // not registered any more
}

TEST(InputAdapterTest, TakenCombinationFailsUntilItsHolderLetsGo) {
  THotKeyWindow holder, other;
  TInput& input = Win32Input();
  ASSERT_TRUE(input.RegisterHotKey(holder.Id(), 2, kModControl | kModAlt | kModShift, 'J'));
  SetLastError(0);
  EXPECT_FALSE(input.RegisterHotKey(other.Id(), 2, kModControl | kModAlt | kModShift, 'J'));
  EXPECT_EQ(GetLastError(), 1409u); // ERROR_HOTKEY_ALREADY_REGISTERED
  input.UnregisterHotKey(holder.Id(), 2);
  EXPECT_TRUE(input.RegisterHotKey(other.Id(), 2, kModControl | kModAlt | kModShift, 'J'));
  input.UnregisterHotKey(other.Id(), 2);
}

// Releases the clip whatever a test leaves behind.
struct TClipGuard {
  ~TClipGuard() { ClipCursor(nullptr); }
};

TEST(InputAdapterTest, ClipAndPointerRoundTrip) {
  THotKeyWindow front;
  front.ShowInFront();
  TClipGuard guard;
  TInput& input = Win32Input();
  input.ClipCursor(TRect{100, 100, 400, 300});
  EXPECT_EQ(input.GetClipCursor(), (TRect{100, 100, 400, 300}));
  input.ClipCursor(std::nullopt);
  TRect desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  EXPECT_EQ(input.GetClipCursor(), desktop);
  input.SetCursorPos({123, 45});
  EXPECT_EQ(input.GetCursorPos(), (TPoint{123, 45}));
}

TEST(InputAdapterTest, RestrictionHoldsThePointerOnThePrimaryMonitor) {
  THotKeyWindow front;
  front.ShowInFront();
  TClipGuard guard;
  TInput& input = Win32Input();
  auto primary = PrimaryMonitorBounds(Win32Displays());
  ASSERT_TRUE(primary);
  ASSERT_TRUE(MouseOnlyPrimaryClick(input, true));
  MouseRestrictionTick(input, Win32Displays(), true);
  EXPECT_EQ(input.GetClipCursor(), *primary);

  // Beyond the primary monitor's right edge (the second monitor, when there is one).
  input.SetCursorPos({primary->Right + 50, primary->Top + 10});
  TPoint p = input.GetCursorPos();
  EXPECT_LT(p.X, primary->Right);
  EXPECT_GE(p.X, primary->Left);

  MouseRestrictionTick(input, Win32Displays(), false);
  input.SetCursorPos({primary->Right + 50, primary->Top + 10});
  if (GetSystemMetrics(SM_CMONITORS) > 1) { // the second monitor lies to the right
    EXPECT_EQ(input.GetCursorPos().X, primary->Right + 50);
  }
}

TEST(InputAdapterTest, MouseToCentreOfThePrimaryMonitor) {
  TInput& input = Win32Input();
  input.SetCursorPos({3, 3});
  MouseToCenterMainMonitor(input, Win32Displays());
  POINT p{};
  GetCursorPos(&p);
  HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ASSERT_TRUE(GetMonitorInfoW(primary, &mi));
  EXPECT_EQ(p.x, mi.rcMonitor.left + (mi.rcMonitor.right - mi.rcMonitor.left) / 2);
  EXPECT_EQ(p.y, mi.rcMonitor.top + (mi.rcMonitor.bottom - mi.rcMonitor.top) / 2);
}
} // namespace
