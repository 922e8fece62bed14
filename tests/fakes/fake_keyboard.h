#pragma once
// The keyboard port for tests: installed layouts with their scan codes and key names, the loaded
// ones, the calling thread's active one, and every call recorded.
//   TFakeKeyboard keyboard;
//   auto& us = keyboard.Install(0x04090409, "00000409");
//   us.Key(0x47, 0x22, "G");                 // 'G': scan code 0x22, named "G"
//   us.ExtendedKey(0x21, 0x49, "Page Up");   // the name with the extended-key bit
//   keyboard.LoadAndActivate(0x04090409);
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/keyboard.h"

class TFakeKeyboard : public TKeyboard {
public:
  struct TLayout {
    std::map<uint32_t, uint32_t> ScanCodes; // virtual key -> scan code
    std::map<int32_t, std::string> Names;   // key-name parameter -> ANSI name
    TLayout& Key(uint32_t vk, uint32_t scan, std::string name) {
      ScanCodes[vk] = scan;
      Names[static_cast<int32_t>(scan << 16)] = std::move(name);
      return *this;
    }
    TLayout& ExtendedKey(uint32_t vk, uint32_t scan, std::string name) {
      ScanCodes[vk] = scan;
      Names[static_cast<int32_t>((scan << 16) | kKeyNameExtended)] = std::move(name);
      return *this;
    }
  };

  // --- arranging and inspecting (tests) ---
  std::map<TKeyboardLayout, TLayout> Installed;
  std::map<std::string, TKeyboardLayout> LayoutIds; // "00000409" -> its handle
  std::vector<TKeyboardLayout> Loaded;
  TKeyboardLayout Active = 0;
  std::vector<std::string> Calls; // "LoadLayout 00000409 0x80", "ActivateLayout 0x4090409", ...

  TLayout& Install(TKeyboardLayout layout, const std::string& layoutId) {
    LayoutIds[layoutId] = layout;
    return Installed[layout];
  }
  void LoadAndActivate(TKeyboardLayout layout) {
    if (!IsLoaded(layout))
      Loaded.push_back(layout);
    Active = layout;
  }
  bool IsLoaded(TKeyboardLayout layout) const {
    return std::find(Loaded.begin(), Loaded.end(), layout) != Loaded.end();
  }
  static std::string Hex(uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
  }

  // --- the port ---
  std::vector<TKeyboardLayout> LayoutList() override {
    Calls.push_back("LayoutList");
    return Loaded;
  }
  TKeyboardLayout LoadLayout(const std::string& layoutId, uint32_t flags) override {
    Calls.push_back("LoadLayout " + layoutId + " " + Hex(flags));
    auto it = LayoutIds.find(layoutId);
    if (it == LayoutIds.end())
      return 0;
    if (!IsLoaded(it->second))
      Loaded.push_back(it->second);
    return it->second;
  }
  TKeyboardLayout ActivateLayout(TKeyboardLayout layout, uint32_t flags) override {
    Calls.push_back("ActivateLayout " + Hex(layout) + " " + Hex(flags));
    if (!IsLoaded(layout))
      return 0;
    TKeyboardLayout previous = Active;
    Active = layout;
    return previous;
  }
  bool UnloadLayout(TKeyboardLayout layout) override {
    Calls.push_back("UnloadLayout " + Hex(layout));
    auto it = std::find(Loaded.begin(), Loaded.end(), layout);
    if (it == Loaded.end())
      return false;
    Loaded.erase(it);
    if (Active == layout)
      Active = Loaded.empty() ? 0 : Loaded.front();
    return true;
  }
  TKeyboardLayout ThreadLayout() override { return Active; }
  uint32_t MapVirtualKeyW(uint32_t code, uint32_t mapType) override {
    Calls.push_back("MapVirtualKeyW " + Hex(code) + " " + Hex(mapType));
    return ScanCode(Active, code, mapType);
  }
  uint32_t MapVirtualKeyExW(uint32_t code, uint32_t mapType, TKeyboardLayout layout) override {
    Calls.push_back("MapVirtualKeyExW " + Hex(code) + " " + Hex(mapType) + " " + Hex(layout));
    return ScanCode(layout, code, mapType);
  }
  std::string GetKeyNameTextA(int32_t keyParam) override {
    Calls.push_back("GetKeyNameTextA " + Hex(static_cast<uint32_t>(keyParam)));
    auto layout = Installed.find(Active);
    if (layout == Installed.end())
      return {};
    auto name = layout->second.Names.find(keyParam);
    return name == layout->second.Names.end() ? std::string() : name->second;
  }

private:
  uint32_t ScanCode(TKeyboardLayout layout, uint32_t code, uint32_t mapType) const {
    auto it = Installed.find(layout);
    if (mapType != kMapVkToVsc || it == Installed.end() || !IsLoaded(layout))
      return 0;
    auto scan = it->second.ScanCodes.find(code);
    return scan == it->second.ScanCodes.end() ? 0 : scan->second;
  }
};
