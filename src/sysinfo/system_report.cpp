#include "sysinfo/system_report.h"

#include <cmath>
#include <cstdlib>

#include "sysinfo/language_id_names.h"

namespace {

const std::string Separator(83, '-');
const char* const CrLf = "\r\n";

std::string Value(const std::map<std::string, std::string>& values, const std::string& name) {
  auto it = values.find(name);
  return it == values.end() ? "" : it->second;
}

// Digits only, fitting 64 bits; anything else is no number.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty())
    return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    if (v > (UINT64_MAX - digit) / 10)
      return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

// A decimal 32-bit number or 0, for the language id.
uint32_t LanguageIdOf(const std::string& text) {
  uint64_t v = 0;
  return ParseUnsigned(text, v) && v <= 0x7FFFFFFF ? static_cast<uint32_t>(v) : 0;
}

std::string Grouped(uint64_t whole, const std::string& thousands) {
  std::string digits = std::to_string(whole);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += thousands;
    out += digits[i];
  }
  return out;
}

std::string TwoDigits(int32_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string Padded(const std::string& label, size_t width) {
  return label + std::string(label.size() < width ? width - label.size() : 0, ' ') + ": ";
}

std::string ProductName(const TOsVersion& v) {
  const uint32_t version = v.Major * 100 + v.Minor;
  if (v.Major == 10 && v.Minor == 0) {
    if (v.Workstation)
      return v.Build >= 22000 ? "Windows 11" : "Windows 10";
    return v.Build >= 20348   ? "Windows Server 2022"
           : v.Build >= 17763 ? "Windows Server 2019"
                              : "Windows Server 2016";
  }
  switch (version) {
  case 603:
    return v.Workstation ? "Windows 8.1" : "Windows Server 2012 R2";
  case 602:
    return v.Workstation ? "Windows 8" : "Windows Server 2012";
  case 601:
    return v.Workstation ? "Windows 7" : "Windows Server 2008 R2";
  case 600:
    return v.Workstation ? "Windows Vista" : "Windows Server 2008";
  case 502:
    return v.Workstation ? "Windows XP" : "Windows Server 2003";
  case 501:
    return "Windows XP";
  case 500:
    return "Windows 2000";
  default:
    return "Windows";
  }
}

std::string MonitorBlock(const TSystemReportSources& s, size_t index, const TScreenMonitor& monitor) {
  const std::string& device = monitor.DeviceName;
  std::string block = std::to_string(index + 1) + " " + s.LangText(7) + ": " + device + CrLf + "[" +
                      std::to_string(monitor.Bounds.Width()) + " x " +
                      std::to_string(monitor.Bounds.Height()) + "]";
  // An empty device name is contained in nothing.
  if (!device.empty() && s.MonitorRecords) {
    for (const TMonitorRecord& record : *s.MonitorRecords) {
      if (record.DeviceName.find(device) == std::string::npos)
        continue;
      const TEDIDRecord& e = record.EDIDRecord;
      block += CrLf + e.Name + " - [" + std::to_string(e.Year) + "/" + std::to_string(e.Week) + "] " +
               "SerialNumber: " + std::to_string(e.SerialNumber) + " " +
               "ManufacturerCode: " + e.ManufacturerCode;
      break;
    }
  }
  if (!device.empty()) {
    for (const TMonitorWindowFacts& window : s.MonitorWindows) {
      if (window.MonName.find(device) == std::string::npos)
        continue;
      block += CrLf;
      block += window.BrightnessPanelVisible ? "Brightness available " + std::to_string(window.CurBrightness)
                                             : "Brightness not available";
      break;
    }
  }
  return block + CrLf;
}

} // namespace

std::string FormatGigabytes(uint64_t kilobytes, const TNumberFormat& format) {
  // Exact: hundredths of a gigabyte, the half rounded away from zero.
  const uint64_t whole = kilobytes >> 20, rest = kilobytes & 0xFFFFF;
  uint64_t cents = whole * 100 + (rest * 100 + 0x80000) / 0x100000;
  return Grouped(cents / 100, format.ThousandSeparator) + format.DecimalSeparator +
         TwoDigits(static_cast<int32_t>(cents % 100));
}

