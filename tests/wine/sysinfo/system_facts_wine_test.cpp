// The system facts adapter against the system's own calls.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/system_facts_win32.h"
#include "platform/text_convert_win32.h"

namespace {

// Compares the adapter's locale values with what GetLocaleInfoW writes into a 256-character
// buffer. The returned count includes the terminating null, so a count above 19 means the display
// name has at least 19 characters, and a value the adapter cut short would show as a mismatch.
TEST(SystemFactsOnWine, LocaleValuesComeWholeWhateverTheirLength) {
  TSystemFacts& facts = Win32SystemFacts();
  wchar_t buffer[256] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGLISHDISPLAYNAME, buffer, 256), 19);
  EXPECT_EQ(facts.SystemLocaleInfo(LOCALE_SENGLISHDISPLAYNAME),
            WideToUtf8(buffer)); // more than 18 characters
  ASSERT_GT(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGLISHCOUNTRYNAME, buffer, 256), 0);
  EXPECT_EQ(facts.SystemLocaleInfo(LOCALE_SENGLISHCOUNTRYNAME), WideToUtf8(buffer));
  EXPECT_EQ(facts.SystemLocaleInfo(0x7FFF), ""); // no such type
  const TNumberFormat format = facts.UserNumberFormat();
  // The one buffer is reused, and each call overwrites it with a null-terminated value before it
  // is compared.
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 256);
  EXPECT_EQ(format.DecimalSeparator, WideToUtf8(buffer));
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 256);
  EXPECT_EQ(format.ThousandSeparator, WideToUtf8(buffer));
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, buffer, 256);
  EXPECT_EQ(format.TimeSeparator, WideToUtf8(buffer));
  EXPECT_EQ(facts.UserDefaultLangId(), GetUserDefaultLangID());
}

TEST(SystemFactsOnWine, MemoryMetricsVersionAndClock) {
  TSystemFacts& facts = Win32SystemFacts();
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
  EXPECT_EQ(facts.TotalPhysicalMemory(), memory.ullTotalPhys);
  // With the system DPI as the second argument, each metric must equal GetSystemMetrics. The index
  // is streamed so that a failure names it.
  for (int index : {SM_CXSCREEN, SM_CYSCREEN, SM_CXFULLSCREEN, SM_CYFULLSCREEN, SM_CMONITORS})
    EXPECT_EQ(facts.SystemMetric(index, GetDpiForSystem()), GetSystemMetrics(index)) << index;
  const TOsVersion version = facts.OsVersion();
  EXPECT_EQ(version.Major, 10u) << "the test prefix reports Windows 10";
  EXPECT_GT(version.Build, 10000u);
  EXPECT_TRUE(version.Workstation);
  EXPECT_TRUE(version.X64);
  // Only the date is compared, because the two clock reads are taken at different moments.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const TLocalDateTime clock = facts.Now();
  EXPECT_EQ(clock.Year, now.wYear);
  EXPECT_EQ(clock.Month, now.wMonth);
  EXPECT_EQ(clock.Day, now.wDay);
}

} // namespace
