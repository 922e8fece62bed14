#include "app/hotkeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/fake_input.h"
#include "settings_test_helpers.h"

namespace {

std::vector<int32_t> Codes(const TKeyList& list) {
  std::vector<int32_t> codes;
  for (const TKeyItem& item : list)
    codes.push_back(item.Key.FVirtualKey);
  return codes;
}

TEST(KeyListTest, HoldsTheElevenRangesInOrderWithGAndMAsDefaults) {
  TKeyList list = MakeKeyList(UsKeyName);
  std::vector<int32_t> expected;
  auto range = [&](int32_t first, int32_t last) {
    for (int32_t c = first; c <= last; ++c)
      expected.push_back(c);
  };
  range(0x70, 0x7B);
  range(0x30, 0x39);
  range(0x41, 0x5A);
  range(0x60, 0x69);
  range(0x6A, 0x6D);
  range(0x1B, 0x1B);
  range(0x91, 0x91);
  range(0x13, 0x13);
  range(0x08, 0x09);
  range(0x20, 0x28);
  range(0x2D, 0x2E);
  EXPECT_EQ(Codes(list), expected);
  ASSERT_EQ(list.size(), 78u);
  EXPECT_EQ(list[0].Name, "F1");
  EXPECT_EQ(DefaultKeyItem(list, kMouseToCenterDefaultItem), 28u);
  EXPECT_EQ(list[28].Name, "G");
  EXPECT_EQ(DefaultKeyItem(list, kApplicationDefaultItem), 34u);
  EXPECT_EQ(list[34].Name, "M");
}

TEST(KeyListTest, UnnamedKeysHaveNoItemAndLaterItemsMoveUp) {
  TKeyList list = MakeKeyList([](uint16_t vk) { return vk == 0x74 ? std::string() : UsKeyName(vk); });
  ASSERT_EQ(list.size(), 77u);
  EXPECT_EQ(list[4].Name, "F6");
  EXPECT_EQ(list[28].Name, "H");
  EXPECT_EQ(list[34].Name, "N");
}

TEST(KeyListTest, DefaultNeedsMoreItemsThanItsIndex) {
  struct TCase {
    size_t Count;
    size_t Item;
    std::optional<size_t> Expected;
  } cases[] = {
      {28, kMouseToCenterDefaultItem, std::nullopt}, {29, kMouseToCenterDefaultItem, 28},
      {34, kApplicationDefaultItem, std::nullopt},   {35, kApplicationDefaultItem, 34},
      {0, kMouseToCenterDefaultItem, std::nullopt},
  };
  for (const TCase& c : cases) {
    TKeyList list(c.Count, TKeyItem{"x", TPotentialKey(1)});
    EXPECT_EQ(DefaultKeyItem(list, c.Item), c.Expected) << c.Count << " items, item " << c.Item;
  }
}

TEST(KeyListTest, AddKeyNamesCoversEmptyAndTopRanges) {
  TKeyList list;
  AddKeyNames(0x41, 0x40, list, UsKeyName); // last below first: nothing
  EXPECT_TRUE(list.empty());
  AddKeyNames(0xFFFE, 0xFFFF, list, UsKeyName); // must end at the top of the range
  EXPECT_THAT(Codes(list), ::testing::ElementsAre(0xFFFE, 0xFFFF));
}

TEST(KeyListTest, NamesComeFromTheAnsiKeyNamesConverted) {
  std::vector<uint32_t> asked;
  TKeyNamer namer = LocalizedKeyNamer(
      [&](uint32_t value) -> std::string {
        asked.push_back(value);
        return value == 0xDE ? "\xC4" : std::string(); // Ä in code page 1252
      },
      [](std::string_view ansi) { return ansi == "\xC4" ? std::string("\xC3\x84") : std::string("?"); });
  TKeyList list;
  AddKeyNames(0xDD, 0xDF, list, namer);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, "\xC3\x84");
  EXPECT_EQ(list[0].Key.FVirtualKey, 0xDE);
  EXPECT_EQ(asked, (std::vector<uint32_t>{0xDD, 0xDE, 0xDF})); // bare codes, no modifier flag
}

TEST(KeyListTest, LookupTakesTheFirstExactMatch) {
  TKeyList list{{"Dup", TPotentialKey(1)}, {"G", TPotentialKey(2)}, {"Dup", TPotentialKey(3)}};
  struct TCase {
    const char* Text;
    std::optional<size_t> Expected;
  } cases[] = {{"G", 1}, {"Dup", 0}, {"g", std::nullopt}, {"", std::nullopt}, {"G ", std::nullopt}};
  for (const TCase& c : cases)
    EXPECT_EQ(FindKeyItem(list, c.Text), c.Expected) << "'" << c.Text << "'";
}

