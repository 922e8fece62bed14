#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "monitorwin/capture_loop.h"

namespace {
// Records every step and wait in one log; the waiter can request the stop at its n-th wait or
// after a number of log entries.
struct TLog {
  std::vector<std::string> Entries;
  size_t StopAfterEntries = 1000;
  bool Stop = false;
  void Add(const std::string& e) {
    Entries.push_back(e);
    if (Entries.size() >= StopAfterEntries)
      Stop = true;
  }
};

class TFakeTarget : public TCaptureTarget {
public:
  explicit TFakeTarget(TLog& log) : FLog(log) {}
  bool Visible = true, Bitmap = true, LiveView = true, Minimized = false, MonitorPresent = true;
  bool CaptureThrows = false, PaintThrows = false, ClearThrows = false;

  bool HostVisible() override { return Visible; }
  bool HasCaptureBitmap() override { return Bitmap; }
  bool LiveViewChecked() override { return LiveView; }
  bool MainWindowMinimized() override { return Minimized; }
  bool PrepareCapture() override {
    FLog.Add("prepare");
    return MonitorPresent;
  }
  void Capture() override {
    FLog.Add("capture");
    if (CaptureThrows)
      throw std::runtime_error("BitBlt");
  }
  void PaintFrame() override {
    FLog.Add("paint");
    if (PaintThrows)
      throw std::runtime_error("paint");
  }
  void ClearFrame() override {
    FLog.Add("clear");
    if (ClearThrows)
      throw std::runtime_error("clear");
  }

private:
  TLog& FLog;
};

class TFakeWaiter : public TCaptureWaiter {
public:
  explicit TFakeWaiter(TLog& log) : FLog(log) {}
  int StopAtWait = -1; // 0-based index of the wait during which the stop arrives
  int Waits = 0;
  bool StopRequested() override { return FLog.Stop; }
  void Wait(int32_t ms) override {
    if (Waits++ == StopAtWait)
      FLog.Stop = true;
    FLog.Add("wait " + std::to_string(ms));
  }

private:
  TLog& FLog;
};

using TSteps = std::vector<std::string>;

TSteps RunPasses(TFakeTarget& target, TLog& log, size_t entries) {
  log.StopAfterEntries = entries;
  TFakeWaiter waiter(log);
  ScreenUpdateLoop(target, waiter);
  return log.Entries;
}
} // namespace

TEST(CaptureLoop, PassesByState) {
  struct TCase {
    const char* What;
    void (*Arrange)(TFakeTarget&);
    TSteps TwoPasses;
  };
  const TCase cases[] = {
      {"live view on", [](TFakeTarget&) {},
       {"prepare", "capture", "wait 10", "paint", "wait 20", "prepare", "capture", "wait 10", "paint", "wait 20"}},
      {"main window minimised", [](TFakeTarget& t) { t.Minimized = true; },
       {"prepare", "wait 300", "paint", "wait 20", "prepare", "wait 300", "paint", "wait 20"}},
      {"live view off", [](TFakeTarget& t) { t.LiveView = false; },
       {"clear", "wait 400", "wait 20", "clear", "wait 400", "wait 20"}},
      {"host hidden", [](TFakeTarget& t) { t.Visible = false; }, {"wait 20", "wait 20"}},
      {"no capture bitmap", [](TFakeTarget& t) { t.Bitmap = false; }, {"wait 20", "wait 20"}},
      {"monitor removed", [](TFakeTarget& t) { t.MonitorPresent = false; },
       {"prepare", "wait 20", "prepare", "wait 20"}},
  };
  for (const auto& c : cases) {
    TLog log;
    TFakeTarget target(log);
    c.Arrange(target);
    EXPECT_EQ(RunPasses(target, log, c.TwoPasses.size()), c.TwoPasses) << c.What;
  }
}

TEST(CaptureLoop, StopDuringAnyWaitEndsTheLoopRightAfterIt) {
  struct TCase {
    const char* What;
    bool LiveView, Minimized;
    int StopAtWait;
    TSteps Steps;
  };
  const TCase cases[] = {
      {"after capture", true, false, 0, {"prepare", "capture", "wait 10"}},
      {"end of pass", true, false, 1, {"prepare", "capture", "wait 10", "paint", "wait 20"}},
      {"minimised", true, true, 0, {"prepare", "wait 300"}},
      {"live view off", false, false, 0, {"clear", "wait 400"}},
      {"end of a live-view-off pass", false, false, 1, {"clear", "wait 400", "wait 20"}},
  };
  for (const auto& c : cases) {
    TLog log;
    TFakeTarget target(log);
    target.LiveView = c.LiveView;
    target.Minimized = c.Minimized;
    TFakeWaiter waiter(log);
    waiter.StopAtWait = c.StopAtWait;
    ScreenUpdateLoop(target, waiter);
    EXPECT_EQ(log.Entries, c.Steps) << c.What;
  }
}

