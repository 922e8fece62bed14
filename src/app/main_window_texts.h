#pragma once
// The main window's language texts, as data.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TCaptionAssignment {
  std::string Component; // component name: a control, a tab, a tab-bar menu or a menu entry
  std::string Text;
  bool AlsoHint = false; // the hint becomes the caption just set
  bool operator==(const TCaptionAssignment&) const = default;
};

// The captions ApplyLanguage sets, in the order it sets them; nothing when no pack is current.
// langText gives a pack item's text (empty for an item the pack lacks).
std::vector<TCaptionAssignment> MainWindowTexts(bool packCurrent,
                                                const std::function<std::string(int32_t)>& langText);
