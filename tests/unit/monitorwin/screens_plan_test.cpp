#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_registry.h"
#include "monitorwin/screens_plan.h"

namespace {
const TRootKey HKCU = TRootKey::CurrentUser;
const std::string kMonitor0 = "\\Software\\Tolvane\\Orvanel\\Monitor0";
} // namespace

TEST(EdidSummary, Texts) {
  struct TCase {
    const char* What;
    std::optional<TEdidFacts> Facts;
    std::string Caption;
    std::string Hint;
  };
  TEdidFacts full{"\\\\?\\DISPLAY#DEL4321#5&1&0&UID1", "DELL U2415", "DEL", "1.4", 2019, 12, 4294967295u};
  TEdidFacts noName = full;
  noName.Name.clear();
  TEdidFacts reset; // a record without EDID keeps only its device id
  reset.DeviceID = "\\\\?\\DISPLAY#Default_Monitor#0000";
  const TCase cases[] = {
      {"with EDID", full, "DELL U2415 (2019) ",
       "DeviceID: \\\\?\\DISPLAY#DEL4321#5&1&0&UID1\r\nManufacturer Code: DEL\r\nYear/week: 2019/12\r\n"
       "Serial Number: 4294967295\r\nEDID Version: 1.4"},
      {"without a name descriptor", noName, " (2019) ",
       "DeviceID: \\\\?\\DISPLAY#DEL4321#5&1&0&UID1\r\nManufacturer Code: DEL\r\nYear/week: 2019/12\r\n"
       "Serial Number: 4294967295\r\nEDID Version: 1.4"},
      {"record without EDID", reset, " (0) ",
       "DeviceID: \\\\?\\DISPLAY#Default_Monitor#0000\r\nManufacturer Code: \r\nYear/week: 0/0\r\n"
       "Serial Number: 0\r\nEDID Version: "},
      {"no matching record", std::nullopt, "", ""},
  };
  for (const auto& c : cases) {
    TEdidSummary s = MakeEdidSummary(c.Facts);
    EXPECT_EQ(s.Caption, c.Caption) << c.What;
    EXPECT_EQ(s.Hint, c.Hint) << c.What;
  }
}

TEST(ScreensPlan, SizeTextAndDefaultPlaces) {
  EXPECT_EQ(MonitorSizeText(1280, 1024), "1280 x 1024");
  EXPECT_EQ(MonitorSizeText(0, 0), "0 x 0");
  const TRect expected[] = {{20, 20, 320, 320}, {330, 20, 630, 320}, {640, 20, 940, 320}};
  for (int32_t k = 0; k < 3; ++k)
    EXPECT_EQ(DefaultWindowBounds(k), expected[k]) << k;
  EXPECT_EQ(MonitorSettingsKey(12), "\\Software\\Tolvane\\Orvanel\\Monitor12");
}

TEST(StoredMonitorValues, ReadsEveryValueThatExists) {
  TFakeRegistry reg;
  reg.SetDWord(HKCU, kMonitor0, "WinLeft", -40);
  reg.SetDWord(HKCU, kMonitor0, "WinWidth", 500);
  reg.SetDWord(HKCU, kMonitor0, "WinTop", 15);
  reg.SetDWord(HKCU, kMonitor0, "WinHeight", 260);
  reg.SetDWord(HKCU, kMonitor0, "LiveView", 0);
  reg.SetString(HKCU, kMonitor0, "Description", "Left desk");
  std::vector<std::string> errors;
  TStoredMonitorValues v = ReadStoredMonitorValues(reg, 0, errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(v.WinLeft, -40);
  EXPECT_EQ(v.WinWidth, 500);
  EXPECT_EQ(v.WinTop, 15);
  EXPECT_EQ(v.WinHeight, 260);
  EXPECT_EQ(v.LiveView, false);
  EXPECT_EQ(v.Description, "Left desk");
  EXPECT_EQ(ApplyStoredBounds(DefaultWindowBounds(0), v), (TRect{-40, 15, 460, 275}));
  // Only reading: nothing was created on the way.
  for (const auto& call : reg.OpenCalls())
    EXPECT_FALSE(call.CanCreate) << call.Path;
}

TEST(StoredMonitorValues, MissingKeysAndValuesKeepTheDefaults) {
  TFakeRegistry reg;
  std::vector<std::string> errors;
  // No settings key at all, then a settings key without the monitor's subkey, then a subkey with
  // one value.
  EXPECT_FALSE(ReadStoredMonitorValues(reg, 0, errors).WinLeft.has_value());
  reg.AddKey(HKCU, "\\Software\\Tolvane\\Orvanel");
  reg.SetDWord(HKCU, "\\Software\\Tolvane\\Orvanel\\Monitor1", "WinLeft", 77);
  TStoredMonitorValues v0 = ReadStoredMonitorValues(reg, 0, errors);
  EXPECT_FALSE(v0.WinLeft || v0.WinWidth || v0.WinTop || v0.WinHeight || v0.LiveView || v0.Description);
  TStoredMonitorValues v1 = ReadStoredMonitorValues(reg, 1, errors);
  EXPECT_EQ(v1.WinLeft, 77);
  EXPECT_FALSE(v1.WinWidth || v1.LiveView || v1.Description);
  EXPECT_EQ(ApplyStoredBounds(DefaultWindowBounds(1), v1), (TRect{77, 20, 377, 320}));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(reg.KeyExists(HKCU, kMonitor0));
}

TEST(StoredMonitorValues, AWrongTypeSkipsThatValueOnly) {
  TFakeRegistry reg;
  reg.SetString(HKCU, kMonitor0, "WinLeft", "12");
  reg.SetDWord(HKCU, kMonitor0, "WinWidth", 420);
  reg.SetString(HKCU, kMonitor0, "LiveView", "yes");
  reg.SetDWord(HKCU, kMonitor0, "Description", 5);
  std::vector<std::string> errors;
  TStoredMonitorValues v = ReadStoredMonitorValues(reg, 0, errors);
  EXPECT_FALSE(v.WinLeft.has_value());
  EXPECT_EQ(v.WinWidth, 420);
  EXPECT_FALSE(v.LiveView.has_value());
  EXPECT_FALSE(v.Description.has_value());
  EXPECT_EQ(errors, (std::vector<std::string>{"Invalid data type for 'WinLeft'", "Invalid data type for 'LiveView'",
                                              "Invalid data type for 'Description'"}));
}
