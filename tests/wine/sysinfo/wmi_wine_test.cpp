// The WMI layer against the system's own WMI service, checked against what the system's wmic.exe
// reports for the same classes and properties.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/handles_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/wmi_win32.h"
#include "sysinfo/wmi_query.h"
#include "sysinfo/wmi_report.h"

namespace {

// Runs wmic with the given arguments and gives its output as UTF-8 lines (wmic writes UTF-16 with a
// byte-order mark to a pipe), trailing blanks and trailing empty lines dropped.
std::vector<std::string> Wmic(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
    return {};
  TUniqueHandle reader{readEnd}, writer{writeEnd};
  SetHandleInformation(reader.Get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = writer.Get();
  si.hStdError = writer.Get();
  PROCESS_INFORMATION pi{};
  std::wstring commandLine = L"wmic.exe " + arguments;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &si, &pi))
    return {};
  TUniqueHandle process{pi.hProcess}, thread{pi.hThread};
  writer.Reset(); // so the read ends when wmic ends
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(reader.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  WaitForSingleObject(process.Get(), 60000);

  std::string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::wstring wide((bytes.size() - 2) / 2, L'\0');
    memcpy(wide.data(), bytes.data() + 2, wide.size() * 2);
    text = WideToUtf8(wide);
  } else {
    text = AnsiToUtf8(bytes);
  }
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

// The values wmic lists for one property of every instance of a class (its header line dropped);
// nothing when wmic rejects the query ("Error: Invalid query" for a property the class lacks).
std::optional<std::vector<std::string>> WmicValues(const std::string& className,
                                                   const std::string& property) {
  std::vector<std::string> lines = Wmic(Utf8ToWide("path " + className + " get " + property));
  if (lines.empty() || lines[0] != property)
    return std::nullopt;
  lines.erase(lines.begin());
  return lines;
}

std::string WmicSingle(const std::string& className, const std::string& property) {
  std::optional<std::vector<std::string>> values = WmicValues(className, property);
  EXPECT_TRUE(values && values->size() == 1) << "wmic: no single value for " << className << "." << property;
  return values && !values->empty() ? values->front() : "";
}

// As the program's main thread: an apartment of its own before any WMI call.
class WmiOnWine : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }
  TWmiWin32 Wmi;
};

TEST_F(WmiOnWine, BoardAndBiosMatchWmic) {
  EXPECT_EQ(BoardDescription(Wmi),
            WmicSingle("Win32_BaseBoard", "Manufacturer") + " " + WmicSingle("Win32_BaseBoard", "Product"));
  EXPECT_EQ(BiosDescription(Wmi), WmicSingle("Win32_BIOS", "SMBIOSBIOSVersion") + " v" +
                                      WmicSingle("Win32_BIOS", "SMBIOSMajorVersion") + "." +
                                      WmicSingle("Win32_BIOS", "SMBIOSMinorVersion"));
}

TEST_F(WmiOnWine, SingleValuesMatchWmic) {
  struct TCase {
    const char* Class;
    const char* Property;
  };
  const std::vector<TCase> cases = {
      {"Win32_Processor", "Name"},
      {"Win32_Processor", "Caption"},
      {"Win32_Processor", "NumberOfCores"},
      {"Win32_Processor", "NumberOfLogicalProcessors"},
      {"Win32_Processor", "SocketDesignation"}, // missing in some WMI services: then both are empty
      {"Win32_OperatingSystem", "Caption"},
      {"Win32_OperatingSystem", "WindowsDirectory"},
      {"Win32_OperatingSystem", "SystemDirectory"},
      {"Win32_OperatingSystem", "CodeSet"},
      {"Win32_OperatingSystem", "OSLanguage"},
      {"Win32_OperatingSystem", "CurrentTimeZone"},
      {"Win32_OperatingSystem", "TotalVisibleMemorySize"},
      {"Win32_OperatingSystem", "TotalVirtualMemorySize"},
  };
  size_t answered = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Class) + "." + c.Property);
    std::optional<std::vector<std::string>> expected = WmicValues(c.Class, c.Property);
    // A rejected query, or several instances (processor packages), give an empty text.
    std::string want = expected && expected->size() == 1 ? expected->front() : "";
    answered += expected ? 1 : 0;
    std::string got = std::string(c.Class) == "Win32_Processor" ? ProcessorProperty(Wmi, c.Property)
                                                                : OperatingSystemProperty(Wmi, c.Property);
    EXPECT_EQ(got, want);
  }
  EXPECT_GE(answered, cases.size() - 1); // wmic itself must work for the comparison to mean anything
}

TEST_F(WmiOnWine, LastBootTimeIsWithinADayOfNow) {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  double now = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&local, &now)); // days since 30 December 1899
  double boot = LastBootTime(Wmi);
  EXPECT_GT(boot, now - 1);
  EXPECT_LE(boot, now + 1.0 / 24); // the offset is never applied, and clocks may differ a little
}

TEST_F(WmiOnWine, ValueQueryKeepsTheClassesSpelling) {
  std::string value = "stale";
  EXPECT_EQ(WmiQueryValue(Wmi, "SELECT CodeSet FROM Win32_OperatingSystem", "codeset", value), 1);
  EXPECT_EQ(value, "");
  EXPECT_EQ(WmiQueryValue(Wmi, "SELECT CodeSet FROM Win32_OperatingSystem", "NoSuchProperty", value), -1);
}

