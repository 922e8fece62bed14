#include "inventory/monitor_list.h"

#include <gtest/gtest.h>

#include "fakes/fake_displays.h"
#include "fakes/fake_registry.h"

namespace {

using TBytes = std::vector<uint8_t>;

const std::string kGuid = "{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";

// A small EDID: manufacturer DEL, product name "DELL P2415Q", made 2015.
TBytes SampleEdid(const char* name = "DELL P2415Q") {
  TBytes b(128, 0);
  b[8] = 0x10;
  b[9] = 0xAC;
  b[17] = 25;
  b[18] = 1;
  b[19] = 4;
  b[72 + 3] = 0xFC;
  std::string text = std::string(name) + "\n";
  std::copy(text.begin(), text.end(), b.begin() + 72 + 5);
  return b;
}

class MonitorListTest : public ::testing::Test {
protected:
  void TearDown() override { ReleaseMonitorList(); }

  // Adds a monitor with the interface name of device path DISPLAY\<id>\<instance>.
  void AddMonitor(const std::string& output, int n, const std::string& id, const std::string& instance) {
    FDisplays.AddMonitor(output, output + "\\Monitor" + std::to_string(n),
                         "\\\\?\\DISPLAY#" + id + "#" + instance + "#" + kGuid,
                         "\\Registry\\Machine\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96e}\\000" +
                             std::to_string(n));
  }
  static std::string ParamsKey(const std::string& id, const std::string& instance) {
    return "\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\" + id + "\\" + instance + "\\Device Parameters";
  }

  TFakeDisplays FDisplays;
  TFakeRegistry FRegistry;
};

TEST_F(MonitorListTest, OneOutputWithOneMonitor) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Wine Adapter");
  AddMonitor("\\\\.\\DISPLAY1", 0, "DELA0B2", "5&1&0&UID4352");
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("DELA0B2", "5&1&0&UID4352"), "EDID", SampleEdid());

  FillMonitorList(FDisplays, FRegistry);

  ASSERT_EQ(MonitorList.size(), 1u);
  const TMonitorRecord& r = MonitorList[0];
  EXPECT_EQ(r.DeviceID, "DELA0B2");
  EXPECT_EQ(r.DeviceAdapter, "Wine Adapter");
  EXPECT_EQ(r.DeviceName, "\\\\.\\DISPLAY1\\Monitor0");
  EXPECT_EQ(r.RegistryKeyControl, "\\Registry\\Machine\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e96e}\\0000");
  EXPECT_EQ(r.RegistryKeyEnum, "\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DELA0B2\\5&1&0&UID4352\\");
  EXPECT_EQ(r.EDID, SampleEdid());
  EXPECT_EQ(r.EDIDRecord.Name, "DELL P2415Q");
  EXPECT_EQ(r.EDIDRecord.ManufacturerCode, "DEL");
  EXPECT_EQ(r.EDIDRecord.Year, 2015);
  EXPECT_EQ(r.EDIDRecord.Version, "1.4");
  // Fields nobody fills stay zero.
  EXPECT_EQ(r.Handle, 0u);
  EXPECT_EQ(r.Bounds, TRect{});
  EXPECT_FALSE(r.Primary);
  EXPECT_TRUE(r.Model.empty() && r.Manufacturer.empty() && r.DriverKey.empty());

  // Read-only, never creating: one local-machine open of the device's own parameters key.
  ASSERT_EQ(FRegistry.OpenCalls().size(), 1u);
  EXPECT_EQ(FRegistry.OpenCalls()[0].Root, TRootKey::LocalMachine);
  EXPECT_FALSE(FRegistry.OpenCalls()[0].CanCreate);
  EXPECT_EQ(FRegistry.OpenCalls()[0].Path, r.RegistryKeyEnum + "\\Device Parameters");
}

TEST_F(MonitorListTest, MonitorsInEnumerationOrderAcrossOutputs) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter A");
  FDisplays.AddOutput("\\\\.\\DISPLAY2", "Adapter B");
  FDisplays.AddOutput("\\\\.\\DISPLAY3", "Adapter C"); // no monitors: no record
  AddMonitor("\\\\.\\DISPLAY1", 0, "AAA0001", "1");
  AddMonitor("\\\\.\\DISPLAY1", 1, "BBB0002", "2");
  AddMonitor("\\\\.\\DISPLAY2", 0, "CCC0003", "3");
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("BBB0002", "2"), "EDID", SampleEdid("Second"));
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("CCC0003", "3"), "EDID", SampleEdid("Third"));

  FillMonitorList(FDisplays, FRegistry);

  ASSERT_EQ(MonitorList.size(), 3u);
  const char* names[] = {"\\\\.\\DISPLAY1\\Monitor0", "\\\\.\\DISPLAY1\\Monitor1", "\\\\.\\DISPLAY2\\Monitor0"};
  const char* adapters[] = {"Adapter A", "Adapter A", "Adapter B"};
  const char* products[] = {"", "Second", "Third"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(MonitorList[i].DeviceName, names[i]);
    EXPECT_EQ(MonitorList[i].DeviceAdapter, adapters[i]);
    EXPECT_EQ(MonitorList[i].EDIDRecord.Name, products[i]);
  }
  EXPECT_TRUE(MonitorList[0].EDID.empty());
  EXPECT_EQ(MonitorList[0].EDIDRecord, TEDIDRecord{});
}

