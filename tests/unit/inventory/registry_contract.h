#pragma once
// What every TRegistry must do, run against the test fake (natively) and the Win32 adapter (under
// Wine), so that tests written against the fake hold for the program. A backend supplies:
//   TRegistry& Registry();
//   void PutRaw(const std::string& path, const std::string& name, TRegDataType, std::vector<uint8_t>);
//                                  (a current-user value of any type, written behind the port's back)
//   std::string MachineKey();      (an existing local-machine key)
// and cleans kContractKey up around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry.h"

inline const std::string kContractKey = "\\Software\\Tolvane\\OrvanelContractTest";

template <class TBackend> class RegistryContract : public ::testing::Test {
protected:
  TBackend FBackend;
  TRegistry& Reg() { return FBackend.Registry(); }
  std::unique_ptr<TRegistryKey> Key() { return Reg().OpenKey(TRootKey::CurrentUser, kContractKey, true); }
};
TYPED_TEST_SUITE_P(RegistryContract);

TYPED_TEST_P(RegistryContract, OpensExistingKeysAndCreatesOnlyWhenAsked) {
  TRegistry& reg = this->Reg();
  EXPECT_EQ(reg.OpenKey(TRootKey::CurrentUser, kContractKey + "\\Sub", false), nullptr);
  ASSERT_NE(reg.OpenKey(TRootKey::CurrentUser, kContractKey + "\\Sub", true), nullptr);
  // Same key however the path is spelled: relative, doubled or trailing separators, other case.
  for (std::string path : {kContractKey + "\\Sub", kContractKey.substr(1) + "\\\\sub\\",
                           std::string("\\SOFTWARE\\tolvane\\OrvanelContractTest\\SUB")}) {
    auto key = reg.OpenKey(TRootKey::CurrentUser, path, false);
    ASSERT_NE(key, nullptr) << path;
    key->WriteInteger("Probe", static_cast<int32_t>(path.size()));
    EXPECT_EQ(reg.OpenKey(TRootKey::CurrentUser, kContractKey + "\\Sub", false)->ReadInteger("probe"),
              static_cast<int32_t>(path.size()))
        << path;
  }
}

TYPED_TEST_P(RegistryContract, RoundTripsIntegersAndTexts) {
  auto key = this->Key();
  ASSERT_NE(key, nullptr);
  for (int32_t v : {0, 1, -1, INT32_MIN, INT32_MAX}) {
    key->WriteInteger("Number", v);
    EXPECT_EQ(key->ReadInteger("Number"), v);
  }
  EXPECT_EQ(key->GetDataType("Number"), TRegDataType::DWord);
  EXPECT_EQ(key->GetDataSize("Number"), 4u);
  for (std::string text : {"", "Description", "B\xC3\xBCro \xE2\x98\xBA \xD0\x9C\xD0\xBE\xD0\xBD"}) {
    key->WriteString("Text", text);
    EXPECT_EQ(key->ReadString("Text"), text);
    EXPECT_EQ(key->GetDataType("Text"), TRegDataType::String);
  }
  EXPECT_TRUE(key->ValueExists("TEXT"));
  EXPECT_FALSE(key->ValueExists("Missing"));
  EXPECT_EQ(key->GetDataSize("Missing"), 0u);
  EXPECT_EQ(key->ReadString("Missing"), "");
}

TYPED_TEST_P(RegistryContract, ReadsRawBytesOfEveryTypeButTextsNumbersAndLinks) {
  ASSERT_NE(this->Key(), nullptr);
  const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x10, 0x20, 0x30};
  struct TCase {
    TRegDataType Type;
    bool Readable;
  };
  const TCase cases[] = {
      {TRegDataType::Binary, true},        {TRegDataType::None, true},
      {TRegDataType::ResourceList, true},  {TRegDataType::FullResourceDescriptor, true},
      {TRegDataType::String, false},       {TRegDataType::ExpandString, false},
      {TRegDataType::DWord, false},        {TRegDataType::DWordBigEndian, false},
      {TRegDataType::Link, false},         {TRegDataType::MultiString, false},
      {TRegDataType::QWord, false},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> data = bytes;
    if (c.Type == TRegDataType::DWord || c.Type == TRegDataType::DWordBigEndian)
      data.resize(4);
    if (c.Type == TRegDataType::QWord)
      data.resize(8);
    this->FBackend.PutRaw(kContractKey, "Raw", c.Type, data);
    auto key = this->Key();
    SCOPED_TRACE(static_cast<int>(c.Type));
    EXPECT_EQ(key->GetDataType("Raw"), c.Type);
    EXPECT_EQ(key->GetDataSize("Raw"), data.size());
    if (c.Readable) {
      EXPECT_EQ(key->ReadBinary("Raw"), data);
    } else {
      try {
        key->ReadBinary("Raw");
        ADD_FAILURE() << "no error";
      } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'Raw'");
      }
    }
  }
  this->FBackend.PutRaw(kContractKey, "Empty", TRegDataType::Binary, {});
  EXPECT_TRUE(this->Key()->ReadBinary("Empty").empty());
}

TYPED_TEST_P(RegistryContract, RaisesTheLayersErrorsNamingTheValue) {
  auto key = this->Key();
  ASSERT_NE(key, nullptr);
  key->WriteString("Str", "12");
  key->WriteInteger("Int", 12);
  auto expectError = [](auto&& read, const char* text) {
    try {
      read();
      ADD_FAILURE() << "no error, wanted " << text;
    } catch (const ERegistryException& e) {
      EXPECT_STREQ(e.what(), text);
    }
  };
  expectError([&] { key->ReadInteger("Str"); }, "Invalid data type for 'Str'");
  expectError([&] { key->ReadString("Int"); }, "Invalid data type for 'Int'");
  expectError([&] { key->ReadBinary("Int"); }, "Invalid data type for 'Int'");
  expectError([&] { key->ReadInteger("Nope"); }, "Failed to get data for 'Nope'");
  expectError([&] { key->ReadBinary("Nope"); }, "Failed to get data for 'Nope'");
}

TYPED_TEST_P(RegistryContract, DeletesValues) {
  auto key = this->Key();
  ASSERT_NE(key, nullptr);
  key->WriteInteger("Gone", 1);
  EXPECT_TRUE(key->DeleteValue("gone"));
  EXPECT_FALSE(key->ValueExists("Gone"));
  EXPECT_FALSE(key->DeleteValue("Gone"));
}

TYPED_TEST_P(RegistryContract, LocalMachineIsReadOnly) {
  TRegistry& reg = this->Reg();
  EXPECT_EQ(reg.OpenKey(TRootKey::LocalMachine, "\\SOFTWARE\\OrvanelContractTestMissing", true), nullptr);
  auto key = reg.OpenKey(TRootKey::LocalMachine, this->FBackend.MachineKey(), false);
  ASSERT_NE(key, nullptr);
  try {
    key->WriteInteger("OrvanelProbe", 1);
    ADD_FAILURE() << "a local-machine write went through";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Failed to set data for 'OrvanelProbe'");
  }
  EXPECT_FALSE(key->ValueExists("OrvanelProbe"));
}

REGISTER_TYPED_TEST_SUITE_P(RegistryContract, OpensExistingKeysAndCreatesOnlyWhenAsked,
                            RoundTripsIntegersAndTexts, ReadsRawBytesOfEveryTypeButTextsNumbersAndLinks,
                            RaisesTheLayersErrorsNamingTheValue, DeletesValues, LocalMachineIsReadOnly);
