#include "app/main_window_menus.h"

#include <gtest/gtest.h>

namespace {
struct TEntryFacts {
  std::string Name;
  TMenuItemKind Kind;
  int32_t Tag;
  int32_t HelpContext;
  bool operator==(const TEntryFacts&) const = default;
};

std::vector<TEntryFacts> Facts(const TMenu& menu) {
  std::vector<TEntryFacts> out;
  for (const auto& item : menu.Items) out.push_back({item.Name, item.Kind, item.Tag, item.HelpContext});
  return out;
}

using K = TMenuItemKind;

TEST(MainWindowMenus, DesignedEntriesWithTheirKindsTagsAndHelpContexts) {
  struct Case { const char* menu; TMenu design; std::vector<TEntryFacts> expected; };
  const Case cases[] = {
      {"mmScreenShot", DesignScreenShotMenu(),
       {{"pmm_Label_ScreenShotToClipboard", K::Label, 10, 0}, {"SpTBXSeparatorItem5", K::Separator, 10, 0},
        {"pmmScreenShotAction", K::Item, 0, 0}}},
      {"mmArrangeMonitors", DesignArrangeMonitorsMenu(),
       {{"pmmArrangeMonitors_1R", K::Item, 1, 0}, {"pmmArrangeMonitors_2R", K::Item, 2, 0},
        {"pmmArrangeMonitors_3R", K::Item, 3, 0}, {"SpTBXSeparatorItem2", K::Separator, 0, 0},
        {"pmmArrangeMonitors_1C", K::Item, 11, 0}, {"pmmArrangeMonitors_2C", K::Item, 12, 0},
        {"pmmArrangeMonitors_3C", K::Item, 13, 0}}},
      {"mmHelp", DesignHelpMenu(),
       {{"mmmHomePageOrvanel", K::Item, 0, 0}, {"mmmHomePageSelvarin", K::Item, 0, 0},
        {"SpTBXSeparatorItem1", K::Separator, 0, 0}, {"mmmAbout", K::Item, 0, 0}}},
      {"pm_Tray", DesignTrayMenu(),
       {{"pmL_Brightness", K::Label, 10, 0}, {"pmm_Brightness_0", K::Item, 0, 555},
        {"SpTBXSeparatorItem8", K::Separator, 0, 0}, {"pmL_ScreenShotToClipboard", K::Label, 10, 0},
        {"SpTBXSeparatorItem7", K::Separator, 10, 0}, {"SpTBXSeparatorItem6", K::Separator, 0, 0},
        {"pmShowHide", K::Item, 0, 0}, {"SpTBXSeparatorItem4", K::Separator, 0, 0},
        {"pmExit", K::Item, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    auto facts = Facts(c.design);
    ASSERT_EQ(facts.size(), c.expected.size());
    for (size_t i = 0; i < facts.size(); ++i) EXPECT_EQ(facts[i], c.expected[i]) << facts[i].Name;
  }
}

TEST(MainWindowMenus, LabelsAreBoldHotLightAtNinetyPercentAndPlaceholdersKeepTheirCaptions) {
  for (TMenu menu : {DesignScreenShotMenu(), DesignTrayMenu()}) {
    for (const auto& item : menu.Items) {
      if (item.Kind != K::Label) continue;
      EXPECT_TRUE(item.Bold) << item.Name;
      EXPECT_TRUE(item.HotLight) << item.Name;
      EXPECT_EQ(item.FontSizePercent, 90) << item.Name;
    }
  }
  TMenu tray = DesignTrayMenu();
  EXPECT_EQ(FindMenuItem(tray, "pmm_Brightness_0")->Caption, "0 %");
  TMenu shot = DesignScreenShotMenu();
  EXPECT_EQ(FindMenuItem(shot, "pmmScreenShotAction")->Caption, "pmmScreenShotAction");
}
} // namespace
