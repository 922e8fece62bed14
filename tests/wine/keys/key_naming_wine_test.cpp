// Key naming against Wine's real keyboard layouts.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/key_naming.h"
#include "platform/keyboard_win32.h"

namespace {
std::vector<HKL> LoadedLayouts() {
  std::vector<HKL> layouts(static_cast<size_t>(GetKeyboardLayoutList(0, nullptr)));
  layouts.resize(
      static_cast<size_t>(GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data())));
  return layouts;
}

bool IsLoaded(HKL layout) {
  const std::vector<HKL> layouts = LoadedLayouts();
  return std::find(layouts.begin(), layouts.end(), layout) != layouts.end();
}

// What the active layout itself calls a key, asked without the module.
std::string RawKeyName(UINT vk, bool extended) {
  const LONG param =
      static_cast<LONG>((MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? 0x1000000 : 0));
  char buffer[257] = {};
  if (param == 0 || GetKeyNameTextA(param, buffer, 256) <= 0)
    return {};
  return buffer;
}

class KeyNamingWineTest : public ::testing::Test {
protected:
  void SetUp() override { KeyNamingStartup(Win32Keyboard()); }
  void TearDown() override { KeyNamingShutdown(); }
};

// Wine 8 keeps one layout, the US one taken from the X keymap: loading any layout gives it back and
// nothing unloads it. So here start-up always finds it loaded and shutdown must leave it alone; the
// road where the module owns the layout is covered by the unit tests.
TEST_F(KeyNamingWineTest, StartupFindsTheUsLayoutLoadedAndShutdownLeavesIt) {
  KeyNamingShutdown();
  const HKL active = GetKeyboardLayout(0);
  const std::vector<HKL> before = LoadedLayouts();
  KeyNamingStartup(Win32Keyboard());
  const HKL us = reinterpret_cast<HKL>(KeyNamingState().UsKeyboardLayout);
  ASSERT_NE(us, nullptr);
  EXPECT_EQ(LOWORD(reinterpret_cast<uintptr_t>(us)), 0x0409);
  const bool loadedBefore = std::find(before.begin(), before.end(), us) != before.end();
  EXPECT_EQ(KeyNamingState().UsLayoutOwned, !loadedBefore);
  EXPECT_TRUE(IsLoaded(us));
  EXPECT_EQ(GetKeyboardLayout(0), active) << "start-up activates nothing";
  KeyNamingShutdown();
  EXPECT_EQ(IsLoaded(us), loadedBefore);
  EXPECT_EQ(LoadedLayouts(), before);
  KeyNamingStartup(Win32Keyboard());
}

TEST_F(KeyNamingWineTest, NonLocalizedCtrlAltG) {
  const HKL before = GetKeyboardLayout(0);
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | HotKeyAlt | 'G', false), "Ctrl+Alt+G");
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | HotKeyShift | HotKeyAlt | HotKeyWin | 'G', false),
            "Ctrl+Shift+Alt+Win+G");
  EXPECT_EQ(GetKeyboardLayout(0), before);
}

TEST_F(KeyNamingWineTest, LocalizedNamesAreTheActiveLayoutsOwn) {
  struct TCase {
    UINT Vk;
    bool Extended;
    const char* Expected;
  };
  const TCase cases[] = {
      {VK_F1, false, "F1"},
      {'A', false, "A"},
      {'0', false, "0"},
      {VK_PRIOR, true, "Prior"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DescribeHotKey(c.Vk, true), RawKeyName(c.Vk, c.Extended)) << c.Vk;
    EXPECT_EQ(DescribeHotKey(c.Vk, true), c.Expected) << c.Vk;
  }
  // The navigation key's name, not the keypad key's on the same scan code.
  EXPECT_NE(DescribeHotKey(VK_PRIOR, true), RawKeyName(VK_PRIOR, false));
  // Wine's layout has no scan code for Volume Up: the English media name stands in.
  EXPECT_EQ(RawKeyName(VK_VOLUME_UP, false), "");
  EXPECT_EQ(DescribeHotKey(VK_VOLUME_UP, true), "Volume Up");
}

TEST_F(KeyNamingWineTest, LocalizedModifierNamesComeFromTheLayout) {
  const std::string shift = RawKeyName(VK_SHIFT, false);
  const std::string ctrl = RawKeyName(VK_CONTROL, false);
  const std::string alt = RawKeyName(VK_MENU, false);
  EXPECT_EQ(ctrl + " " + shift + " " + alt, "Control Shift Alt"); // Wine's X-style names
  EXPECT_EQ(KeyNamingState().WinKeyName, "Win");
  EXPECT_EQ(DescribeHotKey(HotKeyCtrl | HotKeyShift | HotKeyAlt | 'G', true),
            ctrl + "+" + shift + "+" + alt + "+" + RawKeyName('G', false));
}
} // namespace
