#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/fake_displays.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_system_facts.h"
#include "fakes/fake_wmi.h"
#include "sysinfo/system_report.h"
#include "sysinfo/wmi_text.h"

namespace {

using ::testing::ElementsAreArray;

const std::string Sep(83, '-');
const char* const VersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

TMonitorRecord Record(const std::string& deviceName, const std::string& name, uint16_t year, uint16_t week,
                      uint32_t serial, const std::string& maker) {
  TMonitorRecord r;
  r.DeviceName = deviceName;
  r.EDIDRecord.Name = name;
  r.EDIDRecord.Year = year;
  r.EDIDRecord.Week = week;
  r.EDIDRecord.SerialNumber = serial;
  r.EDIDRecord.ManufacturerCode = maker;
  return r;
}

TScreenMonitor Screen(const std::string& device, TRect bounds) {
  TScreenMonitor m;
  m.DeviceName = device;
  m.Bounds = bounds;
  return m;
}

std::string English(int32_t item) {
  return item == 7 ? "Monitor" : item == 23 ? "Information about your system (for support)" : "";
}

// A machine of two monitors, every source answering.
class SystemReport : public ::testing::Test {
protected:
  SystemReport() {
    Sys.Format = {".", ",", ":"};
    Sys.LangId = 1033;
    Sys.Locale = {{0x1001, "English"},       {3, "ENU"},  {4, "English"},
                  {0x1002, "United States"}, {7, "USA"},  {5, "1"},
                  {8, "United States"},      {11, "437"}, {0x1004, "1252"}};
    Sys.PhysicalMemory = uint64_t{16} << 30;
    Sys.Metrics = {{0, 1280}, {1, 1024}, {16, 1280}, {17, 1004}, {80, 2}};
    Sys.Version = {10, 0, 19045, 0, true, true};
    Sys.Clock = {2025, 2, 13, 9, 5, 7};
    Registry.SetString(TRootKey::LocalMachine, VersionKey, "DisplayVersion", "22H2");
    Registry.SetDWord(TRootKey::LocalMachine, VersionKey, "UBR", 3803);
    Displays.AddOutput("\\\\.\\DISPLAY1", "Wine Adapter");
    Displays.ScreenMonitors = {Screen("\\\\.\\DISPLAY1", {0, 0, 1280, 1024}),
                               Screen("\\\\.\\DISPLAY2", {1280, 0, 2304, 768})};
    Records = {Record("\\\\.\\DISPLAY1\\Monitor0", "DELL P2415Q", 2016, 5, 808661579, "DEL"),
               Record("\\\\.\\DISPLAY2\\Monitor0", "HP LP2065", 2007, 44, 16843009, "HWP")};
    Facts.OperatingSystem = {{"WindowsDirectory", "C:\\windows"},
                             {"SystemDirectory", "C:\\windows\\system32"},
                             {"TotalVirtualMemorySize", "33554432"},
                             {"TotalVisibleMemorySize", "16777216"},
                             {"FreePhysicalMemory", "8388608"},
                             {"FreeSpaceInPagingFiles", "0"},
                             {"FreeVirtualMemory", "137438924600"},
                             {"CurrentTimeZone", "60"},
                             {"CodeSet", "1252"},
                             {"OSLanguage", "1033"}};
    Facts.Processor = {{"Name", "Intel(R) Core(TM) i7"},
                       {"Caption", "Intel64 Family 6 Model 158"},
                       {"SocketDesignation", "U3E1"},
                       {"NumberOfCores", "4"},
                       {"NumberOfLogicalProcessors", "8"}};
    Facts.Board = "Intel Corporation Base Board";
    Facts.Bios = "Wine v2.4";
    int32_t offset = 0;
    Facts.LastBoot = WmiDateToDateTime("20250213083015.123456+060", offset);
  }

  TSystemReportSources Sources() {
    TSystemReportSources s;
    s.WmiFacts = [this] { return Facts; };
    s.System = &Sys;
    s.Registry = &Registry;
    s.Displays = &Displays;
    s.MonitorRecords = &Records;
    s.MonitorWindows = {{"\\\\.\\DISPLAY1", true, 70}, {"\\\\.\\DISPLAY2", false, 0}};
    s.LangText = English;
    s.ProgramDir = "C:\\Program Files\\Orvanel\\";
    s.Dpi = 144;
    return s;
  }

