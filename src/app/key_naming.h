#pragma once
// Display names of hotkeys ("Ctrl+Alt+G"): modifier names, then the key's name as a keyboard layout
// gives it. Every name here is 8-bit text in the system's ANSI code page; callers convert it.
// Start-up and shutdown are explicit steps of the program's start-up order, on the main thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

// Bits 0-7 the virtual-key code, plus the flags below; other bits are ignored.
using THotKeyValue = uint32_t;
inline constexpr THotKeyValue HotKeyShift = 0x2000;
inline constexpr THotKeyValue HotKeyCtrl = 0x4000;
inline constexpr THotKeyValue HotKeyAlt = 0x8000;
inline constexpr THotKeyValue HotKeyWin = 0x10000;

// Takes the active layout's names of Shift, Ctrl and Alt and loads the US layout "00000409",
// noting whether it was loaded already. The keyboard must outlive KeyNamingShutdown.
void KeyNamingStartup(TKeyboard& keyboard);
// Unloads the US layout when start-up loaded it; clears the modifier names.
void KeyNamingShutdown();

// Localized: the calling thread's active layout and the local modifier names; otherwise the US
// layout (switched in for the one call) and "Ctrl", "Shift", "Alt", "Win".
std::string DescribeHotKey(THotKeyValue value, bool localized);

// RegisterHotKey's modifier mask (Alt 1, Ctrl 2, Shift 4, Win 8) and the key code.
void SplitHotKey(THotKeyValue value, uint16_t& modifiers, uint16_t& key);

// Browser and media keys 166..183.
bool IsMediaKey(uint16_t key);
// Their English names; empty for any other key.
std::string MediaKeyName(uint16_t key);

// Every byte in A..Z (true for an empty text).
bool IsAllCapitals(std::string_view text);

// The module state, written only by start-up and shutdown (read by tests).
struct TKeyNamingState {
  std::string ShiftKeyName = "Shift";
  std::string CtrlKeyName = "Ctrl";
  std::string AltKeyName = "Alt";
  std::string WinKeyName = "Win";
  TKeyboardLayout UsKeyboardLayout = 0;
  bool UsLayoutOwned = false;
};
const TKeyNamingState& KeyNamingState();
