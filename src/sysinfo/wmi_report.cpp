#include "sysinfo/wmi_report.h"

#include "sysinfo/wmi_query.h"
#include "sysinfo/wmi_text.h"

namespace {

const char* const BoardQuery = "SELECT Manufacturer, Product FROM Win32_BaseBoard";
const char* const BiosClass = "Win32_BIOS";
const char* const LastBootProperty = "LastBootUpTime";

// A table that holds one instance with at least two properties, else nothing.
bool SingleInstance(int32_t properties, int32_t instances) {
  return instances == 1 && properties > 1;
}

std::string BoardText(const T2DimStrArray& table) {
  return WmiTableLookup(table, "Manufacturer") + " " + WmiTableLookup(table, "Product");
}

std::string BiosText(const T2DimStrArray& table) {
  return WmiTableLookup(table, "SMBIOSBIOSVersion") + " v" + WmiTableLookup(table, "SMBIOSMajorVersion") +
         "." + WmiTableLookup(table, "SMBIOSMinorVersion");
}

std::string TableText(TWmi& wmi, const std::string& query, std::string (*text)(const T2DimStrArray&)) {
  T2DimStrArray table;
  int32_t instances = 0;
  int32_t properties = WmiQueryTable(wmi, "", WmiLocalNamespace, "", "", query, table, instances);
  return SingleInstance(properties, instances) ? text(table) : "";
}

std::string TableText(TWmiServices& services, const std::string& separator, const std::string& query,
                      std::string (*text)(const T2DimStrArray&)) {
  T2DimStrArray table;
  int32_t instances = 0;
  int32_t properties = WmiQueryTable(services, separator, query, table, instances);
  return SingleInstance(properties, instances) ? text(table) : "";
}

std::string SingleValue(TWmi& wmi, const std::string& className, const std::string& name) {
  std::string value;
  WmiQueryValue(wmi, "SELECT " + name + " FROM " + className, name, value);
  return value;
}

double BootTimeOf(const std::string& value) {
  int32_t utcOffset = 0;
  return WmiDateToDateTime(value, utcOffset);
}

// Every named property of the class's one instance from one query on services.
std::map<std::string, std::string> ClassValues(TWmiServices& services, const std::string& separator,
                                               const std::string& className,
                                               const std::vector<std::string>& names) {
  std::map<std::string, std::string> values;
  for (const std::string& name : names)
    values[name] = "";
  std::string query = "SELECT ";
  for (size_t i = 0; i < names.size(); ++i)
    query += (i > 0 ? ", " : "") + names[i];
  query += " FROM " + className;
  bool asked = false;
  try {
    std::unique_ptr<TWmiObjectSet> set = services.ExecQuery(query);
    int32_t count = set->Count();
    asked = true;
    if (count != 1)
      return values;
    std::unique_ptr<TWmiObject> object = set->Next();
    if (!object)
      return values;
    for (const std::string& name : names) {
      try {
        TWmiProperty property = object->Item(name);
        if (property.Name == name)
          values[name] = WmiPropertyText(property, separator);
      } catch (...) {
        values[name].clear(); // this value failed alone, as its own query would
      }
    }
  } catch (...) {
    if (asked)
      return values;
    // The service refused the combined query: one unknown name must not empty the others.
    for (const std::string& name : names)
      WmiQueryValue(services, separator, "SELECT " + name + " FROM " + className, name, values[name]);
  }
  return values;
}

} // namespace

std::string BoardDescription(TWmi& wmi) {
  return TableText(wmi, BoardQuery, BoardText);
}

std::string BiosDescription(TWmi& wmi) {
  return TableText(wmi, BiosClass, BiosText);
}

double LastBootTime(TWmi& wmi) {
  std::string value;
  if (WmiQueryValue(wmi, std::string("SELECT ") + LastBootProperty + " FROM Win32_OperatingSystem",
                    LastBootProperty, value) != 1)
    return 0;
  return BootTimeOf(value);
}

std::string ProcessorProperty(TWmi& wmi, const std::string& name) {
  return SingleValue(wmi, "Win32_Processor", name);
}

std::string OperatingSystemProperty(TWmi& wmi, const std::string& name) {
  return SingleValue(wmi, "Win32_OperatingSystem", name);
}

const std::vector<std::string>& ReportOperatingSystemProperties() {
  static const std::vector<std::string> names = {"WindowsDirectory",
                                                 "SystemDirectory",
                                                 "TotalVirtualMemorySize",
                                                 "TotalVisibleMemorySize",
                                                 "FreePhysicalMemory",
                                                 "FreeSpaceInPagingFiles",
                                                 "FreeVirtualMemory",
                                                 "CurrentTimeZone",
                                                 "CodeSet",
                                                 "OSLanguage"};
  return names;
}

const std::vector<std::string>& ReportProcessorProperties() {
  static const std::vector<std::string> names = {"Name", "Caption", "SocketDesignation", "NumberOfCores",
                                                 "NumberOfLogicalProcessors"};
  return names;
}

TWmiReportFacts WmiReportFactsOneByOne(TWmi& wmi) {
  TWmiReportFacts facts;
  for (const std::string& name : ReportOperatingSystemProperties())
    facts.OperatingSystem[name] = OperatingSystemProperty(wmi, name);
  for (const std::string& name : ReportProcessorProperties())
    facts.Processor[name] = ProcessorProperty(wmi, name);
  facts.Board = BoardDescription(wmi);
  facts.Bios = BiosDescription(wmi);
  facts.LastBoot = LastBootTime(wmi);
  return facts;
}

TWmiReportFacts WmiReportFacts(TWmi& wmi) {
  TWmiReportFacts facts;
  for (const std::string& name : ReportOperatingSystemProperties())
    facts.OperatingSystem[name] = "";
  for (const std::string& name : ReportProcessorProperties())
    facts.Processor[name] = "";
  try {
    std::unique_ptr<TWmiServices> services = wmi.ConnectServer("", WmiLocalNamespace, "", "");
    const std::string separator = wmi.DecimalSeparator();
    std::vector<std::string> osNames = ReportOperatingSystemProperties();
    osNames.push_back(LastBootProperty);
    std::map<std::string, std::string> os =
        ClassValues(*services, separator, "Win32_OperatingSystem", osNames);
    facts.LastBoot = BootTimeOf(os[LastBootProperty]);
    os.erase(LastBootProperty);
    facts.OperatingSystem = std::move(os);
    facts.Processor = ClassValues(*services, separator, "Win32_Processor", ReportProcessorProperties());
    facts.Board = TableText(*services, separator, BoardQuery, BoardText);
    facts.Bios = TableText(*services, separator, BiosClass, BiosText);
  } catch (...) {
    // No connection: every value stays empty, the boot time zero.
  }
  return facts;
}
