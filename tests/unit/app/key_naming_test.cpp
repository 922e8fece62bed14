#include "app/key_naming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/fake_keyboard.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {
constexpr TKeyboardLayout kGerman = 0x04070407;
constexpr TKeyboardLayout kUs = 0x04090409;
constexpr uint32_t kPageUp = 0x21;
constexpr uint32_t kVolumeUp = 175;

// A German layout active and a US one installed but not loaded. The German layout has QWERTZ
// letters (Z on the scan code that US calls Y) and names the navigation keys in German.
class KeyNamingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Keyboard.Install(kGerman, "00000407")
        .Key(0x10, 0x2A, "Umschalt")
        .Key(0x11, 0x1D, "Strg")
        .Key(0x12, 0x38, "Alt")
        .Key(0x47, 0x22, "G")
        .Key(0x5A, 0x15, "Z")
        .Key(0xDE, 0x28, "\xC4") // an ANSI (code page 1252) A umlaut
        .Key(0x69, 0x49, "Bild-Auf (Ziffernblock)")
        .ExtendedKey(kPageUp, 0x49, "Bild-Auf");
    Keyboard.Install(kUs, "00000409")
        .Key(0x10, 0x2A, "Shift")
        .Key(0x11, 0x1D, "Ctrl")
        .Key(0x12, 0x38, "Alt")
        .Key(0x47, 0x22, "G")
        .Key(0x5A, 0x2C, "Z")
        .Key(0x59, 0x15, "Y")
        .Key(0x69, 0x49, "Num 9")
        .ExtendedKey(kPageUp, 0x49, "Page Up");
    Keyboard.LoadAndActivate(kGerman);
  }
  void TearDown() override { KeyNamingShutdown(); }

  void Start() {
    KeyNamingStartup(Keyboard);
    Keyboard.Calls.clear();
  }
  std::vector<std::string> KeyNameCalls() const {
    std::vector<std::string> calls;
    for (const std::string& call : Keyboard.Calls)
      if (call.rfind("GetKeyNameTextA", 0) == 0)
        calls.push_back(call);
    return calls;
  }

  TFakeKeyboard Keyboard;
};

TEST_F(KeyNamingTest, StartupTakesTheActiveLayoutsModifierNamesAndLoadsTheUsLayoutUnactivated) {
  Start();
  const TKeyNamingState& state = KeyNamingState();
  EXPECT_EQ(state.ShiftKeyName, "Umschalt");
  EXPECT_EQ(state.CtrlKeyName, "Strg");
  EXPECT_EQ(state.AltKeyName, "Alt");
  EXPECT_EQ(state.WinKeyName, "Win");
  EXPECT_EQ(state.UsKeyboardLayout, kUs);
  EXPECT_EQ(Keyboard.Active, kGerman);
  EXPECT_TRUE(Keyboard.IsLoaded(kUs));
}

TEST_F(KeyNamingTest, ModifierPrefixFollowsTheFixedOrderWithoutBlanks) {
  Start();
  struct TCase {
    THotKeyValue Value;
    const char* NonLocalized;
    const char* Localized;
  };
  const TCase cases[] = {
      {HotKeyCtrl | HotKeyShift | HotKeyAlt | HotKeyWin, "Ctrl+Shift+Alt+Win+", "Strg+Umschalt+Alt+Win+"},
      {HotKeyWin | HotKeyShift, "Shift+Win+", "Umschalt+Win+"},
      {HotKeyAlt | HotKeyCtrl, "Ctrl+Alt+", "Strg+Alt+"},
      {HotKeyAlt | HotKeyCtrl | 0x47, "Ctrl+Alt+G", "Strg+Alt+G"},
      {HotKeyWin | HotKeyShift | 0x47, "Shift+Win+G", "Umschalt+Win+G"},
      {0x47, "G", "G"},
      {0x1000 | 0x20000 | 0x47, "G", "G"}, // bits outside the flags and the key byte are ignored
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DescribeHotKey(c.Value, false), c.NonLocalized) << std::hex << c.Value;
    EXPECT_EQ(DescribeHotKey(c.Value, true), c.Localized) << std::hex << c.Value;
  }
}

