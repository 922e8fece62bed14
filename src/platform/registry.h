#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Registry port. Paths that begin with a backslash are taken from the root ("\Software\Tolvane\Orvanel").
// Current-user keys are opened with full access, local-machine keys read-only.

enum class TRootKey { CurrentUser, LocalMachine };

// The registry's value kinds as the Win32 API numbers them (REG_NONE = 0 ... REG_QWORD = 11).
enum class TRegDataType : uint32_t {
  None = 0, String = 1, ExpandString = 2, Binary = 3, DWord = 4, DWordBigEndian = 5, Link = 6,
  MultiString = 7, ResourceList = 8, FullResourceDescriptor = 9, ResourceRequirementsList = 10,
  QWord = 11,
};

// Raised by a key when a value has another type than the one read, or cannot be read or written.
// Its text is the user-visible one: "Invalid data type for '%s'", "Failed to get data for '%s'",
// "Failed to set data for '%s'".
class ERegistryException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TRegistryKey {
public:
  virtual ~TRegistryKey() = default;
  virtual bool ValueExists(const std::string& name) = 0;
  virtual TRegDataType GetDataType(const std::string& name) = 0; // of an existing value
  virtual uint32_t GetDataSize(const std::string& name) = 0;     // 0 when missing
  // REG_DWORD only; a signed 32-bit value. Other types raise "Invalid data type for '%s'".
  virtual int32_t ReadInteger(const std::string& name) = 0;
  // REG_SZ and REG_EXPAND_SZ only (UTF-8 here, up to the first NUL); other types raise the data-type
  // error; a missing value reads as empty.
  virtual std::string ReadString(const std::string& name) = 0;
  // The value's raw bytes (a missing value raises "Failed to get data for '%s'"). String, number, link and multi-string types raise the data-type error;
  // REG_BINARY, REG_NONE and the rest are read as they are.
  virtual std::vector<uint8_t> ReadBinary(const std::string& name) = 0;
  virtual void WriteInteger(const std::string& name, int32_t value) = 0; // REG_DWORD
  virtual void WriteString(const std::string& name, const std::string& value) = 0; // REG_SZ + NUL
  virtual bool DeleteValue(const std::string& name) = 0;
};

class TRegistry {
public:
  virtual ~TRegistry() = default;
  // Nullptr when the key does not exist (canCreate false) or cannot be opened/created.
  virtual std::unique_ptr<TRegistryKey> OpenKey(TRootKey root, const std::string& path,
                                                bool canCreate) = 0;
};

// The layer's error texts, shared by the adapter and the test fake.
inline ERegistryException InvalidDataTypeError(const std::string& name) {
  return ERegistryException("Invalid data type for '" + name + "'");
}
inline ERegistryException GetDataFailedError(const std::string& name) {
  return ERegistryException("Failed to get data for '" + name + "'");
}
inline ERegistryException SetDataFailedError(const std::string& name) {
  return ERegistryException("Failed to set data for '" + name + "'");
}

// Whether ReadBinary hands out a value of this type (everything but texts, numbers and links).
inline bool IsRawReadable(TRegDataType type) {
  switch (type) {
  case TRegDataType::String:
  case TRegDataType::ExpandString:
  case TRegDataType::DWord:
  case TRegDataType::DWordBigEndian:
  case TRegDataType::Link:
  case TRegDataType::MultiString:
  case TRegDataType::QWord:
    return false;
  default:
    return true;
  }
}

// A key path as the registry resolves it: no leading or trailing separator, and a run of backslashes
// counts as one ("\SYSTEM\...\X\\Device Parameters" names "SYSTEM\...\X\Device Parameters").
inline std::string NormalizeRegistryPath(const std::string& path) {
  std::string result;
  result.reserve(path.size());
  for (char c : path) {
    if (c == '\\' && (result.empty() || result.back() == '\\'))
      continue;
    result += c;
  }
  if (!result.empty() && result.back() == '\\')
    result.pop_back();
  return result;
}

// Booleans are REG_DWORD 1/0, read as true when nonzero.
inline bool ReadBool(TRegistryKey& key, const std::string& name) { return key.ReadInteger(name) != 0; }
inline void WriteBool(TRegistryKey& key, const std::string& name, bool value) {
  key.WriteInteger(name, value ? 1 : 0);
}
