#pragma once
// The system-information report: its text built from the ports, every line in one place.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "inventory/monitor_list.h"
#include "platform/displays.h"
#include "platform/registry.h"
#include "platform/system_facts.h"
#include "sysinfo/wmi_report.h"

// What the report and the main window's menus read of one monitor window.
struct TMonitorWindowFacts {
  std::string MonName; // the device-name label, such as \\.\DISPLAY1
  bool BrightnessPanelVisible = false;
  uint32_t CurBrightness = 0;
};

struct TSystemReportSources {
  std::function<TWmiReportFacts()> WmiFacts;
  TSystemFacts* System = nullptr;
  TRegistry* Registry = nullptr; // local machine, for the Windows version texts
  TDisplays* Displays = nullptr;
  const TMonitorList* MonitorRecords = nullptr;
  std::vector<TMonitorWindowFacts> MonitorWindows; // in the manager's order
  std::function<std::string(int32_t item)> LangText;
  std::string ProgramDir;
  uint32_t Dpi = 96; // the About window's
};

// The report's lines, from the title to "The End."; a monitor block is several lines.
std::vector<std::string> SystemReportLines(const TSystemReportSources& sources);
// The lines joined with CR LF, no break after the last.
std::string JoinReportLines(const std::vector<std::string>& lines);
// The report as a file: UTF-8 with its byte-order mark, every line ended by CR LF (line breaks of
// any kind in text become CR LF).
std::string ReportFileBytes(const std::string& text);

// --- pieces, each with its own rules ---

// Two decimals with grouping by thousands, rounded half away from zero: kilobytes / 1048576.
std::string FormatGigabytes(uint64_t kilobytes, const TNumberFormat& format);
// "<label><gigabytes> GB  (<kilobytes> KB)"; a text that is no unsigned 64-bit decimal counts as 0.
std::string MemoryLine(const std::string& label, const std::string& kilobytesText,
                       const TNumberFormat& format);
// "<G> GB  (<K> KB)", each rounded to the nearest, halves to even.
std::string InstalledRamText(uint64_t totalBytes);
// "dd.mm.yyyy hh:nn:ss" with the user's time separator.
std::string FormatDateTime(const TLocalDateTime& t, const std::string& timeSeparator);
// Days since 30 December 1899 (time of day as the fraction; before it the fraction counts forward
// from the day's midnight) as calendar fields, to the second.
TLocalDateTime DateTimeFromDays(double days);
// The Windows line: product name, version, build and edition.
std::string OperatingSystemDescription(const TOsVersion& version, TRegistry* registry);
