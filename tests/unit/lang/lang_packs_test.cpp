#include "lang/lang_packs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forms/embedded_files.h"

namespace {
const char* const kEnglishName = "English";
const char* const kRussianName = "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"; // Русский

class LangPacksTest : public ::testing::Test {
protected:
  void SetUp() override { ReleaseLangPack(); }
  void TearDown() override { ReleaseLangPack(); }

  static void ExpectNoPack(const std::string& why) {
    EXPECT_FALSE(LangPackCurrent()) << why;
    EXPECT_EQ(LangName(), "") << why;
    for (int32_t n : {1, 2, 48, 100})
      EXPECT_EQ(LangText(n), "") << why << ", item " << n;
  }
};

TEST_F(LangPacksTest, NoPackIsCurrentBeforeTheFirstSelection) {
  ExpectNoPack("before SetLanguage");
}

TEST_F(LangPacksTest, NamesSelectTheirPackInAnyCaseOfAsciiLetters) {
  struct TCase {
    const char* Name;
    const char* LanguageName;
    const char* Item1;
  };
  const TCase cases[] = {
      {"English", kEnglishName, "Monitors"},
      {"english", kEnglishName, "Monitors"},
      {"ENGLISH", kEnglishName, "Monitors"},
      {"eNgLiSh", kEnglishName, "Monitors"},
      {"Russian", kRussianName, "\xD0\x9C\xD0\xBE\xD0\xBD\xD0\xB8\xD1\x82\xD0\xBE\xD1\x80\xD1\x8B"},
      {"rUSSIAN", kRussianName, "\xD0\x9C\xD0\xBE\xD0\xBD\xD0\xB8\xD1\x82\xD0\xBE\xD1\x80\xD1\x8B"},
  };
  for (const TCase& c : cases) {
    SetLanguage(c.Name);
    EXPECT_TRUE(LangPackCurrent()) << c.Name;
    EXPECT_EQ(LangName(), c.LanguageName) << c.Name;
    EXPECT_EQ(LangText(1), c.Item1) << c.Name;
  }
}

TEST_F(LangPacksTest, AnyOtherNameDropsTheCurrentPack) {
  const std::string names[] = {
      "",
      "Englis",
      "English ",
      " English",
      std::string("English\0", 8),
      "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", // the pack's own name, Русский
      "ENGL\xC4\xB0SH",                                           // dotted capital I (U+0130)
      "\xEF\xBD\x85nglish",                                       // fullwidth small e (U+FF45)
      "Deutsch",
  };
  for (const std::string& name : names) {
    SetLanguage("English");
    ASSERT_TRUE(LangPackCurrent());
    SetLanguage(name);
    ExpectNoPack("name \"" + name + "\"");
  }
}

TEST_F(LangPacksTest, AbsentItemAndEmptyItemBothGiveEmptyText) {
  SetLanguage("English");
  EXPECT_EQ(LangText(49), "");
  EXPECT_EQ(LangText(100), "");
  EXPECT_EQ(LangText(48), "Primary");
  SetLanguage("Russian");
  EXPECT_EQ(LangText(49), "");
  EXPECT_EQ(LangText(100),
            "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C \xD0\x9F\xD1\x80\xD0\xBE"
            "\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xBD\xD0\xB8\xD0\xBA \xD0\xB2 \xD0\xBF\xD0\xB0\xD0\xBF"
            "\xD0\xBA\xD0\xB5"); // Открыть Проводник в папке
}

TEST_F(LangPacksTest, SwitchingPacksChangesTheTexts) {
  SetLanguage("Russian");
  EXPECT_EQ(LangText(1), "\xD0\x9C\xD0\xBE\xD0\xBD\xD0\xB8\xD1\x82\xD0\xBE\xD1\x80\xD1\x8B"); // Мониторы
  SetLanguage("English");
  EXPECT_EQ(LangText(1), "Monitors");
  EXPECT_EQ(LangName(), kEnglishName);
}

TEST_F(LangPacksTest, ReleaseLeavesNoPack) {
  SetLanguage("Russian");
  ReleaseLangPack();
  ExpectNoPack("after ReleaseLangPack");
}

// Both packs carry the same numbered items; only item 100 is empty, and only in English.
TEST_F(LangPacksTest, PacksCarryTheSameItems) {
  const std::vector<int32_t> items = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16,
                                      17, 18, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                      36, 37, 38, 39, 40, 41, 44, 45, 46, 47, 48, 63, 100};
  for (const TStringListComponent* holder : {&LangEnglish(), &LangRussian()}) {
    const nlohmann::json pack = nlohmann::json::parse(holder->Text());
    std::vector<int32_t> numbers;
    for (const auto& [key, value] : pack.at("Items").items()) {
      ASSERT_TRUE(value.is_string()) << key;
      numbers.push_back(std::stoi(key));
      EXPECT_EQ(key, std::to_string(numbers.back())) << "no sign or leading zero";
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, items);
  }
  for (const char* language : {"English", "Russian"}) {
    SetLanguage(language);
    for (int32_t n = -5; n <= 120; ++n) {
      const bool listed = std::find(items.begin(), items.end(), n) != items.end();
      const bool empty = !listed || (n == 100 && std::string(language) == "English");
      EXPECT_EQ(LangText(n).empty(), empty) << language << " item " << n;
    }
  }
}

