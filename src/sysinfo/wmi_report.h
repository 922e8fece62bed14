#pragma once
#include <map>
#include <string>
#include <vector>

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

// Every WMI fact the system-information report shows.
struct TWmiReportFacts {
  std::map<std::string, std::string> OperatingSystem; // by property name (see the two lists below)
  std::map<std::string, std::string> Processor;
  std::string Board;
  std::string Bios;
  double LastBoot = 0;
};
// The Win32_OperatingSystem and Win32_Processor properties the report shows (LastBootUpTime apart).
const std::vector<std::string>& ReportOperatingSystemProperties();
const std::vector<std::string>& ReportProcessorProperties();

// Each value by its own query on its own connection (the routines above, 18 connections).
TWmiReportFacts WmiReportFactsOneByOne(TWmi& wmi);
// The same values from one connection and one query per class: a class that does not deliver
// exactly one instance gives every value of it empty, and a combined query the service rejects (a
// property it does not know) is asked again value by value, so each value equals its own query's.
TWmiReportFacts WmiReportFacts(TWmi& wmi);
