// The screenshot entries of the main window's Screenshot submenu and of the tray menu after the
// desktop changed since the monitor windows were built: each entry copies the picture of the window
// that shows the monitor it names, and the balloon names that monitor. A main window made (not
// shown) in this process, its monitor windows built on a stand-in list of the two real monitors.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/key_naming.h"
#include "app/main_window_menus.h"
#include "app/main_window_win32.h"
#include "fakes/fake_displays.h"
#include "fakes/fake_monitor_config.h"
#include "fakes/fake_registry.h"
#include "monitorwin/monitor_host.h"
#include "monitorwin/monitors_screen_win32.h"
#include "monitorwin/screenshot_state.h"
#include "platform/app_globals.h"
#include "platform/displays_win32.h"
#include "platform/keyboard_win32.h"
#include "platform/text_convert_win32.h"
#include "wine/app/main_window_modules.h"
#include "wine/wine_support.h"

namespace {
using wine_test::PumpUntil;

// What one pick gave: the clipboard's picture size and the balloon, if any.
struct TCopied {
  int32_t Width = 0, Height = 0;
  std::optional<std::string> Balloon;
  bool operator==(const TCopied&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TCopied& c) {
  return out << c.Width << " x " << c.Height << ", balloon "
             << (c.Balloon ? "\"" + *c.Balloon + "\"" : "none");
}

class ScreenshotPick : public ::testing::Test {
protected:
  void SetUp() override {
    wine_test::StartMainWindowModules();
    ScreenshotPending = false;
    AppStarting = true;
    // The notification area as a recorder: the icon counts as added, balloons are kept.
    Main.TrayIcon.Notify = [this](DWORD message, NOTIFYICONDATAW& data) {
      if (message == NIM_MODIFY && (data.uFlags & NIF_INFO))
        Balloons.push_back(WideToUtf8(data.szInfo));
      return TRUE;
    };
    Main.Create(GetModuleHandleW(nullptr));
    SetMonitorHost(&Main);
    Parent = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             1200, 700, nullptr, nullptr, nullptr, nullptr);
    Real = Win32Displays().Monitors();
  }
  void TearDown() override {
    MonitorsScreen.reset();
    DestroyWindow(Parent);
    SetMonitorHost(nullptr);
    if (Main.Handle())
      DestroyWindow(Main.Handle());
    wine_test::ShutMainWindowModules();
  }

  std::vector<TScreenMonitor> RealMonitors(const std::vector<size_t>& which) const {
    std::vector<TScreenMonitor> list;
    for (size_t m : which)
      list.push_back(Real[m]);
    return list;
  }
  // The windows as the main window's first show makes them, on a list of the real monitors, each
  // with a frame of its monitor.
  void Build(const std::vector<size_t>& which) {
    MonitorsScreen.reset();
    Displays = std::make_unique<TFakeDisplays>();
    Displays->ScreenMonitors = RealMonitors(which);
    TMonitorsScreenDeps deps;
    deps.Displays = Displays.get();
    deps.Registry = &Registry;
    deps.MonitorConfig = &MonitorConfig;
    deps.FillMonitorList = [] { return std::vector<TMonitorRecordFacts>{}; };
    deps.LangText = [](int32_t) { return std::string(); };
    MonitorsScreen = std::make_unique<TMyMonitorsScreen>(deps);
    MonitorsScreen->FillDeviceNameList();
    MonitorsScreen->CreateScreens(Parent);
    for (auto& s : MonitorsScreen->FScreens) {
      s->FStopScreenUpdate = false;
      s->Start_ScreenUpdate_Task();
    }
    for (auto& s : MonitorsScreen->FScreens)
      ASSERT_TRUE(PumpUntil([&] { return s->FramesPresented() >= 1; }));
  }
  void ChangeTo(const std::vector<size_t>& which) {
    Displays->SetScreenMonitors(RealMonitors(which));
    MonitorsScreen->DisplayChanged();
  }

  TCopied Pick(const TMenuItem& entry) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    Balloons.clear();
    entry.OnClick(entry);
    EXPECT_TRUE(ScreenshotPending);
    EXPECT_TRUE(PumpUntil([] { return !ScreenshotPending; }));
    TCopied copied;
    if (OpenClipboard(nullptr)) {
      if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
        copied.Width = header->biWidth;
        copied.Height = header->biHeight;
        GlobalUnlock(data);
      }
      CloseClipboard();
    }
    if (!Balloons.empty())
      copied.Balloon = Balloons.back();
    return copied;
  }
  // What a copy of real monitor m's window gives.
  TCopied CopyOf(std::optional<size_t> m) const {
    if (!m)
      return {};
    const TRect& b = Real[*m].Bounds;
    return {b.Width(), b.Height(),
            std::to_string(b.Width()) + " x " + std::to_string(b.Height()) + " \r\n" + Real[*m].DeviceName +
                " \r\n"};
  }
  // The position of the window built for real monitor m, -1 for none.
  int32_t WindowOf(std::optional<size_t> m) const {
    for (int32_t i = 0; m && i < MonitorsScreen->Count(); ++i)
      if (MonitorsScreen->GetScreen(i).MonNameText() == Real[*m].DeviceName)
        return i;
    return -1;
  }

  TfMain Main;
  TFakeRegistry Registry;
  TFakeMonitorConfig MonitorConfig;
  std::unique_ptr<TFakeDisplays> Displays; // outlives the windows (reset in TearDown first)
  std::vector<TScreenMonitor> Real;
  std::vector<std::string> Balloons;
  HWND Parent = nullptr;
};

TEST_F(ScreenshotPick, EveryEntryActsOnTheWindowOfTheMonitorItNames) {
  ASSERT_EQ(Real.size(), 2u);
  struct TCase {
    const char* What;
    std::vector<size_t> Built, Now;           // real monitors, in the system's order
    std::vector<std::optional<size_t>> Shows; // per entry of the list now: whose picture comes
  };
  const TCase cases[] = {
      {"the first monitor leaves", {0, 1}, {1}, {1}},
      {"the order changes", {1, 0}, {0, 1}, {0, 1}},
      {"a monitor comes after the windows were built", {1}, {0, 1}, {std::nullopt, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Build(c.Built);
    ChangeTo(c.Now);

    Main.mmScreenShotPopup();
    const std::vector<const TMenuItem*> shots = MenuCommands(Main.mmScreenShot);
    ASSERT_EQ(shots.size(), c.Now.size());
    for (size_t i = 0; i < shots.size(); ++i)
      EXPECT_EQ(Pick(*shots[i]), CopyOf(c.Shows[i])) << "Screenshot entry " << i + 1;

    Main.pm_TrayPopup();
    std::vector<const TMenuItem*> trayShots, brightness;
    for (const TMenuItem& item : Main.pm_Tray.Items) {
      if (item.Kind == TMenuItemKind::Item && item.HelpContext == kGeneratedItemHelpContext)
        trayShots.push_back(&item);
      if (item.Kind == TMenuItemKind::Submenu && item.HelpContext == kGeneratedSubmenuHelpContext)
        brightness.push_back(&item);
    }
    ASSERT_EQ(trayShots.size(), c.Now.size());
    ASSERT_EQ(brightness.size(), c.Now.size());
    for (size_t i = 0; i < trayShots.size(); ++i) {
      EXPECT_EQ(Pick(*trayShots[i]), CopyOf(c.Shows[i])) << "tray entry " << i + 1;
      // The brightness values of the same monitor go to the same window.
      EXPECT_EQ(brightness[i]->Items.front().HelpContext, WindowOf(c.Shows[i])) << "tray entry " << i + 1;
    }
  }
}
} // namespace
