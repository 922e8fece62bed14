#pragma once
// The input port for tests: a hotkey table, a clip rectangle and a pointer, with every call recorded.
//   TFakeInput input;
//   input.TakenByOthers.push_back({kModControl | kModAlt, 'M'}); // RegisterHotKey of it fails
//   input.Desktop = {0, 0, 3840, 1080};                           // the clip when none is set
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"

class TFakeInput : public TInput {
public:
  struct THotKey {
    uint32_t Modifiers = 0;
    uint32_t Key = 0;
    bool operator==(const THotKey&) const = default;
  };

  // --- arranging and checking (tests) ---
  TRect Desktop{0, 0, 1920, 1080};
  std::optional<TRect> Clip;                        // nothing: released
  TPoint Cursor;
  std::vector<THotKey> TakenByOthers;               // combinations another process holds
  std::map<std::pair<uintptr_t, int>, THotKey> Registered;
  std::vector<std::string> Calls;                   // "Register 2", "Unregister 2", "ClipCursor", ...
  int ClipCursorCalls = 0;

  // --- the port ---
  bool RegisterHotKey(uintptr_t window, int id, uint32_t modifiers, uint32_t virtualKey) override {
    Calls.push_back("Register " + std::to_string(id));
    THotKey wanted{modifiers, virtualKey};
    if (virtualKey == 0 || Registered.count({window, id}) != 0)
      return false;
    for (const THotKey& taken : TakenByOthers)
      if (taken == wanted)
        return false;
    for (const auto& [owner, hotKey] : Registered)
      if (hotKey == wanted)
        return false;
    Registered[{window, id}] = wanted;
    return true;
  }
  bool UnregisterHotKey(uintptr_t window, int id) override {
    Calls.push_back("Unregister " + std::to_string(id));
    return Registered.erase({window, id}) != 0;
  }
  void ClipCursor(const std::optional<TRect>& rect) override {
    Calls.push_back(rect ? "ClipCursor" : "ClipCursor none");
    ++ClipCursorCalls;
    Clip = rect;
  }
  TRect GetClipCursor() override { return Clip.value_or(Desktop); }
  TPoint GetCursorPos() override { return Cursor; }
  void SetCursorPos(TPoint point) override {
    Calls.push_back("SetCursorPos");
    Cursor = point;
  }
};
