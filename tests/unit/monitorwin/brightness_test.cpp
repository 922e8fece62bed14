#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "fakes/fake_displays.h"
#include "fakes/fake_monitor_config.h"
#include "monitorwin/brightness.h"

namespace {
using TSet = TFakeMonitorConfig::TSet;
constexpr uintptr_t kMonitor1 = 0x10001;
constexpr uintptr_t kMonitor2 = 0x10002;

class BrightnessTest : public ::testing::Test {
protected:
  BrightnessTest() {
    Displays.ScreenMonitors = {{kMonitor1, {0, 0, 1280, 1024}, {0, 0, 1280, 1000}, true, "\\\\.\\DISPLAY1"},
                               {kMonitor2, {1280, 0, 2304, 768}, {1280, 0, 2304, 768}, false, "\\\\.\\DISPLAY2"}};
  }

  // The window of monitor index (0 or 1), its reports collected in Reports.
  std::unique_ptr<TBrightness> Make(int32_t index = 0) {
    auto b = std::make_unique<TBrightness>(Displays, Config, index, [](int32_t item) {
      return item == 47 ? std::string("Brightness") : std::string();
    });
    b->OnReportError = [this](const std::string& text) { Reports.push_back(text); };
    b->OnChanged = [this] { ++ChangedCount; };
    return b;
  }

  const TMenuItem& Item(TBrightness& b, const std::string& name) {
    const TMenuItem* item = FindMenuItem(b.Popup(), name);
    EXPECT_NE(item, nullptr) << name;
    return *item;
  }

  TFakeDisplays Displays;
  TFakeMonitorConfig Config;
  std::vector<std::string> Reports;
  int ChangedCount = 0;
};
} // namespace

TEST_F(BrightnessTest, ReadOfAFullRangeMonitorShowsThePanelWithTheThumbUpsideDown) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  auto b = Make();
  b->ReadBrightness();

  EXPECT_TRUE(b->PanelVisible());
  EXPECT_EQ(b->CurrentCaption(), "70");
  EXPECT_EQ(b->Slider().Position, 30);
  EXPECT_EQ(b->Slider().SelStart, 30);
  EXPECT_EQ(b->Slider().SelEnd, 100);
  EXPECT_EQ(b->PB_BrightnessToolTip(), "70");
  EXPECT_EQ(b->Slider().Tag, 0);
  EXPECT_EQ((std::array{b->FMinBrightness, b->FCurBrightness, b->FMaxBrightness}), (std::array{0u, 70u, 100u}));
  // Moving the thumb from 50 to 30 is guarded: nothing goes back to the monitor.
  EXPECT_TRUE(Config.Sets.empty());
  EXPECT_GT(ChangedCount, 0);
  EXPECT_EQ(Config.OpenHandles(), 0u);
}

TEST_F(BrightnessTest, PanelShowsOnlyForExactlyZeroToHundred) {
  struct TCase {
    uint32_t Min, Cur, Max;
    bool Visible;
  };
  const TCase cases[] = {{0, 30, 50, false}, {10, 40, 100, false}, {1, 50, 100, false},
                         {0, 50, 101, false}, {0, 0, 0, false},     {0, 100, 100, true}};
  for (const TCase& c : cases) {
    Config.Physical[kMonitor1] = {{c.Min, c.Cur, c.Max}};
    auto b = Make();
    b->ReadBrightness();
    EXPECT_EQ(b->PanelVisible(), c.Visible) << c.Min << ".." << c.Max;
    // The fields hold what the monitor said; the hidden panel's controls keep their design state.
    EXPECT_EQ(b->FCurBrightness, c.Cur);
    if (!c.Visible) {
      EXPECT_EQ(b->CurrentCaption(), "");
      EXPECT_EQ(b->Slider().Position, 50);
    }
  }
  EXPECT_TRUE(Config.Sets.empty());
}

TEST_F(BrightnessTest, VisiblePanelStaysAndFollowsLaterReadsOfAnyRange) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  auto b = Make();
  b->ReadBrightness();
  Config.Physical[kMonitor1] = {{0, 20, 50}};
  b->ReadBrightness();
  EXPECT_TRUE(b->PanelVisible());
  EXPECT_EQ(b->CurrentCaption(), "20");
  EXPECT_EQ(b->Slider().Position, 30);
  // A current value above the maximum puts the thumb at the top rather than wrapping around.
  Config.Physical[kMonitor1] = {{0, 120, 100}};
  b->ReadBrightness();
  EXPECT_EQ(b->Slider().Position, 0);
  EXPECT_EQ(b->CurrentCaption(), "120");
  EXPECT_TRUE(Config.Sets.empty());
}

