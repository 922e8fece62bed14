#include "platform/deferred_work.h"

#include <algorithm>
#include <utility>

void TDeferredWork::Defer(const void* owner, std::function<void()> work) {
  if (!FHeld) {
    work();
    return;
  }
  FQueue.push_back({owner, std::move(work)});
}

void TDeferredWork::Drop(const void* owner) {
  for (TItem& item : FQueue)
    if (item.Owner == owner)
      item.Work = nullptr; // kept in place: Release may be walking the queue right now
}

void TDeferredWork::Release() {
  FHeld = false;
  // By index: work may drop other work or (were it held again) queue more.
  for (size_t i = 0; i < FQueue.size(); ++i) {
    std::function<void()> work = std::move(FQueue[i].Work);
    FQueue[i].Work = nullptr;
    if (work)
      work();
  }
  FQueue.clear();
}

void TDeferredWork::Clear() {
  FHeld = false;
  FQueue.clear();
}

TDeferredWork& AfterFirstShow() {
  static TDeferredWork queue;
  return queue;
}
