#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/wmi.h"

// The local namespace the value query and the report use.
inline constexpr const char* WmiLocalNamespace = "root\\CIMV2";

// Rows of texts from a WMI query: row 0 is "Instance" and the first instance's property names, row r
// holds r and the r-th instance's values, placed by position. All rows have the same length.
using T2DimStrArray = std::vector<std::vector<std::string>>;

// Runs query (a WQL text when it starts with "SELECT", case-sensitive, at its very first character;
// otherwise a class name whose own instances are listed) and fills table. Returns the property count
// of the last instance walked, 0 when there was no instance, -1 on failure with errorText set; table
// and instanceCount keep what was reached before a failure. Values beyond the first instance's
// property count are dropped.
int32_t WmiQueryTable(TWmi& wmi, const std::string& server, const std::string& nameSpace,
                      const std::string& user, const std::string& password, const std::string& query,
                      T2DimStrArray& table, int32_t& instanceCount, std::string& errorText);
int32_t WmiQueryTable(TWmi& wmi, const std::string& server, const std::string& nameSpace,
                      const std::string& user, const std::string& password, const std::string& query,
                      T2DimStrArray& table, int32_t& instanceCount);

// The same on a connection the caller holds (no error text; the caller keeps the connection).
int32_t WmiQueryTable(TWmiServices& services, const std::string& decimalSeparator, const std::string& query,
                      T2DimStrArray& table, int32_t& instanceCount);

// Runs wql on the local root\CIMV2 and, when it delivers exactly one instance, gives that instance's
// propertyName as text; a property whose name differs in letter case leaves value empty. Returns the
// instance count (1 for the single instance), -1 on failure; value is empty unless it was found.
int32_t WmiQueryValue(TWmi& wmi, const std::string& wql, const std::string& propertyName, std::string& value);

// The same on a connection the caller holds.
int32_t WmiQueryValue(TWmiServices& services, const std::string& decimalSeparator, const std::string& wql,
                      const std::string& propertyName, std::string& value);

// The first instance's value in the column named name (case-sensitive; "Instance" is no column name),
// empty when there is no such column or no row.
std::string WmiTableLookup(const T2DimStrArray& table, const std::string& name);

// A caught error's message up to its first NUL, without the blanks and control characters around it;
// empty for anything that is no std::exception.
std::string ExceptionText(const std::exception_ptr& error);
