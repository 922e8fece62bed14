// A stand-in for dxva2.dll: the five monitor-configuration calls over the simulated monitor of
// dxva2_stand_in_state.h. Placed next to an exe, Wine loads it instead of its own dxva2.
#include <windows.h>

#include <highlevelmonitorconfigurationapi.h>
#include <physicalmonitorenumerationapi.h>

#include "dxva2_stand_in_state.h"

extern "C" {

_BOOL WINAPI GetNumberOfPhysicalMonitorsFromHMONITOR(HMONITOR, LPDWORD count) {
  TStandInState& s = StandInState();
  if (s.FailEnumeration != 0) {
    SetLastError(s.FailEnumeration);
    return FALSE;
  }
  *count = s.PhysicalCount;
  return TRUE;
}

_BOOL WINAPI GetPhysicalMonitorsFromHMONITOR(HMONITOR, DWORD size, LPPHYSICAL_MONITOR monitors) {
  TStandInState& s = StandInState();
  if (s.FailEnumeration != 0 || size != s.PhysicalCount) {
    SetLastError(s.FailEnumeration != 0 ? s.FailEnumeration : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (DWORD i = 0; i < size; ++i) {
    monitors[i].hPhysicalMonitor = reinterpret_cast<HANDLE>(kStandInFirstHandle + i);
    lstrcpynW(monitors[i].szPhysicalMonitorDescription, L"Stand-in DDC/CI monitor",
              PHYSICAL_MONITOR_DESCRIPTION_SIZE);
  }
  InterlockedAdd(&s.OpenHandles, static_cast<LONG>(size));
  return TRUE;
}

_BOOL WINAPI GetMonitorBrightness(HANDLE, LPDWORD lo, LPDWORD cur, LPDWORD hi) {
  TStandInState& s = StandInState();
  InterlockedIncrement(&s.GetCalls);
  if (s.FailGet != 0 || s.OpenHandles <= 0) {
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
  }
  *lo = s.Min;
  *cur = s.Cur;
  *hi = s.Max;
  return TRUE;
}

_BOOL WINAPI SetMonitorBrightness(HANDLE, DWORD value) {
  TStandInState& s = StandInState();
  InterlockedIncrement(&s.SetCalls);
  if (s.OpenHandles <= 0)
    return FALSE;
  s.LastSet = value;
  s.Cur = value;
  return TRUE;
}

_BOOL WINAPI DestroyPhysicalMonitors(DWORD size, LPPHYSICAL_MONITOR) {
  InterlockedAdd(&StandInState().OpenHandles, -static_cast<LONG>(size));
  return TRUE;
}

} // extern "C"
