#include "app/settings.h"

#include <algorithm>
#include <functional>

#include "app/mouse_restriction.h"
#include "app/window_placement.h"
#include "monitorwin/screens_plan.h"

namespace {
// Reads one value when it exists; a value of the wrong type is skipped and noted.
class TSettingsReader {
public:
  TSettingsReader(TRegistryKey& key, std::vector<std::string>& errors) : FKey(key), FErrors(errors) {}

  // Each answers whether the value was read into target.
  bool Bool(const std::string& name, bool& target) {
    return Read(name, [&] { target = ReadBool(FKey, name); });
  }
  void Integer(const std::string& name, int32_t& target) {
    Read(name, [&] { target = FKey.ReadInteger(name); });
  }
  void Text(const std::string& name, const std::function<void(const std::string&)>& apply) {
    Read(name, [&] { apply(FKey.ReadString(name)); });
  }

private:
  bool Read(const std::string& name, const std::function<void()>& read) {
    if (!FKey.ValueExists(name))
      return false;
    try {
      read();
      return true;
    } catch (const ERegistryException& e) {
      FErrors.push_back(e.what());
      return false;
    }
  }

  TRegistryKey& FKey;
  std::vector<std::string>& FErrors;
};

void ApplyConstraints(TWindowBounds& bounds, const TSizeConstraints& constraints) {
  bounds.Width = std::max(bounds.Width, constraints.MinWidth);
  bounds.Height = std::max(bounds.Height, constraints.MinHeight);
}

void CenterOn(TWindowBounds& bounds, const TRect& monitor) {
  bounds.Top = monitor.Top + monitor.Height() / 2 - bounds.Height / 2;
  bounds.Left = monitor.Left + monitor.Width() / 2 - bounds.Width / 2;
}

// A hotkey group's modifier boxes, then its key by name: "<prefix>HkCtrl" ... "<prefix>Key".
void ReadHotKeyGroup(TSettingsReader& read, const std::string& prefix, const TKeyList& keys,
                     THotKeyControls& group) {
  read.Bool(prefix + "HkCtrl", group.Ctrl);
  read.Bool(prefix + "HkAlt", group.Alt);
  read.Bool(prefix + "HkShift", group.Shift);
  read.Bool(prefix + "HkWin", group.Win);
  read.Text(prefix + "Key", [&](const std::string& text) {
    if (auto item = FindKeyItem(keys, text))
      group.KeyItem = item;
  });
}

void WriteHotKeyGroup(TRegistryKey& key, const std::string& prefix, const TKeyList& keys,
                      const THotKeyControls& group) {
  WriteBool(key, prefix + "HkCtrl", group.Ctrl);
  WriteBool(key, prefix + "HkAlt", group.Alt);
  WriteBool(key, prefix + "HkShift", group.Shift);
  WriteBool(key, prefix + "HkWin", group.Win);
  bool selected = group.KeyItem && *group.KeyItem < keys.size();
  key.WriteString(prefix + "Key", selected ? keys[*group.KeyItem].Name : std::string());
}
} // namespace

TRect WorkspaceToScreen(const TRect& workspace, const std::vector<TScreenMonitor>& monitors) {
  const TScreenMonitor* best = NearestMonitor(workspace, monitors, &TScreenMonitor::Bounds);
  if (!best)
    return workspace;
  int32_t dx = best->WorkArea.Left - best->Bounds.Left;
  int32_t dy = best->WorkArea.Top - best->Bounds.Top;
  return {workspace.Left + dx, workspace.Top + dy, workspace.Right + dx, workspace.Bottom + dy};
}

void CenterOnPrimaryMonitor(TWindowBounds& bounds, TDisplays& displays) {
  if (auto primary = PrimaryMonitorBounds(displays))
    CenterOn(bounds, *primary);
}

void KeepOnPrimaryMonitor(TWindowBounds& bounds, TDisplays& displays, const TSizeConstraints& constraints) {
  auto primary = PrimaryMonitorBounds(displays);
  if (!primary)
    return;
  const TRect& p = *primary;
  bool inside = p.Top < bounds.Top && bounds.Top < p.Bottom && p.Left < bounds.Left && bounds.Left < p.Right;
  if (inside)
    return;
  if (bounds.Height > p.Height())
    bounds.Height = p.Height() - 100;
  if (bounds.Width > p.Width())
    bounds.Width = p.Width() - 100;
  ApplyConstraints(bounds, constraints);
  CenterOn(bounds, p);
}