TEST_F(BrightnessTest, SliderPositionSendsMaximumMinusPositionAndTheNextReadShowsIt) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  auto b = Make();
  b->ReadBrightness();

  b->SetSliderPosition(25);
  EXPECT_EQ(Config.Sets, (std::vector<TSet>{{kMonitor1, 0, 75}}));
  EXPECT_EQ(b->FCurBrightness, 75u);
  EXPECT_EQ(b->Slider().SelStart, 25);
  EXPECT_EQ(b->Slider().SelEnd, 100);
  EXPECT_EQ(b->PB_BrightnessToolTip(), "75");
  EXPECT_EQ(b->CurrentCaption(), "70"); // the label waits for the read

  b->TimerTimer();
  EXPECT_EQ(b->CurrentCaption(), "75");
  EXPECT_EQ(b->Slider().Position, 25);
  EXPECT_EQ(Config.Sets.size(), 1u);
  EXPECT_EQ(Config.OpenHandles(), 0u);
}

TEST_F(BrightnessTest, SliderClampsToItsRangeAndSendsOnlyRealMoves) {
  struct TCase {
    int32_t Moved;
    std::vector<uint32_t> Sent;
  };
  const TCase cases[] = {{25, {75}}, {150, {0}}, {-5, {100}}, {30, {}}, {0, {100}}};
  for (const TCase& c : cases) {
    Config.Physical[kMonitor1] = {{0, 70, 100}};
    Config.Sets.clear();
    auto b = Make();
    b->ReadBrightness(); // thumb at 30
    b->SetSliderPosition(c.Moved);
    std::vector<uint32_t> sent;
    for (const TSet& s : Config.Sets)
      sent.push_back(s.Value);
    EXPECT_EQ(sent, c.Sent) << "moved to " << c.Moved;
  }
}

TEST_F(BrightnessTest, SetBrightnessMovesNeitherThumbNorLabelAndNeverSendsANegativeValue) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  auto b = Make();
  b->ReadBrightness();
  b->SetBrightness(60);
  EXPECT_EQ(b->Slider().Position, 30);
  EXPECT_EQ(b->CurrentCaption(), "70");
  EXPECT_EQ(b->Slider().SelStart, 60);
  EXPECT_EQ(b->FCurBrightness, 40u);

  b->SetBrightness(130); // past the maximum: 0, not 4294967266
  EXPECT_EQ(Config.Sets.back().Value, 0u);
  EXPECT_EQ(b->FCurBrightness, 0u);
}

TEST_F(BrightnessTest, PopupHoldsLabelSeparatorAndTwentyOneValues) {
  auto b = Make();
  const auto& items = b->Popup().Items;
  ASSERT_EQ(items.size(), 23u);
  EXPECT_EQ(items[0].Kind, TMenuItemKind::Label);
  EXPECT_EQ(items[0].Name, "L_Brightness");
  EXPECT_EQ(items[0].Caption, "Brightness");
  EXPECT_EQ(items[0].Tag, -1);
  EXPECT_TRUE(items[0].HotLight);
  EXPECT_TRUE(items[0].Bold);
  EXPECT_EQ(items[0].FontSizePercent, 90);
  EXPECT_EQ(items[1].Kind, TMenuItemKind::Separator);
  EXPECT_EQ(items[1].Tag, -1);
  for (size_t i = 2; i < items.size(); ++i) {
    const int32_t value = 100 - 5 * static_cast<int32_t>(i - 2);
    EXPECT_EQ(items[i].Kind, TMenuItemKind::Item);
    EXPECT_EQ(items[i].Name, "pmm_Brightness_" + std::to_string(value));
    EXPECT_EQ(items[i].Caption, std::to_string(value));
    EXPECT_EQ(items[i].Tag, value);
    EXPECT_EQ(items[i].FontSizePercent, 85);
    EXPECT_FALSE(items[i].Bold);
    EXPECT_TRUE(static_cast<bool>(items[i].OnClick));
  }
}

