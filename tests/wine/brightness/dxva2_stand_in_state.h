#pragma once
// The monitor that the stand-in dxva2.dll simulates, kept in named shared memory so a test and the
// programs it runs see the same one. Whoever opens it first fills in a 0..100 monitor at 50.
//   TStandInState& s = StandInState();  s.Cur = 70;  ... s.SetCalls
#include <windows.h>

#include <cstdint>

struct TStandInState {
  uint32_t Magic;
  uint32_t PhysicalCount;   // physical monitors behind every monitor handle
  uint32_t Min, Cur, Max;
  uint32_t FailEnumeration; // nonzero: both enumeration calls fail with this error code
  uint32_t FailGet;         // nonzero: GetMonitorBrightness fails
  volatile LONG GetCalls, SetCalls, OpenHandles;
  uint32_t LastSet;
};

constexpr uint32_t kStandInMagic = 0x0B417D0Du;
constexpr uintptr_t kStandInFirstHandle = 0x7100;

inline void ResetStandInState(TStandInState& s) {
  s = TStandInState{};
  s.PhysicalCount = 1;
  s.Max = 100;
  s.Cur = 50;
  s.Magic = kStandInMagic;
}

inline constexpr wchar_t kStandInStateVariable[] = L"ORV_STAND_IN_STATE";

// The shared state; its mapping stays open for the life of the process. It is named after the test
// process that first asks for it (the programs that test starts inherit the name), so a program
// still ending from an earlier test cannot change this test's monitor or its open handles.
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
