#include "app/main_window_menus.h"

#include <gtest/gtest.h>

#include <map>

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

#include "inventory/monitor_list.h"
#include "platform/displays.h"

namespace {
TScreenMonitor Monitor(const char* name, int32_t left, int32_t width, int32_t height) {
  TScreenMonitor m;
  m.DeviceName = name;
  m.Bounds = TRect{left, 0, left + width, height};
  return m;
}

TMonitorRecord Record(const char* deviceName, const char* edidName, uint16_t year) {
  TMonitorRecord r;
  r.DeviceName = deviceName;
  r.EDIDRecord.Name = edidName;
  r.EDIDRecord.Year = year;
  return r;
}

// MonitorList as FillMonitorList would leave it, released after each test.
class MonitorMenus : public ::testing::Test {
protected:
  void TearDown() override { ReleaseMonitorList(); }

  const std::vector<TScreenMonitor> FTwo{Monitor("\\\\.\\DISPLAY1", 0, 1920, 1080),
                                         Monitor("\\\\.\\DISPLAY2", 1920, 1024, 768)};
  std::vector<int32_t> FShots;    // tags of the screenshot entries picked
  std::vector<TMenuItem> FValues; // brightness values picked
  TMenuClick FOnShot = [this](const TMenuItem& item) { FShots.push_back(item.Tag); };
  TMenuClick FOnValue = [this](const TMenuItem& item) { FValues.push_back(item); };
};

TEST(MainWindowMenus, LayoutCaptionsComeFromPackItemsEightToThirteenAtEveryOpening) {
  TMenu menu = DesignArrangeMonitorsMenu();
  const std::map<int32_t, std::string> pack{
      {8, "1 Row"}, {9, "2 Rows"}, {10, "3 Rows"}, {11, "1 Column"}, {13, "3 Columns"}};
  for (int opening = 0; opening < 2; ++opening)
    SetArrangeMenuCaptions(menu,
                           [&](int32_t item) { return pack.count(item) ? pack.at(item) : std::string(); });
  std::vector<std::pair<std::string, std::string>> captions;
  for (const TMenuItem& entry : menu.Items)
    captions.emplace_back(entry.Name, entry.Caption);
  EXPECT_EQ(captions, (std::vector<std::pair<std::string, std::string>>{
                          {"pmmArrangeMonitors_1R", "1 Row"},
                          {"pmmArrangeMonitors_2R", "2 Rows"},
                          {"pmmArrangeMonitors_3R", "3 Rows"},
                          {"SpTBXSeparatorItem2", ""},
                          {"pmmArrangeMonitors_1C", "1 Column"},
                          {"pmmArrangeMonitors_2C", ""}, // not in this pack
                          {"pmmArrangeMonitors_3C", "3 Columns"}}));
}

TEST_F(MonitorMenus, EntryCaptionWithAndWithoutAMatchingRecord) {
  MonitorList = {Record("\\\\.\\DISPLAY3\\Monitor0", "Other", 2001),
                 Record("\\\\.\\DISPLAY10\\Monitor0", "Ten", 2010),
                 Record("\\\\.\\DISPLAY1\\Monitor0", "DELL P2415Q", 2016),
                 Record("\\\\.\\DISPLAY1\\Monitor1", "Second hit", 2020)};
  struct Case {
    const char* what;
    int32_t index;
    const char* word;
    TScreenMonitor monitor;
    const char* caption;
  };
  const Case cases[] = {
      {"record: its EDID name and year", 0, "Monitor", Monitor("\\\\.\\DISPLAY1", 0, 1920, 1080),
       // DISPLAY10's record also contains \\.\DISPLAY1 and comes first: the first hit wins.
       "1 Monitor [1920 x 1080]  \\\\.\\DISPLAY1  - Ten - [2010]"},
      {"no record: the device name and one blank", 1, "Monitor", Monitor("\\\\.\\DISPLAY2", 1920, 1024, 768),
       "2 Monitor [1024 x 768]  \\\\.\\DISPLAY2 "},
      {"a pack without item 7 keeps both blanks", 2, "", Monitor("\\\\.\\DISPLAY3", -800, 800, 600),
       "3  [800 x 600]  \\\\.\\DISPLAY3  - Other - [2001]"},
      {"an empty device name matches no record", 3, "Monitor", Monitor("", 0, 640, 480),
       "4 Monitor [640 x 480]   "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonitorEntryCaption(c.index, c.word, c.monitor), c.caption) << c.what;
}

// The windows stay as built while monitors leave, come and move in the system's list: an entry's
// index names the monitor at that place of the list now, and the window is found by its name.
TEST_F(MonitorMenus, AnEntryActsOnTheWindowThatShowsTheMonitorItNamesNow) {
  const char* one = "\\\\.\\DISPLAY1";
  const char* ten = "\\\\.\\DISPLAY10";
  const char* two = "\\\\.\\DISPLAY2";
  // FScreens in device-name order, built when the list was DISPLAY2, DISPLAY1, DISPLAY10.
  const std::vector<TMonitorWindowFacts> windows{{one, false, 0}, {ten, false, 0}, {two, false, 0}};
  struct TCase {
    const char* What;
    std::vector<const char*> Now; // device names of the system's list now
    std::vector<int32_t> Window;  // per entry: the position of the window it acts on
  };
  const TCase cases[] = {
      {"as built; DISPLAY1 finds its own window before DISPLAY10's", {two, one, ten}, {2, 0, 1}},
      {"the first monitor left", {one, ten}, {0, 1}},
      {"the order changed", {ten, two, one}, {1, 2, 0}},
      {"a monitor came after the windows were built", {two, "\\\\.\\DISPLAY3"}, {2, -1}},
      {"a monitor whose name could not be read", {"", one}, {-1, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<TScreenMonitor> now;
    for (const char* name : c.Now)
      now.push_back(Monitor(name, 0, 800, 600));
    for (size_t i = 0; i < now.size(); ++i)
      EXPECT_EQ(WindowOfListedMonitor(now, windows, static_cast<int32_t>(i)), c.Window[i]) << "entry " << i;
    EXPECT_EQ(WindowOfListedMonitor(now, windows, -1), -1);
    EXPECT_EQ(WindowOfListedMonitor(now, windows, static_cast<int32_t>(now.size())), -1);
  }
}

TEST_F(MonitorMenus, ScreenShotMenuHoldsOneEntryPerMonitorAtEveryOpening) {
  TMenu menu = DesignScreenShotMenu();
  for (int opening = 0; opening < 3; ++opening) {
    RebuildScreenShotMenu(menu, FTwo, "Monitor", FOnShot);
    ASSERT_EQ(menu.Items.size(), 4u) << opening;
    EXPECT_EQ(menu.Items[0].Name, "pmm_Label_ScreenShotToClipboard");
    EXPECT_EQ(menu.Items[1].Kind, K::Separator);
    EXPECT_EQ(menu.Items[2].Caption, "1 Monitor [1920 x 1080]  \\\\.\\DISPLAY1 ");
    EXPECT_EQ(menu.Items[3].Caption, "2 Monitor [1024 x 768]  \\\\.\\DISPLAY2 ");
    EXPECT_EQ(FindMenuItem(menu, "pmmScreenShotAction"), nullptr);
  }
  for (const TMenuItem* entry : MenuCommands(menu))
    entry->OnClick(*entry);
  EXPECT_EQ(FShots, (std::vector<int32_t>{0, 1}));
  // The monitors at the time of opening: one gone, one left.
  RebuildScreenShotMenu(menu, {FTwo[1]}, "Monitor", FOnShot);
  ASSERT_EQ(menu.Items.size(), 3u);
  EXPECT_EQ(menu.Items[2].Tag, 0);
  EXPECT_EQ(menu.Items[2].Caption, "1 Monitor [1024 x 768]  \\\\.\\DISPLAY2 ");
}

TEST_F(MonitorMenus, TrayMenuReadsInTheDesignedOrderAtEveryOpening) {
  TMenu menu = DesignTrayMenu();
  const std::vector<TMonitorWindowFacts> windows{{"\\\\.\\DISPLAY1", true, 50},
                                                 {"\\\\.\\DISPLAY2", false, 70}};
  for (int opening = 0; opening < 3; ++opening) {
    RebuildTrayMenu(menu, FTwo, windows, "Monitor", FOnShot, FOnValue);
    std::vector<TEntryFacts> expected{{"pmL_Brightness", K::Label, 10, 0},
                                      {"", K::Submenu, 0, 999},
                                      {"", K::Submenu, 0, 999},
                                      {"SpTBXSeparatorItem8", K::Separator, 0, 0},
                                      {"pmL_ScreenShotToClipboard", K::Label, 10, 0},
                                      {"", K::Item, 0, 555},
                                      {"", K::Item, 1, 555},
                                      {"SpTBXSeparatorItem7", K::Separator, 10, 0},
                                      {"SpTBXSeparatorItem6", K::Separator, 0, 0},
                                      {"pmShowHide", K::Item, 0, 0},
                                      {"SpTBXSeparatorItem4", K::Separator, 0, 0},
                                      {"pmExit", K::Item, 0, 0}};
    ASSERT_EQ(Facts(menu), expected) << opening;
    EXPECT_EQ(menu.Items[1].Caption, "1 Monitor [1920 x 1080]  \\\\.\\DISPLAY1 ");
    EXPECT_EQ(menu.Items[2].Caption, "2 Monitor [1024 x 768]  \\\\.\\DISPLAY2 ");
    EXPECT_EQ(menu.Items[5].Caption, menu.Items[1].Caption);
    EXPECT_EQ(menu.Items[6].Caption, menu.Items[2].Caption);
    EXPECT_EQ(FindMenuItem(menu, "pmm_Brightness_0"), nullptr);
  }
  // Enabled only where the window's brightness panel shows.
  EXPECT_TRUE(menu.Items[1].Enabled);
  EXPECT_FALSE(menu.Items[2].Enabled);
  menu.Items[6].OnClick(menu.Items[6]);
  EXPECT_EQ(FShots, std::vector<int32_t>{1});
}

TEST_F(MonitorMenus, BrightnessValuesMarkTheCurrentOneAndCarryTheirWindowsPosition) {
  // FScreens in device-name order: \\.\DISPLAY1 before \\.\DISPLAY10, although both contain \\.\DISPLAY1.
  const std::vector<TScreenMonitor> monitors{Monitor("\\\\.\\DISPLAY10", 0, 800, 600),
                                             Monitor("\\\\.\\DISPLAY1", 800, 800, 600),
                                             Monitor("\\\\.\\DISPLAY3", 1600, 800, 600)};
  const std::vector<TMonitorWindowFacts> windows{{"\\\\.\\DISPLAY1", true, 50},
                                                 {"\\\\.\\DISPLAY10", true, 37}};
  TMenu menu = DesignTrayMenu();
  RebuildTrayMenu(menu, monitors, windows, "Monitor", FOnShot, FOnValue);
  struct Case {
    const char* what;
    size_t submenu;
    bool enabled;
    int32_t help;
    int32_t bold;
  };
  const Case cases[] = {
      {"DISPLAY10: its own window, 37 is no value", 1, true, 1, -1},
      {"DISPLAY1: the window named exactly so", 2, true, 0, 50},
      {"DISPLAY3 has no window: listed, disabled", 3, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TMenuItem& sub = menu.Items[c.submenu];
    ASSERT_EQ(sub.Kind, K::Submenu);
    EXPECT_EQ(sub.Enabled, c.enabled);
    ASSERT_EQ(sub.Items.size(), 21u);
    for (size_t k = 0; k < 21; ++k) {
      const TMenuItem& v = sub.Items[k];
      const int32_t value = static_cast<int32_t>(k) * 5;
      EXPECT_EQ(v.Tag, value);
      EXPECT_EQ(v.Caption, std::to_string(value) + " %");
      EXPECT_EQ(v.HelpContext, c.help);
      EXPECT_EQ(v.Bold, value == c.bold) << value;
      EXPECT_EQ(v.FontSizePercent, value == c.bold ? 100 : 90) << value;
    }
  }
  const TMenuItem& seventy = menu.Items[2].Items[14];
  seventy.OnClick(seventy);
  ASSERT_EQ(FValues.size(), 1u);
  EXPECT_EQ(FValues[0].Tag, 70);
  EXPECT_EQ(FValues[0].HelpContext, 0);
}
} // namespace
