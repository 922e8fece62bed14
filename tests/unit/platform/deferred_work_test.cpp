#include "platform/deferred_work.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(DeferredWork, WithoutAHoldWorkRunsAtOnce) {
  TDeferredWork q;
  std::string log;
  q.Defer(nullptr, [&] { log += "a"; });
  EXPECT_EQ(log, "a");
}

TEST(DeferredWork, HeldWorkWaitsAndRunsInOrderOnRelease) {
  TDeferredWork q;
  std::string log;
  int ownerA = 0, ownerB = 0;
  q.Hold();
  q.Defer(&ownerA, [&] { log += "a"; });
  q.Defer(&ownerB, [&] { log += "b"; });
  q.Defer(&ownerA, [&] { log += "c"; });
  EXPECT_EQ(log, "");
  q.Release();
  EXPECT_EQ(log, "abc");
  q.Defer(&ownerA, [&] { log += "d"; }); // released: at once
  EXPECT_EQ(log, "abcd");
  q.Release();                           // nothing runs twice
  EXPECT_EQ(log, "abcd");
}

TEST(DeferredWork, AnOwnerThatGoesAwayLosesOnlyItsOwnWork) {
  TDeferredWork q;
  std::string log;
  int gone = 0, stays = 0;
  q.Hold();
  q.Defer(&gone, [&] { log += "x"; });
  q.Defer(&stays, [&] { log += "a"; });
  q.Drop(&gone);
  q.Release();
  EXPECT_EQ(log, "a");
}

TEST(DeferredWork, WorkRunningOnReleaseMayDropLaterWorkOrDeferMore) {
  TDeferredWork q;
  std::string log;
  int first = 0, second = 0;
  q.Hold();
  q.Defer(&first, [&] {
    log += "a";
    q.Drop(&second);
    q.Defer(&first, [&] { log += "b"; }); // released by now: runs at once
  });
  q.Defer(&second, [&] { log += "x"; });
  q.Release();
  EXPECT_EQ(log, "ab");
}

TEST(DeferredWork, ClearForgetsQueuedWorkAndEndsTheHold) {
  TDeferredWork q;
  std::string log;
  q.Hold();
  q.Defer(nullptr, [&] { log += "x"; });
  q.Clear();
  EXPECT_FALSE(q.Held());
  q.Release();
  EXPECT_EQ(log, "");
  q.Defer(nullptr, [&] { log += "a"; });
  EXPECT_EQ(log, "a");
}
} // namespace