  TFakeSystemFacts Sys;
  TFakeRegistry Registry;
  TFakeDisplays Displays;
  TMonitorList Records;
  TWmiReportFacts Facts;
};

TEST_F(SystemReport, EveryLineInItsPlace) {
  const std::vector<std::string> expected = {
      "\xC2\xAB"
      "Orvanel"
      "\xC2\xBB"
      " v2025.02.13, 13 February 2025 (64-bit)",
      "Information about your system (for support):",
      "",
      Sep,
      Sep,
      "",
      "Folders",
      Sep,
      "Program_Dir                  : C:\\Program Files\\Orvanel\\",
      Sep,
      "",
      "Windows",
      Sep,
      "Windows 10 (Version 22H2, OS Build 19045.3803, 64-bit Edition)",
      "WindowsDirectory        : C:\\windows",
      "SystemDirectory         : C:\\windows\\system32",
      "TotalVirtualMemorySize  : 32.00 GB  (33554432 KB)",
      "TotalVisibleMemorySize  : 16.00 GB  (16777216 KB)",
      "FreePhysicalMemory      : 8.00 GB  (8388608 KB)",
      "FreeSpaceInPagingFiles  : 0.00 GB  (0 KB)",
      "FreeVirtualMemory       : 131,071.97 GB  (137438924600 KB)",
      "CurrentTimeZone  : 60",
      "CodeSet          : 1252",
      "OSLanguage       : 1033  (English \xE2\x80\x93 United States)",
      "LastBoot         : 13.02.2025 08:30:15",
      "Current Time     : 13.02.2025 09:05:07",
      Sep,
      "",
      "Locale settings",
      Sep,
      "Default Language ID      : 1033",
      "Locale language          : English (ENU) English",
      "Country                  : United States (USA), code: 1, United States",
      "Default oem code page    : DOS 437",
      "Default ansi code page   : Win 1252",
      Sep,
      "",
      "Hardware",
      Sep,
      "Main Board: Intel Corporation Base Board, BIOS: Wine v2.4",
      "CPU: Intel(R) Core(TM) i7, Intel64 Family 6 Model 158, Socket: U3E1",
      "CPU Core : 4/8",
      "Installed RAM               : 16 GB  (16777216 KB)",
      "Display device              : Wine Adapter",
      "Primary display monitor     : 1280 x 1024 pixels",
      "Full-screen primary monitor : 1280 x 1004 pixels",
      "Monitors on a desktop       : 2",
      Sep,
      "",
      "Monitors",
      Sep,
      "1 Monitor: \\\\.\\DISPLAY1\r\n[1280 x 1024]\r\nDELL P2415Q - [2016/5] SerialNumber: 808661579 "
      "ManufacturerCode: DEL\r\nBrightness available 70\r\n",
      "2 Monitor: \\\\.\\DISPLAY2\r\n[1024 x 768]\r\nHP LP2065 - [2007/44] SerialNumber: 16843009 "
      "ManufacturerCode: HWP\r\nBrightness not available\r\n",
      Sep,
      "",
      Sep,
      "The End.",
  };
  EXPECT_THAT(SystemReportLines(Sources()), ElementsAreArray(expected));
  // The screen metrics are those of the About window's DPI.
  EXPECT_THAT(Sys.MetricDpisAsked, ::testing::Each(144u));
  EXPECT_EQ(Sys.MetricDpisAsked.size(), 5u);
}

TEST_F(SystemReport, EveryFailureHasItsTextAndTheReportStillEnds) {
  Facts = {};
  Facts.OperatingSystem = {{"OSLanguage", "NULL"}, {"TotalVisibleMemorySize", "NULL"}};
  Sys.Locale.clear();
  Sys.PhysicalMemory = 0;
  Displays.Outputs.clear();
  Displays.ScreenMonitors = {Screen("", {0, 0, 800, 600})}; // its information could not be had
  TSystemReportSources s = Sources();
  s.LangText = [](int32_t) { return std::string(); }; // no pack
  const std::vector<std::string> lines = SystemReportLines(s);
  auto line = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0)
        return l;
    return std::string("<missing " + start + ">");
  };
  EXPECT_EQ(lines[1], ":");
  EXPECT_EQ(line("WindowsDirectory"), "WindowsDirectory        : ");
  EXPECT_EQ(line("TotalVisibleMemorySize"), "TotalVisibleMemorySize  : 0.00 GB  (0 KB)");
  EXPECT_EQ(line("FreeVirtualMemory"), "FreeVirtualMemory       : 0.00 GB  (0 KB)");
  EXPECT_EQ(line("OSLanguage"), "OSLanguage       : NULL  (Unknown)");
  EXPECT_EQ(line("LastBoot"), "LastBoot         : 30.12.1899 00:00:00");
  EXPECT_EQ(line("Locale language"), "Locale language          :  () ");
  EXPECT_EQ(line("Country"), "Country                  :  (), code: , ");
  EXPECT_EQ(line("Default oem"), "Default oem code page    : DOS ");
  EXPECT_EQ(line("Main Board"), "Main Board: , BIOS: ");
  EXPECT_EQ(line("CPU: "), "CPU: , , Socket: ");
  EXPECT_EQ(line("CPU Core"), "CPU Core : /");
  EXPECT_EQ(line("Installed RAM"), "Installed RAM               : 0 GB  (0 KB)");
  EXPECT_EQ(line("Display device"), "Display device              : ");
  EXPECT_EQ(line("1 "), "1 : \r\n[800 x 600]\r\n"); // an empty device name matches no record or window
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.back(), "The End.");
}