TEST(HotKeyModifiersTest, MaskFollowsTheFourBoxes) {
  struct TCase {
    bool Ctrl, Alt, Shift, Win;
    uint32_t Mask;
  } cases[] = {
      {false, false, false, false, 0}, {true, true, false, false, 3}, {false, false, true, false, 4},
      {false, false, false, true, 8},  {true, true, true, true, 15},  {false, true, false, true, 9},
  };
  for (const TCase& c : cases) {
    THotKeyControls controls;
    controls.Ctrl = c.Ctrl;
    controls.Alt = c.Alt;
    controls.Shift = c.Shift;
    controls.Win = c.Win;
    EXPECT_EQ(HotKeyModifiers(controls), c.Mask) << c.Ctrl << c.Alt << c.Shift << c.Win;
  }
}

class RegisterHotKeyTest : public ::testing::Test {
protected:
  static constexpr uintptr_t kWindow = 0x1234;
  static constexpr int kId = 1;

  THotKeyOutcome Register(bool appStarting = false) {
    return RegisterHotKeyFromControls(Input, kWindow, kId, Controls, Keys, appStarting,
                                      {[this](const std::string& text) { Messages.push_back(text); },
                                       [this] { ++Saves; }});
  }
  std::optional<TFakeInput::THotKey> Registered() const {
    auto it = Input.Registered.find({kWindow, kId});
    if (it == Input.Registered.end())
      return std::nullopt;
    return it->second;
  }

  TKeyList Keys = MakeKeyList(UsKeyName);
  THotKeyControls Controls{true, true, true, false, false, kMouseToCenterDefaultItem};
  TFakeInput Input;
  std::vector<std::string> Messages;
  int Saves = 0;
};

TEST_F(RegisterHotKeyTest, RegistersTheCombinationOfTheControlsAndSaves) {
  EXPECT_EQ(Register(), THotKeyOutcome::Registered);
  EXPECT_EQ(Registered(), (TFakeInput::THotKey{kModControl | kModAlt, 'G'}));
  EXPECT_EQ(Input.Calls, (std::vector<std::string>{"Unregister 1", "Register 1"}));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Saves, 1);
}

TEST_F(RegisterHotKeyTest, BareKeyWithEveryModifierBoxUnchecked) {
  Controls = {true, false, false, false, false, kApplicationDefaultItem};
  EXPECT_EQ(Register(), THotKeyOutcome::Registered);
  EXPECT_EQ(Registered(), (TFakeInput::THotKey{0, 'M'}));
}

TEST_F(RegisterHotKeyTest, ApplyWithANewCombinationReplacesTheOldOne) {
  ASSERT_EQ(Register(), THotKeyOutcome::Registered);
  Controls.Shift = true;
  Controls.KeyItem = kApplicationDefaultItem;
  EXPECT_EQ(Register(), THotKeyOutcome::Registered);
  EXPECT_EQ(Registered(), (TFakeInput::THotKey{kModControl | kModAlt | kModShift, 'M'}));
  EXPECT_EQ(Saves, 2);
}

TEST_F(RegisterHotKeyTest, UseBoxUncheckedUnregistersAndSaves) {
  ASSERT_EQ(Register(), THotKeyOutcome::Registered);
  Input.Calls.clear();
  Controls.Use = false;
  EXPECT_EQ(Register(), THotKeyOutcome::Unregistered);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(Input.Calls, (std::vector<std::string>{"Unregister 1"}));
  EXPECT_EQ(Saves, 2);
}

TEST_F(RegisterHotKeyTest, TakenCombinationShowsTheFixedTextLeavesItUnregisteredAndSaves) {
  ASSERT_EQ(Register(), THotKeyOutcome::Registered); // Ctrl+Alt+G held so far
  Input.TakenByOthers.push_back({kModControl | kModAlt, 'M'});
  Controls.KeyItem = kApplicationDefaultItem;
  EXPECT_EQ(Register(), THotKeyOutcome::Failed);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(Messages, (std::vector<std::string>{"Комбинация клавиш не доступна"}));
  EXPECT_EQ(Saves, 2);
}

TEST_F(RegisterHotKeyTest, NoSelectedKeyUnregistersAndReportsTheFailure) {
  ASSERT_EQ(Register(), THotKeyOutcome::Registered);
  Input.Calls.clear();
  Controls.KeyItem.reset();
  EXPECT_EQ(Register(), THotKeyOutcome::Failed);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(Input.Calls, (std::vector<std::string>{"Unregister 1"}));
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Saves, 2);
}

TEST_F(RegisterHotKeyTest, NothingAtAllWhileTheProgramStarts) {
  for (bool use : {true, false}) {
    Controls.Use = use;
    EXPECT_EQ(Register(/*appStarting=*/true), THotKeyOutcome::Skipped);
  }
  EXPECT_TRUE(Input.Calls.empty());
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Saves, 0);
}
} // namespace
