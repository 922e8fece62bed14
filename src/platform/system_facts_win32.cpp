#include "platform/system_facts_win32.h"

#include <windows.h>

#include <string>

#include "platform/text_convert_win32.h"

namespace {

// A locale value whole: asked for its length first, so long names (such as a country of several
// words) are not cut to nothing.
std::string LocaleText(LCID locale, LCTYPE type) {
  int n = GetLocaleInfoW(locale, type, nullptr, 0);
  if (n <= 0)
    return "";
  std::wstring buffer(static_cast<size_t>(n), L'\0');
  n = GetLocaleInfoW(locale, type, buffer.data(), n);
  if (n <= 0)
    return "";
  buffer.resize(wcsnlen(buffer.c_str(), static_cast<size_t>(n)));
  return WideToUtf8(buffer);
}

class TWin32SystemFacts final : public TSystemFacts {
public:
  TNumberFormat UserNumberFormat() override {
    TNumberFormat f;
    auto take = [](LCTYPE type, std::string& into) {
      std::string text = LocaleText(LOCALE_USER_DEFAULT, type);
      if (!text.empty())
        into = text;
    };
    take(LOCALE_SDECIMAL, f.DecimalSeparator);
    take(LOCALE_STHOUSAND, f.ThousandSeparator);
    take(LOCALE_STIME, f.TimeSeparator);
    return f;
  }

  uint32_t UserDefaultLangId() override { return GetUserDefaultLangID(); }

  std::string SystemLocaleInfo(uint32_t lcType) override { return LocaleText(LOCALE_SYSTEM_DEFAULT, lcType); }

  uint64_t TotalPhysicalMemory() override {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
  }

  int32_t SystemMetric(int32_t index, uint32_t dpi) override {
    using TForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<TForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi ? forDpi(index, dpi) : GetSystemMetrics(index);
  }

  TOsVersion OsVersion() override {
    TOsVersion v;
    // RtlGetVersion tells the truth; GetVersionEx answers what the manifest lets it.
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (rtlGetVersion && rtlGetVersion(&info) == 0) {
      v.Major = info.dwMajorVersion;
      v.Minor = info.dwMinorVersion;
      v.Build = info.dwBuildNumber;
      v.ServicePackMajor = info.wServicePackMajor;
      v.Workstation = info.wProductType == VER_NT_WORKSTATION;
    }
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    v.X64 = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    return v;
  }

  TLocalDateTime Now() override {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
  }
};

} // namespace

TSystemFacts& Win32SystemFacts() {
  static TWin32SystemFacts facts;
  return facts;
}
