#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitorwin/device_name_list.h"

namespace {
std::vector<std::string> Names(const TDeviceNameList& list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.Count(); ++i)
    names.push_back(list.Strings(i));
  return names;
}
} // namespace

TEST(DeviceNameList, SortsAsTextNotAsNumbers) {
  TDeviceNameList list(CompareTextIgnoreCase);
  list.Add("\\\\.\\DISPLAY2", 0);
  list.Add("\\\\.\\DISPLAY10", 1);
  list.Add("\\\\.\\DISPLAY1", 2);
  list.Add("", 3); // a monitor whose information could not be read sorts first
  EXPECT_EQ(Names(list), (std::vector<std::string>{"", "\\\\.\\DISPLAY1", "\\\\.\\DISPLAY10", "\\\\.\\DISPLAY2"}));
  // Each name keeps the monitor index it came with.
  EXPECT_EQ(list.Objects(0).FIntValue, 3);
  EXPECT_EQ(list.Objects(1).FIntValue, 2);
  EXPECT_EQ(list.Objects(2).FIntValue, 1);
  EXPECT_EQ(list.Objects(3).FIntValue, 0);
}

TEST(DeviceNameList, KeepsTheFirstOfEqualNamesIgnoringCase) {
  TDeviceNameList list(CompareTextIgnoreCase);
  EXPECT_TRUE(list.Add("\\\\.\\DISPLAY1", 0));
  EXPECT_FALSE(list.Add("\\\\.\\display1", 1));
  EXPECT_FALSE(list.Add("\\\\.\\DISPLAY1", 2));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Strings(0), "\\\\.\\DISPLAY1");
  EXPECT_EQ(list.Objects(0).FIntValue, 0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(DeviceNameList, CompareTextIgnoreCase) {
  struct TCase {
    const char* A;
    const char* B;
    int Sign;
  };
  const TCase cases[] = {
      {"abc", "ABC", 0},  {"a", "b", -1},           {"B", "a", 1},
      {"ab", "abc", -1},  {"DISPLAY10", "DISPLAY2", -1}, {"DISPLAY1", "DISPLAY10", -1},
      {"", "", 0},        {"x", "", 1},
  };
  for (const auto& c : cases) {
    int r = CompareTextIgnoreCase(c.A, c.B);
    EXPECT_EQ((r > 0) - (r < 0), c.Sign) << c.A << " vs " << c.B;
  }
}

TEST(DeviceNameList, ModuleOwnsTheOneList) {
  DeviceNameListStartup(CompareTextIgnoreCase);
  ASSERT_NE(DeviceNameList, nullptr);
  EXPECT_EQ(DeviceNameList->Count(), 0);
  DeviceNameList->Add("\\\\.\\DISPLAY1", 0);
  DeviceNameListShutdown();
  EXPECT_EQ(DeviceNameList, nullptr);
}
