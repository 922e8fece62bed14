#include "inventory/monitor_list.h"

TMonitorList MonitorList;

namespace {

const std::string kEnumRoot = "\\SYSTEM\\CurrentControlSet\\Enum\\";

std::vector<uint8_t> ReadEdid(TRegistry& registry, const std::string& keyPath) {
  auto key = registry.OpenKey(TRootKey::LocalMachine, keyPath, false);
  if (!key || !key->ValueExists("EDID") || key->GetDataSize("EDID") == 0)
    return {};
  try {
    return key->ReadBinary("EDID");
  } catch (const ERegistryException&) {
    // A text or number where the block belongs: list the monitor without one instead of giving up
    // on it and on every monitor after it.
    return {};
  }
}

} // namespace

TInterfaceName ParseInterfaceName(const std::string& interfaceName) {
  // Drop the "\\?\" prefix and the "{class guid}" suffix; the "#" before the brace stays.
  const size_t brace = interfaceName.find('{');
  if (brace == std::string::npos || brace <= 4)
    return {};
  const std::string s = interfaceName.substr(4, brace - 4);

  TInterfaceName result;
  const size_t first = s.find('#');
  const std::string rest = first == std::string::npos ? s : s.substr(first + 1);
  const size_t second = rest.find('#');
  if (second != std::string::npos)
    result.DeviceID = rest.substr(0, second);
  result.DevicePath = s;
  for (char& c : result.DevicePath)
    if (c == '#')
      c = '\\';
  return result;
}

void FillMonitorList(TDisplays& displays, TRegistry& registry, TAnsiDecoder decode) {
  MonitorList.clear();
  for (uint32_t i = 0;; ++i) {
    auto output = displays.EnumDisplayDevice({}, i);
    if (!output)
      break;
    for (uint32_t j = 0;; ++j) {
      auto monitor = displays.EnumDisplayDevice(output->DeviceName, j);
      if (!monitor)
        break;
      TMonitorRecord& r = MonitorList.emplace_back();
      const TInterfaceName parsed = ParseInterfaceName(monitor->DeviceID);
      r.DeviceAdapter = output->DeviceString;
      r.DeviceID = parsed.DeviceID;
      r.DeviceName = monitor->DeviceName;
      r.RegistryKeyEnum = kEnumRoot + parsed.DevicePath;
      r.RegistryKeyControl = monitor->DeviceKey;
      // Without a device path the key would be the Enum root's own child: no device, no EDID.
      if (!parsed.DevicePath.empty())
        r.EDID = ReadEdid(registry, r.RegistryKeyEnum + "\\Device Parameters");
      r.EDIDRecord.LoadFromBytes(r.EDID, decode);
    }
  }
}

const TMonitorRecord* FindMonitorRecord(const std::string& deviceName) {
  if (deviceName.empty())
    return nullptr;
  for (const TMonitorRecord& r : MonitorList)
    if (r.DeviceName.find(deviceName) != std::string::npos)
      return &r;
  return nullptr;
}

void ReleaseMonitorList() { TMonitorList().swap(MonitorList); }
