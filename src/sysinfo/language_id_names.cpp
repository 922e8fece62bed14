#include "sysinfo/language_id_names.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {
struct TLanguageIdEntry {
  uint32_t Id;
  std::string_view Name; // UTF-8; the dashes are en dashes (U+2013)
};

// Ascending by id.
constexpr TLanguageIdEntry kLanguageIds[] = {
    {0x0001, "Arabic"},
    {0x0004, "Chinese (Simplified)– China"},
    {0x0009, "English"},
    {0x0401, "Arabic – Saudi Arabia"},
    {0x0402, "Bulgarian"},
    {0x0403, "Catalan"},
    {0x0404, "Chinese (Traditional) – Taiwan"},
    {0x0405, "Czech"},
    {0x0406, "Danish"},
    {0x0407, "German – Germany"},
    {0x0408, "Greek"},
    {0x0409, "English – United States"},
    {0x040A, "Spanish – Traditional Sort"},
    {0x040B, "Finnish"},
    {0x040C, "French – France"},
    {0x040D, "Hebrew"},
    {0x040E, "Hungarian"},
    {0x040F, "Icelandic"},
    {0x0410, "Italian – Italy"},
    {0x0411, "Japanese"},
    {0x0412, "Korean"},
    {0x0413, "Dutch – Netherlands"},
    {0x0414, "Norwegian – Bokmal"},
    {0x0415, "Polish"},
    {0x0416, "Portuguese – Brazil"},
    {0x0417, "Rhaeto-Romanic"},
    {0x0418, "Romanian"},
    {0x0419, "Russian"},
    {0x041A, "Croatian"},
    {0x041B, "Slovak"},
    {0x041C, "Albanian"},
    {0x041D, "Swedish"},
    {0x041E, "Thai"},
    {0x041F, "Turkish"},
    {0x0420, "Urdu"},
    {0x0421, "Indonesian"},
    {0x0422, "Ukrainian"},
    {0x0423, "Belarusian"},
    {0x0424, "Slovenian"},
    {0x0425, "Estonian"},
    {0x0426, "Latvian"},
    {0x0427, "Lithuanian"},
    {0x0429, "Persian"},
    {0x042A, "Vietnamese"},
    {0x042D, "Basque (Basque) – Basque"},
    {0x042E, "Serbian"},
    {0x042F, "Macedonian (FYROM)"},
    {0x0430, "Sutu"},
    {0x0431, "Tsonga"},
    {0x0432, "Tswana"},
    {0x0434, "Xhosa"},
    {0x0435, "Zulu"},
    {0x0436, "Afrikaans"},
    {0x0438, "Faeroese"},
    {0x0439, "Hindi"},
    {0x043A, "Maltese"},
    {0x043C, "Scottish Gaelic (United Kingdom)"},
    {0x043D, "Yiddish"},
    {0x043E, "Malay – Malaysia"},
    {0x0801, "Arabic – Iraq"},
    {0x0804, "Chinese (Simplified) – PRC"},
    {0x0807, "German – Switzerland"},
    {0x0809, "English – United Kingdom"},
    {0x080A, "Spanish – Mexico"},
    {0x080C, "French – Belgium"},
    {0x0810, "Italian – Switzerland"},
    {0x0813, "Dutch – Belgium"},
    {0x0814, "Norwegian – Nynorsk"},
    {0x0816, "Portuguese – Portugal"},
    {0x0818, "Romanian – Moldova"},
    {0x0819, "Russian – Moldova"},
    {0x081A, "Serbian – Latin"},
    {0x081D, "Swedish – Finland"},
    {0x0C01, "Arabic – Egypt"},
    {0x0C04, "Chinese (Traditional) – Hong Kong SAR"},
    {0x0C07, "German – Austria"},
    {0x0C09, "English – Australia"},
    {0x0C0A, "Spanish – International Sort"},
    {0x0C0C, "French – Canada"},
    {0x0C1A, "Serbian – Cyrillic"},
    {0x1001, "Arabic – Libya"},
    {0x1004, "Chinese (Simplified) – Singapore"},
    {0x1007, "German – Luxembourg"},
    {0x1009, "English – Canada"},
    {0x100A, "Spanish – Guatemala"},
    {0x100C, "French – Switzerland"},
    {0x1401, "Arabic – Algeria"},
    {0x1407, "German – Liechtenstein"},
    {0x1409, "English – New Zealand"},
    {0x140A, "Spanish – Costa Rica"},
    {0x140C, "French – Luxembourg"},
    {0x1801, "Arabic – Morocco"},
    {0x1809, "English – Ireland"},
    {0x180A, "Spanish – Panama"},
    {0x1C01, "Arabic – Tunisia"},
    {0x1C09, "English – South Africa"},
    {0x1C0A, "Spanish – Dominican Republic"},
    {0x2001, "Arabic – Oman"},
    {0x2009, "English – Jamaica"},
    {0x200A, "Spanish – Venezuela"},
    {0x2401, "Arabic – Yemen"},
    {0x240A, "Spanish – Colombia"},
    {0x2801, "Arabic – Syria"},
    {0x2809, "English – Belize"},
    {0x280A, "Spanish – Peru"},
    {0x2C01, "Arabic – Jordan"},
    {0x2C09, "English – Trinidad"},
    {0x2C0A, "Spanish – Argentina"},
    {0x3001, "Arabic – Lebanon"},
    {0x300A, "Spanish – Ecuador"},
    {0x3401, "Arabic – Kuwait"},
    {0x340A, "Spanish – Chile"},
    {0x3801, "Arabic – U.A.E."},
    {0x380A, "Spanish – Uruguay"},
    {0x3C01, "Arabic – Bahrain"},
    {0x3C0A, "Spanish – Paraguay"},
    {0x4001, "Arabic – Qatar"},
    {0x400A, "Spanish – Bolivia"},
    {0x440A, "Spanish – El Salvador"},
    {0x480A, "Spanish – Honduras"},
    {0x4C0A, "Spanish – Nicaragua"},
    {0x500A, "Spanish – Puerto Rico"},
};

constexpr bool SortedById() {
  for (size_t i = 1; i < std::size(kLanguageIds); ++i)
    if (kLanguageIds[i - 1].Id >= kLanguageIds[i].Id)
      return false;
  return true;
}
static_assert(SortedById());
static_assert(std::size(kLanguageIds) == 122);
} // namespace

std::string LanguageIdName(uint32_t id) {
  auto it = std::lower_bound(std::begin(kLanguageIds), std::end(kLanguageIds), id,
                             [](const TLanguageIdEntry& e, uint32_t wanted) { return e.Id < wanted; });
  if (it == std::end(kLanguageIds) || it->Id != id)
    return "Unknown";
  return std::string(it->Name);
}
