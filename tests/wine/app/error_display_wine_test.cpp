// The default error display behind real window procedures, subclassed controls and timers.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/error_display_win32.h"
#include "platform/window_base_win32.h"

namespace {
constexpr UINT kThrow = WM_APP + 1;

// Throws on kThrow; the timer is embedded so timer tests can make it fail on every tick.
class TThrowingWindow final : public TWindowBase {
public:
  TThrowingWindow() { CreateWindowObject(L"TErrorDisplayTestWindow", 0, WS_OVERLAPPEDWINDOW, L"", nullptr, {0, 0, 200, 100}); }
  TWindowTimer Timer{7, 20};

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // The timer gets first look at each message, so its ticks run OnTimer and never reach the
    // kThrow or default branches.
    if (Timer.Fire(msg, wp)) return 0;
    if (msg == kThrow) throw std::runtime_error("Failed to get data for 'WinTop'");
    return DefaultHandler(msg, wp, lp);
  }
};

struct ErrorDisplayWineTest : ::testing::Test {
  std::vector<std::string> Shown;
  TErrorDisplay::TShow Old;
  void SetUp() override {
    // Reset first, so no failure recorded by an earlier test suppresses one in this test.
    DefaultErrorDisplay().Reset();
    // Swaps the display for a recorder; SetShow returns the previous one, which TearDown puts
    // back.
    Old = DefaultErrorDisplay().SetShow([this](const std::string& text) { Shown.push_back(text); });
  }
  void TearDown() override {
    DefaultErrorDisplay().SetShow(Old);
    DefaultErrorDisplay().Reset();
  }
  // Runs queued messages and timer ticks for the whole span, sleeping 5 ms between passes; 100 ms
  // gives about twenty passes.
  void Pump(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(ErrorDisplayWineTest, AnExceptionInAWindowProcedureIsShownOnceAndTheWindowLivesOn) {
  TThrowingWindow w;
  ASSERT_NE(w.Handle(), nullptr);
  // Each of the three sends throws the same text, and each still returns 0; only the first is
  // recorded, and the window survives the throws.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessageW(w.Handle(), kThrow, 0, 0), 0);
  EXPECT_EQ(Shown, std::vector<std::string>{"Failed to get data for 'WinTop'"});
  EXPECT_TRUE(IsWindow(w.Handle()));
}

TEST_F(ErrorDisplayWineTest, ATimerFailingOnEveryTickShowsOneBox) {
  TThrowingWindow w;
  w.Timer.Attach(w.Handle());
  int ticks = 0;
  w.Timer.OnTimer = [&] {
    ++ticks;
    throw std::runtime_error("Cannot open clipboard: Access is denied");
  };
  w.Timer.SetEnabled(true);
  // The 20-second deadline turns a timer that never ticks into a failure instead of a hang.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ticks < 5 && std::chrono::steady_clock::now() < end) Pump(std::chrono::milliseconds(50));
  w.Timer.SetEnabled(false);
  // At least five ticks proves the timer kept running after each throw, while only one text was
  // shown.
  EXPECT_GE(ticks, 5);
  EXPECT_EQ(Shown, std::vector<std::string>{"Cannot open clipboard: Access is denied"});
}

// A window whose command fails, by itself or in a message it sends while handling the command.
class TFailingCommandWindow final : public TWindowBase {
public:
  TFailingCommandWindow() {
    CreateWindowObject(L"TFailingCommandTestWindow", 0, WS_OVERLAPPEDWINDOW, L"", nullptr, {0, 0, 200, 100});
  }
  bool ThroughSentMessage = false;
  TWindowTimer Timer{8, 20};

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (Timer.Fire(msg, wp)) return 0;
    if (msg == WM_COMMAND) {
      // Here the throw happens in a nested sent message, inside the command's handling.
      if (ThroughSentMessage) return SendMessageW(Handle(), kThrow, 0, 0);
      throw std::runtime_error("Failed to set data for 'Orvanel'");
    }
    if (msg == kThrow) throw std::runtime_error("Failed to set data for 'Orvanel'");
    return DefaultHandler(msg, wp, lp);
  }
};

TEST_F(ErrorDisplayWineTest, EveryFailedCommandOfTheUserIsShownBackgroundRepeatsAreNot) {
  // Both paths must give the same counts: a failure nested under a command counts as the user's.
  for (bool sent : {false, true}) {
    SCOPED_TRACE(sent ? "failing in a message the command sends" : "failing in the command");
    Shown.clear();
    // Without this Reset, the second round's first background failure would count as a repeat of
    // the first round's.
    DefaultErrorDisplay().Reset();
    TFailingCommandWindow w;
    w.ThroughSentMessage = sent;
    for (int click = 0; click < 3; ++click) PostMessageW(w.Handle(), WM_COMMAND, 0, 0);
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(Shown.size(), 3u);
    // The same failure from background work: shown once, and not again.
    for (int i = 0; i < 3; ++i) SendMessageW(w.Handle(), kThrow, 0, 0);
    // Three clicks plus one background failure make 4; the two repeated sends add nothing.
    EXPECT_EQ(Shown.size(), 4u);
  }
}

TEST_F(ErrorDisplayWineTest, ATimerUnderAModalLoopOpenedByTheUserStaysBackground) {
  TFailingCommandWindow w;
  TThrowingWindow modal;
  int ticks = 0;
  w.Timer.Attach(w.Handle());
  w.Timer.OnTimer = [&] {
    // At the fifth tick the modal loop is ended, so RunModal returns and the handler can turn the
    // timer off.
    if (++ticks >= 5) EndModal(modal.Handle());
    throw std::runtime_error("Cannot open clipboard: Access is denied");
  };
  // A menu command opens a modal window, as the About command does; the timer ticks under it.
  SubclassControl(w.Handle(), [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    // Only wParam 7 opens the modal window; the click posted with wParam 0 falls through to the
    // failing command.
    if (msg != WM_COMMAND || wp != 7) return false;
    w.Timer.SetEnabled(true);
    RunModal(modal.Handle(), w.Handle());
    w.Timer.SetEnabled(false);
    *result = 0;
    return true;
  });
  PostMessageW(w.Handle(), WM_COMMAND, 0, 0); // a failing click first: shown
  PostMessageW(w.Handle(), WM_COMMAND, 7, 0);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ticks < 5 && std::chrono::steady_clock::now() < end) Pump(std::chrono::milliseconds(50));
  EXPECT_GE(ticks, 5);
  // The timer's text appears once even though it ticked under a user's command, so the modal loop
  // does not make it the user's.
  EXPECT_EQ(Shown, (std::vector<std::string>{"Failed to set data for 'Orvanel'", "Cannot open clipboard: Access is denied"}));
}