std::string MemoryLine(const std::string& label, const std::string& kilobytesText,
                       const TNumberFormat& format) {
  uint64_t kilobytes = 0;
  if (!ParseUnsigned(kilobytesText, kilobytes))
    kilobytes = 0;
  return label + FormatGigabytes(kilobytes, format) + " GB  (" + std::to_string(kilobytes) + " KB)";
}

std::string InstalledRamText(uint64_t totalBytes) {
  auto roundHalfEven = [](uint64_t value, int shift) {
    const uint64_t unit = uint64_t{1} << shift, q = value >> shift, r = value & (unit - 1);
    const uint64_t half = unit / 2;
    return r > half || (r == half && (q & 1)) ? q + 1 : q;
  };
  return std::to_string(roundHalfEven(totalBytes, 30)) + " GB  (" +
         std::to_string(roundHalfEven(totalBytes, 10)) + " KB)";
}

std::string FormatDateTime(const TLocalDateTime& t, const std::string& timeSeparator) {
  std::string year = std::to_string(t.Year);
  while (year.size() < 4)
    year = "0" + year;
  return TwoDigits(t.Day) + "." + TwoDigits(t.Month) + "." + year + " " + TwoDigits(t.Hour) + timeSeparator +
         TwoDigits(t.Minute) + timeSeparator + TwoDigits(t.Second);
}

TLocalDateTime DateTimeFromDays(double days) {
  if (!std::isfinite(days) || std::fabs(days) > 3e6)
    days = 0;
  int64_t day = static_cast<int64_t>(days); // toward zero: the day, the fraction is its time
  int64_t ms = std::llround(std::fabs(days - static_cast<double>(day)) * 86400000.0);
  if (ms >= 86400000) {
    ms -= 86400000;
    day += days < 0 ? -1 : 1;
  }
  // Civil date from days since 1 March of year 0 (30 December 1899 is day 693899 there).
  int64_t z = day + 693899;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  TLocalDateTime t;
  t.Day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  t.Month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  t.Year = static_cast<int32_t>(yoe + era * 400 + (t.Month <= 2 ? 1 : 0));
  int64_t seconds = ms / 1000;
  t.Hour = static_cast<int32_t>(seconds / 3600);
  t.Minute = static_cast<int32_t>(seconds / 60 % 60);
  t.Second = static_cast<int32_t>(seconds % 60);
  return t;
}

std::string OperatingSystemDescription(const TOsVersion& v, TRegistry* registry) {
  const std::string edition = v.X64 ? "64-bit Edition" : "32-bit Edition";
  const std::string product = ProductName(v);
  if (v.Major >= 10 && registry) {
    std::string display;
    int32_t ubr = 0;
    try {
      if (auto key = registry->OpenKey(TRootKey::LocalMachine,
                                       "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", false)) {
        if (key->ValueExists("DisplayVersion"))
          display = key->ReadString("DisplayVersion");
        if (display.empty() && key->ValueExists("ReleaseId"))
          display = key->ReadString("ReleaseId");
        if (!display.empty() && key->ValueExists("UBR"))
          ubr = key->ReadInteger("UBR");
      }
    } catch (const ERegistryException&) {
      // A value of another type than expected reads as absent.
    }
    if (!display.empty())
      return product + " (Version " + display + ", OS Build " + std::to_string(v.Build) + "." +
             std::to_string(static_cast<uint32_t>(ubr)) + ", " + edition + ")";
  }
  const std::string numbers = "(Version " + std::to_string(v.Major) + "." + std::to_string(v.Minor) +
                              ", Build " + std::to_string(v.Build) + ", " + edition + ")";
  if (v.ServicePackMajor > 0)
    return product + " Service Pack " + std::to_string(v.ServicePackMajor) + " " + numbers;
  return product + " " + numbers;
}

