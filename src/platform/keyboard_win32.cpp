#include "platform/keyboard_win32.h"

#include <windows.h>

#include <cstring>

#include "platform/text_convert_win32.h"

namespace {
HKL ToHkl(TKeyboardLayout layout) {
  return reinterpret_cast<HKL>(layout);
}
TKeyboardLayout FromHkl(HKL layout) {
  return reinterpret_cast<TKeyboardLayout>(layout);
}

class TWin32Keyboard final : public TKeyboard {
public:
  std::vector<TKeyboardLayout> LayoutList() override {
    const int wanted = ::GetKeyboardLayoutList(0, nullptr);
    if (wanted <= 0)
      return {};
    std::vector<HKL> handles(static_cast<size_t>(wanted));
    const int count = ::GetKeyboardLayoutList(wanted, handles.data());
    handles.resize(static_cast<size_t>(count > 0 ? count : 0));
    std::vector<TKeyboardLayout> layouts;
    for (HKL handle : handles)
      layouts.push_back(FromHkl(handle));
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
  uint32_t MapVirtualKeyW(uint32_t code, uint32_t mapType) override {
    return ::MapVirtualKeyW(code, mapType);
  }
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
