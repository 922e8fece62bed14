// A stand-in for dxva2.dll: the five monitor-configuration calls over the simulated monitors of
// dxva2_stand_in_state.h, each display its own. Placed next to an exe, Wine loads it instead of its
// own dxva2.
#include <windows.h>

#include <highlevelmonitorconfigurationapi.h>
#include <physicalmonitorenumerationapi.h>

#include "dxva2_stand_in_state.h"

namespace {
size_t SlotOf(const TStandInMonitor& m) {
  return static_cast<size_t>(&m - StandInState().Monitors);
}

// The display a physical-monitor handle of ours belongs to, or null.
TStandInMonitor* MonitorOfHandle(HANDLE physical) {
  const auto value = reinterpret_cast<uintptr_t>(physical);
  if (value < kStandInFirstHandle)
    return nullptr;
  const uintptr_t slot = (value - kStandInFirstHandle) / kStandInHandlesPerMonitor;
  return slot < kStandInMonitors ? &StandInState().Monitors[slot] : nullptr;
}

// The display behind a monitor handle, or null with the error set as a failed enumeration leaves it.
TStandInMonitor* EnumeratedMonitor(HMONITOR monitor) {
  TStandInMonitor* m = StandInMonitorOf(monitor);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (m->FailEnumeration != 0) {
    SetLastError(m->FailEnumeration);
    return nullptr;
  }
  return m;
}
} // namespace

extern "C" {

_BOOL WINAPI GetNumberOfPhysicalMonitorsFromHMONITOR(HMONITOR monitor, LPDWORD count) {
  TStandInMonitor* m = EnumeratedMonitor(monitor);
  if (!m)
    return FALSE;
  *count = m->PhysicalCount;
  return TRUE;
}

_BOOL WINAPI GetPhysicalMonitorsFromHMONITOR(HMONITOR monitor, DWORD size, LPPHYSICAL_MONITOR monitors) {
  TStandInMonitor* m = EnumeratedMonitor(monitor);
  if (!m)
    return FALSE;
  if (size != m->PhysicalCount || size > kStandInHandlesPerMonitor) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (DWORD i = 0; i < size; ++i) {
    monitors[i].hPhysicalMonitor =
        reinterpret_cast<HANDLE>(kStandInFirstHandle + SlotOf(*m) * kStandInHandlesPerMonitor + i);
    lstrcpynW(monitors[i].szPhysicalMonitorDescription, L"Stand-in DDC/CI monitor",
              PHYSICAL_MONITOR_DESCRIPTION_SIZE);
  }
  InterlockedAdd(&StandInState().OpenHandles, static_cast<LONG>(size));
  return TRUE;
}

_BOOL WINAPI GetMonitorBrightness(HANDLE physical, LPDWORD lo, LPDWORD cur, LPDWORD hi) {
  TStandInMonitor* m = MonitorOfHandle(physical);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  InterlockedIncrement(&m->GetCalls);
  if (m->FailGet != 0 || StandInState().OpenHandles <= 0) {
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
  }
  *lo = m->Min;
  *cur = m->Cur;
  *hi = m->Max;
  return TRUE;
}

_BOOL WINAPI SetMonitorBrightness(HANDLE physical, DWORD value) {
  TStandInMonitor* m = MonitorOfHandle(physical);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  InterlockedIncrement(&m->SetCalls);
  if (StandInState().OpenHandles <= 0)
    return FALSE;
  m->LastSet = value;
  m->Cur = value;
  return TRUE;
}

_BOOL WINAPI DestroyPhysicalMonitors(DWORD size, LPPHYSICAL_MONITOR) {
  InterlockedAdd(&StandInState().OpenHandles, -static_cast<LONG>(size));
  return TRUE;
}

} // extern "C"
