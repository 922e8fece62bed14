#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// WMI port: connect to a namespace, run a WQL query or list a class's own instances, and walk the
// objects and their non-system properties in the class's order. Texts are UTF-8. A call that fails
// raises EWmiError carrying the description the failing object gave, or else the system's text for
// its result code. Objects handed out hold their own references: any destruction order is fine.

class EWmiError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A property's CIM type, the base type only (an array is told by its value). Codes outside this list
// can arrive and are kept as they are.
enum class TCimType : int32_t {
  SInt16 = 2,
  SInt32 = 3,
  Real32 = 4,
  Real64 = 5,
  String = 8,
  Boolean = 11,
  Object = 13,
  SInt8 = 16,
  UInt8 = 17,
  UInt16 = 18,
  UInt32 = 19,
  SInt64 = 20,
  UInt64 = 21,
  DateTime = 101,
  Reference = 102,
  Char16 = 103,
};

// A property value as COM delivers it, without COM: the variant's kind and content. WMI hands 64-bit
// integers over as text and unsigned 32-bit ones as signed 32-bit integers.
struct TWmiValue {
  enum class TKind { Empty, Null, Integer, Real, Boolean, Text, Object };

  TKind Kind = TKind::Empty;
  int64_t Integer = 0;
  double Real = 0;
  bool Boolean = false;
  std::string Text;
  bool IsArray = false; // then Kind is the element kind and Items holds the elements
  std::vector<TWmiValue> Items;

  static TWmiValue MakeNull() { return Of(TKind::Null); }
  static TWmiValue MakeObject() { return Of(TKind::Object); }
  static TWmiValue MakeInteger(int64_t v) {
    TWmiValue r = Of(TKind::Integer);
    r.Integer = v;
    return r;
  }
  static TWmiValue MakeReal(double v) {
    TWmiValue r = Of(TKind::Real);
    r.Real = v;
    return r;
  }
  static TWmiValue MakeBoolean(bool v) {
    TWmiValue r = Of(TKind::Boolean);
    r.Boolean = v;
    return r;
  }
  static TWmiValue MakeText(std::string v) {
    TWmiValue r = Of(TKind::Text);
    r.Text = std::move(v);
    return r;
  }
  static TWmiValue MakeArray(TKind elementKind, std::vector<TWmiValue> items) {
    TWmiValue r = Of(elementKind);
    r.IsArray = true;
    r.Items = std::move(items);
    return r;
  }

private:
  static TWmiValue Of(TKind kind) {
    TWmiValue r;
    r.Kind = kind;
    return r;
  }
};

struct TWmiProperty {
  std::string Name; // as the class spells it
  TCimType CimType = TCimType::String;
  TWmiValue Value;
};

class TWmiObject {
public:
  virtual ~TWmiObject() = default;
  virtual int32_t PropertyCount() = 0;
  // The next non-system property in the class's order; false once the walk has ended.
  virtual bool NextProperty(TWmiProperty& property) = 0;
  // The property of that name, found whatever its letter case; raises when the object has none.
  virtual TWmiProperty Item(const std::string& name) = 0;
};

class TWmiObjectSet {
public:
  virtual ~TWmiObjectSet() = default;
  virtual int32_t Count() = 0;
  // The next object, or nullptr once the walk has ended.
  virtual std::unique_ptr<TWmiObject> Next() = 0;
};

class TWmiServices {
public:
  virtual ~TWmiServices() = default;
  virtual std::unique_ptr<TWmiObjectSet> ExecQuery(const std::string& wql) = 0;
  // Instances of the class itself, not of its subclasses.
  virtual std::unique_ptr<TWmiObjectSet> InstancesOf(const std::string& className) = 0;
};

class TWmi {
public:
  virtual ~TWmi() = default;
  // An empty server is the local computer; empty user and password use the caller's credentials.
  virtual std::unique_ptr<TWmiServices> ConnectServer(const std::string& server, const std::string& nameSpace,
                                                      const std::string& user,
                                                      const std::string& password) = 0;
  // The user's decimal separator, for real values.
  virtual std::string DecimalSeparator() = 0;
};
