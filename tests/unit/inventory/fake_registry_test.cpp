// The fake registry keeps the same contract as the Win32 adapter (which runs it under Wine).
#include "fakes/fake_registry.h"

#include "unit/inventory/registry_contract.h"

namespace {

struct TFakeBackend {
  TFakeRegistry FReg;
  TFakeBackend() { FReg.AddKey(TRootKey::LocalMachine, "\\SOFTWARE\\Microsoft"); }
  TRegistry& Registry() { return FReg; }
  void PutRaw(const std::string& path, const std::string& name, TRegDataType type,
              std::vector<uint8_t> data) {
    FReg.SetValue(TRootKey::CurrentUser, path, name, type, std::move(data));
  }
  std::string MachineKey() { return "\\SOFTWARE\\Microsoft"; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, RegistryContract, TFakeBackend);

TEST(FakeRegistry, FailWritesMakesEveryWriteFail) {
  TFakeRegistry reg;
  auto key = reg.OpenKey(TRootKey::CurrentUser, "\\Software\\X", true);
  ASSERT_NE(key, nullptr);
  reg.FailWrites(true);
  EXPECT_THROW(key->WriteInteger("A", 1), ERegistryException);
  EXPECT_THROW(key->WriteString("A", "x"), ERegistryException);
  EXPECT_EQ(reg.OpenKey(TRootKey::CurrentUser, "\\Software\\Y", true), nullptr);
  EXPECT_FALSE(reg.KeyExists(TRootKey::CurrentUser, "\\Software\\Y"));
}

} // namespace
