#pragma once
// An in-memory registry for tests: both roots, typed values, key and value names case-insensitive,
// paths resolved like the real registry (leading, trailing and doubled backslashes).
//   TFakeRegistry reg;
//   reg.SetBinary(TRootKey::LocalMachine, "\\SYSTEM\\...\\Device Parameters", "EDID", bytes);
//   reg.SetDWord(TRootKey::CurrentUser, "\\Software\\Tolvane\\Orvanel", "Left", 10);
//   ... code under test ...
//   EXPECT_EQ(reg.DWordValue(TRootKey::CurrentUser, "\\Software\\Tolvane\\Orvanel", "Left"), 10);
// Like the Win32 adapter, a local-machine key is never created and never written. Texts are stored
// as UTF-8 with a closing NUL, so their data sizes differ from the real registry's UTF-16 ones.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"

class TFakeRegistry : public TRegistry {
public:
  struct TValue {
    TRegDataType Type = TRegDataType::None;
    std::vector<uint8_t> Data;
  };
  struct TOpenCall {
    TRootKey Root;
    std::string Path; // as passed
    bool CanCreate;
  };

  // --- arranging and inspecting (tests) ---

  void AddKey(TRootKey root, const std::string& path) {
    std::string key = KeyId(path);
    // Parents exist too, as in the registry.
    for (size_t pos = key.find('\\'); pos != std::string::npos; pos = key.find('\\', pos + 1))
      FKeys[root].try_emplace(key.substr(0, pos));
    FKeys[root].try_emplace(key);
  }
  void SetValue(TRootKey root, const std::string& path, const std::string& name, TRegDataType type,
                std::vector<uint8_t> data) {
    AddKey(root, path);
    FKeys[root][KeyId(path)][Lower(name)] = TValue{type, std::move(data)};
  }
  void SetBinary(TRootKey root, const std::string& path, const std::string& name,
                 std::vector<uint8_t> data) {
    SetValue(root, path, name, TRegDataType::Binary, std::move(data));
  }
  void SetDWord(TRootKey root, const std::string& path, const std::string& name, int32_t value) {
    std::vector<uint8_t> data(sizeof value);
    memcpy(data.data(), &value, sizeof value);
    SetValue(root, path, name, TRegDataType::DWord, std::move(data));
  }
  void SetString(TRootKey root, const std::string& path, const std::string& name,
                 const std::string& value) {
    std::vector<uint8_t> data(value.begin(), value.end());
    data.push_back(0);
    SetValue(root, path, name, TRegDataType::String, std::move(data));
  }

  bool KeyExists(TRootKey root, const std::string& path) const {
    auto r = FKeys.find(root);
    return r != FKeys.end() && r->second.count(KeyId(path)) != 0;
  }
  std::optional<TValue> Value(TRootKey root, const std::string& path, const std::string& name) const {
    const TValues* values = Find(root, path);
    if (!values)
      return std::nullopt;
    auto v = values->find(Lower(name));
    if (v == values->end())
      return std::nullopt;
    return v->second;
  }
  std::optional<int32_t> DWordValue(TRootKey root, const std::string& path, const std::string& name) const {
    auto v = Value(root, path, name);
    if (!v || v->Type != TRegDataType::DWord || v->Data.size() != sizeof(int32_t))
      return std::nullopt;
    int32_t result;
    memcpy(&result, v->Data.data(), sizeof result);
    return result;
  }
  std::optional<std::string> StringValue(TRootKey root, const std::string& path,
                                         const std::string& name) const {
    auto v = Value(root, path, name);
    if (!v || (v->Type != TRegDataType::String && v->Type != TRegDataType::ExpandString))
      return std::nullopt;
    std::string text(v->Data.begin(), v->Data.end());
    return text.substr(0, text.find('\0'));
  }
  // Every OpenKey call, in order.
  const std::vector<TOpenCall>& OpenCalls() const { return FOpenCalls; }
  // Makes every write fail, as a full or locked registry would.
  void FailWrites(bool fail) { FFailWrites = fail; }

