#include "lang/lang_packs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "forms/embedded_files.h"

namespace {
// The current pack; nothing while none is current.
std::optional<nlohmann::json> LangPack;
std::string CurrentLangName;

std::string AsciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return result;
}

// A member string; empty when the member is absent or not a string.
std::string MemberString(const nlohmann::json& object, const std::string& key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    return {};
  return it->get<std::string>();
}
} // namespace

const TStringListComponent& LangEnglish() {
  static const TStringListComponent holder(EmbeddedFile("lang/english.json"));
  return holder;
}

const TStringListComponent& LangRussian() {
  static const TStringListComponent holder(EmbeddedFile("lang/russian.json"));
  return holder;
}

void SetLanguage(std::string_view name) {
  SetLanguage(name, LangEnglish(), LangRussian());
}

void SetLanguage(std::string_view name, const TStringListComponent& english,
                 const TStringListComponent& russian) {
  ReleaseLangPack();
  const std::string upper = AsciiUpper(name);
  const TStringListComponent* holder = upper == "ENGLISH"   ? &english
                                       : upper == "RUSSIAN" ? &russian
                                                            : nullptr;
  if (holder == nullptr)
    return;
  // A pack that does not parse, or is no object, is no pack.
  nlohmann::json pack = nlohmann::json::parse(holder->Text(), nullptr, false);
  if (!pack.is_object())
    return;
  LangPack = std::move(pack);
  CurrentLangName = MemberString(*LangPack, "LanguageName");
}

std::string LangText(int32_t n) {
  if (!LangPack)
    return {};
  auto items = LangPack->find("Items");
  if (items == LangPack->end() || !items->is_object())
    return {};
  return MemberString(*items, std::to_string(n));
}

bool LangPackCurrent() {
  return LangPack.has_value();
}

const std::string& LangName() {
  return CurrentLangName;
}

void ReleaseLangPack() {
  LangPack.reset();
  CurrentLangName.clear();
}