TEST_F(KeyNamingTest, KeyCodeZeroAsksForNoNameAtAll) {
  Start();
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl, true), "Strg+");
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl, false), "Ctrl+");
  EXPECT_THAT(KeyNameCalls(), ElementsAre());
}

TEST_F(KeyNamingTest, OnlyTheNavigationKeysCarryTheExtendedFlag) {
  for (uint32_t vk = 1; vk < 256; ++vk)
    Keyboard.Installed[kGerman].ScanCodes[vk] = 0x50;
  Start();
  for (uint32_t vk = 1; vk < 256; ++vk) {
    Keyboard.Calls.clear();
    DescribeHotKey(vk, true);
    const bool extended = (vk >= 33 && vk <= 40) || vk == 45 || vk == 46;
    const uint32_t param = (0x50u << 16) | (extended ? kKeyNameExtended : 0u);
    EXPECT_THAT(KeyNameCalls(), ElementsAre("GetKeyNameTextA " + TFakeKeyboard::Hex(param))) << "vk " << vk;
  }
}

TEST_F(KeyNamingTest, ExtendedFlagNamesTheNavigationKeyNotTheKeypadKey) {
  Start();
  EXPECT_EQ(DescribeHotKey(kPageUp, true), "Bild-Auf");
  EXPECT_EQ(DescribeHotKey(0x69, true), "Bild-Auf (Ziffernblock)");
  EXPECT_EQ(DescribeHotKey(kPageUp, false), "Page Up");
  EXPECT_EQ(DescribeHotKey(0x69, false), "Num 9");
}

TEST_F(KeyNamingTest, ExtendedKeyWithoutScanCodeStillAsksForAName) {
  Start();
  DescribeHotKey(45, true); // Insert: no scan code in the German layout here
  EXPECT_THAT(KeyNameCalls(), ElementsAre("GetKeyNameTextA 0x1000000"));
}

TEST_F(KeyNamingTest, MediaNamesStandInForMissingAndOneCharacterNames) {
  struct TCase {
    const char* What;
    uint32_t Vk;
    uint32_t Scan; // 0: the layout has no scan code for the key
    const char* LayoutName;
    const char* Expected;
  };
  const TCase cases[] = {
      {"media key without scan code", kVolumeUp, 0, "", "Volume Up"},
      {"media key named with one character", kVolumeUp, 0x30, "v", "Volume Up"},
      {"media key with an empty name", kVolumeUp, 0x30, "", "Volume Up"},
      {"media key named by the layout", kVolumeUp, 0x30, "VU", "VU"},
      {"first media key", 166, 0, "", "Browser Back"},
      {"last media key", 183, 0, "", "Start Application 2"},
      {"one-character name of a letter", 0x41, 0x1E, "A", "A"},
      {"one-character name of a digit", 0x35, 0x06, "5", "5"},
      {"no scan code, no media key", 0xE8, 0, "", ""},
      {"no scan code, next to the media keys", 184, 0, "", ""},
  };
  for (const TCase& c : cases) {
    TFakeKeyboard::TLayout& german = Keyboard.Installed[kGerman];
    if (c.Scan != 0)
      german.Key(c.Vk, c.Scan, c.LayoutName);
    else
      german.ScanCodes.erase(c.Vk);
    Start();
    EXPECT_EQ(DescribeHotKey(c.Vk, true), c.Expected) << c.What;
    EXPECT_EQ(DescribeHotKey(HotKeyCtrl | c.Vk, true), std::string("Strg+") + c.Expected) << c.What;
  }
}

TEST_F(KeyNamingTest, OneCharacterAnsiNameStaysAsTheLayoutGivesIt) {
  Start();
  EXPECT_EQ(DescribeHotKey(0xDE, true), "\xC4");
}

