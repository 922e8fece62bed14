// Prints the time of one system-information report built with a WMI connection and query per value
// against one built with one connection and one query per class, in one process, under Wine or on
// Windows. A plain program, not a test: nothing asserts on the figures.
#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "inventory/monitor_list.h"
#include "lang/lang_packs.h"
#include "platform/displays_win32.h"
#include "platform/registry_win32.h"
#include "platform/system_facts_win32.h"
#include "platform/wmi_win32.h"
#include "sysinfo/system_report.h"

namespace {

double ReportMs(TWmiReportFacts (*facts)(TWmi&), size_t& lines) {
  TWmiWin32 wmi;
  TSystemReportSources sources;
  sources.WmiFacts = [&] { return facts(wmi); };
  sources.System = &Win32SystemFacts();
  sources.Registry = &Win32Registry();
  sources.Displays = &Win32Displays();
  sources.MonitorRecords = &MonitorList;
  sources.LangText = LangText;
  const auto start = std::chrono::steady_clock::now();
  lines = SystemReportLines(sources).size();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TWmiReportFacts NoWmi(TWmi&) {
  return {};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    return 1;
  SetLanguage("English");
  FillMonitorList(Win32Displays(), Win32Registry());
  constexpr int kRuns = 31;
  std::vector<double> oneByOne, perClass, none;
  size_t linesA = 0, linesB = 0;
  ReportMs(WmiReportFacts, linesB); // warm-up: the first WMI use loads the service
  for (int i = 0; i < kRuns; ++i) {
    // Alternate the order so neither way always runs on a warmer service.
    if (i % 2 == 0) {
      oneByOne.push_back(ReportMs(WmiReportFactsOneByOne, linesA));
      perClass.push_back(ReportMs(WmiReportFacts, linesB));
    } else {
      perClass.push_back(ReportMs(WmiReportFacts, linesB));
      oneByOne.push_back(ReportMs(WmiReportFactsOneByOne, linesA));
    }
  }
  for (int i = 0; i < kRuns; ++i) {
    size_t lines = 0;
    none.push_back(ReportMs(NoWmi, lines));
  }
  const double a = Median(oneByOne), b = Median(perClass);
  std::printf("%-34s %10s %10s %10s %6s\n", "report (median of 31)", "min_ms", "median_ms", "max_ms",
              "lines");
  std::printf("%-34s %10.1f %10.1f %10.1f %6zu\n", "query per value, 18 connections",
              *std::min_element(oneByOne.begin(), oneByOne.end()), a,
              *std::max_element(oneByOne.begin(), oneByOne.end()), linesA);
  std::printf("%-34s %10.1f %10.1f %10.1f %6zu\n", "query per class, 1 connection",
              *std::min_element(perClass.begin(), perClass.end()), b,
              *std::max_element(perClass.begin(), perClass.end()), linesB);
  std::printf("%-34s %10.1f %10.1f %10.1f\n", "the rest alone (no WMI)",
              *std::min_element(none.begin(), none.end()), Median(none),
              *std::max_element(none.begin(), none.end()));
  std::printf("ratio (per class / per value): %.2f\n", b / a);
  CoUninitialize();
  return 0;
}
