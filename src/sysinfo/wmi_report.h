#pragma once
#include <string>

#include "platform/wmi.h"

// Facts for the system-information report, each from one query on the local root\CIMV2. They never
// raise: a failed query, or one that delivers other than one instance, gives an empty text (0 for
// the boot time).

// "Manufacturer Product" of the main board.
std::string BoardDescription(TWmi& wmi);
// "SMBIOSBIOSVersion vMajor.Minor" of the BIOS.
std::string BiosDescription(TWmi& wmi);
// The last boot as written by WMI (days since 30 December 1899; its UTC offset is dropped).
double LastBootTime(TWmi& wmi);
// One property of the processor or of the operating system, by its exact name.
std::string ProcessorProperty(TWmi& wmi, const std::string& name);
std::string OperatingSystemProperty(TWmi& wmi, const std::string& name);
