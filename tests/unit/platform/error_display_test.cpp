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

namespace {
// A user's action that fails again is shown again (a second failed autorun toggle, a second failed
// save); background repeats stay quiet, and the user's errors do not count as background ones.
TEST_F(ErrorDisplayTest, EveryFailureOfAUsersActionIsShown) {
  struct TStep {
    const char* Text;
    TErrorOrigin Origin;
    bool Shown;
  } steps[] = {
      {"Failed to set data for 'Orvanel'", TErrorOrigin::UserAction, true},
      {"Failed to set data for 'Orvanel'", TErrorOrigin::UserAction, true},
      {"Failed to set data for 'Orvanel'", TErrorOrigin::Background, true},
      {"Failed to set data for 'Orvanel'", TErrorOrigin::Background, false},
      {"Failed to set data for 'Orvanel'", TErrorOrigin::UserAction, true},
      {"Failed to set data for 'Orvanel'", TErrorOrigin::Background, false},
      {"Cannot open clipboard", TErrorOrigin::UserAction, true},
      {"Failed to set data for 'Orvanel'", TErrorOrigin::Background, false},
      {"Cannot open clipboard", TErrorOrigin::Background, true},
  };
  std::vector<std::string> expected;
  for (const TStep& s : steps) {
    EXPECT_EQ(Display.Report(s.Text, s.Origin), s.Shown) << s.Text << " " << static_cast<int>(s.Origin);
    if (s.Shown)
      expected.push_back(s.Text);
  }
  EXPECT_EQ(Shown, expected);
}

TEST(ErrorDisplay, AUsersErrorWhileABoxIsOpenWaitsItsTurn) {
  std::vector<std::string> shown;
  std::vector<bool> nested;
  TErrorDisplay display([&](const std::string& t) {
    shown.push_back(t);
    if (shown.size() == 1)
      nested.push_back(display.Report("second click failed", TErrorOrigin::UserAction));
  });
  EXPECT_TRUE(display.Report("first click failed", TErrorOrigin::UserAction));
  EXPECT_EQ(nested, std::vector<bool>{false});
  EXPECT_EQ(shown, std::vector<std::string>{"first click failed"});
}
} // namespace