std::vector<std::string> SystemReportLines(const TSystemReportSources& s) {
  TSystemFacts& sys = *s.System;
  const TWmiReportFacts wmi = s.WmiFacts ? s.WmiFacts() : TWmiReportFacts{};
  const TNumberFormat format = sys.UserNumberFormat();
  auto os = [&](const char* name) { return Value(wmi.OperatingSystem, name); };
  auto cpu = [&](const char* name) { return Value(wmi.Processor, name); };
  auto locale = [&](uint32_t type) { return sys.SystemLocaleInfo(type); };
  auto metric = [&](int32_t index) { return std::to_string(sys.SystemMetric(index, s.Dpi)); };
  auto memory = [&](const char* name) { return MemoryLine(Padded(name, 24), os(name), format); };

  std::string adapter;
  if (s.Displays)
    if (std::optional<TDisplayDevice> first = s.Displays->EnumDisplayDevice("", 0))
      adapter = first->DeviceString;

  const std::string language = os("OSLanguage");
  std::vector<std::string> lines = {
      "\xC2\xAB"
      "Orvanel"
      "\xC2\xBB"
      " v2025.02.13, 13 February 2025 (64-bit)",
      s.LangText(23) + ":",
      "",
      Separator,
      Separator,
      "",
      "Folders",
      Separator,
      Padded("Program_Dir", 29) + s.ProgramDir,
      Separator,
      "",
      "Windows",
      Separator,
      OperatingSystemDescription(sys.OsVersion(), s.Registry),
      Padded("WindowsDirectory", 24) + os("WindowsDirectory"),
      Padded("SystemDirectory", 24) + os("SystemDirectory"),
      memory("TotalVirtualMemorySize"),
      memory("TotalVisibleMemorySize"),
      memory("FreePhysicalMemory"),
      memory("FreeSpaceInPagingFiles"),
      memory("FreeVirtualMemory"),
      Padded("CurrentTimeZone", 17) + os("CurrentTimeZone"),
      Padded("CodeSet", 17) + os("CodeSet"),
      Padded("OSLanguage", 17) + language + "  (" + LanguageIdName(LanguageIdOf(language)) + ")",
      Padded("LastBoot", 17) + FormatDateTime(DateTimeFromDays(wmi.LastBoot), format.TimeSeparator),
      Padded("Current Time", 17) + FormatDateTime(sys.Now(), format.TimeSeparator),
      Separator,
      "",
      "Locale settings",
      Separator,
      Padded("Default Language ID", 25) + std::to_string(sys.UserDefaultLangId()),
      Padded("Locale language", 25) + locale(0x1001) + " (" + locale(3) + ") " + locale(4),
      Padded("Country", 25) + locale(0x1002) + " (" + locale(7) + "), code: " + locale(5) + ", " + locale(8),
      Padded("Default oem code page", 25) + "DOS " + locale(11),
      Padded("Default ansi code page", 25) + "Win " + locale(0x1004),
      Separator,
      "",
      "Hardware",
      Separator,
      "Main Board: " + wmi.Board + ", BIOS: " + wmi.Bios,
      "CPU: " + cpu("Name") + ", " + cpu("Caption") + ", Socket: " + cpu("SocketDesignation"),
      "CPU Core : " + cpu("NumberOfCores") + "/" + cpu("NumberOfLogicalProcessors"),
      Padded("Installed RAM", 28) + InstalledRamText(sys.TotalPhysicalMemory()),
      Padded("Display device", 28) + adapter,
      Padded("Primary display monitor", 28) + metric(0) + " x " + metric(1) + " pixels",
      Padded("Full-screen primary monitor", 28) + metric(16) + " x " + metric(17) + " pixels",
      Padded("Monitors on a desktop", 28) + metric(80),
      Separator,
      "",
      "Monitors",
      Separator,
  };
  if (s.Displays) {
    const std::vector<TScreenMonitor> monitors = s.Displays->Monitors();
    for (size_t i = 0; i < monitors.size(); ++i)
      lines.push_back(MonitorBlock(s, i, monitors[i]));
  }
  lines.insert(lines.end(), {Separator, "", Separator, "The End."});
  return lines;
}

std::string JoinReportLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      text += CrLf;
    text += lines[i];
  }
  return text;
}

std::string ReportFileBytes(const std::string& text) {
  std::string out = "\xEF\xBB\xBF";
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      out += CrLf;
    } else {
      out += c;
    }
  }
  if (!text.empty() && out.compare(out.size() - 2, 2, CrLf) != 0)
    out += CrLf;
  return out;
}
