#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Monitor-configuration port: the physical monitors behind a monitor handle and their brightness
// over DDC/CI. Each call is one call of the system's monitor configuration API; a failed
// enumeration hands back the system's error code.

// One physical monitor as the system returns it.
struct TPhysicalMonitor {
  uintptr_t Handle = 0;    // hPhysicalMonitor
  std::string Description; // szPhysicalMonitorDescription, UTF-8
};

// GetMonitorBrightness's answer.
struct TBrightnessReading {
  uint32_t Min = 0;
  uint32_t Cur = 0;
  uint32_t Max = 0;
};

class TMonitorConfig {
public:
  virtual ~TMonitorConfig() = default;
  // GetNumberOfPhysicalMonitorsFromHMONITOR. False with the system's error code on failure.
  virtual bool GetNumberOfPhysicalMonitors(uintptr_t monitor, uint32_t& count, uint32_t& error) = 0;
  // GetPhysicalMonitorsFromHMONITOR for count records. False with the error code on failure, and
  // then nothing is left to destroy.
  virtual bool GetPhysicalMonitors(uintptr_t monitor, uint32_t count, std::vector<TPhysicalMonitor>& monitors,
                                   uint32_t& error) = 0;
  virtual bool GetMonitorBrightness(uintptr_t physicalMonitor, TBrightnessReading& reading) = 0;
  virtual bool SetMonitorBrightness(uintptr_t physicalMonitor, uint32_t brightness) = 0;
  // DestroyPhysicalMonitors for the records one GetPhysicalMonitors call gave.
  virtual void DestroyPhysicalMonitors(const std::vector<TPhysicalMonitor>& monitors) = 0;
  // The system's text for an error code, without trailing blanks and dots; empty when none.
  virtual std::string ErrorText(uint32_t code) = 0;
};
