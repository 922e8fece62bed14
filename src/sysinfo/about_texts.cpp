#include "sysinfo/about_texts.h"

#include "forms/embedded_files.h"
#include "platform/web_links.h"

const TStringListComponent& SL_License_EN() {
  static const TStringListComponent text(EmbeddedFile("text/license_en.txt"));
  return text;
}

const TStringListComponent& SL_License_RU() {
  static const TStringListComponent text(EmbeddedFile("text/license_ru.txt"));
  return text;
}

TAboutCaptions AboutCaptions(const std::function<std::string(int32_t)>& langText) {
  TAboutCaptions c;
  c.Caption = langText(17);
  c.LicensePage = langText(21);
  c.SystemPage = langText(22);
  c.Close = langText(26);
  c.CopyHint = langText(29);
  c.SaveHint = langText(30);
  c.HomePage = kMakerHomePage;
  return c;
}
