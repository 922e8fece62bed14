#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class TFakeInstancePort final : public TInstancePort {
public:
  uintptr_t MutexHandle = 0x10;
  bool Exists = false;
  uintptr_t Window = 0;
  std::vector<std::string> Calls;

  uintptr_t CreateNamedMutex(const std::string& name, bool& alreadyExists) override {
    Calls.push_back("CreateMutex " + name);
    alreadyExists = Exists;
    return MutexHandle;
  }
  void CloseMutex(uintptr_t mutex) override { Calls.push_back("CloseMutex " + std::to_string(mutex)); }
  uintptr_t FindWindowByCaption(const std::string& caption) override {
    Calls.push_back("FindWindow " + caption);
    return Window;
  }
  void PostMessageTo(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    Calls.push_back("Post " + std::to_string(window) + " " + std::to_string(message) + " " +
                    std::to_string(wParam) + " " + std::to_string(lParam));
  }
  void SetForegroundWindow(uintptr_t window) override { Calls.push_back("Foreground " + std::to_string(window)); }
};

using TCalls = std::vector<std::string>;

TEST(SingleInstance, AnotherInstanceWhenTheMutexExistsOrCannotBeCreated) {
  struct Case { uintptr_t handle; bool exists; bool another; };
  for (const Case& c : {Case{0x10, false, false}, Case{0x10, true, true}, Case{0, false, true}, Case{0, true, true}}) {
    TFakeInstancePort port;
    port.MutexHandle = c.handle;
    port.Exists = c.exists;
    TSingleInstanceGuard guard(port);
    EXPECT_EQ(guard.IsAnotherInstanceRunning(), c.another) << c.handle << " " << c.exists;
    EXPECT_EQ(guard.InstanceMutex, c.handle);
    EXPECT_EQ(port.Calls, TCalls{"CreateMutex Orvanel"});
  }
}

TEST(SingleInstance, SecondStartPostsShowInstanceThenBringsItToTheFront) {
  TFakeInstancePort port;
  port.Exists = true;
  port.Window = 0x77;
  TSingleInstanceGuard guard(port);
  EXPECT_FALSE(guard.Startup());
  EXPECT_EQ(port.Calls, (TCalls{"CreateMutex Orvanel", "FindWindow Orvanel v.2025.02.13",
                                "Post 119 2024 0 0", "Foreground 119"}));
  EXPECT_EQ(guard.InstanceWindow, 0x77u);
}

TEST(SingleInstance, SecondStartWithoutAWindowEndsQuietly) {
  TFakeInstancePort port;
  port.MutexHandle = 0; // a session object of another kind holds the name
  TSingleInstanceGuard guard(port);
  EXPECT_FALSE(guard.Startup());
  EXPECT_EQ(port.Calls, (TCalls{"CreateMutex Orvanel", "FindWindow Orvanel v.2025.02.13"}));
  guard.Shutdown();
  EXPECT_EQ(port.Calls.size(), 2u); // nothing to close
}

TEST(SingleInstance, FirstStartGoesOnAndShutdownClosesTheMutexOnce) {
  TFakeInstancePort port;
  TSingleInstanceGuard guard(port);
  EXPECT_TRUE(guard.Startup());
  guard.Shutdown();
  guard.Shutdown();
  EXPECT_EQ(port.Calls, (TCalls{"CreateMutex Orvanel", "CloseMutex 16"}));
}
} // namespace