TEST(CaptureLoop, StopBeforeTheFirstPassDoesNothing) {
  TLog log;
  log.Stop = true;
  TFakeTarget target(log);
  TFakeWaiter waiter(log);
  ScreenUpdateLoop(target, waiter);
  EXPECT_TRUE(log.Entries.empty());
}

TEST(CaptureLoop, FirstPassWaitsUntilAllowedOrStopped) {
  struct TCase {
    const char* What;
    bool StopFirst;   // a stop is requested before anything
    int AllowAtWait;  // the wait during which the pass is allowed (-1: allowed already, 99: never)
    int StopAtWait;   // the wait during which a stop arrives (-1: none)
    bool Allowed;
    int Waits;
  };
  const TCase cases[] = {
      {"allowed already", false, -1, -1, true, 0},
      {"allowed after two waits", false, 1, -1, true, 2},
      {"stopped while waiting", false, 99, 2, false, 3},
      {"stopped before, though allowed", true, -1, -1, false, 0},
  };
  for (const auto& c : cases) {
    TLog log;
    log.Stop = c.StopFirst;
    std::atomic<bool> allowed{c.AllowAtWait < 0};
    struct TGateWaiter : TFakeWaiter {
      using TFakeWaiter::TFakeWaiter;
      std::atomic<bool>* Allowed = nullptr;
      int AllowAt = -1;
      void Wait(int32_t ms) override {
        if (Waits == AllowAt)
          *Allowed = true;
        TFakeWaiter::Wait(ms);
      }
    } waiter(log);
    waiter.Allowed = &allowed;
    waiter.AllowAt = c.AllowAtWait;
    waiter.StopAtWait = c.StopAtWait;
    EXPECT_EQ(WaitUntilAllowed(allowed, waiter), c.Allowed) << c.What;
    EXPECT_EQ(waiter.Waits, c.Waits) << c.What;
    EXPECT_EQ(log.Entries, TSteps(static_cast<size_t>(c.Waits), "wait 10")) << c.What;
  }
}

TEST(CaptureLoop, CaptureAndPaintErrorsAreDroppedOtherErrorsEndTheLoop) {
  {
    TLog log;
    TFakeTarget target(log);
    target.CaptureThrows = true;
    target.PaintThrows = true;
    EXPECT_EQ(RunPasses(target, log, 10),
              (TSteps{"prepare", "capture", "wait 10", "paint", "wait 20", "prepare", "capture", "wait 10",
                      "paint", "wait 20"}));
  }
  {
    TLog log;
    TFakeTarget target(log);
    target.LiveView = false;
    target.ClearThrows = true;
    EXPECT_EQ(RunPasses(target, log, 10), (TSteps{"clear"}));
  }
}

// The real waiter: a stop ends a long wait at once and the thread finishes.
TEST(CaptureLoop, StopFlagWakesTheThreadFromItsLongestWait) {
  TStopFlag flag(false);
  std::atomic<int> clears{0};
  std::atomic<bool> ended{false};

  class TOffTarget : public TCaptureTarget {
  public:
    explicit TOffTarget(std::atomic<int>& clears) : FClears(clears) {}
    bool HostVisible() override { return true; }
    bool HasCaptureBitmap() override { return true; }
    bool LiveViewChecked() override { return false; }
    bool MainWindowMinimized() override { return false; }
    bool PrepareCapture() override { return true; }
    void Capture() override {}
    void PaintFrame() override {}
    void ClearFrame() override { ++FClears; }

  private:
    std::atomic<int>& FClears;
  } target(clears);

  std::thread thread([&] {
    TStopFlagWaiter waiter(flag);
    ScreenUpdateLoop(target, waiter);
    ended = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (clears == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_GT(clears.load(), 0);
  flag = true;
  while (!ended && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_TRUE(ended);
  thread.join();
}

TEST(StopFlag, WaitReturnsTheFlag) {
  TStopFlag flag(true);
  EXPECT_TRUE(flag.WaitFor(std::chrono::hours(1))); // set: no wait at all
  flag = false;
  EXPECT_FALSE(flag);
  EXPECT_FALSE(flag.WaitFor(std::chrono::milliseconds(1)));
}

TEST(StopFlag, SettingItWakesAWaitingThread) {
  TStopFlag flag(false);
  std::atomic<bool> waiting{false}, woken{false};
  // Without the wake-up this thread would sleep for an hour and the test would time out.
  std::thread thread([&] {
    waiting = true;
    woken = flag.WaitFor(std::chrono::hours(1));
  });
  while (!waiting)
    std::this_thread::yield();
  flag = true;
  thread.join();
  EXPECT_TRUE(woken);
}