TEST_F(ErrorDisplayWineTest, ASubclassedControlsExceptionIsShownAndTheControlAnswersNormally) {
  TThrowingWindow w;
  HWND edit = CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD, 0, 0, 50, 20, w.Handle(), nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  SubclassControl(edit, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) -> bool {
    if (msg == WM_GETTEXTLENGTH) throw std::runtime_error("subclass failed");
    return false;
  });
  // "abc" has three characters: the throwing subclass falls back to the edit control's own
  // handling.
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 3); // the control's own answer
  EXPECT_EQ(Shown, std::vector<std::string>{"subclass failed"});
}
} // namespace

namespace {
TEST(ApplicationTitle, IsTheProgramFileNameWithoutItsExtension) {
  // The expected title assumes the test program file is wine_app.exe.
  EXPECT_EQ(ApplicationTitle(), L"wine_app");
}
} // namespace

namespace {
// Callers put the text mid-sentence and add their own stop, so none may come with it.
TEST(SystemErrorText, IsTheSystemsTextWithoutItsLineBreakAndStop) {
  const std::string denied = SystemErrorText(ERROR_ACCESS_DENIED);
  ASSERT_FALSE(denied.empty());
  EXPECT_NE(denied.back(), '.') << denied;
  EXPECT_NE(denied.back(), '\n') << denied;
  EXPECT_NE(denied.back(), '\r') << denied;
  EXPECT_NE(denied.back(), ' ') << denied;
  // rfind at position 0 tests for the "Error " prefix, which is the fallback form when the system
  // has no text.
  EXPECT_NE(denied.rfind("Error ", 0), 0u) << "the system has a text for it: " << denied;
  // An unknown code falls back to "Error " and the number, or to an empty string when the second
  // argument is false.
  EXPECT_EQ(SystemErrorText(1234567), "Error 1234567");
  EXPECT_EQ(SystemErrorText(1234567, false), "");
}
} // namespace
