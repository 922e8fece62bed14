#include "app/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/autorun.h"
#include "fakes/fake_displays.h"
#include "fakes/fake_registry.h"
#include "monitorwin/screens_plan.h"
#include "settings_test_helpers.h"

namespace {
constexpr TRootKey HKCU = TRootKey::CurrentUser;
const std::string kKey = "\\Software\\Tolvane\\Orvanel";
const std::string kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The fake registry, recording each value written ("Monitor1\WinTop" for a subkey's) and refusing
// the keys listed in Refused.
class TRecordingRegistry : public TRegistry {
public:
  TFakeRegistry Fake;
  std::vector<std::string> Writes;
  std::set<std::string> Refused; // paths as passed

  std::unique_ptr<TRegistryKey> OpenKey(TRootKey root, const std::string& path, bool canCreate) override {
    if (Refused.count(path))
      return nullptr;
    auto key = Fake.OpenKey(root, path, canCreate);
    if (!key)
      return nullptr;
    std::string prefix = path.size() > kKey.size() ? path.substr(kKey.size() + 1) + "\\" : "";
    return std::make_unique<TKey>(std::move(key), prefix, Writes);
  }

private:
  class TKey final : public TRegistryKey {
  public:
    TKey(std::unique_ptr<TRegistryKey> inner, std::string prefix, std::vector<std::string>& writes)
        : FInner(std::move(inner)), FPrefix(std::move(prefix)), FWrites(writes) {}
    bool ValueExists(const std::string& n) override { return FInner->ValueExists(n); }
    TRegDataType GetDataType(const std::string& n) override { return FInner->GetDataType(n); }
    uint32_t GetDataSize(const std::string& n) override { return FInner->GetDataSize(n); }
    int32_t ReadInteger(const std::string& n) override { return FInner->ReadInteger(n); }
    std::string ReadString(const std::string& n) override { return FInner->ReadString(n); }
    std::vector<uint8_t> ReadBinary(const std::string& n) override { return FInner->ReadBinary(n); }
    void WriteInteger(const std::string& n, int32_t v) override {
      FWrites.push_back(FPrefix + n);
      FInner->WriteInteger(n, v);
    }
    void WriteString(const std::string& n, const std::string& v) override {
      FWrites.push_back(FPrefix + n);
      FInner->WriteString(n, v);
    }
    bool DeleteValue(const std::string& n) override { return FInner->DeleteValue(n); }

  private:
    std::unique_ptr<TRegistryKey> FInner;
    std::string FPrefix;
    std::vector<std::string>& FWrites;
  };
};



const std::vector<std::string> kSettingsValues = {
    "MainWinMaximized", "MainWinTop", "MainWinLeft", "MainWinWidth", "MainWinHeight",
    "MinimizeToTray", "MinimizeOnClose", "MinimizeOnStart", "MinimizeOnEsc",
    "AlwaysStartOnPrimaryMonitor", "ShowMousePosition", "UseHotKeyMouseToCenterMainMonitor",
    "UseHoyKeyApplication", "HotKeyMouseToCenter_HkCtrl", "HotKeyMouseToCenter_HkAlt",
    "HotKeyMouseToCenter_HkShift", "HotKeyMouseToCenter_HkWin", "HotKeyMouseToCenter_Key",
    "HotKeyApplication_HkCtrl", "HotKeyApplication_HkAlt", "HotKeyApplication_HkShift",
    "HotKeyApplication_HkWin", "HotKeyApplication_Key"};

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The primary monitor in the middle of the list; another one to its right.
    Displays.ScreenMonitors = {ScreenMonitor({1920, 0, 3200, 1024}, false), ScreenMonitor({0, 0, 1920, 1080}, true)};
    Settings = NewWindow();
  }
  // A new main window: its definition's size, placed by the system, lists preset.
  TSettings NewWindow() const {
    TSettings s;
    s.Bounds = {100, 100, 1200, 720};
    s.MouseToCenter.KeyItem = DefaultKeyItem(Keys, kMouseToCenterDefaultItem);
    s.Application.KeyItem = DefaultKeyItem(Keys, kApplicationDefaultItem);
    return s;
  }
  std::vector<std::string> Load(TSettings& s) { return LoadSettings(Reg, Displays, s, {Keys, Keys}); }
  std::vector<std::string> Load() { return Load(Settings); }
  void Save(const TSettings& s, const std::vector<TMonitorWindowSettings>& monitors = {}) {
    SaveSettings(Reg, s, {Keys, Keys}, monitors);
  }
  std::optional<int32_t> DWord(const std::string& name, const std::string& path = kKey) const {
    return Reg.Fake.DWordValue(HKCU, path, name);
  }
  std::optional<std::string> Text(const std::string& name, const std::string& path = kKey) const {
    return Reg.Fake.StringValue(HKCU, path, name);
  }
  void StoreGeometry(TWindowBounds b) {
    Reg.Fake.SetDWord(HKCU, kKey, "MainWinLeft", b.Left);
    Reg.Fake.SetDWord(HKCU, kKey, "MainWinTop", b.Top);
    Reg.Fake.SetDWord(HKCU, kKey, "MainWinWidth", b.Width);
    Reg.Fake.SetDWord(HKCU, kKey, "MainWinHeight", b.Height);
  }

