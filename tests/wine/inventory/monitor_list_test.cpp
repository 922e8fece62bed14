// The monitor list on the real display enumeration and registry (Wine's), with EDIDs the test writes
// into a monitor's own device key.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "inventory/monitor_list_win32.h"
#include "platform/displays_win32.h"
#include "platform/text_convert_win32.h"

namespace {

std::vector<uint8_t> TestEdid(const std::string& name) {
  std::ifstream in(std::string("Z:") + ORV_TEST_DATA + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An "EDID" value in the first monitor's Device Parameters key for the length of a test.
class TEdidValue {
public:
  TEdidValue(const std::string& recordKey, DWORD type, const std::vector<uint8_t>& data) {
    std::wstring path = Utf8ToWide(NormalizeRegistryPath(recordKey + "\\Device Parameters"));
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(FKey, L"EDID", 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
  }
  ~TEdidValue() {
    RegDeleteValueW(FKey, L"EDID");
    RegCloseKey(FKey);
  }

private:
  HKEY FKey = nullptr;
};

class WineMonitorList : public ::testing::Test {
protected:
  void SetUp() override {
    FillMonitorList();
    ASSERT_FALSE(MonitorList.empty());
    FFirstKey = MonitorList[0].RegistryKeyEnum;
  }
  void TearDown() override { ReleaseMonitorList(); }
  std::string FFirstKey;
};

TEST_F(WineMonitorList, ListsEveryMonitorOfTheEnumeration) {
  const TMonitorRecord& first = MonitorList[0];
  EXPECT_EQ(first.DeviceName.rfind("\\\\.\\DISPLAY1\\Monitor", 0), 0u) << first.DeviceName;
  EXPECT_FALSE(first.DeviceAdapter.empty());
  EXPECT_FALSE(first.DeviceID.empty());
  EXPECT_EQ(first.RegistryKeyEnum.rfind("\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\" + first.DeviceID + "\\", 0), 0u)
      << first.RegistryKeyEnum;
  EXPECT_EQ(first.RegistryKeyEnum.back(), '\\');

  // Every monitor of the system's list finds its record by device name.
  std::vector<TScreenMonitor> screens = Win32Displays().Monitors();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(std::count_if(screens.begin(), screens.end(), [](auto& m) { return m.Primary; }), 1);
  EXPECT_GE(MonitorList.size(), screens.size());
  for (const TScreenMonitor& m : screens) {
    SCOPED_TRACE(m.DeviceName);
    EXPECT_GT(m.Bounds.Width(), 0);
    EXPECT_GT(m.Bounds.Height(), 0);
    EXPECT_NE(FindMonitorRecord(m.DeviceName), nullptr);
  }
}

TEST_F(WineMonitorList, ReadsAndDecodesTheEdidOfTheMonitorsOwnKey) {
  const std::vector<uint8_t> edid = TestEdid("edid/dell-p2415q-hdmi2.0");
  ASSERT_EQ(edid.size(), 256u);
  {
    TEdidValue value(FFirstKey, REG_BINARY, edid);
    FillMonitorList();
    ASSERT_FALSE(MonitorList.empty());
    const TMonitorRecord& r = MonitorList[0];
    EXPECT_EQ(r.EDID, edid);
    EXPECT_EQ(r.EDIDRecord.Name, "DELL P2415Q");
    EXPECT_EQ(r.EDIDRecord.ProductNumber, "G3D7F68O0LLB");
    EXPECT_EQ(r.EDIDRecord.ManufacturerCode, "DEL");
    EXPECT_EQ(r.EDIDRecord.Year, 2016);
    EXPECT_EQ(r.EDIDRecord.Week, 35);
    EXPECT_EQ(r.EDIDRecord.Version, "1.3");
    EXPECT_EQ(r.EDIDRecord.IEEEID, 0xC45DD8u);
  }
  FillMonitorList();
  EXPECT_TRUE(MonitorList[0].EDID.empty());
}

TEST_F(WineMonitorList, ReadsDescriptorTextsInTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u) << "the expectation below is Windows-1252's";
  TEdidValue value(FFirstKey, REG_BINARY, TestEdid("edid-crafted/text-code-page"));
  FillMonitorList();
  EXPECT_EQ(MonitorList[0].EDIDRecord.Name, "Bildschirm \xC3\x84\xC3\xA9");
  EXPECT_EQ(MonitorList[0].EDIDRecord.ProductNumber, "\xE2\x82\xAC\xC2\x81 serial");
}

TEST_F(WineMonitorList, AWrongTypedValueLeavesTheMonitorWithoutEdid) {
  const std::vector<uint8_t> edid = TestEdid("edid/dell-p2415q-hdmi2.0");
  const size_t count = MonitorList.size();
  for (DWORD type : {DWORD{REG_SZ}, DWORD{REG_DWORD}, DWORD{REG_MULTI_SZ}, DWORD{REG_NONE}}) {
    SCOPED_TRACE(type);
    std::vector<uint8_t> data = type == REG_DWORD ? std::vector<uint8_t>(4, 1) : edid;
    TEdidValue value(FFirstKey, type, data);
    FillMonitorList();
    ASSERT_EQ(MonitorList.size(), count);
    if (type == REG_NONE) {
      EXPECT_EQ(MonitorList[0].EDID, edid);
      EXPECT_EQ(MonitorList[0].EDIDRecord.Name, "DELL P2415Q");
    } else {
      EXPECT_TRUE(MonitorList[0].EDID.empty());
      EXPECT_EQ(MonitorList[0].EDIDRecord, TEDIDRecord{});
    }
  }
}

} // namespace