TEST_F(KeyNamingTest, NonLocalizedPathUsesTheUsScanCodeAndRestoresTheThreadsLayout) {
  Start();
  EXPECT_EQ(DescribeHotKey(0x5A, false), "Z"); // the German scan code would read "Y" in US
  EXPECT_EQ(Keyboard.Active, kGerman);
  EXPECT_THAT(Keyboard.Calls, Contains("MapVirtualKeyExW 0x5a 0x0 " + TFakeKeyboard::Hex(kUs)));
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("MapVirtualKeyW "))));
  std::vector<std::string> activations;
  for (const std::string& call : Keyboard.Calls)
    if (call.rfind("ActivateLayout", 0) == 0)
      activations.push_back(call);
  EXPECT_THAT(activations, ElementsAre("ActivateLayout " + TFakeKeyboard::Hex(kUs) + " 0x0",
                                       "ActivateLayout " + TFakeKeyboard::Hex(kGerman) + " 0x0"));
}

TEST_F(KeyNamingTest, NonLocalizedPathSwitchesNothingWhenUsIsActive) {
  Keyboard.LoadAndActivate(kUs);
  Start();
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | HotKeyAlt | 0x47, false), "Ctrl+Alt+G");
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("ActivateLayout"))));
  EXPECT_EQ(Keyboard.Active, kUs);
}

TEST_F(KeyNamingTest, LocalizedPathReadsTheActiveLayoutOnly) {
  Start();
  EXPECT_EQ(DescribeHotKey(0x5A, true), "Z");
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("MapVirtualKeyExW"))));
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("ActivateLayout"))));
}

TEST_F(KeyNamingTest, WinNameIsCapitalWhenTheAltNameIsAllCapitals) {
  struct TCase {
    const char* AltName; // nullptr: the layout has no scan code for Alt
    const char* WinName;
  };
  const TCase cases[] = {
      {"ALT", "WIN"}, {"Alt", "Win"}, {"ALT1", "Win"}, {"AL T", "Win"}, {"ALt", "Win"}, {nullptr, "WIN"},
  };
  for (const TCase& c : cases) {
    if (c.AltName != nullptr)
      Keyboard.Installed[kGerman].Key(0x12, 0x38, c.AltName);
    else
      Keyboard.Installed[kGerman].ScanCodes.erase(0x12);
    Start();
    EXPECT_EQ(KeyNamingState().WinKeyName, c.WinName) << (c.AltName ? c.AltName : "(none)");
    EXPECT_EQ(DescribeHotKey(HotKeyWin | HotKeyAlt, true),
              std::string(c.AltName ? c.AltName : "") + "+" + c.WinName + "+");
    EXPECT_EQ(DescribeHotKey(HotKeyWin, false), "Win+"); // the fixed names never change
  }
}

TEST_F(KeyNamingTest, UsLayoutIsUnloadedOnlyWhenStartupLoadedIt) {
  struct TCase {
    const char* What;
    bool LoadedBefore;
    size_t OtherLayouts; // loaded ahead of it
    bool Owned;
  };
  const TCase cases[] = {
      {"not loaded before", false, 0, true},
      {"loaded before", true, 0, false},
      {"loaded before, behind many others", true, 150, false},
  };
  for (const TCase& c : cases) {
    TFakeKeyboard keyboard = Keyboard;
    for (size_t i = 0; i < c.OtherLayouts; ++i)
      keyboard.Loaded.push_back(0x10000 + i);
    if (c.LoadedBefore)
      keyboard.Loaded.push_back(kUs);
    KeyNamingStartup(keyboard);
    EXPECT_THAT(keyboard.Calls, Contains("LoadLayout 00000409 0x80")) << c.What;
    EXPECT_EQ(KeyNamingState().UsLayoutOwned, c.Owned) << c.What;
    EXPECT_TRUE(keyboard.IsLoaded(kUs)) << c.What;
    KeyNamingShutdown();
    EXPECT_EQ(keyboard.IsLoaded(kUs), !c.Owned) << c.What;
    EXPECT_EQ(keyboard.Active, kGerman) << c.What;
  }
}

