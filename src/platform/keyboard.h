#pragma once
// Keyboard-layout port for the naming of keys. Layout handles are the system's HKL values.
#include <cstdint>
#include <string>
#include <vector>

using TKeyboardLayout = uintptr_t;

class TKeyboard {
public:
  virtual ~TKeyboard() = default;
  // Every layout loaded now.
  virtual std::vector<TKeyboardLayout> LayoutList() = 0;
  // LoadKeyboardLayoutW of a layout id such as "00000409"; 0 when it fails.
  virtual TKeyboardLayout LoadLayout(const std::string& layoutId, uint32_t flags) = 0;
  // ActivateKeyboardLayout for the calling thread; the layout active before, 0 when it fails.
  virtual TKeyboardLayout ActivateLayout(TKeyboardLayout layout, uint32_t flags) = 0;
  virtual bool UnloadLayout(TKeyboardLayout layout) = 0;
  // GetKeyboardLayout(0): the calling thread's active layout.
  virtual TKeyboardLayout ThreadLayout() = 0;
  // MapVirtualKeyW: in the calling thread's active layout.
  virtual uint32_t MapVirtualKeyW(uint32_t code, uint32_t mapType) = 0;
  virtual uint32_t MapVirtualKeyExW(uint32_t code, uint32_t mapType, TKeyboardLayout layout) = 0;
  // GetKeyNameTextA in the calling thread's active layout, with a 256-byte buffer: the ANSI text up
  // to its first NUL (at most 256 bytes); empty when the call yields nothing.
  virtual std::string GetKeyNameTextA(int32_t keyParam) = 0;
};

inline constexpr uint32_t kMapVkToVsc = 0;              // MAPVK_VK_TO_VSC
inline constexpr uint32_t kKlfNoTellShell = 0x80;       // KLF_NOTELLSHELL
inline constexpr uint32_t kKeyNameExtended = 0x1000000; // the extended-key bit of a key-name parameter
