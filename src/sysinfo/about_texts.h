#pragma once
// The About window's fixed texts and the ones it takes from the language pack.
#include <cstdint>
#include <functional>
#include <string>

#include "lang/string_list_component.h"

inline constexpr const char* kAboutVersionCaption = "v.2025.02.13  (13 February 2025)";
inline constexpr const char* kAboutProductName = "Orvanel";
inline constexpr const char* kSaveFileName = "MySysInfo";
inline constexpr const char* kSaveDefaultExt = "txt";
inline constexpr const char* kSaveFilterName = "Text (*.txt)";
inline constexpr const char* kSaveFilterPattern = "*.txt";

// The licence agreement in English and Russian, from the embedded text/license_*.txt.
const TStringListComponent& SL_License_EN();
const TStringListComponent& SL_License_RU();

// Captions and hints set at every show, in the order they are set; an item the pack lacks is empty.
struct TAboutCaptions {
  std::string Caption;     // item 17
  std::string LicensePage; // item 21
  std::string SystemPage;  // item 22
  std::string Close;       // item 26
  std::string CopyHint;    // item 29
  std::string SaveHint;    // item 30
  std::string HomePage;    // the maker's address, not from the pack: the link's caption and hint
};
TAboutCaptions AboutCaptions(const std::function<std::string(int32_t)>& langText);
