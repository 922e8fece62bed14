#include "platform/wmi_win32.h"

#include <windows.h>

#include <oleauto.h>
#include <wbemcli.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/text_convert_win32.h"

namespace {

// Owns one COM reference.
template <class T> class TComPtr {
public:
  TComPtr() = default;
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  TComPtr(TComPtr&& other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
  TComPtr& operator=(TComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      FPtr = std::exchange(other.FPtr, nullptr);
    }
    return *this;
  }
  ~TComPtr() { Reset(); }

  T* Get() const { return FPtr; }
  T* operator->() const { return FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  // For out-parameters: drops what it held first.
  T** Put() {
    Reset();
    return &FPtr;
  }
  void Reset() {
    if (FPtr)
      std::exchange(FPtr, nullptr)->Release();
  }

private:
  T* FPtr = nullptr;
};

class TBstr {
public:
  TBstr() = default;
  explicit TBstr(const std::string& text) {
    std::wstring wide = Utf8ToWide(text);
    FBstr = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  }
  TBstr(const TBstr&) = delete;
  TBstr& operator=(const TBstr&) = delete;
  ~TBstr() { SysFreeString(FBstr); }
  BSTR Get() const { return FBstr; }
  BSTR* Put() {
    SysFreeString(std::exchange(FBstr, nullptr));
    return &FBstr;
  }

private:
  BSTR FBstr = nullptr;
};

class TVariant {
public:
  TVariant() { VariantInit(&FValue); }
  TVariant(const TVariant&) = delete;
  TVariant& operator=(const TVariant&) = delete;
  ~TVariant() { VariantClear(&FValue); }
  VARIANT* Get() { return &FValue; }
  VARIANT* Put() {
    VariantClear(&FValue);
    return &FValue;
  }

private:
  VARIANT FValue;
};

class TSafeArray {
public:
  TSafeArray() = default;
  TSafeArray(const TSafeArray&) = delete;
  TSafeArray& operator=(const TSafeArray&) = delete;
  ~TSafeArray() {
    if (FArray)
      SafeArrayDestroy(FArray);
  }
  SAFEARRAY* Get() const { return FArray; }
  SAFEARRAY** Put() { return &FArray; }

private:
  SAFEARRAY* FArray = nullptr;
};

std::string Utf8(BSTR text) {
  return text ? WideToUtf8(std::wstring_view(text, SysStringLen(text))) : "";
}

std::string SystemText(HRESULT hr, HMODULE module) {
  wchar_t* buffer = nullptr;
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                (module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM);
  DWORD n = FormatMessageW(flags, module, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&buffer), 0,
                           nullptr);
  std::string text = n > 0 && buffer ? WideToUtf8(std::wstring_view(buffer, n)) : "";
  LocalFree(buffer);
  return text;
}

// The description the failing object left, when it says it leaves one for this interface; else the
// system's text for the code. An error object from an earlier call may still sit on the thread: it
// is taken off and dropped either way, so it never describes this failure.
std::string ErrorText(HRESULT hr, IUnknown* object, REFIID iid) {
  TComPtr<IErrorInfo> info;
  const bool fresh = GetErrorInfo(0, info.Put()) == S_OK && info;
  bool supported = false;
  if (fresh && object) {
    TComPtr<ISupportErrorInfo> support;
    if (SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(support.Put()))) &&
        support)
      supported = support->InterfaceSupportsErrorInfo(iid) == S_OK;
  }
  if (supported) {
    TBstr description;
    if (SUCCEEDED(info->GetDescription(description.Put())) && SysStringLen(description.Get()) > 0)
      return Utf8(description.Get());
  }
  std::string text = SystemText(hr, nullptr);
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) {
    // WMI's own codes are described in its utility library, not in the system's table; loaded
    // once, as loading it costs more than the query that failed.
    static const HMODULE wmiTexts = LoadLibraryExW(L"wmiutils.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (wmiTexts)
      text = SystemText(hr, wmiTexts);
  }
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) {
    char code[40];
    std::snprintf(code, sizeof code, "WMI error 0x%08lX", static_cast<unsigned long>(hr));
    text = code;
  }
  return text;
}

// A failing call of object's interface iid.
void Check(HRESULT hr, IUnknown* object, REFIID iid) {
  if (FAILED(hr))
    throw EWmiError(ErrorText(hr, object, iid));
}
// A failing call that belongs to no object (COM creation, variants, safe arrays).
void Check(HRESULT hr) {
  if (FAILED(hr))
    throw EWmiError(ErrorText(hr, nullptr, IID_NULL));
}

