// Help > About in the real Orvanel.exe running in the Finnish locale, whose separators all differ from
// English ones (decimal comma, a no-break space between thousands, a full stop between hours, minutes
// and seconds): the report copied to the clipboard writes its figures and times with that locale's
// separators, as GetLocaleInfoW gives them for it here, and its locale lines are the Finnish ones.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "platform/text_convert_win32.h"
#include "sysinfo/about_window_win32.h"

namespace {
const wchar_t kMainCaption[] = L"Orvanel v.2025.02.13";
const LCID kFinnish = MAKELCID(MAKELANGID(LANG_FINNISH, SUBLANG_FINNISH_FINLAND), SORT_DEFAULT);

std::string LocaleText(LCTYPE type) {
  wchar_t buffer[128] = {};
  return GetLocaleInfoW(kFinnish, type, buffer, 128) > 0 ? WideToUtf8(buffer) : "";
}

// The rest of the report's line that starts with label.
std::string LineAfter(const std::string& report, const std::string& label) {
  for (size_t start = 0; start < report.size();) {
    size_t end = report.find("\r\n", start);
    if (end == std::string::npos)
      end = report.size();
    if (report.compare(start, label.size(), label) == 0)
      return report.substr(start + label.size(), end - start - label.size());
    start = end + 2;
  }
  return "<no line " + label + ">";
}

// kilobytes in gigabytes with two decimals, as Windows writes numbers for the Finnish locale.
std::string FinnishGigabytes(uint64_t kilobytes) {
  const uint64_t hundredths = (kilobytes * 100 + 524288) / 1048576; // the half up
  char plain[32];
  snprintf(plain, sizeof plain, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
           static_cast<unsigned long long>(hundredths % 100));
  std::wstring decimal = Utf8ToWide(LocaleText(LOCALE_SDECIMAL));
  std::wstring thousand = Utf8ToWide(LocaleText(LOCALE_STHOUSAND));
  NUMBERFMTW format{2, 1, 3, decimal.data(), thousand.data(), 1};
  wchar_t out[64] = {};
  return GetNumberFormatW(kFinnish, 0, Utf8ToWide(plain).c_str(), &format, out, 64) > 0 ? WideToUtf8(out)
                                                                                        : "";
}

// "dd.mm.yyyy hh<sep>nn<sep>ss" as a time, nothing when the text has another shape.
std::optional<SYSTEMTIME> ReportTime(const std::string& text, const std::string& timeSeparator) {
  const std::string pattern = "dd.dd.dddd dd" + timeSeparator + "dd" + timeSeparator + "dd";
  if (text.size() != pattern.size())
    return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i)
    if (pattern[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != pattern[i])
      return std::nullopt;
  const size_t minute = 13 + timeSeparator.size(), second = minute + 2 + timeSeparator.size();
  auto number = [&](size_t at, size_t digits) {
    return static_cast<WORD>(std::stoi(text.substr(at, digits)));
  };
  SYSTEMTIME t{};
  t.wDay = number(0, 2);
  t.wMonth = number(3, 2);
  t.wYear = number(6, 4);
  t.wHour = number(11, 2);
  t.wMinute = number(minute, 2);
  t.wSecond = number(second, 2);
  return t;
}

// A local time to the second, comparable by size.
uint64_t Ticks(SYSTEMTIME t) {
  t.wMilliseconds = 0;
  FILETIME f{};
  SystemTimeToFileTime(&t, &f);
  return (uint64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime;
}

class ReportLocaleE2E : public ::testing::Test {
protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel"); }
  void TearDown() override {
    if (FProgram) {
      // The program ends by its own Exit: one terminated leaves its icon in Wine's tray.
      if (HWND about = e2e::VisibleTopWindow(FPid, L"About"))
        PostMessageW(about, WM_CLOSE, 0, 0);
      e2e::Eventually([&] { return e2e::TopWindowsOf(FPid, L"About").empty(); });
      if (HWND main = e2e::VisibleTopWindow(FPid, kMainCaption))
        PostMessageW(e2e::ChildWithId(main, MainControlId("btnExit")), BM_CLICK, 0, 0);
      if (WaitForSingleObject(FProgram, 30000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end by its Exit";
        TerminateProcess(FProgram, 99);
        WaitForSingleObject(FProgram, 10000);
      }
      CloseHandle(FProgram);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
  }

  // Wine takes a process's locale from LC_ALL only when the process starts from Unix (a Windows child
  // inherits its parent's), so the program starts as `LC_ALL=fi_FI.UTF-8 wine Orvanel.exe` would.
  bool StartFinnish() {
    wchar_t loader[MAX_PATH] = L"/usr/bin/wine";
    GetEnvironmentVariableW(L"WINELOADER", loader, MAX_PATH);
    std::wstring command =
        L"/usr/bin/env LC_ALL=fi_FI.UTF-8 " + std::wstring(loader) + L" \"" + e2e::ProgramPath() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    e2e::ParkPointer();
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      return false;
    for (HANDLE h : {pi.hProcess, pi.hThread})
      if (h)
        CloseHandle(h);
    return true;
  }

  HANDLE FProgram = nullptr; // the Windows process, found by its window
  DWORD FPid = 0;
};

TEST_F(ReportLocaleE2E, CopiedReportWritesFiguresAndTimesWithTheLocalesSeparators) {
  const std::string decimal = LocaleText(LOCALE_SDECIMAL), thousand = LocaleText(LOCALE_STHOUSAND),
                    time = LocaleText(LOCALE_STIME);
  // Each separator differs from its English one, so a report that fixed one would show it.
  ASSERT_EQ(decimal, ",");
  ASSERT_EQ(thousand, "\xC2\xA0");
  ASSERT_EQ(time, ".");

  ASSERT_TRUE(e2e::Eventually([] { return e2e::TopWindowsOf(0, kMainCaption).empty(); }))
      << "no other Orvanel runs";
  // A balloon of an earlier run must not pass for this run's.
  e2e::Eventually([] { return !e2e::BalloonShows(L"Started"); });
  ASSERT_TRUE(StartFinnish());
  HWND main = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (main = e2e::VisibleTopWindow(0, kMainCaption)) != nullptr; }));
  GetWindowThreadProcessId(main, &FPid);
  const DWORD pid = FPid;
  FProgram = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  ASSERT_NE(FProgram, nullptr);
  // The start ends with the balloon; a menu opened before it may close when it shows.
  ASSERT_TRUE(e2e::Eventually([] { return e2e::BalloonShows(L"Started"); }));

  SYSTEMTIME before{};
  GetLocalTime(&before);
  // Help > About as a user opens it, clicking Help again when a click brought no menu.
  SetForegroundWindow(main);
  bool menu = false;
  for (int click = 0; click < 4 && !menu; ++click) {
    e2e::ClickCentre(e2e::ChildWithId(main, MainControlId("mmHelp")));
    menu =
        e2e::Eventually([] { return FindWindowW(L"#32768", nullptr) != nullptr; }, std::chrono::seconds(5));
  }
  ASSERT_TRUE(menu);
  e2e::PressKeys({VK_END, VK_RETURN});
  HWND about = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (about = e2e::VisibleTopWindow(pid, L"About")) != nullptr; }));
  HWND re = e2e::ChildWithId(about, idAboutRE);
  ASSERT_TRUE(e2e::Eventually([&] { return SendMessageW(re, WM_GETTEXTLENGTH, 0, 0) > 1000; }));

  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  e2e::ClickCentre(e2e::ChildWithId(about, idAboutBtnSysInfoCopy));
  std::string report;
  ASSERT_TRUE(e2e::Eventually([&] { return !(report = WideToUtf8(e2e::ClipboardText())).empty(); }));
  SYSTEMTIME after{};
  GetLocalTime(&after);

  // The program runs in the Finnish locale, user and system alike.
  ASSERT_EQ(LineAfter(report, "Default Language ID      : "), std::to_string(LANGIDFROMLCID(kFinnish)));
  EXPECT_EQ(LineAfter(report, "Locale language          : "), LocaleText(LOCALE_SENGLISHLANGUAGENAME) + " (" +
                                                                  LocaleText(LOCALE_SABBREVLANGNAME) + ") " +
                                                                  LocaleText(LOCALE_SNATIVELANGUAGENAME));
  EXPECT_EQ(LineAfter(report, "Country                  : "),
            LocaleText(LOCALE_SENGLISHCOUNTRYNAME) + " (" + LocaleText(LOCALE_SABBREVCTRYNAME) +
                "), code: " + LocaleText(LOCALE_ICOUNTRY) + ", " + LocaleText(LOCALE_SNATIVECOUNTRYNAME));
  EXPECT_EQ(LineAfter(report, "Default oem code page    : "), "DOS " + LocaleText(LOCALE_IDEFAULTCODEPAGE));
  EXPECT_EQ(LineAfter(report, "Default ansi code page   : "),
            "Win " + LocaleText(LOCALE_IDEFAULTANSICODEPAGE));

  // Memory figures: gigabytes with the locale's decimal and thousands separators.
  bool grouped = false;
  for (const char* label :
       {"TotalVirtualMemorySize  : ", "TotalVisibleMemorySize  : ", "FreePhysicalMemory      : ",
        "FreeSpaceInPagingFiles  : ", "FreeVirtualMemory       : "}) {
    SCOPED_TRACE(label);
    const std::string line = LineAfter(report, label);
    const size_t open = line.find(" GB  ("), close = line.rfind(" KB)");
    ASSERT_NE(open, std::string::npos) << line;
    ASSERT_NE(close, std::string::npos) << line;
    const uint64_t kilobytes = std::stoull(line.substr(open + 6, close - open - 6));
    const std::string gigabytes = FinnishGigabytes(kilobytes);
    EXPECT_EQ(line.substr(0, open), gigabytes);
    grouped = grouped || gigabytes.find(thousand) != std::string::npos;
  }
  EXPECT_TRUE(grouped) << "a figure of 1000 gigabytes or more (Wine's FreeVirtualMemory) shows the grouping";

  // Times: the date with full stops, the time of day with the locale's separator.
  const std::optional<SYSTEMTIME> now = ReportTime(LineAfter(report, "Current Time     : "), time);
  const std::optional<SYSTEMTIME> boot = ReportTime(LineAfter(report, "LastBoot         : "), time);
  ASSERT_TRUE(now) << LineAfter(report, "Current Time     : ");
  ASSERT_TRUE(boot) << LineAfter(report, "LastBoot         : ");
  EXPECT_LE(Ticks(before), Ticks(*now));
  EXPECT_LE(Ticks(*now), Ticks(after));
  EXPECT_LE(Ticks(*boot), Ticks(*now));
}

} // namespace
