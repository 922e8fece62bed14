#pragma once
// Work the main window's first show does not need: tool tips, the controls of panels that start
// hidden. While held (from the main window's creation until its message loop first runs, after the
// window has shown and painted) such work is queued; released, it runs in order, and later work
// runs at once. Without a hold (a window made on its own) work always runs at once.
#include <functional>
#include <vector>

class TDeferredWork {
public:
  void Hold() { FHeld = true; }
  bool Held() const { return FHeld; }
  // Runs work now, or queues it under its owner while held.
  void Defer(const void* owner, std::function<void()> work);
  // The owner goes away: its queued work must not run.
  void Drop(const void* owner);
  // Runs what is queued (also work queued while it runs); from now on work runs at once.
  void Release();
  // Forgets what is queued without running it and ends the hold (the main window goes away).
  void Clear();

private:
  struct TItem {
    const void* Owner;
    std::function<void()> Work;
  };
  bool FHeld = false;
  std::vector<TItem> FQueue;
};

// The main thread's one queue.
TDeferredWork& AfterFirstShow();
