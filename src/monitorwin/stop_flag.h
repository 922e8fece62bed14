#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A stop request that also ends the timed waits of the thread it stops:
//   w.FStopScreenUpdate = true;   // the capture thread leaves its current wait at once
class TStopFlag {
public:
  explicit TStopFlag(bool initial) : FValue(initial) {}
  TStopFlag(const TStopFlag&) = delete;
  TStopFlag& operator=(const TStopFlag&) = delete;

  TStopFlag& operator=(bool value) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FValue.store(value);
    }
    if (value)
      FWake.notify_all();
    return *this;
  }
  operator bool() const { return FValue.load(); }

  // Waits up to timeout; returns at once when the flag is or becomes set. Returns the flag.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(FMutex);
    FWake.wait_for(lock, timeout, [this] { return FValue.load(); });
    return FValue.load();
  }

private:
  std::mutex FMutex;
  std::condition_variable FWake;
  std::atomic<bool> FValue;
};
