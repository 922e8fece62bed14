#pragma once
// The main window's menus as designed (before any opening rebuilds their generated entries).
// Captions that the language pack sets start empty; the window attaches the click handlers.
#include "platform/menu_model.h"
#include "sysinfo/system_report.h" // TMonitorWindowFacts: what is read of a monitor window

// Help contexts that mark generated tray-menu entries.
inline constexpr int32_t kGeneratedItemHelpContext = 555;
inline constexpr int32_t kGeneratedSubmenuHelpContext = 999;

// A label entry's look: bold, hot-light colour, 90 % of the menu font.
TMenuItem MenuLabel(const char* name, int32_t tag);
TMenuItem MenuSeparator(const char* name, int32_t tag = 0);
TMenuItem MenuEntry(const char* name, const char* caption, int32_t tag = 0);

TMenu DesignScreenShotMenu();      // mmScreenShot
TMenu DesignArrangeMonitorsMenu(); // mmArrangeMonitors
TMenu DesignHelpMenu();            // mmHelp
TMenu DesignTrayMenu();            // pm_Tray

// The Layout submenu's six captions at every opening: pack items 8 to 13 in the menu's order.
void SetArrangeMenuCaptions(TMenu& menu, const std::function<std::string(int32_t item)>& langText);

// --- Entries built at every opening, one per monitor of the system's monitor list ---

struct TScreenMonitor;

// A monitor's entry caption: "1 Monitor [1920 x 1080]  \\.\DISPLAY1 ", followed by
// " - <EDID name> - [<year>]" when a record of MonitorList matches the device name.
// monitorWord is the pack's item 7.
std::string MonitorEntryCaption(int32_t index, const std::string& monitorWord, const TScreenMonitor& monitor);

// The first window in FScreens order whose device-name label contains deviceName; -1 when none.
// An empty device name finds none.
int32_t WindowOfDeviceName(const std::vector<TMonitorWindowFacts>& windows, const std::string& deviceName);
// The window that shows monitor monitorIndex of the system's list as it is now, by that monitor's
// device name; -1 when the index is outside the list or no window shows it. Every monitor entry
// (screenshot and brightness) acts through this: a window's FMonitorIndex is the index its monitor
// had when the windows were built, and monitors may have left or moved in the list since.
int32_t WindowOfListedMonitor(const std::vector<TScreenMonitor>& monitors,
                              const std::vector<TMonitorWindowFacts>& windows, int32_t monitorIndex);

using TMenuClick = std::function<void(const TMenuItem&)>;

// The Screenshot submenu: every ordinary entry with Tag >= 0 goes (the placeholder too); labels
// and separators stay; then one entry per monitor, Tag = its index, in list order.
void RebuildScreenShotMenu(TMenu& menu, const std::vector<TScreenMonitor>& monitors,
                           const std::string& monitorWord, const TMenuClick& onScreenshot);

// The notification-area menu: the generated entries of the last opening (help context 555 and
// 999) go; per monitor a brightness submenu after the Brightness label and a screenshot entry
// after the screenshot label. A value's help context is its window's position in FScreens (-1
// and the submenu disabled for a monitor without a window); the window's current value is bold
// at 100 %, the others at 90 %.
void RebuildTrayMenu(TMenu& menu, const std::vector<TScreenMonitor>& monitors,
                     const std::vector<TMonitorWindowFacts>& windows, const std::string& monitorWord,
                     const TMenuClick& onScreenshot, const TMenuClick& onBrightness);

// The balloon after a copy from the Screenshot submenu or the tray menu: the window's size,
// device name and hardware texts on three lines, the first two ending in a blank.
inline constexpr const char* kScreenshotBalloonTitle = "Screenshot copied to Clipboard";
inline constexpr uint32_t kScreenshotBalloonMs = 3000;
std::string ScreenshotBalloonText(const std::string& size, const std::string& name,
                                  const std::string& hardware);
