#include "app/hotkeys.h"

namespace {
struct TKeyRange {
  uint16_t First;
  uint16_t Last;
};

constexpr TKeyRange kKeyRanges[] = {
    {0x70, 0x7B}, // F1 .. F12
    {0x30, 0x39}, // 0 .. 9
    {0x41, 0x5A}, // A .. Z
    {0x60, 0x69}, // keypad 0 .. 9
    {0x6A, 0x6D}, // keypad multiply, add, separator, subtract
    {0x1B, 0x1B}, // Escape
    {0x91, 0x91}, // Scroll Lock
    {0x13, 0x13}, // Pause
    {0x08, 0x09}, // Backspace, Tab
    {0x20, 0x28}, // Space, Page Up, Page Down, End, Home, arrows
    {0x2D, 0x2E}, // Insert, Delete
};
} // namespace

TKeyNamer LocalizedKeyNamer(std::function<std::string(uint32_t hotKeyValue)> describeHotKey,
                            std::function<std::string(std::string_view ansi)> ansiToUtf8) {
  return [describe = std::move(describeHotKey), convert = std::move(ansiToUtf8)](uint16_t virtualKey) {
    std::string ansi = describe(virtualKey);
    return ansi.empty() ? std::string() : convert(ansi);
  };
}

void AddKeyNames(uint16_t first, uint16_t last, TKeyList& list, const TKeyNamer& nameOf) {
  for (uint32_t code = first; code <= last; ++code) {
    std::string name = nameOf(static_cast<uint16_t>(code));
    if (!name.empty())
      list.push_back({std::move(name), TPotentialKey(static_cast<int32_t>(code))});
  }
}

TKeyList MakeKeyList(const TKeyNamer& nameOf) {
  TKeyList list;
  for (const TKeyRange& range : kKeyRanges)
    AddKeyNames(range.First, range.Last, list, nameOf);
  return list;
}

std::optional<size_t> DefaultKeyItem(const TKeyList& list, size_t item) {
  if (list.size() > item)
    return item;
  return std::nullopt;
}

std::optional<size_t> FindKeyItem(const TKeyList& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == text)
      return i;
  return std::nullopt;
}

uint32_t HotKeyModifiers(const THotKeyControls& controls) {
  uint32_t mask = 0;
  if (controls.Ctrl)
    mask |= kModControl;
  if (controls.Shift)
    mask |= kModShift;
  if (controls.Alt)
    mask |= kModAlt;
  if (controls.Win)
    mask |= kModWin;
  return mask;
}

THotKeyOutcome RegisterHotKeyFromControls(TInput& input, uintptr_t window, int id,
                                          const THotKeyControls& controls, const TKeyList& keys,
                                          bool appStarting, const THotKeyActions& actions) {
  if (appStarting)
    return THotKeyOutcome::Skipped;
  THotKeyOutcome outcome = THotKeyOutcome::Unregistered;
  input.UnregisterHotKey(window, id);
  if (controls.Use) {
    bool keySelected = controls.KeyItem && *controls.KeyItem < keys.size();
    // With no key selected there is nothing to register: reported like a taken combination.
    if (keySelected && input.RegisterHotKey(window, id, HotKeyModifiers(controls),
                                            static_cast<uint32_t>(keys[*controls.KeyItem].Key.FVirtualKey))) {
      outcome = THotKeyOutcome::Registered;
    } else {
      outcome = THotKeyOutcome::Failed;
      if (actions.ShowFailure)
        actions.ShowFailure(kHotKeyFailureText);
    }
  }
  if (actions.SaveSettings)
    actions.SaveSettings();
  return outcome;
}
