#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A monitor's index in the system's monitor list, attached to its device name.
class TIntObj {
public:
  explicit TIntObj(int32_t AValue) : FIntValue(AValue) {}
  int32_t FIntValue;
};

// Monitor device names (\\.\DISPLAY1 ...) kept sorted by a text comparison, each with its TIntObj.
// Plain text order, not numeric: \\.\DISPLAY1 < \\.\DISPLAY10 < \\.\DISPLAY2. A name that compares
// equal to one already listed is not added again.
class TDeviceNameList {
public:
  // Negative, zero or positive, like strcmp.
  using TCompare = std::function<int(const std::string&, const std::string&)>;
  explicit TDeviceNameList(TCompare compare);

  // False when an equal name is listed already (the list keeps the first one).
  bool Add(const std::string& name, int32_t monitorIndex);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
  const std::string& Strings(int32_t index) const { return FEntries.at(static_cast<size_t>(index)).Name; }
  const TIntObj& Objects(int32_t index) const { return *FEntries.at(static_cast<size_t>(index)).Obj; }

private:
  struct TEntry {
    std::string Name;
    std::unique_ptr<TIntObj> Obj;
  };
  TCompare FCompare;
  std::vector<TEntry> FEntries;
};

// Case-insensitive comparison of ASCII letters, byte by byte otherwise: the portable stand-in for
// the system's locale comparison, with the same order for device names.
int CompareTextIgnoreCase(const std::string& a, const std::string& b);

// The window manager's module owns the one list: start-up creates it empty, shutdown frees it.
extern std::unique_ptr<TDeviceNameList> DeviceNameList;
void DeviceNameListStartup(TDeviceNameList::TCompare compare);
void DeviceNameListShutdown();
