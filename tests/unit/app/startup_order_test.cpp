#include "app/startup_order.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using TCalls = std::vector<std::string>;

class TRecordingModules final : public TProgramModules {
public:
  bool GoOn = true;
  bool BodyThrows = false;
  TCalls Calls;
  void InventoryStartup() override { Calls.push_back("inventory up"); }
  void InventoryShutdown() override { Calls.push_back("inventory down"); }
  void KeyNamingStartup() override { Calls.push_back("key naming up"); }
  void KeyNamingShutdown() override { Calls.push_back("key naming down"); }
  void WindowManagerStartup() override { Calls.push_back("window manager up"); }
  void WindowManagerShutdown() override { Calls.push_back("window manager down"); }
  bool GuardStartup() override {
    Calls.push_back("guard up");
    return GoOn;
  }
  void GuardShutdown() override { Calls.push_back("guard down"); }
  int ProgramBody() override {
    Calls.push_back("body");
    if (BodyThrows) throw std::runtime_error("body failed");
    return 5;
  }
};

const TCalls kStartup = {"inventory up", "key naming up", "window manager up", "guard up"};
const TCalls kShutdown = {"guard down", "window manager down", "key naming down", "inventory down"};

TCalls Concat(std::initializer_list<TCalls> parts) {
  TCalls out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(StartupOrder, FirstInstanceStartsModulesRunsTheBodyAndShutsDownInReverse) {
  TRecordingModules modules;
  EXPECT_EQ(RunProgram(modules), 0);
  EXPECT_EQ(modules.Calls, Concat({kStartup, {"body"}, kShutdown}));
}

TEST(StartupOrder, SecondInstanceSkipsTheBodyButShutsDownEveryStartedModule) {
  TRecordingModules modules;
  modules.GoOn = false;
  EXPECT_EQ(RunProgram(modules), 0);
  EXPECT_EQ(modules.Calls, Concat({kStartup, kShutdown}));
}

TEST(StartupOrder, AFailingBodyStillShutsTheModulesDown) {
  TRecordingModules modules;
  modules.BodyThrows = true;
  EXPECT_THROW(RunProgram(modules), std::runtime_error);
  EXPECT_EQ(modules.Calls, Concat({kStartup, {"body"}, kShutdown}));
}

TEST(ModuleStack, ShutsDownOnceInReverse) {
  TCalls calls;
  {
    TModuleStack stack;
    stack.Started([&] { calls.push_back("a"); });
    stack.Started([&] { calls.push_back("b"); });
    stack.ShutdownAll();
    stack.Started([&] { calls.push_back("c"); });
  }
  EXPECT_EQ(calls, (TCalls{"b", "a", "c"}));
}
} // namespace
