// Settings and autorun through the Win32 registry adapter: what the real registry stores.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/autorun.h"
#include "app/settings.h"
#include "platform/displays_win32.h"
#include "platform/registry_win32.h"

namespace {
const wchar_t kKey[] = L"Software\\Tolvane\\Orvanel";
const wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct TRaw {
  DWORD Type = 0;
  std::vector<BYTE> Data;
};

std::optional<TRaw> RawValue(const std::wstring& path, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  TRaw raw;
  DWORD size = 0;
  LONG rc = RegQueryValueExW(key, name, nullptr, &raw.Type, nullptr, &size);
  if (rc == ERROR_SUCCESS) {
    raw.Data.resize(size);
    rc = RegQueryValueExW(key, name, nullptr, &raw.Type, raw.Data.data(), &size);
  }
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS)
    return std::nullopt;
  return raw;
}

class SettingsRegistryTest : public ::testing::Test {
protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane"); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane"); }
  TKeyList Keys{{"F1", TPotentialKey(0x70)}, {"\xC3\x84", TPotentialKey(0xDE)}};
};

TEST_F(SettingsRegistryTest, StoredEncodingsAndRoundTrip) {
  TSettings s;
  // Partly off the desktop, its title bar on the first monitor's work area also below a top panel.
  s.Bounds = {-300, 100, 1400, 800};
  s.AlwaysStartOnPrimaryMonitor = false;
  s.MouseToCenter.KeyItem = 1;
  s.Application.KeyItem.reset();
  SaveSettings(Win32Registry(), s, {Keys, Keys}, {{3, {-5, 10, 300, 200}, false, ""}});

  auto left = RawValue(kKey, L"MainWinLeft");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->Type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(left->Data, (std::vector<BYTE>{0xD4, 0xFE, 0xFF, 0xFF}));
  // UTF-16 with the closing NUL; an empty text is a lone NUL.
  auto key = RawValue(kKey, L"HotKeyMouseToCenter_Key");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(key->Data, (std::vector<BYTE>{0xC4, 0x00, 0x00, 0x00}));
  auto none = RawValue(kKey, L"HotKeyApplication_Key");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Data, (std::vector<BYTE>{0x00, 0x00}));
  auto description = RawValue(std::wstring(kKey) + L"\\Monitor3", L"Description");
  ASSERT_TRUE(description);
  EXPECT_EQ(description->Data.size(), 2u);

  TSettings loaded;
  loaded.MouseToCenter.KeyItem = 0;
  EXPECT_TRUE(LoadSettings(Win32Registry(), Win32Displays(), loaded, {Keys, Keys}).empty());
  EXPECT_EQ(loaded.Bounds, s.Bounds);
  EXPECT_FALSE(loaded.AlwaysStartOnPrimaryMonitor);
  EXPECT_EQ(loaded.MouseToCenter.KeyItem, 1u);
}

TEST_F(SettingsRegistryTest, LoadWithoutTheKeyCreatesNothing) {
  TSettings s;
  s.Bounds = {0, 0, 1000, 600};
  EXPECT_TRUE(LoadSettings(Win32Registry(), Win32Displays(), s, {Keys, Keys}).empty());
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tolvane", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(SettingsRegistryTest, WrongTypedValueFromTheRealRegistryIsSkipped) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"wide";
  RegSetValueExW(key, L"MainWinWidth", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
  DWORD one = 1;
  RegSetValueExW(key, L"MinimizeOnStart", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
  RegCloseKey(key);
  TSettings s;
  s.Bounds = {0, 0, 1000, 600};
  EXPECT_EQ(LoadSettings(Win32Registry(), Win32Displays(), s, {Keys, Keys}),
            (std::vector<std::string>{"Invalid data type for 'MainWinWidth'"}));
  EXPECT_TRUE(s.MinimizeOnStart);
  EXPECT_EQ(s.Bounds.Width, 1000);
}

TEST(AutorunRegistryTest, ValueFollowsTheBox) {
  struct TRestore {
    std::optional<TRaw> Saved = RawValue(kRun, L"Orvanel");
    ~TRestore() {
      HKEY key = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, kRun, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
      if (Saved)
        RegSetValueExW(key, L"Orvanel", 0, Saved->Type, Saved->Data.data(),
                       static_cast<DWORD>(Saved->Data.size()));
      else
        RegDeleteValueW(key, L"Orvanel");
      RegCloseKey(key);
    }
  } restore;
  ApplyAutorun(Win32Registry(), true, "C:\\Program Files\\Orvanel\\Orvanel.exe");
  auto value = RawValue(kRun, L"Orvanel");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->Type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(value->Data.data())),
            L"C:\\Program Files\\Orvanel\\Orvanel.exe");
  EXPECT_EQ(AutorunValueExists(Win32Registry()), true);
  ApplyAutorun(Win32Registry(), false, "ignored");
  EXPECT_FALSE(RawValue(kRun, L"Orvanel"));
  EXPECT_EQ(AutorunValueExists(Win32Registry()), false);
}
} // namespace