  TKeyList Keys = MakeKeyList(UsKeyName);
  TRecordingRegistry Reg;
  TFakeDisplays Displays;
  TSettings Settings;
};

TEST_F(SettingsTest, FirstStartCreatesNothingOnLoadAndWritesAll23ValuesOnFirstSave) {
  EXPECT_TRUE(Load().empty());
  EXPECT_FALSE(Reg.Fake.KeyExists(HKCU, kKey));
  EXPECT_FALSE(Reg.Fake.KeyExists(HKCU, "\\Software\\Tolvane"));
  for (const auto& call : Reg.Fake.OpenCalls())
    EXPECT_FALSE(call.CanCreate);
  // Centred on the primary monitor at its defined size; the rest as defined.
  EXPECT_EQ(Settings.Bounds, (TWindowBounds{360, 180, 1200, 720}));
  TSettings defined = NewWindow();
  EXPECT_EQ(Settings.MinimizeOnEsc, defined.MinimizeOnEsc);
  EXPECT_EQ(Settings.MouseToCenter.KeyItem, 28u);

  Save(Settings);
  EXPECT_EQ(Reg.Writes, kSettingsValues);
  struct TExpected {
    const char* Name;
    int32_t Value;
  } numbers[] = {
      {"MainWinMaximized", 0}, {"MainWinTop", 180}, {"MainWinLeft", 360}, {"MainWinWidth", 1200},
      {"MainWinHeight", 720}, {"MinimizeToTray", 0}, {"MinimizeOnClose", 0}, {"MinimizeOnStart", 0},
      {"MinimizeOnEsc", 1}, {"AlwaysStartOnPrimaryMonitor", 1}, {"ShowMousePosition", 1},
      {"UseHotKeyMouseToCenterMainMonitor", 0}, {"UseHoyKeyApplication", 0},
      {"HotKeyMouseToCenter_HkCtrl", 1}, {"HotKeyMouseToCenter_HkAlt", 1},
      {"HotKeyMouseToCenter_HkShift", 0}, {"HotKeyMouseToCenter_HkWin", 0},
      {"HotKeyApplication_HkCtrl", 1}, {"HotKeyApplication_HkAlt", 1},
      {"HotKeyApplication_HkShift", 0}, {"HotKeyApplication_HkWin", 0},
  };
  for (const TExpected& e : numbers)
    EXPECT_EQ(DWord(e.Name), e.Value) << e.Name;
  EXPECT_EQ(Text("HotKeyMouseToCenter_Key"), "G");
  EXPECT_EQ(Text("HotKeyApplication_Key"), "M");
  // A text is stored with its closing NUL.
  EXPECT_EQ(Reg.Fake.Value(HKCU, kKey, "HotKeyApplication_Key")->Data, (std::vector<uint8_t>{'M', 0}));
}