TEST_F(BrightnessTest, PopupMarksTheCurrentValueOnly) {
  struct TCase {
    uint32_t Cur;
    std::string Marked; // empty: none
  };
  const TCase cases[] = {{60, "pmm_Brightness_60"}, {37, ""}, {100, "pmm_Brightness_100"}, {0, "pmm_Brightness_0"}};
  Config.Physical[kMonitor1] = {{0, 65, 100}};
  auto b = Make();
  b->ReadBrightness();
  b->pm_BrightnessPopup(); // 65 marked first: every later opening must clear it again
  for (const TCase& c : cases) {
    Config.Physical[kMonitor1] = {{0, c.Cur, 100}};
    b->ReadBrightness();
    b->pm_BrightnessPopup();
    for (const TMenuItem& item : b->Popup().Items) {
      if (item.Kind != TMenuItemKind::Item)
        continue;
      const bool marked = item.Name == c.Marked;
      EXPECT_EQ(item.Bold, marked) << c.Cur << " " << item.Name;
      EXPECT_EQ(item.FontSizePercent, marked ? 100 : 85) << c.Cur << " " << item.Name;
    }
    // The label and the separator are left as built.
    EXPECT_EQ(Item(*b, "L_Brightness").FontSizePercent, 90);
    EXPECT_TRUE(Item(*b, "L_Brightness").Bold);
  }
}

TEST_F(BrightnessTest, PickedValueReachesEveryPhysicalMonitorWhateverTheMaximum) {
  struct TCase {
    TFakeMonitorConfig::TPhysical First;
    bool ReadFirst;
  };
  // Read 0..100, a hidden 0..50 monitor, and one never read (maximum 0): 35 is sent each time.
  const TCase cases[] = {{{0, 70, 100}, true}, {{0, 10, 50}, true}, {{0, 70, 100}, false}};
  for (const TCase& c : cases) {
    Config.Physical[kMonitor1] = {c.First, {0, 20, 100}};
    Config.Sets.clear();
    auto b = Make();
    if (c.ReadFirst)
      b->ReadBrightness();
    const TMenuItem& pick = Item(*b, "pmm_Brightness_35");
    pick.OnClick(pick);
    EXPECT_EQ(Config.Sets, (std::vector<TSet>{{kMonitor1, 0, 35}, {kMonitor1, 1, 35}})) << c.First.Max;
    EXPECT_EQ(b->FCurBrightness, 35u);
    EXPECT_EQ(Config.OpenHandles(), 0u);
  }
}

TEST_F(BrightnessTest, TwoPhysicalMonitorsBothSetAndTheSecondShown) {
  Config.Physical[kMonitor2] = {{0, 30, 100}, {0, 80, 100}};
  auto b = Make(1);
  b->ReadBrightness();
  EXPECT_EQ(b->CurrentCaption(), "80");
  EXPECT_EQ(b->Slider().Position, 20);
  b->SetSliderPosition(60);
  EXPECT_EQ(Config.Sets, (std::vector<TSet>{{kMonitor2, 0, 40}, {kMonitor2, 1, 40}}));
  EXPECT_EQ(Config.OpenHandles(), 0u);
}

TEST_F(BrightnessTest, FailedBrightnessQueryKeepsWhatThePanelShows) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  auto b = Make();
  b->ReadBrightness();
  Config.Physical[kMonitor1][0].GetFails = true;
  b->ReadBrightness();
  EXPECT_EQ(b->CurrentCaption(), "70");
  EXPECT_EQ(b->Slider().Position, 30);
  EXPECT_EQ(b->FCurBrightness, 70u);
  EXPECT_EQ(b->FMaxBrightness, 100u);

  // Two monitors, the second silent: the first one's answer stands.
  Config.Physical[kMonitor1] = {{0, 45, 100}, {0, 0, 100, true}};
  b->ReadBrightness();
  EXPECT_EQ(b->CurrentCaption(), "45");
  EXPECT_TRUE(Reports.empty());
  EXPECT_EQ(Config.OpenHandles(), 0u);

  // A monitor without DDC/CI brightness from the start keeps its panel hidden and fields 0.
  Config.Physical[kMonitor2] = {{0, 50, 100, true}};
  auto silent = Make(1);
  silent->ReadBrightness();
  EXPECT_FALSE(silent->PanelVisible());
  EXPECT_EQ(silent->FMaxBrightness, 0u);
}