  // --- the port ---

  std::unique_ptr<TRegistryKey> OpenKey(TRootKey root, const std::string& path, bool canCreate) override {
    FOpenCalls.push_back({root, path, canCreate});
    if (!KeyExists(root, path)) {
      if (!canCreate || root == TRootKey::LocalMachine || FFailWrites)
        return nullptr;
      AddKey(root, path);
    }
    return std::make_unique<TKey>(*this, root, KeyId(path));
  }

private:
  using TValues = std::map<std::string, TValue>;

  class TKey final : public TRegistryKey {
  public:
    TKey(TFakeRegistry& owner, TRootKey root, std::string id) : FOwner(owner), FRoot(root), FId(std::move(id)) {}

    bool ValueExists(const std::string& name) override { return Get(name) != nullptr; }
    TRegDataType GetDataType(const std::string& name) override {
      const TValue* v = Get(name);
      return v ? v->Type : TRegDataType::None;
    }
    uint32_t GetDataSize(const std::string& name) override {
      const TValue* v = Get(name);
      return v ? static_cast<uint32_t>(v->Data.size()) : 0;
    }
    int32_t ReadInteger(const std::string& name) override {
      const TValue& v = Existing(name);
      if (v.Type != TRegDataType::DWord || v.Data.size() != sizeof(int32_t))
        throw InvalidDataTypeError(name);
      int32_t result;
      memcpy(&result, v.Data.data(), sizeof result);
      return result;
    }
    std::string ReadString(const std::string& name) override {
      const TValue* v = Get(name);
      if (!v)
        return {};
      if (v->Type != TRegDataType::String && v->Type != TRegDataType::ExpandString)
        throw InvalidDataTypeError(name);
      std::string text(v->Data.begin(), v->Data.end());
      return text.substr(0, text.find('\0'));
    }
    std::vector<uint8_t> ReadBinary(const std::string& name) override {
      const TValue& v = Existing(name);
      if (!IsRawReadable(v.Type))
        throw InvalidDataTypeError(name);
      return v.Data;
    }
    void WriteInteger(const std::string& name, int32_t value) override {
      CheckWritable(name);
      FOwner.SetDWord(FRoot, FId, name, value);
    }
    void WriteString(const std::string& name, const std::string& value) override {
      CheckWritable(name);
      FOwner.SetString(FRoot, FId, name, value);
    }
    bool DeleteValue(const std::string& name) override {
      if (FRoot == TRootKey::LocalMachine || FOwner.FFailWrites)
        return false;
      return FOwner.FKeys[FRoot][FId].erase(Lower(name)) != 0;
    }

  private:
    const TValue* Get(const std::string& name) const {
      const TValues* values = FOwner.Find(FRoot, FId);
      if (!values)
        return nullptr;
      auto v = values->find(Lower(name));
      return v == values->end() ? nullptr : &v->second;
    }
    const TValue& Existing(const std::string& name) const {
      const TValue* v = Get(name);
      if (!v)
        throw GetDataFailedError(name);
      return *v;
    }
    void CheckWritable(const std::string& name) const {
      if (FRoot == TRootKey::LocalMachine || FOwner.FFailWrites)
        throw SetDataFailedError(name);
    }

    TFakeRegistry& FOwner;
    TRootKey FRoot;
    std::string FId;
  };

  static std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }
  static std::string KeyId(const std::string& path) { return Lower(NormalizeRegistryPath(path)); }

  const TValues* Find(TRootKey root, const std::string& path) const {
    auto r = FKeys.find(root);
    if (r == FKeys.end())
      return nullptr;
    auto k = r->second.find(KeyId(path));
    return k == r->second.end() ? nullptr : &k->second;
  }

  std::map<TRootKey, std::map<std::string, TValues>> FKeys;
  std::vector<TOpenCall> FOpenCalls;
  bool FFailWrites = false;
};
