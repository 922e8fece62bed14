// The real Orvanel.exe at 150 %: Wine's one DPI set to 144 in the prefix before the program starts
// (scripts/desktop.sh "hidpi": one 2880 x 1800 screen; "dual" with DPI 144: two monitors). At
// another DPI these tests skip, unless ORV_EXPECT_DPI names the DPI the desktop was made with.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "monitorwin/monitor_screen_ids.h"
#include "wine/wine_support.h"

namespace {
constexpr int kDpi = 144;
const wchar_t kCaption[] = L"Orvanel v.2025.02.13";
const wchar_t kSettingsKey[] = L"Software\\Tolvane\\Orvanel";

// Skips unless the desktop runs at 144 DPI; fails when it was meant to and does not.
#define REQUIRE_DPI_144()                                                                              \
  do {                                                                                                 \
    const char* expected = std::getenv("ORV_EXPECT_DPI");                                              \
    const int dpi = static_cast<int>(GetDpiForSystem());                                               \
    if (expected && std::atoi(expected) == kDpi) {                                                     \
      ASSERT_EQ(dpi, kDpi) << "the desktop was made at 144 DPI";                                       \
    }                                                                                                  \
    if (dpi != kDpi) {                                                                                 \
      GTEST_SKIP() << "the desktop runs at " << dpi << " DPI";                                         \
    }                                                                                                  \
  } while (false)

void PutDWord(const wchar_t* path, const wchar_t* name, DWORD value) {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
}

DWORD StoredDWord(const wchar_t* path, const wchar_t* name) {
  DWORD value = 0, size = sizeof(value);
  RegGetValueW(HKEY_CURRENT_USER, path, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value;
}

using wine_test::ChildRect;

SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

// Left, top, right, bottom: comparable in one expectation.
std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A window's stored bounds under path: its value names given as prefix + Left, Top, Width, Height.
void PutBounds(const wchar_t* path, const std::wstring& prefix, LONG left, LONG top, LONG width, LONG height) {
  PutDWord(path, (prefix + L"Left").c_str(), static_cast<DWORD>(left));
  PutDWord(path, (prefix + L"Top").c_str(), static_cast<DWORD>(top));
  PutDWord(path, (prefix + L"Width").c_str(), static_cast<DWORD>(width));
  PutDWord(path, (prefix + L"Height").c_str(), static_cast<DWORD>(height));
}

class Dpi144E2E : public ::testing::Test {
protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane"); }
  void TearDown() override {
    Process.Kill();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane");
  }
  // Starts the program; its main window once it shows its monitor windows.
  HWND Start() {
    if (!Process.Start())
      return nullptr;
    HWND main = nullptr;
    e2e::Eventually([&] {
      for (HWND w : e2e::TopWindowsOf(Process.Pid(), kCaption))
        if (IsWindowVisible(w))
          main = w;
      return main && GetWindow(Control(main, "ScrollBox_Monitors"), GW_CHILD) != nullptr;
    });
    return main;
  }
  static HWND Control(HWND main, const char* name) { return main ? e2e::ChildWithId(main, MainControlId(name)) : nullptr; }
  bool Exit(HWND main) {
    PostMessageW(Control(main, "btnExit"), BM_CLICK, 0, 0);
    DWORD code = 1;
    return Process.WaitExit(code) && code == 0;
  }
  e2e::TProcess Process;
};

TEST_F(Dpi144E2E, MainWindowIsTheDesignOneAndAHalfTimesLarger) {
  REQUIRE_DPI_144();
  HWND main = Start();
  ASSERT_NE(main, nullptr);
  RECT client{};
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, 1776);
  EXPECT_EQ(client.bottom, 1022);
  MINMAXINFO mmi{};
  SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 1050);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 750);

  // Panels, tabs, buttons and boxes at 150 %; the captions are the English ones.
  EXPECT_EQ(SizeOf(ChildRect(Control(main, "PanelTop"))).cy, 45);
  EXPECT_EQ(SizeOf(ChildRect(Control(main, "PanelBottom"))).cy, 45);
  struct TControl {
    const char* Name;
    SIZE Size;
    const wchar_t* Text;
  };
  const TControl controls[] = {
      {"btnExit", {180, 39}, L"Exit"},
      {"mmScreenShot", {165, 39}, L"Screenshot"},
      {"btnMinimize", {180, 39}, L"Hide"},
      {"chkMouseOnlyPrimary", {630, 30}, L"Restrict Mouse Movement to the Main Monitor Only"},
      {"chkAutorun", {630, 30}, L"Autorun on Windows Start"},
      {"chkMinimizedToTray", {594, 30}, L"Minimize To Tray"},
      {"chkUseHotKeyMouseToCenterMainMonitor", {780, 30}, L"Mouse to the center of the main monitor, when pressed:"},
      {"chkHotKeyApplication_HkShift", {105, 30}, L"Shift"},
      {"btnApply_HotKeyApplication", {150, 39}, L"Apply"},
  };
  for (const TControl& c : controls) {
    HWND h = Control(main, c.Name);
    ASSERT_NE(h, nullptr) << c.Name;
    EXPECT_EQ(SizeOf(ChildRect(h)).cx, c.Size.cx) << c.Name;
    EXPECT_EQ(SizeOf(ChildRect(h)).cy, c.Size.cy) << c.Name;
    EXPECT_EQ(e2e::TextOf(h), c.Text) << c.Name;
  }
  // The link label on the top panel's one line, at its design place scaled.
  const RECT link = ChildRect(Control(main, "L_Selvarin_Ads"));
  EXPECT_EQ(link.left, 752);
  EXPECT_EQ(link.top, 11);

  // The monitor window: 300 x 300 from (20, 20) at 150 %, its strips and caption scaled too.
  HWND monitor = GetWindow(Control(main, "ScrollBox_Monitors"), GW_CHILD);
  ASSERT_NE(monitor, nullptr);
  const RECT bounds = ChildRect(monitor);
  EXPECT_EQ(bounds.left, 30);
  EXPECT_EQ(bounds.top, 30);
  EXPECT_EQ(SizeOf(bounds).cx, 450);
  EXPECT_EQ(SizeOf(bounds).cy, 450);
  EXPECT_EQ(SizeOf(ChildRect(e2e::ChildWithId(monitor, idPanelSize_Top))).cy, 6);
  EXPECT_EQ(SizeOf(ChildRect(e2e::ChildWithId(monitor, idPanelMonitorCaption))).cy, 53);
  EXPECT_EQ(SizeOf(ChildRect(e2e::ChildWithId(monitor, idPanelTop))).cy, 60);
  EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(monitor, idL_MonName)), L"\\\\.\\DISPLAY1");
  EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(monitor, idLabel_MonSize)), L"2880 x 1800");
  EXPECT_TRUE(Exit(main));
}

