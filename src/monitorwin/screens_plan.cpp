#include "monitorwin/screens_plan.h"

#include <cstdint>
#include <exception>

#include "platform/dpi_scale.h"

TEdidSummary MakeEdidSummary(const std::optional<TEdidFacts>& facts) {
  TEdidSummary s;
  if (!facts)
    return s;
  const TEdidFacts& f = *facts;
  s.Caption = f.Name + " (" + std::to_string(f.Year) + ") ";
  s.Hint = "DeviceID: " + f.DeviceID + "\r\n" + "Manufacturer Code: " + f.ManufacturerCode + "\r\n" +
           "Year/week: " + std::to_string(f.Year) + "/" + std::to_string(f.Week) + "\r\n" +
           "Serial Number: " + std::to_string(f.SerialNumber) + "\r\n" + "EDID Version: " + f.Version;
  return s;
}

std::string MonitorSizeText(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

TRect DefaultWindowBounds(int32_t k, int32_t dpi) {
  const int32_t left = 20 + k * (300 + 10);
  return ScaleForDpi(TRect{left, 20, left + 300, 20 + 300}, dpi);
}

std::string MonitorSettingsKey(int32_t monitorIndex) {
  return std::string(kSettingsKey) + "\\Monitor" + std::to_string(monitorIndex);
}

namespace {
template <class TRead>
auto ReadIfPresent(TRegistryKey& key, const std::string& name, std::vector<std::string>& errors, TRead read)
    -> std::optional<decltype(read())> {
  if (!key.ValueExists(name))
    return std::nullopt;
  try {
    return read();
  } catch (const std::exception& e) {
    errors.emplace_back(e.what());
    return std::nullopt;
  }
}
} // namespace

TStoredMonitorValues ReadStoredMonitorValues(TRegistry& registry, int32_t monitorIndex,
                                             std::vector<std::string>& errors) {
  TStoredMonitorValues v;
  if (!registry.OpenKey(TRootKey::CurrentUser, kSettingsKey, false))
    return v;
  auto key = registry.OpenKey(TRootKey::CurrentUser, MonitorSettingsKey(monitorIndex), false);
  if (!key)
    return v;
  auto integer = [&](const char* name) {
    return ReadIfPresent(*key, name, errors, [&] { return key->ReadInteger(name); });
  };
  v.WinLeft = integer("WinLeft");
  v.WinWidth = integer("WinWidth");
  v.WinTop = integer("WinTop");
  v.WinHeight = integer("WinHeight");
  v.LiveView = ReadIfPresent(*key, "LiveView", errors, [&] { return ReadBool(*key, "LiveView"); });
  v.Description = ReadIfPresent(*key, "Description", errors, [&] { return key->ReadString("Description"); });
  return v;
}

namespace {
// A stored start moves the edge pair; a stored extent moves the far edge. Stored values may be any
// DWORD: a far edge past the 32-bit range shifts the pair back, keeping the extent (the window's
// bounds setter then holds the rest).
void ApplyAxis(int32_t& start, int32_t& end, const std::optional<int32_t>& newStart,
               const std::optional<int32_t>& newExtent) {
  int64_t first = start, last = end;
  if (newStart) {
    last = *newStart + (last - first);
    first = *newStart;
  }
  if (newExtent)
    last = first + *newExtent;
  const int64_t shift = last > INT32_MAX ? last - INT32_MAX : last < INT32_MIN ? last - INT32_MIN : 0;
  start = static_cast<int32_t>(first - shift);
  end = static_cast<int32_t>(last - shift);
}
} // namespace

TRect ApplyStoredBounds(TRect bounds, const TStoredMonitorValues& values) {
  // Read order is left, width, top, height: the axes are independent.
  ApplyAxis(bounds.Left, bounds.Right, values.WinLeft, values.WinWidth);
  ApplyAxis(bounds.Top, bounds.Bottom, values.WinTop, values.WinHeight);
  return bounds;
}