TEST_F(SettingsTest, EveryValueRoundTripsIncludingNegativeCoordinates) {
  TSettings s = NewWindow();
  s.Bounds = {-300, -5, 1400, 800};
  s.MinimizeToTray = s.MinimizeOnClose = s.MinimizeOnStart = true;
  s.MinimizeOnEsc = s.AlwaysStartOnPrimaryMonitor = s.ShowMousePosition = false;
  s.MouseToCenter = {true, false, false, true, true, 5};
  s.Application = {true, true, false, true, false, 70};
  Save(s);
  EXPECT_EQ(DWord("MainWinLeft"), -300);
  EXPECT_EQ(Reg.Fake.Value(HKCU, kKey, "MainWinLeft")->Data, (std::vector<uint8_t>{0xD4, 0xFE, 0xFF, 0xFF}));

  TSettings loaded = NewWindow();
  EXPECT_TRUE(Load(loaded).empty());
  // With the rule off the stored place stands, partly off the desktop: its title bar shows.
  EXPECT_EQ(loaded.Bounds, s.Bounds);
  EXPECT_TRUE(loaded.MinimizeToTray && loaded.MinimizeOnClose && loaded.MinimizeOnStart);
  EXPECT_FALSE(loaded.MinimizeOnEsc || loaded.AlwaysStartOnPrimaryMonitor || loaded.ShowMousePosition);
  auto same = [](const THotKeyControls& a, const THotKeyControls& b) {
    return a.Use == b.Use && a.Ctrl == b.Ctrl && a.Alt == b.Alt && a.Shift == b.Shift && a.Win == b.Win &&
           a.KeyItem == b.KeyItem;
  };
  EXPECT_TRUE(same(loaded.MouseToCenter, s.MouseToCenter));
  EXPECT_TRUE(same(loaded.Application, s.Application));
}

TEST_F(SettingsTest, AnyNonzeroBooleanReadsAsChecked) {
  for (int32_t stored : {1, 2, -1, 0x100}) {
    Reg.Fake.SetDWord(HKCU, kKey, "MinimizeToTray", stored);
    TSettings s = NewWindow();
    Load(s);
    EXPECT_TRUE(s.MinimizeToTray) << stored;
  }
  Reg.Fake.SetDWord(HKCU, kKey, "MinimizeOnEsc", 0);
  Load();
  EXPECT_FALSE(Settings.MinimizeOnEsc);
}

TEST_F(SettingsTest, MaximisedAndMinimisedSavesStoreTheNormalRectangle) {
  struct TCase {
    TWindowState State;
    int32_t Maximized;
    TWindowBounds Stored;
    TWindowState Loaded;
  } cases[] = {
      {TWindowState::Maximized, 1, {40, 30, 1000, 600}, TWindowState::Maximized},
      {TWindowState::Minimized, 0, {40, 30, 1000, 600}, TWindowState::Normal},
      {TWindowState::Normal, 0, {-10, -10, 1940, 1100}, TWindowState::Normal},
  };
  for (const TCase& c : cases) {
    TSettings s = NewWindow();
    s.WindowState = c.State;
    s.Bounds = {-10, -10, 1940, 1100};       // what a maximised window covers
    s.NormalBounds = {40, 30, 1040, 630};    // left, top, right, bottom
    s.AlwaysStartOnPrimaryMonitor = false;
    Save(s);
    EXPECT_EQ(DWord("MainWinMaximized"), c.Maximized);
    EXPECT_EQ(DWord("MainWinLeft"), c.Stored.Left);
    EXPECT_EQ(DWord("MainWinTop"), c.Stored.Top);
    EXPECT_EQ(DWord("MainWinWidth"), c.Stored.Width);
    EXPECT_EQ(DWord("MainWinHeight"), c.Stored.Height);

    TSettings loaded = NewWindow();
    loaded.WindowState = c.Loaded == TWindowState::Maximized ? TWindowState::Normal : TWindowState::Maximized;
    Load(loaded);
    EXPECT_EQ(loaded.WindowState, c.Loaded);
    EXPECT_EQ(loaded.Bounds, c.Stored);
  }
}

