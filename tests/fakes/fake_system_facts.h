#pragma once
// The system facts port for tests: every answer is a field the test sets.
#include <map>
#include <string>
#include <vector>

#include "platform/system_facts.h"

class TFakeSystemFacts : public TSystemFacts {
public:
  TNumberFormat Format;
  uint32_t LangId = 1033;
  std::map<uint32_t, std::string> Locale; // by LCType; a missing type fails (empty)
  uint64_t PhysicalMemory = 0;
  std::map<int32_t, int32_t> Metrics; // by index; missing ones read 0
  TOsVersion Version;
  TLocalDateTime Clock;
  std::vector<uint32_t> MetricDpisAsked;

  TNumberFormat UserNumberFormat() override { return Format; }
  uint32_t UserDefaultLangId() override { return LangId; }
  std::string SystemLocaleInfo(uint32_t lcType) override {
    auto it = Locale.find(lcType);
    return it == Locale.end() ? "" : it->second;
  }
  uint64_t TotalPhysicalMemory() override { return PhysicalMemory; }
  int32_t SystemMetric(int32_t index, uint32_t dpi) override {
    MetricDpisAsked.push_back(dpi);
    auto it = Metrics.find(index);
    return it == Metrics.end() ? 0 : it->second;
  }
  TOsVersion OsVersion() override { return Version; }
  TLocalDateTime Now() override { return Clock; }
};
