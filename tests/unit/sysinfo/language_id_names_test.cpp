#include "sysinfo/language_id_names.h"

#include <gtest/gtest.h>

namespace {
const std::string kEnDash = "\xE2\x80\x93"; // U+2013

TEST(LanguageIdNameTest, NamesTheListedIdsExactly) {
  struct TCase {
    uint32_t Id;
    std::string Name;
  };
  const TCase cases[] = {
      {1033, "English " + kEnDash + " United States"},
      {9, "English"},
      {1, "Arabic"},
      {4, "Chinese (Simplified)" + kEnDash + " China"},
      {1034, "Spanish " + kEnDash + " Traditional Sort"},
      {3082, "Spanish " + kEnDash + " International Sort"},
      {1047, "Rhaeto-Romanic"},
      {1049, "Russian"},
      {1071, "Macedonian (FYROM)"},
      {14337, "Arabic " + kEnDash + " U.A.E."},
      {20490, "Spanish " + kEnDash + " Puerto Rico"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LanguageIdName(c.Id), c.Name) << c.Id;
}

TEST(LanguageIdNameTest, AbsentIdsAreUnknownWithoutFallingBackToThePrimaryLanguage) {
  // Inside the table's span but absent; around its ends; full ids whose primary language is listed
  // (0x3409: English with an unlisted sublanguage); -1 and the sign bit.
  const uint32_t ids[] = {0,    2,    3,     5,     1024,  1064,    1068,   1079,        1083,
                          1087, 2048, 20489, 20491, 65535, 0x10409, 0x3409, 0xFFFFFFFFu, 0x80000000u};
  for (uint32_t id : ids)
    EXPECT_EQ(LanguageIdName(id), "Unknown") << id;
}

TEST(LanguageIdNameTest, TableHolds122NamesOfAsciiAndSpacedEnDashes) {
  int named = 0;
  for (uint32_t id = 0; id <= 70000; ++id) {
    const std::string name = LanguageIdName(id);
    if (name == "Unknown")
      continue;
    ++named;
    ASSERT_FALSE(name.empty()) << id;
    for (size_t at = name.find(kEnDash); at != std::string::npos; at = name.find(kEnDash, at + 1)) {
      EXPECT_TRUE(at > 0 && (name[at - 1] == ' ') == (id != 4)) << id << ": blank before the dash";
      EXPECT_EQ(name.substr(at + kEnDash.size(), 1), " ") << id << ": blank after the dash";
    }
    std::string rest = name;
    for (size_t at; (at = rest.find(kEnDash)) != std::string::npos;)
      rest.erase(at, kEnDash.size());
    for (char c : rest)
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << id << ": only ASCII beside the dashes";
    EXPECT_EQ(name.find('-') != std::string::npos, id == 1047) << id << ": hyphen-minus";
  }
  EXPECT_EQ(named, 122);
}
} // namespace
