#include <gtest/gtest.h>

#include <regex>

#include "lang/lang_packs.h"
#include "platform/web_links.h"
#include "sysinfo/about_texts.h"

namespace {

std::vector<std::string> Addresses(const TStringListComponent& text) {
  std::vector<std::string> found;
  const std::regex url(R"(https?://[^\s]+)");
  for (const std::string& line : text.StrList())
    for (std::sregex_iterator it(line.begin(), line.end(), url), end; it != end; ++it)
      found.push_back(it->str());
  return found;
}

TEST(AboutTexts, LicenceAgreementsInBothLanguagesWithTheProgramsOwnAddresses) {
  EXPECT_EQ(SL_License_EN().StrList().size(), 27u);
  EXPECT_EQ(SL_License_RU().StrList().size(), 34u);
  const std::vector<std::string> own = {kHomePageOrvanel, kHomePageSelvarin, kMakerHomePage};
  EXPECT_EQ(Addresses(SL_License_EN()), own);
  EXPECT_EQ(Addresses(SL_License_RU()), own);
}

TEST(AboutTexts, CaptionsComeFromThePackOrStayEmpty) {
  SetLanguage("English");
  const TAboutCaptions english = AboutCaptions(LangText);
  EXPECT_EQ(english.Caption, "About");
  EXPECT_EQ(english.LicensePage, "End User License Agreement");
  EXPECT_EQ(english.SystemPage, "System Information");
  EXPECT_EQ(english.Close, "Close");
  EXPECT_EQ(english.CopyHint, "Copy to clipboard");
  EXPECT_EQ(english.SaveHint, "Save to file ...");
  EXPECT_EQ(english.HomePage, kMakerHomePage);
  SetLanguage("Klingon");
  const TAboutCaptions none = AboutCaptions(LangText);
  EXPECT_EQ(none.Caption, "");
  EXPECT_EQ(none.SaveHint, "");
  EXPECT_EQ(none.HomePage, kMakerHomePage); // the address is no text of the pack
  ReleaseLangPack();
}

} // namespace