TEST_F(BrightnessTest, EnumerationFailureIsReportedOncePerWindowAndError) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  Config.CountError = 120;
  auto b = Make();
  for (int i = 0; i < 5; ++i)
    b->TimerTimer();
  b->SetSliderPosition(10);
  ASSERT_EQ(Reports, std::vector<std::string>{"System Error.  Code: 120.\nThis function is not supported on this system"});
  EXPECT_FALSE(b->PanelVisible());
  EXPECT_TRUE(Config.Sets.empty());

  // Another error is news; the second step failing hands back nothing to destroy.
  Config.CountError = 0;
  Config.ArrayError = 31;
  const int destroys = Config.DestroyCalls;
  b->ReadBrightness();
  b->ReadBrightness();
  EXPECT_EQ(Reports.size(), 2u);
  EXPECT_EQ(Reports.back(), "System Error.  Code: 31.\nError 31");
  EXPECT_EQ(Config.DestroyCalls, destroys);

  // Each window tells its own story once.
  Config.ArrayError = 0;
  Config.CountError = 120;
  auto other = Make(1);
  other->ReadBrightness();
  other->ReadBrightness();
  EXPECT_EQ(Reports.size(), 3u);

  // Recovery works without a new report.
  Config.CountError = 0;
  b->ReadBrightness();
  EXPECT_TRUE(b->PanelVisible());
  EXPECT_EQ(Reports.size(), 3u);
}

TEST_F(BrightnessTest, NoPhysicalMonitorOrNoSuchMonitorDoesNothing) {
  struct TCase {
    int32_t Index;
    uint32_t ReportedCount;
    int ArrayCalls;
  };
  const TCase cases[] = {{0, 0, 0}, {7, ~0u, 0}, {-1, ~0u, 0}};
  for (const TCase& c : cases) {
    Config.Physical[kMonitor1] = {{0, 70, 100}};
    Config.ReportedCount = c.ReportedCount;
    Config.ArrayCalls = 0;
    auto b = Make(c.Index);
    b->ReadBrightness();
    b->SetBrightness(10);
    EXPECT_FALSE(b->PanelVisible()) << c.Index;
    EXPECT_EQ(b->FCurBrightness, 0u) << c.Index;
    EXPECT_EQ(Config.ArrayCalls, c.ArrayCalls) << c.Index;
  }
  EXPECT_TRUE(Config.Sets.empty());
  EXPECT_TRUE(Reports.empty());
}

TEST_F(BrightnessTest, MonitorHandleIsLookedUpAtEveryCall) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  Config.Physical[kMonitor2] = {{0, 10, 100}};
  auto b = Make(0);
  b->ReadBrightness();
  EXPECT_EQ(b->CurrentCaption(), "70");
  std::swap(Displays.ScreenMonitors[0], Displays.ScreenMonitors[1]);
  b->ReadBrightness();
  EXPECT_EQ(b->CurrentCaption(), "10");
  b->SetMonitorIndex(1);
  b->SetSliderPosition(50);
  EXPECT_EQ(Config.Sets, (std::vector<TSet>{{kMonitor1, 0, 50}}));
}

TEST_F(BrightnessTest, FollowsTheMonitorItsWindowShowsWhateverItsIndex) {
  Config.Physical[kMonitor1] = {{0, 70, 100}};
  Config.Physical[kMonitor2] = {{0, 10, 100}};
  uintptr_t shown = kMonitor2;
  auto b = Make(0); // index 0, but the window shows the second monitor
  b->MonitorHandle = [&] { return shown; };
  b->ReadBrightness();
  EXPECT_EQ(b->CurrentCaption(), "10");
  b->SetSliderPosition(40);
  EXPECT_EQ(Config.Sets, (std::vector<TSet>{{kMonitor2, 0, 60}}));

  // Its monitor is absent: nothing is read, nothing sent, nothing reported.
  shown = 0;
  Config.Sets.clear();
  b->ReadBrightness();
  b->SetBrightness(0);
  EXPECT_EQ(b->CurrentCaption(), "10");
  EXPECT_TRUE(Config.Sets.empty());
  EXPECT_TRUE(Reports.empty());
}

TEST_F(BrightnessTest, LabelHoverAndErrorTexts) {
  auto b = Make();
  EXPECT_FALSE(b->LabelHot());
  b->L_Brightness_CurrentMouseEnter();
  EXPECT_TRUE(b->LabelHot());
  b->L_Brightness_CurrentMouseLeave();
  EXPECT_FALSE(b->LabelHot());

  EXPECT_EQ(BrightnessErrorText(5, "Access is denied"), "System Error.  Code: 5.\nAccess is denied");
  EXPECT_EQ(BrightnessErrorText(1234, ""), "System Error.  Code: 1234.");
  EXPECT_EQ(BrightnessErrorText(0, "The operation completed successfully"), "A call to an OS function failed");
}
