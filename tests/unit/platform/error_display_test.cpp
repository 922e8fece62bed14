#include "platform/error_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct ErrorDisplayTest : ::testing::Test {
  std::vector<std::string> Shown;
  TErrorDisplay Display{[this](const std::string& t) { Shown.push_back(t); }};
};

TEST_F(ErrorDisplayTest, RepeatedErrorIsShownOnceUntilItChanges) {
  for (int tick = 0; tick < 5; ++tick) Display.Report("Failed to get data for 'WinTop'");
  Display.Report("Cannot open clipboard: Access is denied");
  Display.Report("Cannot open clipboard: Access is denied");
  Display.Report("Failed to get data for 'WinTop'");
  EXPECT_EQ(Shown, (std::vector<std::string>{"Failed to get data for 'WinTop'",
                                             "Cannot open clipboard: Access is denied",
                                             "Failed to get data for 'WinTop'"}));
}

TEST_F(ErrorDisplayTest, ErrorsRaisedWhileABoxIsOpenDoNotPileUp) {
  // The box's own message loop runs timers; their errors must not open boxes on top of it.
  std::vector<bool> nestedShown;
  TErrorDisplay display([&](const std::string& t) {
    Shown.push_back(t);
    if (Shown.size() == 1) {
      nestedShown.push_back(display.Report("second error"));
      nestedShown.push_back(display.Report("third error"));
    }
  });
  EXPECT_TRUE(display.Report("first error"));
  EXPECT_EQ(nestedShown, (std::vector<bool>{false, false}));
  EXPECT_EQ(Shown, std::vector<std::string>{"first error"});
  // Once the box is closed, a new error shows again.
  EXPECT_TRUE(display.Report("second error"));
}

TEST_F(ErrorDisplayTest, ResetShowsTheSameTextAgain) {
  EXPECT_TRUE(Display.Report("x"));
  EXPECT_FALSE(Display.Report("x"));
  Display.Reset();
  EXPECT_TRUE(Display.Report("x"));
  EXPECT_EQ(Shown.size(), 2u);
}

TEST(ErrorDisplay, ThrowingShowDoesNotLeaveTheDisplayBlocked) {
  int calls = 0;
  TErrorDisplay display([&](const std::string&) {
    ++calls;
    throw std::runtime_error("box failed");
  });
  EXPECT_THROW(display.Report("a"), std::runtime_error);
  EXPECT_THROW(display.Report("b"), std::runtime_error);
  EXPECT_EQ(calls, 2);
}
} // namespace