TEST_F(LangPacksTest, TextsComeBackExactlyAsStored) {
  SetLanguage("English");
  EXPECT_EQ(LangText(30), "Save to file ...");
  EXPECT_EQ(LangText(36), "Minimize on [Escape] Key");
  EXPECT_EQ(LangText(38), "Mouse to the center of the main monitor, when pressed:");
  EXPECT_EQ(LangText(44), "This key combination could not be assigned to a hotkey.");
  SetLanguage("Russian");
  // "Web сайт - Orvanel": Latin, then Cyrillic, then a hyphen-minus
  EXPECT_EQ(LangText(15), "Web \xD1\x81\xD0\xB0\xD0\xB9\xD1\x82 - Orvanel");
}

TEST_F(LangPacksTest, ProgramCarriesThePacksAsUtf8WithoutBom) {
  for (const char* file : {"lang/english.json", "lang/russian.json"}) {
    const std::string_view bytes = EmbeddedFile(file);
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(bytes.front(), '{') << file;
  }
  EXPECT_EQ(LangEnglish().Text(), TStringListComponent(EmbeddedFile("lang/english.json")).Text());
}

// Packs held by other holders: a pack is whatever JSON object its lines make.
class OtherPacksTest : public LangPacksTest {
protected:
  static void Select(const std::string& englishText) {
    SetLanguage("English", TStringListComponent(englishText), TStringListComponent());
  }
};

TEST_F(OtherPacksTest, PackThatIsNoJsonObjectLeavesNoPack) {
  const std::string texts[] = {
      "",
      "{",
      "not json",
      "{\"LanguageName\": \"X\", \"Items\": {\"1\": \"a\"}",
      "{\"LanguageName\": \"X\"} trailing",
      "[1, 2]",
      "\"English\"",
      "42",
      "null",
      "{\"LanguageName\": \"\xC3\"}", // a broken UTF-8 sequence
      std::string("{\"Language\0Name\": \"X\"}", 22),
  };
  for (const std::string& text : texts) {
    SetLanguage("English");
    Select(text);
    ExpectNoPack("pack \"" + text + "\"");
  }
}

TEST_F(OtherPacksTest, MissingOrOddMembersGiveEmptyTexts) {
  struct TCase {
    const char* Pack;
    const char* LanguageName;
    const char* Item1;
  };
  const TCase cases[] = {
      {"{}", "", ""},
      {"{\"LanguageName\": \"X\"}", "X", ""},
      {"{\"LanguageName\": \"X\", \"Items\": 5}", "X", ""},
      {"{\"LanguageName\": \"X\", \"Items\": [\"a\", \"b\"]}", "X", ""},
      {"{\"LanguageName\": 7, \"Items\": {\"1\": \"a\"}}", "", "a"},
      {"{\"Items\": {\"1\": 5, \"2\": \"b\"}}", "", ""},
      {"{\"Items\": {\"01\": \"a\", \"+1\": \"b\", \" 1\": \"c\"}}", "", ""},
  };
  for (const TCase& c : cases) {
    Select(c.Pack);
    EXPECT_TRUE(LangPackCurrent()) << c.Pack;
    EXPECT_EQ(LangName(), c.LanguageName) << c.Pack;
    EXPECT_EQ(LangText(1), c.Item1) << c.Pack;
  }
}

TEST_F(OtherPacksTest, NumbersAreKeyedInDecimalWithTheirSign) {
  Select("{\"Items\": {\"-1\": \"minus one\", \"0\": \"zero\", \"1\": \"one\", \"2147483647\": \"max\", "
         "\"-2147483648\": \"min\"}}");
  struct TCase {
    int32_t N;
    const char* Text;
  };
  const TCase cases[] = {{-1, "minus one"},   {0, "zero"},        {1, "one"}, {-2, ""},
                         {2147483647, "max"}, {INT32_MIN, "min"}, {10, ""}};
  for (const TCase& c : cases)
    EXPECT_EQ(LangText(c.N), c.Text) << c.N;
}

TEST_F(OtherPacksTest, PackSpreadOverLinesIsJoinedBeforeParsing) {
  TStringListComponent holder;
  holder.SetStrList({"{", "  \"LanguageName\": \"Multi\",", "  \"Items\": {\"7\": \"seven\"}", "}"});
  SetLanguage("english", holder, TStringListComponent());
  EXPECT_EQ(LangName(), "Multi");
  EXPECT_EQ(LangText(7), "seven");
}

TEST(StringListComponentTest, SplitsAtEveryKindOfLineBreakAndJoinsWithCrLf) {
  struct TCase {
    std::string Text;
    TStrings Lines;
  };
  const TCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\n\r", {"a", ""}},
  };
  for (const TCase& c : cases) {
    TStringListComponent holder(c.Text);
    EXPECT_EQ(holder.StrList(), c.Lines) << c.Text;
    std::string joined;
    for (const std::string& line : c.Lines)
      joined += line + "\r\n";
    EXPECT_EQ(holder.Text(), joined) << c.Text;
  }
}

TEST(StringListComponentTest, AssigningCopiesTheLines) {
  TStrings lines = {"one", "two"};
  TStringListComponent holder;
  holder.SetStrList(lines);
  lines.push_back("three");
  lines[0] = "changed";
  EXPECT_EQ(holder.StrList(), (TStrings{"one", "two"}));
  holder.StrList().push_back("three"); // reading gives the owned list itself
  EXPECT_EQ(holder.Text(), "one\r\ntwo\r\nthree\r\n");
}
} // namespace
