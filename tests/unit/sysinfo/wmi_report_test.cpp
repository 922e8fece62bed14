#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/fake_wmi.h"
#include "sysinfo/wmi_report.h"

namespace {

const char* const BoardQuery = "SELECT Manufacturer, Product FROM Win32_BaseBoard";
const char* const BootQuery = "SELECT LastBootUpTime FROM Win32_OperatingSystem";

TFakeWmiObject Bios(const char* version, int64_t major, int64_t minor) {
  return {FakeText("Name", "Default System BIOS"), FakeText("SMBIOSBIOSVersion", version),
          FakeProp("SMBIOSMajorVersion", TCimType::UInt16, TWmiValue::MakeInteger(major)),
          FakeProp("SMBIOSMinorVersion", TCimType::UInt16, TWmiValue::MakeInteger(minor))};
}

class WmiReport : public ::testing::Test {
protected:
  void TearDown() override {
    EXPECT_EQ(Wmi.Alive(), 0);
    for (const std::string& c : Wmi.State().Connected)
      EXPECT_EQ(c, "|root\\CIMV2||");
  }
  TFakeWmi Wmi;
};

TEST_F(WmiReport, BoardIsManufacturerAndProductOfTheOneBoard) {
  TFakeWmiObject board = {FakeText("Manufacturer", "Intel Corporation"), FakeText("Product", "Base Board")};
  TFakeWmiObject nullProduct = {FakeText("Manufacturer", "ACME"),
                                FakeProp("Product", TCimType::String, TWmiValue::MakeNull())};
  TFakeWmiObject alone = {FakeText("Manufacturer", "ACME")};
  const std::vector<std::pair<TFakeWmiResult, std::string>> cases = {
      {{{board}}, "Intel Corporation Base Board"},
      {{{nullProduct}}, "ACME NULL"},
      {{{board, board}}, ""}, // two boards
      {{}, ""},               // none
      {{{alone}}, ""},        // fewer than two properties
  };
  for (const auto& [result, expected] : cases) {
    SCOPED_TRACE(expected);
    Wmi.Queries()[BoardQuery] = result;
    EXPECT_EQ(BoardDescription(Wmi), expected);
  }
  Wmi.Queries().clear();
  EXPECT_EQ(BoardDescription(Wmi), "");
}

TEST_F(WmiReport, BiosListsTheClassAndJoinsVersionParts) {
  Wmi.Classes()["Win32_BIOS"] = {{Bios("Wine", 2, 4)}};
  EXPECT_EQ(BiosDescription(Wmi), "Wine v2.4");
  ASSERT_FALSE(Wmi.State().Calls.empty());
  EXPECT_EQ(Wmi.State().Calls.back().Kind, "InstancesOf");

  Wmi.Classes()["Win32_BIOS"] = {{{FakeText("Name", "x"), FakeText("SMBIOSBIOSVersion", "1.0")}}};
  EXPECT_EQ(BiosDescription(Wmi), "1.0 v."); // absent columns add empty texts
  Wmi.Classes()["Win32_BIOS"] = {{Bios("A", 1, 1), Bios("B", 2, 2)}};
  EXPECT_EQ(BiosDescription(Wmi), "");
  Wmi.State().ConnectError = "down";
  EXPECT_EQ(BiosDescription(Wmi), "");
}

TEST_F(WmiReport, LastBootTimeCaseByCase) {
  auto boot = [](TWmiValue v) { return TFakeWmiObject{FakeProp("LastBootUpTime", TCimType::DateTime, v)}; };
  const std::vector<std::pair<TFakeWmiResult, double>> cases = {
      {{{boot(TWmiValue::MakeText("20250213120000.000000+060"))}}, 45701.5}, // offset not applied
      {{{boot(TWmiValue::MakeText("20250230120000.000000+060"))}}, -1},
      {{{boot(TWmiValue::MakeText("20250213250000.000000+060"))}}, 45701},
      {{{boot(TWmiValue::MakeNull())}}, 0},
      {{{boot(TWmiValue::MakeText("20250213120000.000000+060")),
         boot(TWmiValue::MakeText("20250213120000.000000+060"))}},
       0},
  };
  for (const auto& [result, expected] : cases) {
    SCOPED_TRACE(expected);
    Wmi.Queries()[BootQuery] = result;
    EXPECT_DOUBLE_EQ(LastBootTime(Wmi), expected);
  }
  Wmi.Queries().clear();
  EXPECT_EQ(LastBootTime(Wmi), 0);
}

TEST_F(WmiReport, SinglePropertiesOfProcessorAndSystem) {
  TFakeWmiObject cpu = {FakeText("Name", "CPU X"),
                        FakeProp("NumberOfCores", TCimType::UInt32, TWmiValue::MakeInteger(8))};
  Wmi.Queries()["SELECT Name FROM Win32_Processor"] = {{cpu}};
  Wmi.Queries()["SELECT NumberOfCores FROM Win32_Processor"] = {{cpu}};
  Wmi.Queries()["SELECT numberofcores FROM Win32_Processor"] = {{cpu}};
  Wmi.Queries()["SELECT CodeSet FROM Win32_OperatingSystem"] = {{{FakeText("CodeSet", "1252")}}};
  EXPECT_EQ(ProcessorProperty(Wmi, "Name"), "CPU X");
  EXPECT_EQ(ProcessorProperty(Wmi, "NumberOfCores"), "8");
  EXPECT_EQ(ProcessorProperty(Wmi, "numberofcores"), ""); // letter case differs from the class's
  EXPECT_EQ(ProcessorProperty(Wmi, "Socket"), "");        // the query fails
  EXPECT_EQ(OperatingSystemProperty(Wmi, "CodeSet"), "1252");
  EXPECT_EQ(OperatingSystemProperty(Wmi, "Name"), "");

  Wmi.Queries()["SELECT Name FROM Win32_Processor"] = {{cpu, cpu}}; // two packages
  EXPECT_EQ(ProcessorProperty(Wmi, "Name"), "");
}

} // namespace
