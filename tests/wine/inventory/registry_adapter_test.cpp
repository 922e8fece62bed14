// The Win32 registry adapter keeps the contract the test fake keeps.
#include <windows.h>

#include "platform/registry_win32.h"
#include "platform/text_convert_win32.h"
#include "unit/inventory/registry_contract.h"

namespace {

std::wstring ContractPath() { return Utf8ToWide(kContractKey.substr(1)); }

struct TWin32Backend {
  TWin32Backend() { RegDeleteTreeW(HKEY_CURRENT_USER, ContractPath().c_str()); }
  ~TWin32Backend() { RegDeleteTreeW(HKEY_CURRENT_USER, ContractPath().c_str()); }
  TRegistry& Registry() { return Win32Registry(); }
  void PutRaw(const std::string& path, const std::string& name, TRegDataType type,
              std::vector<uint8_t> data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(NormalizeRegistryPath(path)).c_str(), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, Utf8ToWide(name).c_str(), 0, static_cast<DWORD>(type), data.data(),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  std::string MachineKey() { return "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, RegistryContract, TWin32Backend);

} // namespace