TEST_F(KeyNamingTest, FailedUsLoadIsNeitherOwnedNorUnloaded) {
  Keyboard.LayoutIds.erase("00000409");
  Start();
  EXPECT_EQ(KeyNamingState().UsKeyboardLayout, 0u);
  EXPECT_FALSE(KeyNamingState().UsLayoutOwned);
  // The non-localized path then names keys as the thread's layout does, switching nothing.
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | 0x47, false), "Ctrl+G");
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("ActivateLayout"))));
  KeyNamingShutdown();
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("UnloadLayout"))));
}

TEST_F(KeyNamingTest, SecondStartupReleasesTheLayoutTheFirstLoaded) {
  KeyNamingStartup(Keyboard);
  KeyNamingStartup(Keyboard);
  EXPECT_TRUE(KeyNamingState().UsLayoutOwned);
  KeyNamingShutdown();
  EXPECT_FALSE(Keyboard.IsLoaded(kUs));
}

TEST_F(KeyNamingTest, ShutdownClearsTheModifierNamesAndLeavesTheLayoutsAlone) {
  Start();
  KeyNamingShutdown();
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | HotKeyShift | HotKeyAlt | HotKeyWin, true), "++++");
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | kVolumeUp, false), "Ctrl+Volume Up");
  EXPECT_EQ(DescribeHotKey(0x47, true), ""); // no keyboard any more
  EXPECT_THAT(Keyboard.Calls, Not(Contains(HasSubstr("GetKeyNameTextA"))));
  EXPECT_THAT(Keyboard.Calls, ElementsAre("UnloadLayout " + TFakeKeyboard::Hex(kUs)));
}

TEST(SplitHotKeyTest, GivesTheRegistrationMaskAndTheKeyByte) {
  struct TCase {
    THotKeyValue Value;
    uint16_t Modifiers;
    uint16_t Key;
  };
  const TCase cases[] = {
      {0x47, 0, 0x47},
      {HotKeyAlt | 0x47, 1, 0x47},
      {HotKeyCtrl | 0x4D, 2, 0x4D},
      {HotKeyShift | 0x70, 4, 0x70},
      {HotKeyWin | 0x20, 8, 0x20},
      {HotKeyCtrl | HotKeyShift | HotKeyAlt | HotKeyWin | 0xFF, 15, 0xFF},
      {0x1000 | 0x20000 | 0xFFFE0000 | 0x1AB, 0, 0xAB},
  };
  for (const TCase& c : cases) {
    uint16_t modifiers = 0xFFFF;
    uint16_t key = 0xFFFF;
    SplitHotKey(c.Value, modifiers, key);
    EXPECT_EQ(modifiers, c.Modifiers) << std::hex << c.Value;
    EXPECT_EQ(key, c.Key) << std::hex << c.Value;
  }
}

TEST(MediaKeyTest, EighteenBrowserAndMediaKeysHaveNames) {
  const std::vector<std::string> names = {
      "Browser Back",      "Browser Forward",     "Browser Refresh",    "Browser Stop",     "Browser Search",
      "Browser Favorites", "Browser Start/Home",  "Volume Mute",        "Volume Down",      "Volume Up",
      "Next Track",        "Previous Track",      "Stop Media",         "Play/Pause Media", "Start Mail",
      "Select Media",      "Start Application 1", "Start Application 2"};
  for (uint16_t key = 0; key < 300; ++key) {
    const bool media = key >= 166 && key <= 183;
    EXPECT_EQ(IsMediaKey(key), media) << key;
    EXPECT_EQ(MediaKeyName(key), media ? names[key - 166] : "") << key;
  }
  EXPECT_FALSE(IsMediaKey(166 + 0x100)); // no wrap to the low byte
}

TEST(IsAllCapitalsTest, EveryByteMustBeACapitalAsciiLetter) {
  struct TCase {
    const char* Text;
    bool Expected;
  };
  const TCase cases[] = {
      {"", true},      {"ALT", true}, {"A", true},  {"Z", true},     {"Alt", false},  {"ALT2", false},
      {"AL T", false}, {"@", false},  {"[", false}, {"\xC4", false}, {"ALTa", false}, {"-", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsAllCapitals(c.Text), c.Expected) << c.Text;
}
} // namespace
