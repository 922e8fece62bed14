#pragma once
// The language packs: JSON texts {"LanguageName": ..., "Items": {"1": ..., ...}} carried in the
// program, one of which may be current. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "lang/string_list_component.h"

// The two packs' holders, filled from the embedded lang/english.json and lang/russian.json.
const TStringListComponent& LangEnglish();
const TStringListComponent& LangRussian();

// Drops the current pack, then makes current the pack named "English" or "Russian" (ASCII letters in
// any case). Any other name, or a pack text that is not a JSON object, leaves no pack current.
void SetLanguage(std::string_view name);
// The same over other holders (tests, broken packs).
void SetLanguage(std::string_view name, const TStringListComponent& english,
                 const TStringListComponent& russian);

// The UTF-8 text of item n of the current pack; empty when no pack is current, the pack has no
// "Items" or no such item, or the item is not a string. Negative n are keyed with their minus sign.
std::string LangText(int32_t n);

bool LangPackCurrent();
// The current pack's "LanguageName"; empty while no pack is current.
const std::string& LangName();

// Module shutdown: no pack current, LangName empty.
void ReleaseLangPack();