// The credentials a connection was made with; every proxy of that connection carries them, or
// calls through it would run as the caller. Shared by the services and the sets they hand out.
class TAuthIdentity {
public:
  TAuthIdentity(const std::string& user, const std::string& password) {
    std::wstring name = Utf8ToWide(user);
    size_t slash = name.find(L'\\');
    if (slash != std::wstring::npos) {
      FDomain = name.substr(0, slash);
      FUser = name.substr(slash + 1);
    } else {
      FUser = name;
    }
    FPassword = Utf8ToWide(password);
    FIdentity.User = reinterpret_cast<unsigned short*>(FUser.data());
    FIdentity.UserLength = static_cast<ULONG>(FUser.size());
    FIdentity.Domain = reinterpret_cast<unsigned short*>(FDomain.data());
    FIdentity.DomainLength = static_cast<ULONG>(FDomain.size());
    FIdentity.Password = reinterpret_cast<unsigned short*>(FPassword.data());
    FIdentity.PasswordLength = static_cast<ULONG>(FPassword.size());
    FIdentity.Flags = SEC_WINNT_AUTH_IDENTITY_UNICODE;
  }
  TAuthIdentity(const TAuthIdentity&) = delete;
  TAuthIdentity& operator=(const TAuthIdentity&) = delete;
  ~TAuthIdentity() { SecureZeroMemory(FPassword.data(), FPassword.size() * sizeof(wchar_t)); }
  COAUTHIDENTITY* Get() { return &FIdentity; }

private:
  std::wstring FUser, FDomain, FPassword;
  COAUTHIDENTITY FIdentity{};
};
using TAuthPtr = std::shared_ptr<TAuthIdentity>; // null: the caller's own credentials

// Every proxy must impersonate the caller, or WMI refuses many classes, and must carry the
// connection's credentials when it has some (on the proxy and on its IUnknown, which COM asks
// separately). In-process objects have no proxy and refuse the call, which is fine.
void SetProxyBlanket(IUnknown* proxy, const TAuthPtr& auth) {
  COAUTHIDENTITY* identity = auth ? auth->Get() : nullptr;
  CoSetProxyBlanket(proxy, RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_DEFAULT, COLE_DEFAULT_PRINCIPAL,
                    RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, identity, EOAC_NONE);
  if (!identity)
    return;
  TComPtr<IUnknown> unknown;
  if (SUCCEEDED(proxy->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(unknown.Put()))) && unknown)
    CoSetProxyBlanket(unknown.Get(), RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_DEFAULT, COLE_DEFAULT_PRINCIPAL,
                      RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, identity, EOAC_NONE);
}

using TKind = TWmiValue::TKind;

TWmiValue FromScalar(VARIANT& v) {
  switch (V_VT(&v)) {
  case VT_EMPTY:
    return TWmiValue{};
  case VT_NULL:
    return TWmiValue::MakeNull();
  case VT_I1:
    return TWmiValue::MakeInteger(V_I1(&v));
  case VT_I2:
    return TWmiValue::MakeInteger(V_I2(&v));
  case VT_I4:
    return TWmiValue::MakeInteger(V_I4(&v));
  case VT_INT:
    return TWmiValue::MakeInteger(V_INT(&v));
  case VT_I8:
    return TWmiValue::MakeInteger(V_I8(&v));
  case VT_UI1:
    return TWmiValue::MakeInteger(V_UI1(&v));
  case VT_UI2:
    return TWmiValue::MakeInteger(V_UI2(&v));
  case VT_UI4:
    return TWmiValue::MakeInteger(V_UI4(&v));
  case VT_UINT:
    return TWmiValue::MakeInteger(V_UINT(&v));
  case VT_UI8:
    return TWmiValue::MakeInteger(static_cast<int64_t>(V_UI8(&v)));
  case VT_R4:
    return TWmiValue::MakeReal(V_R4(&v));
  case VT_R8:
    return TWmiValue::MakeReal(V_R8(&v));
  case VT_BOOL:
    return TWmiValue::MakeBoolean(V_BOOL(&v) != VARIANT_FALSE);
  case VT_BSTR:
    return TWmiValue::MakeText(Utf8(V_BSTR(&v)));
  case VT_DISPATCH:
  case VT_UNKNOWN:
    return TWmiValue::MakeObject();
  default: {
    TVariant text;
    Check(VariantChangeType(text.Get(), &v, 0, VT_BSTR));
    return TWmiValue::MakeText(Utf8(V_BSTR(text.Get())));
  }
  }
}

