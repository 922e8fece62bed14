#include "app/key_naming.h"

#include <algorithm>

namespace {
TKeyNamingState State;
TKeyboard* Keyboard = nullptr; // set from start-up until shutdown

constexpr const char* kUsLayoutId = "00000409";

// Navigation keys share scan codes with the keypad; the extended flag picks the navigation name.
bool IsExtendedKey(uint8_t key) {
  return (key >= 33 && key <= 40) || key == 45 || key == 46;
}

std::string KeyNameText(int32_t keyParam, bool localized) {
  if (localized || State.UsKeyboardLayout == 0)
    return Keyboard->GetKeyNameTextA(keyParam);
  // The key-name call only reads the calling thread's active layout: switch the US one in briefly.
  const TKeyboardLayout previous = Keyboard->ThreadLayout();
  const bool switched = previous != State.UsKeyboardLayout;
  if (switched)
    Keyboard->ActivateLayout(State.UsKeyboardLayout, 0);
  std::string name = Keyboard->GetKeyNameTextA(keyParam);
  if (switched)
    Keyboard->ActivateLayout(previous, 0);
  return name;
}

std::string KeyName(uint8_t key, bool extended, bool localized) {
  std::string name;
  if (Keyboard != nullptr) {
    // Without a US layout the non-localized path names the key as the thread's layout does.
    const uint32_t scanCode = localized || State.UsKeyboardLayout == 0
                                  ? Keyboard->MapVirtualKeyW(key, kMapVkToVsc)
                                  : Keyboard->MapVirtualKeyExW(key, kMapVkToVsc, State.UsKeyboardLayout);
    const uint32_t keyParam = (scanCode << 16) | (extended ? kKeyNameExtended : 0);
    if (keyParam != 0)
      name = KeyNameText(static_cast<int32_t>(keyParam), localized);
  }
  if (name.size() <= 1) {
    uint16_t modifiers = 0;
    uint16_t code = 0;
    SplitHotKey(key, modifiers, code);
    if (IsMediaKey(code))
      name = MediaKeyName(code);
  }
  return name;
}

std::string ModifierText(THotKeyValue value, bool localized) {
  std::string text;
  auto add = [&](THotKeyValue flag, const std::string& local, const char* fixed) {
    if ((value & flag) != 0) {
      text += localized ? local : std::string(fixed);
      text += '+';
    }
  };
  add(HotKeyCtrl, State.CtrlKeyName, "Ctrl");
  add(HotKeyShift, State.ShiftKeyName, "Shift");
  add(HotKeyAlt, State.AltKeyName, "Alt");
  add(HotKeyWin, State.WinKeyName, "Win");
  return text;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}
} // namespace

void KeyNamingStartup(TKeyboard& keyboard) {
  if (Keyboard != nullptr)
    KeyNamingShutdown(); // a second start-up must not lose track of a layout it loaded
  State = TKeyNamingState{};
  Keyboard = &keyboard;
  State.ShiftKeyName = DescribeHotKey(16, true);
  State.CtrlKeyName = DescribeHotKey(17, true);
  State.AltKeyName = DescribeHotKey(18, true);
  if (IsAllCapitals(State.AltKeyName))
    State.WinKeyName = AsciiUpper(State.WinKeyName);
  // Every loaded layout counts, however many: a layout the user had loaded is never unloaded here.
  const std::vector<TKeyboardLayout> loaded = keyboard.LayoutList();
  State.UsKeyboardLayout = keyboard.LoadLayout(kUsLayoutId, kKlfNoTellShell);
  State.UsLayoutOwned = State.UsKeyboardLayout != 0 &&
                        std::find(loaded.begin(), loaded.end(), State.UsKeyboardLayout) == loaded.end();
}

void KeyNamingShutdown() {
  if (Keyboard != nullptr && State.UsLayoutOwned)
    Keyboard->UnloadLayout(State.UsKeyboardLayout);
  State.ShiftKeyName.clear();
  State.CtrlKeyName.clear();
  State.AltKeyName.clear();
  State.WinKeyName.clear();
  State.UsKeyboardLayout = 0;
  State.UsLayoutOwned = false;
  Keyboard = nullptr;
}

std::string DescribeHotKey(THotKeyValue value, bool localized) {
  const auto key = static_cast<uint8_t>(value & 0xFF);
  return ModifierText(value, localized) + KeyName(key, IsExtendedKey(key), localized);
}

void SplitHotKey(THotKeyValue value, uint16_t& modifiers, uint16_t& key) {
  key = static_cast<uint16_t>(value & 0xFF);
  modifiers = 0;
  if ((value & HotKeyWin) != 0)
    modifiers += 8;
  if ((value & HotKeyAlt) != 0)
    modifiers += 1;
  if ((value & HotKeyCtrl) != 0)
    modifiers += 2;
  if ((value & HotKeyShift) != 0)
    modifiers += 4;
}

bool IsMediaKey(uint16_t key) {
  return key >= 166 && key <= 183;
}

std::string MediaKeyName(uint16_t key) {
  struct TMediaKey {
    uint16_t Code;
    const char* Name;
  };
  static constexpr TMediaKey kMediaKeys[] = {
      {166, "Browser Back"},       {167, "Browser Forward"},     {168, "Browser Refresh"},
      {169, "Browser Stop"},       {170, "Browser Search"},      {171, "Browser Favorites"},
      {172, "Browser Start/Home"}, {173, "Volume Mute"},         {174, "Volume Down"},
      {175, "Volume Up"},          {176, "Next Track"},          {177, "Previous Track"},
      {178, "Stop Media"},         {179, "Play/Pause Media"},    {180, "Start Mail"},
      {181, "Select Media"},       {182, "Start Application 1"}, {183, "Start Application 2"},
  };
  for (const TMediaKey& entry : kMediaKeys)
    if (entry.Code == key)
      return entry.Name;
  return {};
}

bool IsAllCapitals(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

const TKeyNamingState& KeyNamingState() {
  return State;
}