TEST(WorkspaceToScreenTest, ShiftsByTheWorkAreaOffsetOfTheMonitorHoldingTheRectangle) {
  auto monitor = [](TRect bounds, TRect work, bool primary) {
    TScreenMonitor m;
    m.Bounds = bounds;
    m.WorkArea = work;
    m.Primary = primary;
    return m;
  };
  const std::vector<TScreenMonitor> monitors = {
      monitor({-1280, 0, 0, 1024}, {-1230, 0, 0, 1024}, false),  // taskbar on the left, 50 wide
      monitor({0, 0, 1920, 1080}, {0, 40, 1920, 1080}, true),    // taskbar at the top, 40 high
      monitor({1920, 0, 3200, 1024}, {1920, 0, 3200, 984}, false), // taskbar at the bottom
  };
  struct TCase {
    const char* What;
    TRect Workspace;
    TRect Screen;
  } cases[] = {
      {"top taskbar", {100, 60, 1100, 660}, {100, 100, 1100, 700}},
      {"left taskbar", {-1000, 10, -200, 610}, {-950, 10, -150, 610}},
      {"bottom taskbar: no shift", {2000, 10, 2800, 610}, {2000, 10, 2800, 610}},
      {"mostly on the right monitor", {1500, 10, 2500, 610}, {1500, 10, 2500, 610}},
      {"mostly on the primary monitor", {1000, 10, 2000, 610}, {1000, 50, 2000, 650}},
      {"on no monitor: the nearest", {-5000, 10, -4200, 610}, {-4950, 10, -4150, 610}},
      {"below every monitor: the nearest", {300, 3000, 900, 3400}, {300, 3040, 900, 3440}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(WorkspaceToScreen(c.Workspace, monitors), c.Screen) << c.What;
  EXPECT_EQ(WorkspaceToScreen({1, 2, 3, 4}, {}), (TRect{1, 2, 3, 4}));
}

TEST_F(SettingsTest, PrimaryMonitorRule) {
  struct TCase {
    const char* What;
    bool Rule;
    TWindowBounds Stored;
    TWindowBounds Expected;
  } cases[] = {
      {"corner at the origin fails the strict test", true, {0, 0, 1200, 720}, {360, 180, 1200, 720}},
      {"corner on the top edge", true, {10, 0, 1200, 720}, {360, 180, 1200, 720}},
      {"inside, reaching onto another monitor", true, {1000, 10, 1200, 720}, {1000, 10, 1200, 720}},
      {"larger, on another monitor", true, {2000, 100, 2000, 1200}, {50, 50, 1820, 980}},
      {"exactly as large, on another monitor", true, {2000, 100, 1920, 1080}, {0, 0, 1920, 1080}},
      {"one pixel higher only", true, {2000, 100, 1200, 1081}, {360, 50, 1200, 980}},
      {"left of the primary monitor", true, {-1300, 5, 1200, 720}, {360, 180, 1200, 720}},
      {"rule off: visible, stays", false, {2500, 300, 1200, 720}, {2500, 300, 1200, 720}},
      {"rule off: on no monitor, to the nearest", false, {5000, -3000, 1200, 720}, {2000, 0, 1200, 720}},
  };
  for (const TCase& c : cases) {
    Reg.Fake.SetDWord(HKCU, kKey, "AlwaysStartOnPrimaryMonitor", c.Rule ? 1 : 0);
    StoreGeometry(c.Stored);
    TSettings s = NewWindow();
    Load(s);
    EXPECT_EQ(s.Bounds, c.Expected) << c.What;
  }
}

TEST_F(SettingsTest, SizesStayWithinTheWindowConstraints) {
  // A small primary monitor: shrinking by 100 would go below 700 x 500.
  Displays.ScreenMonitors = {ScreenMonitor({0, 0, 640, 480}, true), ScreenMonitor({640, 0, 2560, 1080}, false)};
  StoreGeometry({700, 10, 800, 600});
  Load();
  EXPECT_EQ(Settings.Bounds, (TWindowBounds{-30, -10, 700, 500}));

  // A stored size below the smallest one.
  Reg.Fake.SetDWord(HKCU, kKey, "AlwaysStartOnPrimaryMonitor", 0);
  StoreGeometry({10, 10, 300, 200});
  TSettings s = NewWindow();
  Load(s);
  EXPECT_EQ(s.Bounds, (TWindowBounds{10, 10, 700, 500}));
}

TEST_F(SettingsTest, StoredPlaceNoMonitorShowsOpensOnTheNearestOneAtEveryStart) {
  // An undocked laptop: the window was left on a monitor at the left that is gone.
  Reg.Fake.SetDWord(HKCU, kKey, "AlwaysStartOnPrimaryMonitor", 0);
  StoreGeometry({-100000, 200, 1200, 720});
  Load();
  EXPECT_EQ(Settings.Bounds, (TWindowBounds{0, 200, 1200, 720}));
  EXPECT_EQ(DWord("MainWinLeft"), -100000); // loading changes nothing stored
}

TEST_F(SettingsTest, StoredKeyNameSelectsTheFirstEqualItemOrLeavesTheSelection) {
  TKeyList withDuplicate = Keys;
  withDuplicate.push_back({"G", TPotentialKey(0x99)});
  struct TCase {
    const char* Stored;
    std::optional<size_t> Expected;
  } cases[] = {
      {"F3", 2}, {"G", 28}, {"g", 28 /* no match: default stays */}, {"Key0", 28}, {"", 28}};
  for (const TCase& c : cases) {
    Reg.Fake.SetString(HKCU, kKey, "HotKeyMouseToCenter_Key", c.Stored);
    TSettings s = NewWindow();
    LoadSettings(Reg, Displays, s, {withDuplicate, Keys});
    EXPECT_EQ(s.MouseToCenter.KeyItem, c.Expected) << "'" << c.Stored << "'";
  }
  // With no selection to keep, a miss leaves none.
  Reg.Fake.SetString(HKCU, kKey, "HotKeyApplication_Key", "NoSuchKey");
  TSettings s = NewWindow();
  s.Application.KeyItem.reset();
  Load(s);
  EXPECT_FALSE(s.Application.KeyItem);
}

TEST_F(SettingsTest, WrongTypedValuesAreSkippedAndTheRestIsLoaded) {
  Reg.Fake.SetDWord(HKCU, kKey, "MinimizeToTray", 1);
  Reg.Fake.SetString(HKCU, kKey, "MinimizeOnStart", "yes");
  Reg.Fake.SetDWord(HKCU, kKey, "AlwaysStartOnPrimaryMonitor", 0);
  StoreGeometry({40, 50, 900, 600});
  Reg.Fake.SetValue(HKCU, kKey, "MainWinWidth", TRegDataType::Binary, {1, 2, 3, 4});
  Reg.Fake.SetString(HKCU, kKey, "MainWinMaximized", "1");
  Reg.Fake.SetDWord(HKCU, kKey, "HotKeyMouseToCenter_Key", 5);
  Reg.Fake.SetDWord(HKCU, kKey, "HotKeyApplication_HkWin", 1);
  Reg.Fake.SetString(HKCU, kKey, "HotKeyApplication_Key", "F1");

  EXPECT_EQ(Load(), (std::vector<std::string>{"Invalid data type for 'MinimizeOnStart'",
                                              "Invalid data type for 'MainWinWidth'",
                                              "Invalid data type for 'MainWinMaximized'",
                                              "Invalid data type for 'HotKeyMouseToCenter_Key'"}));
  // Skipped: the controls keep their states.
  EXPECT_FALSE(Settings.MinimizeOnStart);
  EXPECT_EQ(Settings.Bounds.Width, 1200);
  EXPECT_EQ(Settings.WindowState, TWindowState::Normal);
  EXPECT_EQ(Settings.MouseToCenter.KeyItem, 28u);
  // Read: everything around them.
  EXPECT_TRUE(Settings.MinimizeToTray);
  EXPECT_FALSE(Settings.AlwaysStartOnPrimaryMonitor);
  EXPECT_EQ(Settings.Bounds, (TWindowBounds{40, 50, 1200, 600}));
  EXPECT_TRUE(Settings.Application.Win);
  EXPECT_EQ(Settings.Application.KeyItem, 0u);
}

TEST_F(SettingsTest, SaveThatCannotOpenTheKeyWritesNothingAtAll) {
  Reg.Refused.insert(kKey);
  Save(Settings, {{0, {20, 20, 300, 300}, true, ""}});
  EXPECT_TRUE(Reg.Writes.empty());
  EXPECT_FALSE(Reg.Fake.KeyExists(HKCU, MonitorSettingsKey(0)));
}

TEST_F(SettingsTest, FailedWriteEndsTheSaveWithTheValuesName) {
  Reg.Fake.AddKey(HKCU, kKey);
  Reg.Fake.FailWrites(true);
  try {
    Save(Settings);
    FAIL() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Failed to set data for 'MainWinMaximized'");
  }
  EXPECT_EQ(Reg.Writes, (std::vector<std::string>{"MainWinMaximized"}));
}

TEST_F(SettingsTest, MonitorWindowsAreSavedByMonitorIndexAndReadBackByTheWindowManager) {
  std::vector<TMonitorWindowSettings> monitors = {
      {1, {-35, -120, 400, 250}, false, "Left of the desk"}, // scrolled: offsets included
      {0, {20, 20, 300, 300}, true, ""},
      {10, {5, 6, 7, 8}, true, "Ünïcode"},
  };
  Save(Settings, monitors);
  std::vector<std::string> expected = kSettingsValues;
  for (const char* index : {"Monitor1", "Monitor0", "Monitor10"})
    for (const char* value : {"WinTop", "WinLeft", "WinWidth", "WinHeight", "LiveView", "Description"})
      expected.push_back(std::string(index) + "\\" + value);
  EXPECT_EQ(Reg.Writes, expected);
  EXPECT_EQ(Reg.Fake.Value(HKCU, MonitorSettingsKey(0), "Description")->Data, (std::vector<uint8_t>{0}));
  EXPECT_EQ(DWord("LiveView", MonitorSettingsKey(1)), 0);

  for (const TMonitorWindowSettings& m : monitors) {
    std::vector<std::string> errors;
    TStoredMonitorValues v = ReadStoredMonitorValues(Reg.Fake, m.MonitorIndex, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(v.WinLeft, m.Bounds.Left);
    EXPECT_EQ(v.WinTop, m.Bounds.Top);
    EXPECT_EQ(v.WinWidth, m.Bounds.Width);
    EXPECT_EQ(v.WinHeight, m.Bounds.Height);
    EXPECT_EQ(v.LiveView, m.LiveView);
    EXPECT_EQ(v.Description, m.Description);
  }
}

TEST_F(SettingsTest, AMonitorSubkeyThatFailsIsSkipped) {
  Reg.Refused.insert(MonitorSettingsKey(1));
  Save(Settings, {{0, {1, 2, 3, 4}, true, "a"}, {1, {1, 2, 3, 4}, true, "b"}, {2, {1, 2, 3, 4}, true, "c"}});
  EXPECT_EQ(Text("Description", MonitorSettingsKey(0)), "a");
  EXPECT_FALSE(Reg.Fake.KeyExists(HKCU, MonitorSettingsKey(1)));
  EXPECT_EQ(Text("Description", MonitorSettingsKey(2)), "c");
}

TEST_F(SettingsTest, NoPrimaryMonitorLeavesTheWindowWhereItIs) {
  Displays.ScreenMonitors = {ScreenMonitor({0, 0, 1920, 1080}, false)};
  StoreGeometry({0, 0, 1200, 720}); // a primary monitor there would centre it: the corner is on its edge
  Load();
  EXPECT_EQ(Settings.Bounds, (TWindowBounds{0, 0, 1200, 720}));
}

class AutorunTest : public ::testing::Test {
protected:
  TFakeRegistry Reg;
};

TEST_F(AutorunTest, CheckWritesThePathUncheckDeletesIt) {
  struct TCase {
    const char* What;
    std::optional<std::string> Before;
    bool Checked;
    std::optional<std::string> After;
  } cases[] = {
      {"on", std::nullopt, true, "C:\\Tools\\Orvanel.exe"},
      {"rewritten with the new path", "D:\\Old place\\Orvanel.exe", true, "C:\\Tools\\Orvanel.exe"},
      {"off deletes", "C:\\Tools\\Orvanel.exe", false, std::nullopt},
      {"off without a value", std::nullopt, false, std::nullopt},
  };
  for (const TCase& c : cases) {
    TFakeRegistry reg;
    reg.SetString(HKCU, kRun, "Other", "keep me");
    if (c.Before)
      reg.SetString(HKCU, kRun, "Orvanel", *c.Before);
    ApplyAutorun(reg, c.Checked, "C:\\Tools\\Orvanel.exe");
    EXPECT_EQ(reg.StringValue(HKCU, kRun, "Orvanel"), c.After) << c.What;
    EXPECT_EQ(reg.StringValue(HKCU, kRun, "Other"), "keep me") << c.What;
    EXPECT_EQ(AutorunValueExists(reg), c.After.has_value()) << c.What;
  }
}

TEST_F(AutorunTest, MissingRunKeyIsCreatedOnlyWhenWriting) {
  EXPECT_EQ(AutorunValueExists(Reg), std::nullopt);
  EXPECT_FALSE(Reg.KeyExists(HKCU, kRun));
  ApplyAutorun(Reg, true, "C:\\P\\Orvanel.exe");
  EXPECT_EQ(Reg.StringValue(HKCU, kRun, "Orvanel"), "C:\\P\\Orvanel.exe");
}

TEST_F(AutorunTest, RunKeyThatCannotBeCreatedChangesNothing) {
  Reg.FailWrites(true);
  EXPECT_NO_THROW(ApplyAutorun(Reg, true, "C:\\P\\Orvanel.exe"));
  EXPECT_FALSE(Reg.KeyExists(HKCU, kRun));
}
} // namespace
