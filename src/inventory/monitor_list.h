#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "inventory/edid.h"
#include "platform/displays.h"
#include "platform/geometry.h"
#include "platform/registry.h"

// One monitor as the display-device enumeration reports it, with its EDID block from the registry.
// Fields the list does not fill stay empty or 0.
struct TMonitorRecord {
  uintptr_t Handle = 0;
  std::string DeviceID;           // hardware id from the interface name, e.g. "ABC1234"
  std::string DeviceAdapter;      // the display output's description
  std::string DeviceName;         // e.g. \\.\DISPLAY1\Monitor0
  std::string Model;
  std::string Manufacturer;
  std::string RegistryKeyControl; // the monitor's driver key
  std::string RegistryKeyEnum;    // \SYSTEM\CurrentControlSet\Enum\<device path>\ (local machine)
  std::string DriverKey;
  TRect Bounds;
  TRect WorkArea;
  int32_t IdentityNum = 0;
  int32_t MonitorNum = 0;
  int32_t DPI = 0;
  int32_t VerticalRefreshRate = 0;
  int32_t HorzRes = 0;
  int32_t VertRes = 0;
  int32_t HorzSize = 0;
  int32_t VertSize = 0;
  int32_t ColorDepth = 0;
  int32_t DeviceDriverVersion = 0;
  int32_t Technology = 0;
  int32_t PixelWidth = 0;
  int32_t PixelHeight = 0;
  int32_t PixelDiagonal = 0;
  int32_t FontResolution = 0;
  bool Primary = false;
  int32_t ScreenMonIndex = 0;
  std::vector<uint8_t> EDID; // raw bytes of the "EDID" value; empty when there is none
  TEDIDRecord EDIDRecord;    // EDID decoded; reset when EDID is empty
};

using TMonitorList = std::vector<TMonitorRecord>;

// The one monitor list, in enumeration order (outputs, then each output's monitors). Main thread only;
// each FillMonitorList replaces it, so records must not be held across a refill.
extern TMonitorList MonitorList;

// The hardware id and device path inside a monitor's device interface name
// (\\?\DISPLAY#ABC1234#5&1&0&UID4352#{guid} gives "ABC1234" and "DISPLAY\ABC1234\5&1&0&UID4352\").
struct TInterfaceName {
  std::string DeviceID;
  std::string DevicePath;
};
TInterfaceName ParseInterfaceName(const std::string& interfaceName);

// Empties MonitorList and lists every monitor of every output anew, reading each one's EDID from
// HKLM\SYSTEM\CurrentControlSet\Enum\<device path>\Device Parameters. A monitor whose EDID is
// missing, empty or of a text or number type is listed with an empty EDID and a reset record.
void FillMonitorList(TDisplays& displays, TRegistry& registry, TAnsiDecoder decode = Windows1252ToUtf8);

// The first record whose DeviceName contains deviceName (case-sensitive, anywhere in it), or null;
// an empty deviceName matches none.
const TMonitorRecord* FindMonitorRecord(const std::string& deviceName);

// Module shutdown: frees the list and its memory.
void ReleaseMonitorList();