// What is stored is physical: read back as it is, never scaled again, and written back the same.
TEST_F(Dpi144E2E, StoredGeometryStaysInPhysicalPixels) {
  REQUIRE_DPI_144();
  const std::wstring monitorKey = std::wstring(kSettingsKey) + L"\\Monitor0";
  PutBounds(kSettingsKey, L"MainWin", 200, 100, 1900, 1200);
  PutBounds(monitorKey.c_str(), L"Win", 40, 50, 500, 400);
  HWND main = Start();
  ASSERT_NE(main, nullptr);
  RECT window{};
  GetWindowRect(main, &window);
  EXPECT_EQ(Edges(window), (std::array<LONG, 4>{200, 100, 2100, 1300}));
  const RECT monitor = ChildRect(GetWindow(Control(main, "ScrollBox_Monitors"), GW_CHILD));
  EXPECT_EQ(Edges(monitor), (std::array<LONG, 4>{40, 50, 540, 450}));
  ASSERT_TRUE(Exit(main));
  EXPECT_EQ(StoredDWord(kSettingsKey, L"MainWinLeft"), 200u);
  EXPECT_EQ(StoredDWord(kSettingsKey, L"MainWinWidth"), 1900u);
  EXPECT_EQ(StoredDWord(kSettingsKey, L"MainWinHeight"), 1200u);
  EXPECT_EQ(StoredDWord(monitorKey.c_str(), L"WinWidth"), 500u);
  EXPECT_EQ(StoredDWord(monitorKey.c_str(), L"WinHeight"), 400u);
}

// A size stored at 100 % below the minimum at 150 % grows to that minimum (1050 x 750).
TEST_F(Dpi144E2E, StoredSizeBelowTheScaledMinimumGrowsToIt) {
  REQUIRE_DPI_144();
  PutBounds(kSettingsKey, L"MainWin", 300, 200, 900, 650);
  HWND main = Start();
  ASSERT_NE(main, nullptr);
  RECT window{};
  GetWindowRect(main, &window);
  EXPECT_EQ(Edges(window), (std::array<LONG, 4>{300, 200, 300 + 1050, 200 + 750}));
  EXPECT_TRUE(Exit(main));
}

// Two monitors at 144 DPI (1280 x 1024 primary, 1024 x 768 right of it): the primary-monitor rule
// works in physical pixels, with the window's own size and the primary's as the system gives them.
class Dpi144DualE2E : public Dpi144E2E {};

TEST_F(Dpi144DualE2E, PrimaryMonitorRuleShrinksAndCentresInPhysicalPixels) {
  REQUIRE_DPI_144();
  if (GetSystemMetrics(SM_CMONITORS) != 2)
    GTEST_SKIP() << "needs the two-monitor desktop";
  PutDWord(kSettingsKey, L"AlwaysStartOnPrimaryMonitor", 1);
  PutBounds(kSettingsKey, L"MainWin", 1400, 100, 2000, 1200); // on the second monitor
  HWND main = Start();
  ASSERT_NE(main, nullptr);
  RECT window{};
  GetWindowRect(main, &window);
  EXPECT_EQ(Edges(window), (std::array<LONG, 4>{50, 50, 50 + 1180, 50 + 924}));
  EXPECT_TRUE(Exit(main));
}

// No settings: the design's size at 144 DPI (its client 1776 x 1022), centred on the primary monitor even where it is the
// larger of the two (the rule runs only on stored settings).
TEST_F(Dpi144DualE2E, FirstStartCentresTheScaledDesignOnThePrimaryMonitor) {
  REQUIRE_DPI_144();
  if (GetSystemMetrics(SM_CMONITORS) != 2)
    GTEST_SKIP() << "needs the two-monitor desktop";
  HWND main = Start();
  ASSERT_NE(main, nullptr);
  RECT window{}, client{};
  GetWindowRect(main, &window);
  GetClientRect(main, &client);
  // The height as far as the system lets a window be taller than the screen.
  const int frameHeight = SizeOf(window).cy - client.bottom;
  EXPECT_EQ(client.right, 1776);
  EXPECT_EQ(SizeOf(window).cy, std::min(1022 + frameHeight, GetSystemMetrics(SM_CYMAXTRACK)));
  EXPECT_EQ(window.left, 1280 / 2 - SizeOf(window).cx / 2);
  EXPECT_EQ(window.top, 1024 / 2 - SizeOf(window).cy / 2);
  EXPECT_TRUE(Exit(main));
}
} // namespace
