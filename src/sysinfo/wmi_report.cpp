#include "sysinfo/wmi_report.h"

#include "sysinfo/wmi_query.h"
#include "sysinfo/wmi_text.h"

namespace {

// The table of a query that must deliver one instance with at least two properties, else nothing.
bool SingleInstanceTable(TWmi& wmi, const std::string& query, T2DimStrArray& table) {
  int32_t instances = 0;
  int32_t properties = WmiQueryTable(wmi, "", WmiLocalNamespace, "", "", query, table, instances);
  return instances == 1 && properties > 1;
}

std::string SingleValue(TWmi& wmi, const std::string& className, const std::string& name) {
  std::string value;
  WmiQueryValue(wmi, "SELECT " + name + " FROM " + className, name, value);
  return value;
}

} // namespace

std::string BoardDescription(TWmi& wmi) {
  T2DimStrArray table;
  if (!SingleInstanceTable(wmi, "SELECT Manufacturer, Product FROM Win32_BaseBoard", table))
    return "";
  return WmiTableLookup(table, "Manufacturer") + " " + WmiTableLookup(table, "Product");
}

std::string BiosDescription(TWmi& wmi) {
  T2DimStrArray table;
  if (!SingleInstanceTable(wmi, "Win32_BIOS", table))
    return "";
  return WmiTableLookup(table, "SMBIOSBIOSVersion") + " v" + WmiTableLookup(table, "SMBIOSMajorVersion") +
         "." + WmiTableLookup(table, "SMBIOSMinorVersion");
}

double LastBootTime(TWmi& wmi) {
  std::string value;
  if (WmiQueryValue(wmi, "SELECT LastBootUpTime FROM Win32_OperatingSystem", "LastBootUpTime", value) != 1)
    return 0;
  int32_t utcOffset = 0;
  return WmiDateToDateTime(value, utcOffset);
}

std::string ProcessorProperty(TWmi& wmi, const std::string& name) {
  return SingleValue(wmi, "Win32_Processor", name);
}

std::string OperatingSystemProperty(TWmi& wmi, const std::string& name) {
  return SingleValue(wmi, "Win32_OperatingSystem", name);
}