TWmiValue FromArray(VARIANT& v) {
  VARTYPE elementType = V_VT(&v) & VT_TYPEMASK;
  SAFEARRAY* array = (V_VT(&v) & VT_BYREF) ? *V_ARRAYREF(&v) : V_ARRAY(&v);
  std::vector<TWmiValue> items;
  TKind kind = TKind::Empty;
  if (array && SafeArrayGetDim(array) == 1) {
    LONG lower = 0, upper = -1;
    Check(SafeArrayGetLBound(array, 1, &lower));
    Check(SafeArrayGetUBound(array, 1, &upper));
    for (LONG i = lower; i <= upper; ++i) {
      TVariant element;
      if (elementType == VT_VARIANT) {
        Check(SafeArrayGetElement(array, &i, element.Get()));
      } else if (elementType == VT_DECIMAL || elementType == VT_RECORD) {
        throw EWmiError("Unsupported array element type " + std::to_string(elementType));
      } else {
        // Every other element type sits at the start of the variant's value union.
        Check(SafeArrayGetElement(array, &i, &V_UI1(element.Get())));
        V_VT(element.Get()) = elementType;
      }
      items.push_back(FromScalar(*element.Get()));
    }
  } else if (array) {
    throw EWmiError("Unsupported multi-dimensional array");
  }
  if (!items.empty())
    kind = items.front().Kind;
  else if (elementType == VT_R4 || elementType == VT_R8)
    kind = TKind::Real;
  else if (elementType == VT_BOOL)
    kind = TKind::Boolean;
  else if (elementType == VT_BSTR)
    kind = TKind::Text;
  else if (elementType == VT_DISPATCH || elementType == VT_UNKNOWN)
    kind = TKind::Object;
  else if (elementType != VT_VARIANT)
    kind = TKind::Integer;
  return TWmiValue::MakeArray(kind, std::move(items));
}

TWmiValue FromVariant(VARIANT& v) {
  return (V_VT(&v) & VT_ARRAY) ? FromArray(v) : FromScalar(v);
}

TWmiProperty MakeProperty(BSTR name, VARIANT& value, CIMTYPE type) {
  return TWmiProperty{Utf8(name), static_cast<TCimType>(type & ~CIM_FLAG_ARRAY), FromVariant(value)};
}

class TObjectWin32 : public TWmiObject {
public:
  explicit TObjectWin32(TComPtr<IWbemClassObject> object) : FObject(std::move(object)) {}
  ~TObjectWin32() override {
    if (FWalking)
      FObject->EndEnumeration();
  }

  int32_t PropertyCount() override { return static_cast<int32_t>(Names().size()); }

  bool NextProperty(TWmiProperty& property) override {
    if (FDone)
      return false;
    if (!FWalking) {
      Check(FObject->BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY), FObject.Get(), IID_IWbemClassObject);
      FWalking = true;
    }
    TBstr name;
    TVariant value;
    CIMTYPE type = CIM_EMPTY;
    // Any answer but a delivered property ends the walk; a failing one is not an error here.
    HRESULT hr = FObject->Next(0, name.Put(), value.Get(), &type, nullptr);
    if (hr != WBEM_S_NO_ERROR) {
      FDone = true;
      FObject->EndEnumeration();
      FWalking = false;
      return false;
    }
    property = MakeProperty(name.Get(), *value.Get(), type);
    return true;
  }

  TWmiProperty Item(const std::string& name) override {
    // Get ignores letter case but tells no name: take the class's spelling from its name list.
    std::wstring wanted = Utf8ToWide(name);
    for (const std::wstring& candidate : Names()) {
      if (CompareStringOrdinal(candidate.c_str(), static_cast<int>(candidate.size()), wanted.c_str(),
                               static_cast<int>(wanted.size()), TRUE) != CSTR_EQUAL)
        continue;
      TBstr exact(WideToUtf8(candidate));
      TVariant value;
      CIMTYPE type = CIM_EMPTY;
      Check(FObject->Get(exact.Get(), 0, value.Get(), &type, nullptr), FObject.Get(), IID_IWbemClassObject);
      return MakeProperty(exact.Get(), *value.Get(), type);
    }
    Check(static_cast<HRESULT>(0x80041002UL)); // WBEM_E_NOT_FOUND
    return {};
  }

private:
  // The object's property names, asked once: every lookup by name walks them.
  const std::vector<std::wstring>& Names() {
    if (!FNamesRead) {
      FNames = NonSystemNames();
      FNamesRead = true;
    }
    return FNames;
  }

  std::vector<std::wstring> NonSystemNames() {
    TSafeArray names;
    Check(FObject->GetNames(nullptr, WBEM_FLAG_NONSYSTEM_ONLY, nullptr, names.Put()), FObject.Get(),
          IID_IWbemClassObject);
    LONG lower = 0, upper = -1;
    Check(SafeArrayGetLBound(names.Get(), 1, &lower));
    Check(SafeArrayGetUBound(names.Get(), 1, &upper));
    std::vector<std::wstring> result;
    for (LONG i = lower; i <= upper; ++i) {
      TBstr name;
      Check(SafeArrayGetElement(names.Get(), &i, name.Put()));
      result.emplace_back(name.Get() ? name.Get() : L"", SysStringLen(name.Get()));
    }
    return result;
  }

  TComPtr<IWbemClassObject> FObject;
  std::vector<std::wstring> FNames;
  bool FNamesRead = false;
  bool FWalking = false;
  bool FDone = false;
};

