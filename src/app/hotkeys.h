#pragma once
// The two global hotkeys: the key lists of the Settings page and registration from a group of
// controls (use box, four modifier boxes, key list).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

// The key an item of a key list stands for.
class TPotentialKey {
public:
  explicit TPotentialKey(int32_t virtualKey) : FVirtualKey(virtualKey) {}
  int32_t FVirtualKey;
};

struct TKeyItem {
  std::string Name; // UTF-8
  TPotentialKey Key;
};
using TKeyList = std::vector<TKeyItem>;

// The name of a bare key code in the active keyboard layout, as UTF-8; empty when it has none.
using TKeyNamer = std::function<std::string(uint16_t virtualKey)>;

// Names from the key naming (8-bit ANSI text of a bare key code) converted to UTF-8.
TKeyNamer LocalizedKeyNamer(std::function<std::string(uint32_t hotKeyValue)> describeHotKey,
                            std::function<std::string(std::string_view ansi)> ansiToUtf8);

// Appends one item per named key from first to last (inclusive, ascending); unnamed keys get none.
void AddKeyNames(uint16_t first, uint16_t last, TKeyList& list, const TKeyNamer& nameOf);

// The key list both hotkeys choose from: F1-F12, 0-9, A-Z, the keypad digits and operators, Escape,
// Scroll Lock, Pause, Backspace, Tab, Space to Down, Insert and Delete, in that order.
TKeyList MakeKeyList(const TKeyNamer& nameOf);

// Items selected after filling (G and M when every key of the first three ranges has a name).
inline constexpr size_t kMouseToCenterDefaultItem = 28;
inline constexpr size_t kApplicationDefaultItem = 34;
// item when the list holds more than item entries; nothing otherwise.
std::optional<size_t> DefaultKeyItem(const TKeyList& list, size_t item);

// The first item whose name equals text exactly (case-sensitive); nothing when none does.
std::optional<size_t> FindKeyItem(const TKeyList& list, const std::string& text);

// One hotkey group of the Settings page as its controls hold it.
struct THotKeyControls {
  bool Use = false;
  bool Ctrl = true;
  bool Alt = true;
  bool Shift = false;
  bool Win = false;
  std::optional<size_t> KeyItem; // selected item of the key list
};

// RegisterHotKey's modifier mask from the four boxes.
uint32_t HotKeyModifiers(const THotKeyControls& controls);

// Shown when a combination cannot be registered, whatever the language.
inline constexpr const char* kHotKeyFailureText = "Комбинация клавиш не доступна"; // UTF-8

enum class THotKeyOutcome { Skipped, Registered, Unregistered, Failed };

struct THotKeyActions {
  std::function<void(const std::string& text)> ShowFailure;
  std::function<void()> SaveSettings;
};

// RegisterHotKeyApplication / RegisterHotKeyMouseToCenter. While the program starts nothing is
// done. Otherwise the hotkey is unregistered, registered again from the controls when the use box
// is checked (a failure, no selected key included, is shown), and the settings are saved.
THotKeyOutcome RegisterHotKeyFromControls(TInput& input, uintptr_t window, int id,
                                          const THotKeyControls& controls, const TKeyList& keys,
                                          bool appStarting, const THotKeyActions& actions);
