#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/registry.h"

// The window manager's decisions, apart from the windows: captions, hints, places, stored values.

// The EDID facts a monitor window's summary shows, taken from the matching monitor record.
struct TEdidFacts {
  std::string DeviceID;
  std::string Name;
  std::string ManufacturerCode;
  std::string Version;
  int32_t Year = 0;
  int32_t Week = 0;
  uint32_t SerialNumber = 0;
};

struct TEdidSummary {
  std::string Caption; // Name (Year) , with a blank after the bracket
  std::string Hint;    // DeviceID, manufacturer, year/week, serial number, version; CR LF between
};

// Without facts (no matching record) both texts are empty.
TEdidSummary MakeEdidSummary(const std::optional<TEdidFacts>& facts);

// Width " x " height.
std::string MonitorSizeText(int32_t width, int32_t height);

// The k-th window's place before stored values apply: one row from (20, 20), 300 x 300, 10 apart,
// all design sizes scaled to dpi.
TRect DefaultWindowBounds(int32_t k, int32_t dpi = 96);

// The settings key and a monitor's own subkey.
inline constexpr const char* kSettingsKey = "\\Software\\Tolvane\\Orvanel";
std::string MonitorSettingsKey(int32_t monitorIndex); // kSettingsKey + "\Monitor" + index

// A monitor window's stored values; each one only when it exists with the right type.
struct TStoredMonitorValues {
  std::optional<int32_t> WinLeft, WinWidth, WinTop, WinHeight;
  std::optional<bool> LiveView;
  std::optional<std::string> Description;
};

// Reads "WinLeft", "WinWidth", "WinTop", "WinHeight", "LiveView", "Description" in that order from
// the monitor's subkey, creating nothing. A value of the wrong type is skipped and its error text
// added to errors; the other values are still read.
TStoredMonitorValues ReadStoredMonitorValues(TRegistry& registry, int32_t monitorIndex,
                                             std::vector<std::string>& errors);

// Applies the stored bounds over a window's place, in the order they are read.
TRect ApplyStoredBounds(TRect bounds, const TStoredMonitorValues& values);
