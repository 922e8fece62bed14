#pragma once
// The settings as they live in the registry: the main window's geometry, its options and the two
// hotkey groups under the settings key, and one subkey per monitor window. The controls hold the
// settings; TSettings carries their states to and from the registry.
#include <cstdint>
#include <string>
#include <vector>

#include "app/hotkeys.h"
#include "platform/displays.h"
#include "platform/geometry.h"
#include "platform/registry.h"

// Outer bounds of a window.
struct TWindowBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const TWindowBounds&) const = default;
};

enum class TWindowState { Normal, Maximized, Minimized };

// The main window's smallest outer size.
struct TSizeConstraints {
  int32_t MinWidth = 700;
  int32_t MinHeight = 500;
};

// The state of every control the settings key mirrors; the defaults are those of a new main window.
struct TSettings {
  TWindowState WindowState = TWindowState::Normal;
  TWindowBounds Bounds;   // the window's current outer bounds
  TRect NormalBounds;     // the normal position in screen coordinates; saved when not Normal
  bool MinimizeToTray = false;
  bool MinimizeOnClose = false;
  bool MinimizeOnStart = false;
  bool MinimizeOnEsc = true;
  bool AlwaysStartOnPrimaryMonitor = true;
  bool ShowMousePosition = true;
  THotKeyControls MouseToCenter;
  THotKeyControls Application;
};

// The key lists the two hotkey groups choose from.
struct THotKeyLists {
  const TKeyList& MouseToCenter;
  const TKeyList& Application;
};

// One monitor window's stored values (positions relative to the visible corner of the scrolling
// area, so they include the scroll offset).
struct TMonitorWindowSettings {
  int32_t MonitorIndex = 0;
  TWindowBounds Bounds;
  bool LiveView = true;
  std::string Description;
};

// Centres bounds on the primary monitor, keeping the size; unchanged without a primary monitor.
void CenterOnPrimaryMonitor(TWindowBounds& bounds, TDisplays& displays);

// A window not starting strictly inside the primary monitor is shrunk to 100 pixels less than that
// monitor where it is larger (within constraints), then centred on it.
void KeepOnPrimaryMonitor(TWindowBounds& bounds, TDisplays& displays, const TSizeConstraints& constraints);

// GetWindowPlacement's normal rectangle is in workspace coordinates: relative to the work area of
// the monitor it lies on. Shifted by that monitor's work-area offset (the monitor holding most of
// it, else the nearest), it is in screen coordinates like every other stored position, so a
// taskbar at the top or left does not move the window at each maximised or minimised save.
TRect WorkspaceToScreen(const TRect& workspace, const std::vector<TScreenMonitor>& monitors);

// Centres the window, then reads the settings key without creating it. A value of another type
// than expected is skipped (its control keeps its state) and its error text returned; every other
// value is still read. Key names select the first item of equal text, or leave the selection.
// A stored rectangle whose title bar no monitor shows any longer opens on the nearest monitor
// (window_placement.h); dpi scales how much of the title bar must show.
std::vector<std::string> LoadSettings(TRegistry& registry, TDisplays& displays, TSettings& settings,
                                      const THotKeyLists& keys, const TSizeConstraints& constraints = {},
                                      int32_t dpi = 96);

// Writes all 23 values of the settings key, then each monitor window's subkey (one that cannot be
// opened is skipped). Writes nothing when the settings key can be neither opened nor created.
// A value that cannot be written raises ERegistryException and ends the save there.
void SaveSettings(TRegistry& registry, const TSettings& settings, const THotKeyLists& keys,
                  const std::vector<TMonitorWindowSettings>& monitors);