TEST_F(MonitorListTest, InterfaceNames) {
  struct TCase {
    std::string Name;
    std::string DeviceID;
    std::string DevicePath;
  };
  const TCase cases[] = {
      {"\\\\?\\DISPLAY#ABC1234#5&1&0&UID4352#" + kGuid, "ABC1234", "DISPLAY\\ABC1234\\5&1&0&UID4352\\"},
      {"\\\\?\\DISPLAY#Default_Monitor#0000&0000#" + kGuid, "Default_Monitor", "DISPLAY\\Default_Monitor\\0000&0000\\"},
      {"\\\\?\\DISPLAY#ABC1234#5&1&0&UID4352#", "", ""},       // no "{"
      {"", "", ""},
      {"\\\\?\\DISPLAY#ABC1234" + kGuid, "", "DISPLAY\\ABC1234"}, // one "#"
      {"\\\\?\\DISPLAY" + kGuid, "", "DISPLAY"},                   // no "#"
      {"\\\\?\\" + kGuid, "", ""},                                 // nothing between
      {"{" + kGuid, "", ""},                                       // brace inside the prefix
      {"\\\\?\\#X#{a}{b}", "X", "\\X\\"},                          // the first brace ends it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TInterfaceName parsed = ParseInterfaceName(c.Name);
    EXPECT_EQ(parsed.DeviceID, c.DeviceID);
    EXPECT_EQ(parsed.DevicePath, c.DevicePath);
  }
}

TEST_F(MonitorListTest, InterfaceNameWithoutBraceReadsNoEdid) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  FDisplays.AddMonitor("\\\\.\\DISPLAY1", "\\\\.\\DISPLAY1\\Monitor0", "\\\\?\\DISPLAY#ABC1234#1#");
  // Would be found if the bare Enum root were read.
  FRegistry.SetBinary(TRootKey::LocalMachine, "\\SYSTEM\\CurrentControlSet\\Enum\\Device Parameters", "EDID",
                      SampleEdid());

  FillMonitorList(FDisplays, FRegistry);

  ASSERT_EQ(MonitorList.size(), 1u);
  EXPECT_EQ(MonitorList[0].DeviceID, "");
  EXPECT_EQ(MonitorList[0].RegistryKeyEnum, "\\SYSTEM\\CurrentControlSet\\Enum\\");
  EXPECT_TRUE(MonitorList[0].EDID.empty());
  EXPECT_EQ(MonitorList[0].EDIDRecord, TEDIDRecord{});
}

TEST_F(MonitorListTest, FewerThanTwoHashesStillReadsItsKey) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  FDisplays.AddMonitor("\\\\.\\DISPLAY1", "\\\\.\\DISPLAY1\\Monitor0", "\\\\?\\DISPLAY#ABC1234" + kGuid);
  FRegistry.SetBinary(TRootKey::LocalMachine, "\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\ABC1234\\Device Parameters",
                      "EDID", SampleEdid());

  FillMonitorList(FDisplays, FRegistry);

  ASSERT_EQ(MonitorList.size(), 1u);
  EXPECT_EQ(MonitorList[0].DeviceID, "");
  EXPECT_EQ(MonitorList[0].RegistryKeyEnum, "\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\ABC1234");
  EXPECT_EQ(MonitorList[0].EDIDRecord.Name, "DELL P2415Q");
}

