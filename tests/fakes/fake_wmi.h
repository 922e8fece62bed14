#pragma once
// A scripted WMI: queries and class listings answer with the objects the test gives them. Every
// object it hands out is counted while alive, so a test can check that nothing leaked.
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/wmi.h"

struct TFakeWmiProperty {
  TWmiProperty Property;
  bool FailRead = false; // reading this property raises
};

using TFakeWmiObject = std::vector<TFakeWmiProperty>;

struct TFakeWmiResult {
  TFakeWmiResult() = default;
  TFakeWmiResult(std::vector<TFakeWmiObject> objects, std::optional<int32_t> count = std::nullopt)
      : Objects(std::move(objects)), Count(count) {}
  std::vector<TFakeWmiObject> Objects;
  std::optional<int32_t> Count; // a Count that differs from the objects delivered
};

inline TFakeWmiProperty FakeProp(std::string name, TCimType type, TWmiValue value) {
  return TFakeWmiProperty{TWmiProperty{std::move(name), type, std::move(value)}, false};
}
inline TFakeWmiProperty FakeText(std::string name, std::string text) {
  return FakeProp(std::move(name), TCimType::String, TWmiValue::MakeText(std::move(text)));
}

class TFakeWmi : public TWmi {
public:
  struct TCall {
    std::string Kind; // "ExecQuery" or "InstancesOf"
    std::string Text;
  };
  struct TState {
    std::map<std::string, TFakeWmiResult> Queries; // WQL text -> result
    std::map<std::string, TFakeWmiResult> Classes; // class name -> its own instances
    std::optional<std::string> ConnectError;
    std::string DecimalSeparator = ".";
    std::vector<std::string> Connected; // "server|namespace|user|password" per connection
    std::vector<TCall> Calls;
    int Alive = 0; // services, sets and objects not yet destroyed
  };

  TFakeWmi() : FState(std::make_shared<TState>()) {}
  TState& State() { return *FState; }
  std::map<std::string, TFakeWmiResult>& Queries() { return FState->Queries; }
  std::map<std::string, TFakeWmiResult>& Classes() { return FState->Classes; }
  int Alive() const { return FState->Alive; }

  std::unique_ptr<TWmiServices> ConnectServer(const std::string& server, const std::string& nameSpace,
                                              const std::string& user, const std::string& password) override {
    FState->Connected.push_back(server + "|" + nameSpace + "|" + user + "|" + password);
    if (FState->ConnectError)
      throw EWmiError(*FState->ConnectError);
    return std::make_unique<TServices>(FState);
  }
  std::string DecimalSeparator() override { return FState->DecimalSeparator; }

private:
  using TStatePtr = std::shared_ptr<TState>;

  struct TCounted {
    explicit TCounted(TStatePtr state) : FState(std::move(state)) { ++FState->Alive; }
    TCounted(const TCounted&) = delete;
    TCounted& operator=(const TCounted&) = delete;
    ~TCounted() { --FState->Alive; }
    TStatePtr FState;
  };

  static std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  }

  class TObject : public TWmiObject, TCounted {
  public:
    TObject(TStatePtr state, TFakeWmiObject props) : TCounted(std::move(state)), FProps(std::move(props)) {}
    int32_t PropertyCount() override { return static_cast<int32_t>(FProps.size()); }
    bool NextProperty(TWmiProperty& property) override {
      if (FNext >= FProps.size())
        return false;
      const TFakeWmiProperty& p = FProps[FNext++];
      if (p.FailRead)
        throw EWmiError("Failed to read " + p.Property.Name);
      property = p.Property;
      return true;
    }
    TWmiProperty Item(const std::string& name) override {
      for (const TFakeWmiProperty& p : FProps)
        if (Lower(p.Property.Name) == Lower(name)) {
          if (p.FailRead)
            throw EWmiError("Failed to read " + p.Property.Name);
          return p.Property;
        }
      throw EWmiError("Not found ");
    }

  private:
    TFakeWmiObject FProps;
    size_t FNext = 0;
  };

  class TSet : public TWmiObjectSet, TCounted {
  public:
    TSet(TStatePtr state, TFakeWmiResult result) : TCounted(std::move(state)), FResult(std::move(result)) {}
    int32_t Count() override {
      return FResult.Count ? *FResult.Count : static_cast<int32_t>(FResult.Objects.size());
    }
    std::unique_ptr<TWmiObject> Next() override {
      if (FNext >= FResult.Objects.size())
        return nullptr;
      return std::make_unique<TObject>(FState, FResult.Objects[FNext++]);
    }

  private:
    TFakeWmiResult FResult;
    size_t FNext = 0;
  };

  class TServices : public TWmiServices, TCounted {
  public:
    explicit TServices(TStatePtr state) : TCounted(std::move(state)) {}
    std::unique_ptr<TWmiObjectSet> ExecQuery(const std::string& wql) override {
      return Answer("ExecQuery", wql, FState->Queries, "Invalid query ");
    }
    std::unique_ptr<TWmiObjectSet> InstancesOf(const std::string& className) override {
      return Answer("InstancesOf", className, FState->Classes, "Invalid class ");
    }

  private:
    std::unique_ptr<TWmiObjectSet> Answer(const char* kind, const std::string& text,
                                          const std::map<std::string, TFakeWmiResult>& known,
                                          const std::string& error) {
      FState->Calls.push_back({kind, text});
      auto it = known.find(text);
      if (it == known.end())
        throw EWmiError(error);
      return std::make_unique<TSet>(FState, it->second);
    }
  };

  TStatePtr FState;
};
