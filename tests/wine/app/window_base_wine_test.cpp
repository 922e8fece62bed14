// The window base, its timers and the application's message loop pieces against real Win32.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window_base_win32.h"

namespace {
class TTestWindow final : public TWindowBase {
public:
  // A window with a parent is its child unless a style says otherwise (an owned window).
  explicit TTestWindow(HWND parent = nullptr, DWORD style = 0) {
    if (!style) style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    CreateWindowObject(L"TWindowBaseTestWindow", 0, style, L"", parent, {0, 0, 200, 100});
  }
  TWindowTimer Timer{5, 30};
  std::vector<UINT> Seen;
  std::function<void(UINT msg, WPARAM wp, LPARAM lp)> OnMessage;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (OnMessage) OnMessage(msg, wp, lp);
    if (Timer.Fire(msg, wp)) return 0;
    if (msg >= WM_APP) Seen.push_back(msg);
    return DefaultHandler(msg, wp, lp);
  }
};

// Runs the thread's messages through the application's dispatch for a while.
void PumpFor(std::chrono::milliseconds span) {
  auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct WindowBaseTest : ::testing::Test {
  void TearDown() override { AppHooks() = TAppHooks{}; }
};

TEST_F(WindowBaseTest, FromHandleFindsTheObjectOnlyForItsOwnWindows) {
  TTestWindow w;
  EXPECT_EQ(TWindowBase::FromHandle(w.Handle()), &w);
  HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 10, 10, w.Handle(), nullptr, nullptr, nullptr);
  EXPECT_EQ(TWindowBase::FromHandle(button), nullptr);
  EXPECT_EQ(TWindowBase::FromHandle(nullptr), nullptr);
}

TEST_F(WindowBaseTest, DestroyingTheWindowClearsTheHandleAndTheObjectOutlivesIt) {
  TTestWindow w;
  HWND h = w.Handle();
  DestroyWindow(h);
  EXPECT_EQ(w.Handle(), nullptr);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowBaseTest, TimerTicksOnlyWhileEnabledAndReenablingDoesNotRestartIt) {
  TTestWindow w;
  w.Timer.Attach(w.Handle());
  int ticks = 0;
  w.Timer.OnTimer = [&] { ++ticks; };
  PumpFor(std::chrono::milliseconds(120));
  EXPECT_EQ(ticks, 0);
  w.Timer.SetEnabled(true);
  // Enabled again and again faster than its interval: a restarting timer would never tick.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ticks == 0 && std::chrono::steady_clock::now() < end) {
    w.Timer.SetEnabled(true);
    PumpFor(std::chrono::milliseconds(10));
  }
  EXPECT_GT(ticks, 0);
  w.Timer.SetEnabled(false);
  PumpFor(std::chrono::milliseconds(60)); // a tick already queued is dropped too
  int stopped = ticks;
  PumpFor(std::chrono::milliseconds(150));
  EXPECT_EQ(ticks, stopped);
}

TEST_F(WindowBaseTest, MessageHookSeesPostedMessagesBeforeTheWindowDoes) {
  TTestWindow w;
  std::vector<std::string> order;
  AppHooks().MessageHook = [&](const MSG& m) {
    if (m.message == WM_APP + 7) order.push_back("hook " + std::to_string(w.Seen.size()));
  };
  PostMessageW(w.Handle(), WM_APP + 7, 0, 0);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(order, std::vector<std::string>{"hook 0"});
  EXPECT_EQ(w.Seen, std::vector<UINT>{WM_APP + 7});
}

TEST_F(WindowBaseTest, KeyPreviewGetsKeysOfTheWindowAndItsDescendantsOnly) {
  TTestWindow main;
  TTestWindow child(main.Handle());
  TTestWindow other;
  std::vector<WPARAM> keys;
  AppHooks().KeyPreviewWindow = main.Handle();
  AppHooks().KeyPreview = [&](WPARAM key) { keys.push_back(key); };
  PostMessageW(main.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessageW(child.Handle(), WM_KEYDOWN, 'A', 1);
  PostMessageW(other.Handle(), WM_KEYDOWN, 'B', 1);
  PostMessageW(child.Handle(), WM_KEYUP, 'C', 1);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_ESCAPE, 'A'}));
}

TEST_F(WindowBaseTest, ProcessMessagesLeavesTheQuitMessageForTheLoop) {
  TTestWindow w;
  PostQuitMessage(3);
  PostMessageW(w.Handle(), WM_APP + 1, 0, 0);
  ProcessMessages();
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  PumpFor(std::chrono::milliseconds(20));
}

// Every end of the run (EndModal, a posted close, the close box) enables the owner before the window
// hides, so the activation comes back to the owner; a closed window is left to its creator.
TEST_F(WindowBaseTest, RunModalDisablesTheOwnerUntilItsEndAndGivesItBackTheActivation) {
  struct TRoad {
    const char* Name;
    std::function<void(HWND)> End;
  };
  const TRoad roads[] = {
      {"EndModal", [](HWND w) { EndModal(w); }},
      {"posted WM_CLOSE", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }},
      {"close box", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  TTestWindow owner;
  ShowWindow(owner.Handle(), SW_SHOW);
  for (const TRoad& road : roads) {
    SCOPED_TRACE(road.Name);
    SetForegroundWindow(owner.Handle());
    bool ownerEnabledDuring = true, hidden = false, ownerEnabledAtHide = false;
    TTestWindow dialog(owner.Handle(), WS_OVERLAPPEDWINDOW);
    dialog.OnMessage = [&](UINT msg, WPARAM, LPARAM lp) {
      if (msg == WM_WINDOWPOSCHANGING && (reinterpret_cast<const WINDOWPOS*>(lp)->flags & SWP_HIDEWINDOW) &&
          !hidden) {
        hidden = true;
        ownerEnabledAtHide = IsWindowEnabled(owner.Handle()) != FALSE;
      }
    };
    dialog.Timer.Attach(dialog.Handle());
    dialog.Timer.OnTimer = [&] {
      dialog.Timer.SetEnabled(false);
      ownerEnabledDuring = IsWindowEnabled(owner.Handle()) != FALSE;
      road.End(dialog.Handle());
    };
    dialog.Timer.SetEnabled(true);
    RunModal(dialog.Handle(), owner.Handle());
    dialog.Timer.SetEnabled(false);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(ownerEnabledAtHide);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_TRUE(IsWindow(dialog.Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    EXPECT_EQ(GetActiveWindow(), owner.Handle());
  }
}
} // namespace