TEST_F(SystemReport, MonitorsMatchTheFirstRecordAndWindowContainingTheirDeviceName) {
  Displays.ScreenMonitors = {Screen("\\\\.\\DISPLAY1", {0, 0, 640, 480}),
                             Screen("\\\\.\\DISPLAY3", {0, 0, 1, 1})};
  Records = {Record("\\\\.\\DISPLAY10\\Monitor0", "TEN", 2020, 1, 10, "TEN"),
             Record("\\\\.\\DISPLAY1\\Monitor0", "ONE", 2021, 2, 1, "ONE")};
  TSystemReportSources s = Sources();
  s.MonitorWindows = {{"\\\\.\\DISPLAY10", false, 0}, {"\\\\.\\DISPLAY1", true, 55}};
  const std::vector<std::string> lines = SystemReportLines(s);
  const size_t first = lines.size() - 6;
  EXPECT_EQ(lines[first], "1 Monitor: \\\\.\\DISPLAY1\r\n[640 x 480]\r\nTEN - [2020/1] SerialNumber: 10 "
                          "ManufacturerCode: TEN\r\nBrightness not available\r\n");
  EXPECT_EQ(lines[first + 1], "2 Monitor: \\\\.\\DISPLAY3\r\n[1 x 1]\r\n"); // no record, no window
  EXPECT_EQ(lines[first + 2], Sep);
}

TEST_F(SystemReport, TwoRunsGiveOneReportEachWithTheFactsOfItsOwnTime) {
  const std::vector<std::string> first = SystemReportLines(Sources());
  // Between the runs memory is taken, the clock goes on, the second monitor gets another mode and the
  // first one's brightness is set.
  Facts.OperatingSystem["FreePhysicalMemory"] = "4194304";
  Sys.Clock.Minute = 6;
  Displays.ScreenMonitors[1].Bounds = {1280, 0, 2880, 1200};
  TSystemReportSources s = Sources();
  s.MonitorWindows[0].CurBrightness = 35;
  const std::vector<std::string> second = SystemReportLines(s);

  // The second report is the first with those values new, nothing of the first kept or repeated.
  std::vector<std::string> expected = first;
  auto change = [&](const std::string& lineStart, const std::string& from, const std::string& to) {
    auto line = std::find_if(expected.begin(), expected.end(),
                             [&](const std::string& l) { return l.rfind(lineStart, 0) == 0; });
    ASSERT_NE(line, expected.end()) << lineStart;
    const size_t at = line->find(from);
    ASSERT_NE(at, std::string::npos) << *line;
    line->replace(at, from.size(), to);
  };
  change("FreePhysicalMemory", "8.00 GB  (8388608 KB)", "4.00 GB  (4194304 KB)");
  change("Current Time", "09:05:07", "09:06:07");
  change("1 Monitor", "Brightness available 70", "Brightness available 35");
  change("2 Monitor", "[1024 x 768]", "[1600 x 1200]");
  EXPECT_THAT(second, ElementsAreArray(expected));
}

