#pragma once
// System facts port: the locale, memory, screen metrics, Windows version and clock that the
// system-information report reads. Texts are UTF-8.
#include <cstdint>
#include <string>

// The current user's number and time settings.
struct TNumberFormat {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
  std::string TimeSeparator = ":";
};

struct TLocalDateTime {
  int32_t Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0;
};

// The running Windows as it reports itself (not as a compatibility shim pretends).
struct TOsVersion {
  uint32_t Major = 0, Minor = 0, Build = 0;
  uint32_t ServicePackMajor = 0;
  bool Workstation = true; // false for a server or domain controller
  bool X64 = true;         // the native processor architecture
};

class TSystemFacts {
public:
  virtual ~TSystemFacts() = default;
  virtual TNumberFormat UserNumberFormat() = 0;
  virtual uint32_t UserDefaultLangId() = 0;
  // One value of the system default locale, whole whatever its length; empty when it cannot be had.
  virtual std::string SystemLocaleInfo(uint32_t lcType) = 0;
  // Installed physical memory in bytes; 0 when it cannot be had.
  virtual uint64_t TotalPhysicalMemory() = 0;
  // GetSystemMetrics(index) for a window at dpi (GetSystemMetricsForDpi where there is one).
  virtual int32_t SystemMetric(int32_t index, uint32_t dpi) = 0;
  virtual TOsVersion OsVersion() = 0;
  virtual TLocalDateTime Now() = 0;
};