std::vector<std::string> LoadSettings(TRegistry& registry, TDisplays& displays, TSettings& settings,
                                      const THotKeyLists& keys, const TSizeConstraints& constraints,
                                      int32_t dpi) {
  std::vector<std::string> errors;
  CenterOnPrimaryMonitor(settings.Bounds, displays);
  auto key = registry.OpenKey(TRootKey::CurrentUser, kSettingsKey, false);
  if (!key)
    return errors;
  TSettingsReader read(*key, errors);
  read.Bool("MinimizeToTray", settings.MinimizeToTray);
  read.Bool("MinimizeOnClose", settings.MinimizeOnClose);
  read.Bool("MinimizeOnStart", settings.MinimizeOnStart);
  read.Bool("MinimizeOnEsc", settings.MinimizeOnEsc);
  read.Bool("AlwaysStartOnPrimaryMonitor", settings.AlwaysStartOnPrimaryMonitor);

  TWindowBounds& b = settings.Bounds;
  read.Integer("MainWinTop", b.Top);
  read.Integer("MainWinLeft", b.Left);
  read.Integer("MainWinWidth", b.Width);
  read.Integer("MainWinHeight", b.Height);
  ApplyConstraints(b, constraints);
  bool maximized = false;
  if (read.Bool("MainWinMaximized", maximized))
    settings.WindowState = maximized ? TWindowState::Maximized : TWindowState::Normal;

  if (settings.AlwaysStartOnPrimaryMonitor)
    KeepOnPrimaryMonitor(b, displays, constraints);
  b = PlaceOnDesktop(b, displays.Monitors(), constraints, ScaledTitleBarGrab(dpi));

  THotKeyControls& mouse = settings.MouseToCenter;
  THotKeyControls& app = settings.Application;
  read.Bool("ShowMousePosition", settings.ShowMousePosition);
  read.Bool("UseHotKeyMouseToCenterMainMonitor", mouse.Use);
  read.Bool("UseHoyKeyApplication", app.Use);
  ReadHotKeyGroup(read, "HotKeyMouseToCenter_", keys.MouseToCenter, mouse);
  ReadHotKeyGroup(read, "HotKeyApplication_", keys.Application, app);
  return errors;
}

void SaveSettings(TRegistry& registry, const TSettings& settings, const THotKeyLists& keys,
                  const std::vector<TMonitorWindowSettings>& monitors) {
  {
    auto key = registry.OpenKey(TRootKey::CurrentUser, kSettingsKey, true);
    if (!key)
      return;
    TRegistryKey& k = *key;
    WriteBool(k, "MainWinMaximized", settings.WindowState == TWindowState::Maximized);
    TWindowBounds b = settings.Bounds;
    if (settings.WindowState != TWindowState::Normal) {
      const TRect& n = settings.NormalBounds;
      b = {n.Left, n.Top, n.Width(), n.Height()};
    }
    k.WriteInteger("MainWinTop", b.Top);
    k.WriteInteger("MainWinLeft", b.Left);
    k.WriteInteger("MainWinWidth", b.Width);
    k.WriteInteger("MainWinHeight", b.Height);
    WriteBool(k, "MinimizeToTray", settings.MinimizeToTray);
    WriteBool(k, "MinimizeOnClose", settings.MinimizeOnClose);
    WriteBool(k, "MinimizeOnStart", settings.MinimizeOnStart);
    WriteBool(k, "MinimizeOnEsc", settings.MinimizeOnEsc);
    WriteBool(k, "AlwaysStartOnPrimaryMonitor", settings.AlwaysStartOnPrimaryMonitor);
    WriteBool(k, "ShowMousePosition", settings.ShowMousePosition);
    const THotKeyControls& mouse = settings.MouseToCenter;
    const THotKeyControls& app = settings.Application;
    WriteBool(k, "UseHotKeyMouseToCenterMainMonitor", mouse.Use);
    WriteBool(k, "UseHoyKeyApplication", app.Use);
    WriteHotKeyGroup(k, "HotKeyMouseToCenter_", keys.MouseToCenter, mouse);
    WriteHotKeyGroup(k, "HotKeyApplication_", keys.Application, app);
  }
  for (const TMonitorWindowSettings& m : monitors) {
    auto key = registry.OpenKey(TRootKey::CurrentUser, MonitorSettingsKey(m.MonitorIndex), true);
    if (!key)
      continue;
    key->WriteInteger("WinTop", m.Bounds.Top);
    key->WriteInteger("WinLeft", m.Bounds.Left);
    key->WriteInteger("WinWidth", m.Bounds.Width);
    key->WriteInteger("WinHeight", m.Bounds.Height);
    WriteBool(*key, "LiveView", m.LiveView);
    key->WriteString("Description", m.Description);
  }
}