class TObjectSetWin32 : public TWmiObjectSet {
public:
  TObjectSetWin32(TComPtr<IEnumWbemClassObject> enumerator, TAuthPtr auth)
      : FEnum(std::move(enumerator)), FAuth(std::move(auth)) {
    SetProxyBlanket(FEnum.Get(), FAuth);
  }

  // The native enumerator has no count: fetch the whole set once, as the scripting objects do.
  int32_t Count() override {
    Fetch();
    return static_cast<int32_t>(FObjects.size());
  }

  std::unique_ptr<TWmiObject> Next() override {
    Fetch();
    if (FNext >= FObjects.size())
      return nullptr;
    return std::make_unique<TObjectWin32>(std::move(FObjects[FNext++]));
  }

private:
  void Fetch() {
    if (FFetched)
      return;
    for (;;) {
      TComPtr<IWbemClassObject> object;
      ULONG returned = 0;
      HRESULT hr = FEnum->Next(-1 /* WBEM_INFINITE */, 1, object.Put(), &returned);
      Check(hr, FEnum.Get(), IID_IEnumWbemClassObject);
      if (hr != WBEM_S_NO_ERROR || returned == 0)
        break;
      FObjects.push_back(std::move(object));
    }
    FFetched = true;
    FEnum.Reset();
  }

  TComPtr<IEnumWbemClassObject> FEnum;
  TAuthPtr FAuth; // outlives the enumerator's proxy, which points at it
  std::vector<TComPtr<IWbemClassObject>> FObjects;
  size_t FNext = 0;
  bool FFetched = false;
};

class TServicesWin32 : public TWmiServices {
public:
  TServicesWin32(TComPtr<IWbemServices> services, TAuthPtr auth)
      : FServices(std::move(services)), FAuth(std::move(auth)) {
    SetProxyBlanket(FServices.Get(), FAuth);
  }

  std::unique_ptr<TWmiObjectSet> ExecQuery(const std::string& wql) override {
    TComPtr<IEnumWbemClassObject> result;
    TBstr language("WQL"), text(wql);
    Check(
        FServices->ExecQuery(language.Get(), text.Get(), WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, result.Put()),
        FServices.Get(), IID_IWbemServices);
    return std::make_unique<TObjectSetWin32>(std::move(result), FAuth);
  }

  std::unique_ptr<TWmiObjectSet> InstancesOf(const std::string& className) override {
    TBstr name(className);
    // Some WMI services list an unknown class as an empty set; it is an error, as on Windows.
    TComPtr<IWbemClassObject> classObject;
    Check(FServices->GetObject(name.Get(), 0, nullptr, classObject.Put(), nullptr), FServices.Get(),
          IID_IWbemServices);
    TComPtr<IEnumWbemClassObject> result;
    Check(FServices->CreateInstanceEnum(name.Get(),
                                        static_cast<long>(WBEM_FLAG_SHALLOW) | WBEM_FLAG_RETURN_IMMEDIATELY,
                                        nullptr, result.Put()),
          FServices.Get(), IID_IWbemServices);
    return std::make_unique<TObjectSetWin32>(std::move(result), FAuth);
  }

private:
  TComPtr<IWbemServices> FServices;
  TAuthPtr FAuth;
};

} // namespace

std::unique_ptr<TWmiServices> TWmiWin32::ConnectServer(const std::string& server,
                                                       const std::string& nameSpace, const std::string& user,
                                                       const std::string& password) {
  TComPtr<IWbemLocator> locator;
  Check(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                         reinterpret_cast<void**>(locator.Put())));
  // An empty server is this computer; empty credentials are the caller's own.
  TBstr path(server.empty() ? nameSpace : "\\\\" + server + "\\" + nameSpace);
  TBstr userName, secret;
  if (!user.empty())
    *userName.Put() = SysAllocString(Utf8ToWide(user).c_str());
  if (!password.empty())
    *secret.Put() = SysAllocString(Utf8ToWide(password).c_str());
  TComPtr<IWbemServices> services;
  Check(locator->ConnectServer(path.Get(), userName.Get(), secret.Get(), nullptr, 0, nullptr, nullptr,
                               services.Put()),
        locator.Get(), IID_IWbemLocator);
  TAuthPtr auth =
      user.empty() && password.empty() ? nullptr : std::make_shared<TAuthIdentity>(user, password);
  return std::make_unique<TServicesWin32>(std::move(services), std::move(auth));
}

std::string TWmiWin32::DecimalSeparator() {
  wchar_t buffer[8] = {};
  int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
  return n > 1 ? WideToUtf8(std::wstring_view(buffer, static_cast<size_t>(n - 1))) : ".";
}
