#include "monitorwin/device_name_list.h"

#include <algorithm>
#include <utility>

std::unique_ptr<TDeviceNameList> DeviceNameList;

TDeviceNameList::TDeviceNameList(TCompare compare) : FCompare(std::move(compare)) {}

bool TDeviceNameList::Add(const std::string& name, int32_t monitorIndex) {
  auto pos = std::lower_bound(FEntries.begin(), FEntries.end(), name,
                              [this](const TEntry& e, const std::string& n) { return FCompare(e.Name, n) < 0; });
  if (pos != FEntries.end() && FCompare(pos->Name, name) == 0)
    return false;
  FEntries.insert(pos, TEntry{name, std::make_unique<TIntObj>(monitorIndex)});
  return true;
}

void TDeviceNameList::Clear() { FEntries.clear(); }

int CompareTextIgnoreCase(const std::string& a, const std::string& b) {
  auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = lower(static_cast<unsigned char>(a[i])) - lower(static_cast<unsigned char>(b[i]));
    if (d != 0)
      return d;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void DeviceNameListStartup(TDeviceNameList::TCompare compare) {
  DeviceNameList = std::make_unique<TDeviceNameList>(std::move(compare));
}

void DeviceNameListShutdown() { DeviceNameList.reset(); }
