#include "sysinfo/wmi_query.h"

#include "sysinfo/wmi_text.h"

namespace {

// The walk of one set into table; returns the property count of the last instance walked.
int32_t FillTable(TWmiObjectSet& set, const std::string& separator, T2DimStrArray& table,
                  int32_t& instanceCount) {
  int32_t result = 0;
  instanceCount = set.Count();
  if (instanceCount <= 0)
    return 0;
  size_t columns = 0;
  for (int32_t n = 1; n <= instanceCount; ++n) { // an element beyond the set's count has no row
    std::unique_ptr<TWmiObject> object = set.Next();
    if (!object)
      break;
    result = object->PropertyCount();
    if (n == 1) {
      columns = static_cast<size_t>(result < 0 ? 0 : result) + 1;
      table.assign(static_cast<size_t>(instanceCount) + 1, std::vector<std::string>(columns));
      table[0][0] = "Instance";
    }
    std::vector<std::string>& row = table[static_cast<size_t>(n)];
    row[0] = std::to_string(n);
    TWmiProperty property;
    for (size_t c = 1; object->NextProperty(property); ++c) {
      std::string text = WmiPropertyText(property, separator);
      if (c >= columns)
        continue; // no cell beyond the first instance's properties
      if (n == 1)
        table[0][c] = property.Name;
      row[c] = std::move(text);
    }
  }
  return result;
}

} // namespace

int32_t WmiQueryTable(TWmi& wmi, const std::string& server, const std::string& nameSpace,
                      const std::string& user, const std::string& password, const std::string& query,
                      T2DimStrArray& table, int32_t& instanceCount, std::string& errorText) {
  errorText.clear();
  instanceCount = 0;
  table.clear();
  // Every port object lives in this block, so all are released before we return, on every path.
  try {
    std::unique_ptr<TWmiServices> services = wmi.ConnectServer(server, nameSpace, user, password);
    std::unique_ptr<TWmiObjectSet> set =
        query.starts_with("SELECT") ? services->ExecQuery(query) : services->InstancesOf(query);
    return FillTable(*set, wmi.DecimalSeparator(), table, instanceCount);
  } catch (...) {
    errorText = ExceptionText(std::current_exception());
    return -1;
  }
}

int32_t WmiQueryTable(TWmiServices& services, const std::string& decimalSeparator, const std::string& query,
                      T2DimStrArray& table, int32_t& instanceCount) {
  instanceCount = 0;
  table.clear();
  try {
    std::unique_ptr<TWmiObjectSet> set =
        query.starts_with("SELECT") ? services.ExecQuery(query) : services.InstancesOf(query);
    return FillTable(*set, decimalSeparator, table, instanceCount);
  } catch (...) {
    return -1;
  }
}

int32_t WmiQueryTable(TWmi& wmi, const std::string& server, const std::string& nameSpace,
                      const std::string& user, const std::string& password, const std::string& query,
                      T2DimStrArray& table, int32_t& instanceCount) {
  std::string errorText;
  return WmiQueryTable(wmi, server, nameSpace, user, password, query, table, instanceCount, errorText);
}

int32_t WmiQueryValue(TWmi& wmi, const std::string& wql, const std::string& propertyName,
                      std::string& value) {
  value.clear();
  try {
    std::unique_ptr<TWmiServices> services = wmi.ConnectServer("", WmiLocalNamespace, "", "");
    return WmiQueryValue(*services, wmi.DecimalSeparator(), wql, propertyName, value);
  } catch (...) {
    value.clear();
    return -1;
  }
}

int32_t WmiQueryValue(TWmiServices& services, const std::string& decimalSeparator, const std::string& wql,
                      const std::string& propertyName, std::string& value) {
  value.clear();
  try {
    std::unique_ptr<TWmiObjectSet> set = services.ExecQuery(wql);
    int32_t count = set->Count();
    if (count != 1)
      return count;
    if (std::unique_ptr<TWmiObject> object = set->Next()) {
      TWmiProperty property = object->Item(propertyName);
      // The lookup ignores letter case; the caller's name must match the class's spelling.
      if (property.Name == propertyName)
        value = WmiPropertyText(property, decimalSeparator);
    }
    return 1;
  } catch (...) {
    value.clear();
    return -1;
  }
}

std::string WmiTableLookup(const T2DimStrArray& table, const std::string& name) {
  if (table.size() < 2)
    return "";
  const std::vector<std::string>& names = table[0];
  for (size_t c = 1; c < names.size(); ++c)
    if (names[c] == name)
      return c < table[1].size() ? table[1][c] : "";
  return "";
}

std::string ExceptionText(const std::exception_ptr& error) {
  if (!error)
    return "";
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    return "";
  }
  // what() is a C string, so the message already ends at its first NUL.
  auto isBlank = [](char ch) { return static_cast<unsigned char>(ch) <= 0x20; };
  size_t begin = 0, end = message.size();
  while (begin < end && isBlank(message[begin]))
    ++begin;
  while (end > begin && isBlank(message[end - 1]))
    --end;
  return message.substr(begin, end - begin);
}