TEST(SystemReportPieces, MemoryLinesReadWholeUnsignedFigures) {
  struct TCase {
    std::string Text;
    TNumberFormat Format;
    std::string Line;
  };
  const TNumberFormat english{".", ",", ":"}, german{",", ".", ":"};
  const std::vector<TCase> cases = {
      {"1048576", english, "X: 1.00 GB  (1048576 KB)"},
      {"33417917", german, "X: 31,87 GB  (33417917 KB)"},
      {"1073741824", english, "X: 1,024.00 GB  (1073741824 KB)"},
      {"2147483648", english, "X: 2,048.00 GB  (2147483648 KB)"}, // above 32 bits still counts
      {"137438924600", english, "X: 131,071.97 GB  (137438924600 KB)"},
      {"18446744073709551615", english, "X: 17,592,186,044,416.00 GB  (18446744073709551615 KB)"},
      {"131072", english, "X: 0.13 GB  (131072 KB)"}, // 0.125: the half goes up
      {"18446744073709551616", english, "X: 0.00 GB  (0 KB)"},
      {"-5", english, "X: 0.00 GB  (0 KB)"},
      {"NULL", english, "X: 0.00 GB  (0 KB)"},
      {"", english, "X: 0.00 GB  (0 KB)"},
      {" 12", english, "X: 0.00 GB  (0 KB)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(MemoryLine("X: ", c.Text, c.Format), c.Line);
  }
}

TEST(SystemReportPieces, InstalledRamRoundsHalvesToEven) {
  const uint64_t gib = uint64_t{1} << 30;
  EXPECT_EQ(InstalledRamText(16 * gib), "16 GB  (16777216 KB)");
  EXPECT_EQ(InstalledRamText(5 * gib / 2), "2 GB  (2621440 KB)");
  EXPECT_EQ(InstalledRamText(3 * gib / 2), "2 GB  (1572864 KB)");
  EXPECT_EQ(InstalledRamText(7 * gib / 2), "4 GB  (3670016 KB)");
  EXPECT_EQ(InstalledRamText(5 * gib / 2 + 1), "3 GB  (2621440 KB)");
  EXPECT_EQ(InstalledRamText(1536), "0 GB  (2 KB)"); // 1.5 KB
  EXPECT_EQ(InstalledRamText(0), "0 GB  (0 KB)");
}

TEST(SystemReportPieces, DatesOfTheZeroDayAndAroundIt) {
  struct TCase {
    double Days;
    std::string Text;
  };
  const std::vector<TCase> cases = {
      {0, "30.12.1899 00:00:00"},    {-1, "29.12.1899 00:00:00"},      {1, "31.12.1899 00:00:00"},
      {2.75, "01.01.1900 18:00:00"}, {45701.5, "13.02.2025 12:00:00"}, {60, "28.02.1900 00:00:00"},
      {61, "01.03.1900 00:00:00"},   {-1.25, "29.12.1899 06:00:00"},   {2958465.99999, "31.12.9999 23:59:59"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Days);
    EXPECT_EQ(FormatDateTime(DateTimeFromDays(c.Days), ":"), c.Text);
  }
  EXPECT_EQ(FormatDateTime({2025, 2, 13, 8, 30, 15}, "."), "13.02.2025 08.30.15");
}

TEST(SystemReportPieces, WindowsLineByVersionAndRegistry) {
  struct TCase {
    TOsVersion Version;
    std::string DisplayVersion, ReleaseId;
    int32_t Ubr;
    std::string Line;
  };
  const std::vector<TCase> cases = {
      {{10, 0, 22631, 0, true, true},
       "23H2",
       "2009",
       2861,
       "Windows 11 (Version 23H2, OS Build 22631.2861, 64-bit Edition)"},
      {{10, 0, 19041, 0, true, true},
       "",
       "2004",
       -1,
       "Windows 10 (Version 2004, OS Build 19041.0, 64-bit Edition)"},
      {{10, 0, 19045, 0, true, false}, "", "", 5, "Windows 10 (Version 10.0, Build 19045, 32-bit Edition)"},
      {{10, 0, 21999, 0, true, true}, "", "", -1, "Windows 10 (Version 10.0, Build 21999, 64-bit Edition)"},
      {{10, 0, 20348, 0, false, true},
       "21H2",
       "",
       1,
       "Windows Server 2022 (Version 21H2, OS Build 20348.1, 64-bit Edition)"},
      {{10, 0, 17763, 0, false, true},
       "",
       "",
       -1,
       "Windows Server 2019 (Version 10.0, Build 17763, 64-bit Edition)"},
      {{10, 0, 14393, 0, false, true},
       "",
       "",
       -1,
       "Windows Server 2016 (Version 10.0, Build 14393, 64-bit Edition)"},
      {{6, 1, 7601, 1, true, true},
       "22H2",
       "",
       9,
       "Windows 7 Service Pack 1 (Version 6.1, Build 7601, 64-bit Edition)"},
      {{6, 3, 9600, 0, false, true},
       "",
       "",
       -1,
       "Windows Server 2012 R2 (Version 6.3, Build 9600, 64-bit Edition)"},
      {{6, 2, 9200, 0, true, true}, "", "", -1, "Windows 8 (Version 6.2, Build 9200, 64-bit Edition)"},
      {{4, 0, 1381, 6, true, false},
       "",
       "",
       -1,
       "Windows Service Pack 6 (Version 4.0, Build 1381, 32-bit Edition)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TFakeRegistry registry;
    if (!c.DisplayVersion.empty())
      registry.SetString(TRootKey::LocalMachine, VersionKey, "DisplayVersion", c.DisplayVersion);
    if (!c.ReleaseId.empty())
      registry.SetString(TRootKey::LocalMachine, VersionKey, "ReleaseId", c.ReleaseId);
    if (c.Ubr >= 0)
      registry.SetDWord(TRootKey::LocalMachine, VersionKey, "UBR", c.Ubr);
    EXPECT_EQ(OperatingSystemDescription(c.Version, &registry), c.Line);
  }
}

TEST(SystemReportPieces, FileBytesHaveTheMarkAndCrLfLines) {
  EXPECT_EQ(ReportFileBytes("a\r\nb\nc\rd"), "\xEF\xBB\xBF"
                                             "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(ReportFileBytes("a\r\n\r\n"), "\xEF\xBB\xBF"
                                          "a\r\n\r\n");
  EXPECT_EQ(ReportFileBytes(""), "\xEF\xBB\xBF");
  EXPECT_EQ(JoinReportLines({"a", "b\r\n", "c"}), "a\r\nb\r\n\r\nc");
}

// --- the WMI facts: one connection and one query per class against a query per value ---

class ReportFacts : public ::testing::Test {
protected:
  void TearDown() override { EXPECT_EQ(Wmi.Alive(), 0); }

  // Answers the class's combined query (unless told not to) and each single-property query with
  // the same instances.
  void AddClass(const std::string& className, const std::vector<std::string>& names,
                const std::vector<TFakeWmiObject>& instances, bool combined = true) {
    std::string all;
    for (const std::string& n : names) {
      all += (all.empty() ? "" : ", ") + n;
      Wmi.Queries()["SELECT " + n + " FROM " + className] = {instances};
    }
    if (combined)
      Wmi.Queries()["SELECT " + all + " FROM " + className] = {instances};
  }

  static TFakeWmiObject Props(const std::vector<std::string>& names, const std::string& prefix) {
    TFakeWmiObject o;
    for (const std::string& n : names)
      o.push_back(FakeText(n, prefix + n));
    return o;
  }

  void AddMachine(int processors = 1, bool combinedOs = true) {
    std::vector<std::string> os = ReportOperatingSystemProperties();
    os.push_back("LastBootUpTime");
    TFakeWmiObject osObject = Props(ReportOperatingSystemProperties(), "os-");
    osObject.push_back(
        FakeProp("LastBootUpTime", TCimType::DateTime, TWmiValue::MakeText("20250213083015.123456+060")));
    AddClass("Win32_OperatingSystem", os, {osObject}, combinedOs);
    std::vector<TFakeWmiObject> cpus(static_cast<size_t>(processors),
                                     Props(ReportProcessorProperties(), "cpu-"));
    AddClass("Win32_Processor", ReportProcessorProperties(), cpus);
    Wmi.Queries()["SELECT Manufacturer, Product FROM Win32_BaseBoard"] = {
        {{FakeText("Manufacturer", "Intel"), FakeText("Product", "Board")}}};
    Wmi.Classes()["Win32_BIOS"] = {
        {{FakeText("SMBIOSBIOSVersion", "Wine"),
          FakeProp("SMBIOSMajorVersion", TCimType::UInt16, TWmiValue::MakeInteger(2)),
          FakeProp("SMBIOSMinorVersion", TCimType::UInt16, TWmiValue::MakeInteger(4))}}};
  }

  static void ExpectSame(const TWmiReportFacts& a, const TWmiReportFacts& b) {
    EXPECT_EQ(a.OperatingSystem, b.OperatingSystem);
    EXPECT_EQ(a.Processor, b.Processor);
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_EQ(a.Bios, b.Bios);
    EXPECT_EQ(a.LastBoot, b.LastBoot);
  }

  TFakeWmi Wmi;
};

TEST_F(ReportFacts, OneConnectionAndFourQueriesGiveTheSameValues) {
  AddMachine();
  const TWmiReportFacts slow = WmiReportFactsOneByOne(Wmi);
  EXPECT_EQ(Wmi.State().Connected.size(), 18u);
  Wmi.State().Connected.clear();
  Wmi.State().Calls.clear();
  const TWmiReportFacts fast = WmiReportFacts(Wmi);
  EXPECT_EQ(Wmi.State().Connected, std::vector<std::string>{"|root\\CIMV2||"});
  EXPECT_EQ(Wmi.State().Calls.size(), 4u);
  ExpectSame(fast, slow);
  EXPECT_EQ(fast.OperatingSystem.at("CodeSet"), "os-CodeSet");
  EXPECT_EQ(fast.Processor.at("NumberOfCores"), "cpu-NumberOfCores");
  EXPECT_EQ(fast.Board, "Intel Board");
  EXPECT_EQ(fast.Bios, "Wine v2.4");
  EXPECT_GT(fast.LastBoot, 45701.35);
}

TEST_F(ReportFacts, EveryFailureGivesWhatItsOwnQueryWould) {
  struct TCase {
    const char* Name;
    std::function<void(TFakeWmi&)> Arrange;
  };
  const std::vector<TCase> cases = {
      {"two processors", [](TFakeWmi&) {}},
      // A name the class lacks: its own query and every query naming it are refused.
      {"combined query refused",
       [](TFakeWmi& w) {
         for (auto it = w.Queries().begin(); it != w.Queries().end();)
           it = it->first.find("Win32_Processor") != std::string::npos &&
                        it->first.find("Name") != std::string::npos && it->first.find("Name") == 7
                    ? w.Queries().erase(it)
                    : std::next(it);
       }},
      {"no connection", [](TFakeWmi& w) { w.State().ConnectError = "RPC server unavailable"; }},
      {"a value unreadable",
       [](TFakeWmi& w) {
         for (auto& [query, result] : w.Queries())
           if (query.find("Win32_OperatingSystem") != std::string::npos)
             for (TFakeWmiProperty& p : result.Objects[0])
               p.FailRead = p.Property.Name == "CodeSet";
       }},
      {"a name in other letter case",
       [](TFakeWmi& w) {
         for (auto& [query, result] : w.Queries())
           if (query.find("Win32_OperatingSystem") != std::string::npos)
             for (TFakeWmiProperty& p : result.Objects[0])
               if (p.Property.Name == "CodeSet")
                 p.Property.Name = "Codeset";
       }},
      {"no operating system instance",
       [](TFakeWmi& w) {
         for (auto& [query, result] : w.Queries())
           if (query.find("Win32_OperatingSystem") != std::string::npos)
             result.Objects.clear();
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Wmi.Queries().clear();
    Wmi.Classes().clear();
    Wmi.State().ConnectError.reset();
    AddMachine(std::string(c.Name) == "two processors" ? 2 : 1,
               std::string(c.Name) != "combined query refused");
    c.Arrange(Wmi);
    ExpectSame(WmiReportFacts(Wmi), WmiReportFactsOneByOne(Wmi));
  }
  // The two-processor case empties the processor values, as each of their own queries does.
  Wmi.Queries().clear();
  AddMachine(2);
  const TWmiReportFacts two = WmiReportFacts(Wmi);
  EXPECT_EQ(two.Processor.at("Name"), "");
  EXPECT_EQ(two.OperatingSystem.at("CodeSet"), "os-CodeSet");
}

} // namespace
