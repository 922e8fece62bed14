#pragma once
// The monitors that the stand-in dxva2.dll simulates, one per display (\\.\DISPLAY1 is Monitors[0],
// \\.\DISPLAY2 Monitors[1], ...), kept in named shared memory so a test and the programs it runs see
// the same ones. Whoever opens it first fills in 0..100 monitors at 50.
//   TStandInMonitor& second = StandInState().Monitors[1];  second.Cur = 70;  ... second.SetCalls
//   StandInMonitorOf(hmonitor)                            // the one behind a monitor handle
#include <windows.h>

#include <cstdint>
#include <cwchar>

// One display's monitor: its physical monitors all answer with these values and take every set.
struct TStandInMonitor {
  uint32_t PhysicalCount; // physical monitors behind the display's monitor handle
  uint32_t Min, Cur, Max;
  uint32_t FailEnumeration; // nonzero: both enumeration calls fail with this error code
  uint32_t FailGet;         // nonzero: GetMonitorBrightness fails
  volatile LONG GetCalls, SetCalls;
  uint32_t LastSet;
};

constexpr size_t kStandInMonitors = 4;

struct TStandInState {
  uint32_t Magic;
  TStandInMonitor Monitors[kStandInMonitors];
  volatile LONG OpenHandles; // physical-monitor handles handed out and not destroyed, of every display
};

constexpr uint32_t kStandInMagic = 0x0B417D0Eu;

// A physical-monitor handle names its display and its place behind the display's monitor handle.
constexpr uintptr_t kStandInFirstHandle = 0x7100;
constexpr uintptr_t kStandInHandlesPerMonitor = 0x10;

inline void ResetStandInState(TStandInState& s, uint32_t cur = 50) {
  s = TStandInState{};
  for (TStandInMonitor& m : s.Monitors) {
    m.PhysicalCount = 1;
    m.Max = 100;
    m.Cur = cur;
  }
  s.Magic = kStandInMagic;
}

inline constexpr wchar_t kStandInStateVariable[] = L"ORV_STAND_IN_STATE";

// The shared state; its mapping stays open for the life of the process. It is named after the test
// process that first asks for it (the programs that test starts inherit the name), so a program
// still ending from an earlier test cannot change this test's monitors or their open handles.
inline TStandInState& StandInState() {
  static TStandInState* state = [] {
    wchar_t owner[16] = {};
    if (GetEnvironmentVariableW(kStandInStateVariable, owner, 16) == 0) {
      wsprintfW(owner, L"%lu", GetCurrentProcessId());
      SetEnvironmentVariableW(kStandInStateVariable, owner);
    }
    wchar_t name[64] = {};
    wsprintfW(name, L"Local\\OrvanelDxva2StandIn%s", owner);
    HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TStandInState), name);
    auto* s =
        static_cast<TStandInState*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TStandInState)));
    if (s->Magic != kStandInMagic)
      ResetStandInState(*s);
    return s;
  }();
  return *state;
}

// The simulated monitor of the display behind a monitor handle, or null (no such display, or one
// beyond those simulated).
inline TStandInMonitor* StandInMonitorOf(HMONITOR monitor) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info))
    return nullptr;
  constexpr wchar_t kPrefix[] = L"\\\\.\\DISPLAY";
  constexpr size_t kPrefixLength = sizeof(kPrefix) / sizeof(wchar_t) - 1;
  if (wcsncmp(info.szDevice, kPrefix, kPrefixLength) != 0)
    return nullptr;
  const long number = wcstol(info.szDevice + kPrefixLength, nullptr, 10);
  if (number < 1 || static_cast<size_t>(number) > kStandInMonitors)
    return nullptr;
  return &StandInState().Monitors[number - 1];
}