TEST_F(WmiOnWine, TableOfAQueryNamesItsColumns) {
  T2DimStrArray table;
  int32_t instances = 0;
  std::string error;
  int32_t result =
      WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", "SELECT Manufacturer, Product FROM Win32_BaseBoard",
                    table, instances, error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(instances, 1);
  EXPECT_GE(result, 2);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0][0], "Instance");
  EXPECT_EQ(table[1][0], "1");
  EXPECT_EQ(WmiTableLookup(table, "Manufacturer"), WmicSingle("Win32_BaseBoard", "Manufacturer"));
}

// wmic writes a text array as {"a", "b"} and a Null as nothing; the layer writes a|b and NULL.
std::string FromWmicArray(const std::string& shown) {
  if (shown.empty())
    return "NULL";
  if (shown.size() < 2 || shown.front() != '{' || shown.back() != '}')
    return "not an array: " + shown;
  std::string joined;
  for (size_t open = shown.find('"'); open != std::string::npos;) {
    size_t close = shown.find('"', open + 1);
    if (close == std::string::npos)
      break;
    if (open != shown.find('"'))
      joined += '|';
    joined += shown.substr(open + 1, close - open - 1);
    open = shown.find('"', close + 1);
  }
  return joined;
}

TEST_F(WmiOnWine, TextArraysAreJoinedAsWmicListsThem) {
  std::optional<std::vector<std::string>> shown =
      WmicValues("Win32_NetworkAdapterConfiguration", "IPAddress");
  ASSERT_TRUE(shown);
  T2DimStrArray table;
  int32_t instances = 0;
  std::string error;
  int32_t result =
      WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", "SELECT IPAddress FROM Win32_NetworkAdapterConfiguration",
                    table, instances, error);
  EXPECT_EQ(result, instances > 0 ? 1 : 0);
  EXPECT_EQ(error, "");
  // Null values that end wmic's output leave no line there.
  ASSERT_GE(static_cast<size_t>(instances), shown->size());
  for (size_t r = 0; r < static_cast<size_t>(instances); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(table[r + 1][1], FromWmicArray(r < shown->size() ? (*shown)[r] : ""));
  }
}

TEST_F(WmiOnWine, WhatWmiRejectsGivesMinusOneAndAText) {
  for (const char* query : {"Win32_NoSuchClass", "select Name FROM Win32_BIOS",
                            " SELECT Name FROM Win32_BIOS", "SELECT FROM WHERE"}) {
    SCOPED_TRACE(query);
    T2DimStrArray table;
    int32_t instances = 0;
    std::string error;
    EXPECT_EQ(WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", query, table, instances, error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(table.empty());
  }
  T2DimStrArray table;
  int32_t instances = 0;
  std::string error;
  EXPECT_EQ(WmiQueryTable(Wmi, "", "root\\NoSuchNamespace", "", "", "Win32_BIOS", table, instances, error),
            -1);
  EXPECT_FALSE(error.empty());
}

} // namespace

// An error object an earlier call left on the thread never describes a later failure.
TEST_F(WmiOnWine, AFailureIsNotDescribedByAStaleErrorObject) {
  ICreateErrorInfo* create = nullptr;
  ASSERT_EQ(CreateErrorInfo(&create), S_OK);
  create->SetDescription(const_cast<LPOLESTR>(L"stale text of an earlier call"));
  IErrorInfo* info = nullptr;
  ASSERT_EQ(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
  ASSERT_EQ(SetErrorInfo(0, info), S_OK);
  info->Release();
  create->Release();

  T2DimStrArray table;
  int32_t instances = 0;
  std::string error;
  EXPECT_EQ(WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", "Win32_NoSuchClass", table, instances, error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find("stale"), std::string::npos) << error;
}

// The report's facts from one connection equal those of a query per value, on the real service.
TEST_F(WmiOnWine, ReportFactsFromOneConnectionEqualTheOneByOneWay) {
  const TWmiReportFacts slow = WmiReportFactsOneByOne(Wmi);
  const TWmiReportFacts fast = WmiReportFacts(Wmi);
  EXPECT_EQ(fast.OperatingSystem, slow.OperatingSystem);
  EXPECT_EQ(fast.Processor, slow.Processor);
  EXPECT_EQ(fast.Board, slow.Board);
  EXPECT_EQ(fast.Bios, slow.Bios);
  EXPECT_EQ(fast.LastBoot, slow.LastBoot);
  EXPECT_FALSE(fast.OperatingSystem.at("WindowsDirectory").empty());
  EXPECT_GT(fast.LastBoot, 40000); // a boot of this century
}

// A connection with credentials gives the same table as one without (Wine's service is in-process:
// its objects have no proxies, so the blanket calls that carry the credentials are refused there).
TEST_F(WmiOnWine, AQueryWithCredentialsKeepsWorkingThroughItsObjects) {
  T2DimStrArray plain, withCredentials;
  int32_t plainCount = 0, credentialsCount = 0;
  std::string error;
  const std::string query = "SELECT Name, NumberOfCores FROM Win32_Processor";
  ASSERT_EQ(WmiQueryTable(Wmi, "", "root\\CIMV2", "", "", query, plain, plainCount, error), 2) << error;
  const int32_t result = WmiQueryTable(Wmi, "", "root\\CIMV2", "DOMAIN\\someone", "secret", query,
                                       withCredentials, credentialsCount, error);
  if (result == -1)
    GTEST_SKIP() << "this WMI service refuses credentials on a local connection: " << error;
  EXPECT_EQ(result, 2);
  EXPECT_EQ(credentialsCount, plainCount);
  EXPECT_EQ(withCredentials, plain);
}