// The value's type decides: raw types are read, texts and numbers leave the monitor without an EDID,
// and never end the listing of the monitors after it.
TEST_F(MonitorListTest, EdidValueTypes) {
  struct TCase {
    TRegDataType Type;
    bool Read;
  };
  const TCase cases[] = {
      {TRegDataType::Binary, true},  {TRegDataType::None, true},       {TRegDataType::ResourceList, true},
      {TRegDataType::String, false}, {TRegDataType::ExpandString, false}, {TRegDataType::DWord, false},
      {TRegDataType::QWord, false},  {TRegDataType::Link, false},      {TRegDataType::MultiString, false},
  };
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  AddMonitor("\\\\.\\DISPLAY1", 0, "AAA0001", "1");
  AddMonitor("\\\\.\\DISPLAY1", 1, "BBB0002", "2");
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("BBB0002", "2"), "EDID", SampleEdid("After"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    FRegistry.SetValue(TRootKey::LocalMachine, ParamsKey("AAA0001", "1"), "EDID", c.Type, SampleEdid("Typed"));

    FillMonitorList(FDisplays, FRegistry);

    ASSERT_EQ(MonitorList.size(), 2u);
    EXPECT_EQ(MonitorList[0].EDID, c.Read ? SampleEdid("Typed") : TBytes{});
    EXPECT_EQ(MonitorList[0].EDIDRecord.Name, c.Read ? "Typed" : "");
    if (!c.Read) {
      EXPECT_EQ(MonitorList[0].EDIDRecord, TEDIDRecord{});
    }
    EXPECT_EQ(MonitorList[1].EDIDRecord.Name, "After");
  }
}

TEST_F(MonitorListTest, MissingKeyValueOrDataListsTheMonitorWithoutEdid) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  AddMonitor("\\\\.\\DISPLAY1", 0, "AAA0001", "1"); // no key
  AddMonitor("\\\\.\\DISPLAY1", 1, "BBB0002", "2"); // key, no EDID value
  AddMonitor("\\\\.\\DISPLAY1", 2, "CCC0003", "3"); // empty EDID
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("BBB0002", "2"), "BAD_EDID", {});
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("CCC0003", "3"), "EDID", {});

  FillMonitorList(FDisplays, FRegistry);

  ASSERT_EQ(MonitorList.size(), 3u);
  for (const TMonitorRecord& r : MonitorList) {
    SCOPED_TRACE(r.DeviceName);
    EXPECT_TRUE(r.EDID.empty());
    EXPECT_EQ(r.EDIDRecord, TEDIDRecord{});
  }
  EXPECT_FALSE(FRegistry.KeyExists(TRootKey::LocalMachine, ParamsKey("AAA0001", "1")));
}

TEST_F(MonitorListTest, RefillReplacesTheList) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  AddMonitor("\\\\.\\DISPLAY1", 0, "AAA0001", "1");
  AddMonitor("\\\\.\\DISPLAY1", 1, "BBB0002", "2");
  FillMonitorList(FDisplays, FRegistry);
  FillMonitorList(FDisplays, FRegistry);
  ASSERT_EQ(MonitorList.size(), 2u);
  EXPECT_EQ(MonitorList[1].DeviceID, "BBB0002");

  FDisplays.MonitorsOf.clear();
  FillMonitorList(FDisplays, FRegistry);
  EXPECT_TRUE(MonitorList.empty());
}

TEST_F(MonitorListTest, DecodesTextsWithTheGivenCodePage) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  AddMonitor("\\\\.\\DISPLAY1", 0, "AAA0001", "1");
  FRegistry.SetBinary(TRootKey::LocalMachine, ParamsKey("AAA0001", "1"), "EDID", SampleEdid("\xC0\xE9"));
  FillMonitorList(FDisplays, FRegistry, [](std::string_view) { return std::string("decoded"); });
  EXPECT_EQ(MonitorList[0].EDIDRecord.Name, "decoded");
  FillMonitorList(FDisplays, FRegistry);
  EXPECT_EQ(MonitorList[0].EDIDRecord.Name, "\xC3\x80\xC3\xA9");
}

TEST_F(MonitorListTest, FindsTheFirstRecordContainingTheDeviceName) {
  FDisplays.AddOutput("\\\\.\\DISPLAY1", "Adapter");
  FDisplays.AddOutput("\\\\.\\DISPLAY10", "Adapter");
  AddMonitor("\\\\.\\DISPLAY10", 0, "TEN", "10");
  AddMonitor("\\\\.\\DISPLAY1", 0, "ONE", "1");
  FillMonitorList(FDisplays, FRegistry);
  ASSERT_EQ(MonitorList.size(), 2u);

  struct TCase {
    const char* DeviceName;
    const TMonitorRecord* Expected;
  };
  const TCase cases[] = {
      {"\\\\.\\DISPLAY1", &MonitorList[0]}, // DISPLAY1 is first in the list, behind output 1
      {"\\\\.\\DISPLAY10", &MonitorList[1]},
      {"DISPLAY10\\Monitor0", &MonitorList[1]},
      {"\\\\.\\display1", nullptr}, // case counts
      {"\\\\.\\DISPLAY2", nullptr},
      {"", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.DeviceName);
    EXPECT_EQ(FindMonitorRecord(c.DeviceName), c.Expected);
  }
  ReleaseMonitorList();
  EXPECT_TRUE(MonitorList.empty());
  EXPECT_EQ(FindMonitorRecord("\\\\.\\DISPLAY1"), nullptr);
}

} // namespace
