#include "platform/keyboard_win32.h"

#include <windows.h>

#include <cstring>

#include "platform/text_convert_win32.h"

namespace {
HKL ToHkl(TKeyboardLayout layout) { return reinterpret_cast<HKL>(layout); }
TKeyboardLayout FromHkl(HKL layout) { return reinterpret_cast<TKeyboardLayout>(layout); }

class TWin32Keyboard final : public TKeyboard {
public:
  std::vector<TKeyboardLayout> LayoutList(int maxCount) override {
    if (maxCount <= 0)
      return {};
    std::vector<HKL> handles(static_cast<size_t>(maxCount));
    const int count = ::GetKeyboardLayoutList(maxCount, handles.data());
    std::vector<TKeyboardLayout> layouts;
    for (int i = 0; i < count && i < maxCount; ++i)
      layouts.push_back(FromHkl(handles[static_cast<size_t>(i)]));
    return layouts;
  }
  TKeyboardLayout LoadLayout(const std::string& layoutId, uint32_t flags) override {
    return FromHkl(::LoadKeyboardLayoutW(Utf8ToWide(layoutId).c_str(), flags));
  }
  TKeyboardLayout ActivateLayout(TKeyboardLayout layout, uint32_t flags) override {
    return FromHkl(::ActivateKeyboardLayout(ToHkl(layout), flags));
  }
  bool UnloadLayout(TKeyboardLayout layout) override { return ::UnloadKeyboardLayout(ToHkl(layout)) != 0; }
  TKeyboardLayout ThreadLayout() override { return FromHkl(::GetKeyboardLayout(0)); }
  uint32_t MapVirtualKeyW(uint32_t code, uint32_t mapType) override { return ::MapVirtualKeyW(code, mapType); }
  uint32_t MapVirtualKeyExW(uint32_t code, uint32_t mapType, TKeyboardLayout layout) override {
    return ::MapVirtualKeyExW(code, mapType, ToHkl(layout));
  }
  std::string GetKeyNameTextA(int32_t keyParam) override {
    // One byte more than the call may fill, so the text always ends within the buffer.
    char buffer[257] = {};
    const int length = ::GetKeyNameTextA(keyParam, buffer, 256);
    if (length <= 0)
      return {};
    return std::string(buffer, strnlen(buffer, 256));
  }
};
} // namespace

TKeyboard& Win32Keyboard() {
  static TWin32Keyboard keyboard;
  return keyboard;
}
