#include "platform/registry_win32.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <utility>

#include "platform/text_convert_win32.h"

namespace {

class TWin32RegistryKey final : public TRegistryKey {
public:
  explicit TWin32RegistryKey(HKEY key) : FKey(key) {}
  TWin32RegistryKey(const TWin32RegistryKey&) = delete;
  TWin32RegistryKey& operator=(const TWin32RegistryKey&) = delete;
  ~TWin32RegistryKey() override { RegCloseKey(FKey); }

  bool ValueExists(const std::string& name) override { return Query(name).has_value(); }

  TRegDataType GetDataType(const std::string& name) override {
    auto info = Query(name);
    return info ? static_cast<TRegDataType>(info->Type) : TRegDataType::None;
  }

  uint32_t GetDataSize(const std::string& name) override {
    auto info = Query(name);
    return info ? info->Size : 0;
  }

  int32_t ReadInteger(const std::string& name) override {
    auto [type, data] = Read(name);
    if (type != REG_DWORD || data.size() != sizeof(int32_t))
      throw InvalidDataTypeError(name);
    int32_t value = 0;
    memcpy(&value, data.data(), sizeof value);
    return value;
  }

  std::string ReadString(const std::string& name) override {
    if (!Query(name))
      return {};
    auto [type, data] = Read(name);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      throw InvalidDataTypeError(name);
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return WideToUtf8(text);
  }

  std::vector<uint8_t> ReadBinary(const std::string& name) override {
    auto [type, data] = Read(name);
    if (!IsRawReadable(static_cast<TRegDataType>(type)))
      throw InvalidDataTypeError(name);
    return data;
  }

  void WriteInteger(const std::string& name, int32_t value) override {
    Write(name, REG_DWORD, &value, sizeof value);
  }

  void WriteString(const std::string& name, const std::string& value) override {
    std::wstring text = Utf8ToWide(value);
    Write(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }

  bool DeleteValue(const std::string& name) override {
    return RegDeleteValueW(FKey, Utf8ToWide(name).c_str()) == ERROR_SUCCESS;
  }

private:
  struct TInfo {
    DWORD Type;
    DWORD Size;
  };

  std::optional<TInfo> Query(const std::string& name) {
    TInfo info{};
    if (RegQueryValueExW(FKey, Utf8ToWide(name).c_str(), nullptr, &info.Type, nullptr, &info.Size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    return info;
  }

  // The value's type and data; a value that grows between the size query and the read is asked again.
  std::pair<DWORD, std::vector<uint8_t>> Read(const std::string& name) {
    std::wstring wname = Utf8ToWide(name);
    for (;;) {
      DWORD type = 0;
      DWORD size = 0;
      if (RegQueryValueExW(FKey, wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        throw GetDataFailedError(name);
      std::vector<uint8_t> data(size);
      LSTATUS status = RegQueryValueExW(FKey, wname.c_str(), nullptr, &type, data.data(), &size);
      if (status == ERROR_MORE_DATA)
        continue;
      if (status != ERROR_SUCCESS)
        throw GetDataFailedError(name);
      data.resize(size);
      return {type, std::move(data)};
    }
  }

  void Write(const std::string& name, DWORD type, const void* data, DWORD size) {
    if (RegSetValueExW(FKey, Utf8ToWide(name).c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
        ERROR_SUCCESS)
      throw SetDataFailedError(name);
  }

  HKEY FKey;
};

class TWin32Registry final : public TRegistry {
public:
  std::unique_ptr<TRegistryKey> OpenKey(TRootKey root, const std::string& path, bool canCreate) override {
    std::wstring wpath = Utf8ToWide(NormalizeRegistryPath(path));
    HKEY key = nullptr;
    LSTATUS status;
    if (root == TRootKey::LocalMachine)
      status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, wpath.c_str(), 0, KEY_READ, &key);
    else if (canCreate)
      status = RegCreateKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &key, nullptr);
    else
      status = RegOpenKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_SUCCESS)
      return nullptr;
    return std::make_unique<TWin32RegistryKey>(key);
  }
};

} // namespace

TRegistry& Win32Registry() {
  static TWin32Registry registry;
  return registry;
}
