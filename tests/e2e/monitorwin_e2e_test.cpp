// The monitor windows inside the real Orvanel.exe, on the two-monitor desktop: \\.\DISPLAY1
// 1280x1024 primary at (0, 0) and \\.\DISPLAY2 1024x768 right of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "monitorwin/monitor_screen_ids.h"
#include "wine/virtual_desktop.h"

namespace {
using namespace std::chrono_literals;

constexpr COLORREF kProbe = e2e::TProbe::kColor;
constexpr RECT kFirstMonitor{0, 0, 1280, 1024};
constexpr RECT kSecondMonitor{1280, 0, 2304, 768};
// A strip of the first monitor that the main window, centred on it, leaves free.
constexpr RECT kFirstMonitorStrip{0, 150, 36, 1000};

using e2e::PollUntil;
using e2e::ScreenRect;

// The program and its main window, found by process id.
class TProgram {
public:
  bool Start() { return FProcess.Start(); }
  // The shown main window with its monitor windows (two on the desktop the tests run on), or null.
  HWND WaitForMonitors(size_t count = 2) {
    PollUntil([&] {
      Main = nullptr;
      for (HWND h : e2e::TopWindowsOf(FProcess.Pid(), L"Orvanel v.2025.02.13"))
        if (IsWindowVisible(h))
          Main = h;
      return Main && MonitorWindows().size() == count;
    });
    return Main && MonitorWindows().size() == count ? Main : nullptr;
  }
  // The monitor windows, left to right.
  std::vector<HWND> MonitorWindows() const { return e2e::MonitorWindowsOf(Main); }
  bool Exit(DWORD& code) {
    HWND exit = e2e::ChildWithId(Main, MainControlId("btnExit"));
    if (!exit)
      return false;
    PostMessageW(exit, BM_CLICK, 0, 0);
    return FProcess.WaitExit(code, 30s);
  }
  // The main window's own close (the title bar's button), with a generous wait for the end.
  bool Close(DWORD& code) {
    PostMessageW(Main, WM_CLOSE, 0, 0);
    return FProcess.WaitExit(code, 60s);
  }
  size_t PeakMemory() const { return FProcess.PeakMemory(); }

  HWND Main = nullptr;

private:
  e2e::TProcess FProcess;
};

using e2e::ScreenPixel;
using e2e::TProbe;

// The live view of the second monitor shows the probe in its middle: frames are arriving.
COLORREF ViewMiddle(HWND monitorWindow) {
  RECT r = ScreenRect(e2e::ChildWithId(monitorWindow, idImage32));
  return ScreenPixel(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool ViewShowsProbe(HWND monitorWindow) { return ViewMiddle(monitorWindow) == kProbe; }

// The live view of monitorWindow, which shows monitor, shows the probe over probe (a part of that
// monitor) where the view is on screen: the picture is fitted into the view and centred, and only
// what lies inside the scrolling area shows.
bool ViewShowsProbeOver(HWND main, HWND monitorWindow, const RECT& monitor, const RECT& probe) {
  const RECT view = ScreenRect(e2e::ChildWithId(monitorWindow, idImage32));
  const double viewW = view.right - view.left, viewH = view.bottom - view.top;
  const double monW = monitor.right - monitor.left, monH = monitor.bottom - monitor.top;
  const double scale = std::min(viewW / monW, viewH / monH);
  const double left = view.left + (viewW - monW * scale) / 2, top = view.top + (viewH - monH * scale) / 2;
  // Two pixels in from each edge, where the scaled probe is its own colour.
  const RECT shown{static_cast<LONG>(left + (probe.left - monitor.left) * scale) + 2,
                   static_cast<LONG>(top + (probe.top - monitor.top) * scale) + 2,
                   static_cast<LONG>(left + (probe.right - monitor.left) * scale) - 2,
                   static_cast<LONG>(top + (probe.bottom - monitor.top) * scale) - 2};
  const RECT area = ScreenRect(e2e::ChildWithId(main, MainControlId("ScrollBox_Monitors")));
  RECT visible{};
  if (!IntersectRect(&visible, &shown, &area))
    return false;
  return ScreenPixel(POINT{(visible.left + visible.right) / 2, (visible.top + visible.bottom) / 2}) == kProbe;
}

class MonitorWindowsE2E : public ::testing::Test {
protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey); }

  static constexpr const wchar_t* kSettingsKey = L"Software\\Tolvane\\Orvanel";
};
} // namespace

TEST_F(MonitorWindowsE2E, TwoWindowsInDeviceNameOrderWithTheirFacts) {
  TProgram program;
  ASSERT_TRUE(program.Start());
  ASSERT_NE(program.WaitForMonitors(), nullptr);
  struct TExpect {
    const wchar_t* Name;
    const wchar_t* Size;
    const wchar_t* Number;
    const wchar_t* Primary;
  };
  const TExpect expected[] = {{L"\\\\.\\DISPLAY1", L"1280 x 1024", L"1", L"Primary"},
                              {L"\\\\.\\DISPLAY2", L"1024 x 768", L"2", L""}};
  std::vector<HWND> windows = program.MonitorWindows();
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(windows[k], idL_MonName)), expected[k].Name);
    EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(windows[k], idLabel_MonSize)), expected[k].Size);
    EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(windows[k], idPanelNum)), expected[k].Number);
    EXPECT_EQ(e2e::TextOf(e2e::ChildWithId(windows[k], idL_MonPrimary)), expected[k].Primary);
    RECT r = ScreenRect(windows[k]);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 300);
  }
  EXPECT_EQ(ScreenRect(windows[1]).left - ScreenRect(windows[0]).left, 310);
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(MonitorWindowsE2E, TheViewShowsTheMonitorAndItsCopyIsFullSizeWithoutTheMarker) {
  e2e::TProbe probe(kSecondMonitor, kProbe); // the whole second monitor in one colour
  TProgram program;
  ASSERT_TRUE(program.Start());
  SetCursorPos(kSecondMonitor.left + 200, 150); // on the probe, away from the view's middle
  ASSERT_NE(program.WaitForMonitors(), nullptr);
  HWND second = program.MonitorWindows()[1];
  ASSERT_TRUE(PollUntil([&] { return ViewShowsProbe(second); }));
  // The marker ("Display Mouse Position" is on by design) shows in the view where the pointer is.
  const RECT view = ScreenRect(e2e::ChildWithId(second, idImage32));
  const int viewW = view.right - view.left, viewH = view.bottom - view.top;
  const int picW = std::min(viewW, viewH * 1024 / 768);
  const POINT markerAt{view.left + (viewW - picW) / 2 + 200 * picW / 1024,
                       view.top + (viewH - picW * 768 / 1024) / 2 + 150 * picW / 1024};
  EXPECT_TRUE(PollUntil([&] { return ScreenPixel(markerAt) == RGB(255, 0, 0); }, 10s));

  // Copy Screenshot to Clipboard from the view's own menu, by keyboard.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  HWND image = e2e::ChildWithId(second, idImage32);
  SetForegroundWindow(program.Main);
  PostMessageW(image, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(image), MAKELPARAM(view.left + 20, view.top + 20));
  ASSERT_TRUE(PollUntil([] { return FindWindowW(L"#32768", nullptr) != nullptr; }, 10s)); // the menu is open
  e2e::PressKeys({VK_DOWN, VK_RETURN});
  ASSERT_TRUE(e2e::OpenClipboardWith(CF_DIB));
  HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_NE(data, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
  EXPECT_EQ(header->biWidth, 1024);
  EXPECT_EQ(std::abs(header->biHeight), 768);
  const auto* bits = reinterpret_cast<const uint32_t*>(header + 1);
  const int row = header->biHeight > 0 ? 768 - 1 - 150 : 150;
  const uint32_t atPointer = bits[static_cast<size_t>(row) * 1024 + 200] & 0x00FFFFFFu;
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(atPointer, static_cast<uint32_t>((GetRValue(kProbe) << 16) | (GetGValue(kProbe) << 8) | GetBValue(kProbe)));
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(MonitorWindowsE2E, ADragByTheNameMovesTheWindow) {
  TProgram program;
  ASSERT_TRUE(program.Start());
  ASSERT_NE(program.WaitForMonitors(), nullptr);
  HWND first = program.MonitorWindows()[0];
  const RECT before = ScreenRect(first);
  const RECT name = ScreenRect(e2e::ChildWithId(first, idL_MonName));
  const POINT start{name.left + 4, (name.top + name.bottom) / 2};
  e2e::SendMouse(POINT{start.x, start.y - 1}, 0);
  e2e::SendMouse(start, 0);
  e2e::SendMouse(start, MOUSEEVENTF_LEFTDOWN);
  for (int i = 1; i <= 8; ++i)
    e2e::SendMouse(POINT{start.x + 6 * i, start.y + 5 * i}, 0);
  e2e::SendMouse(POINT{start.x + 48, start.y + 40}, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PollUntil([&] { return ScreenRect(first).left != before.left; }, 10s)) << e2e::DesktopDescription();
  const RECT after = ScreenRect(first);
  EXPECT_EQ(after.left - before.left, 48);
  EXPECT_EQ(after.top - before.top, 40);
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(MonitorWindowsE2E, TwentyStartsAndExitsWithLiveViewsRunning) {
  e2e::TProbe probe(kSecondMonitor, kProbe);
  for (int cycle = 0; cycle < 20; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    TProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_NE(program.WaitForMonitors(), nullptr);
    ASSERT_TRUE(PollUntil([&] { return ViewShowsProbe(program.MonitorWindows()[1]); }))
        << "the view's middle shows " << std::hex << ViewMiddle(program.MonitorWindows()[1]) << std::dec
        << e2e::DesktopDescription();
    DWORD code = 1;
    ASSERT_TRUE(program.Exit(code)) << "the program did not end";
    EXPECT_EQ(code, 0u);
  }
}

// A real resolution change reaches the program's monitor window. Only a Wine virtual desktop can
// change its resolution here (one monitor, 1280x1024): the second test runs in one.
TEST_F(MonitorWindowsE2E, AResolutionChangeReachesTheMonitorWindow) {
  EXPECT_EQ(wine_test::RunInVirtualDesktop(L"MonitorWindowsE2E.InVirtualDesktop*"), 0u)
      << "the test in the virtual desktop failed (its output is above), or 0xD15A: the monitors "
         "did not come back";
}

TEST_F(MonitorWindowsE2E, InVirtualDesktopTheSizeLabelFollowsTheResolution) {
  if (!wine_test::InVirtualDesktop())
    GTEST_SKIP() << "runs inside the virtual desktop that AResolutionChangeReachesTheMonitorWindow makes";
  TProgram program;
  ASSERT_TRUE(program.Start());
  ASSERT_NE(program.WaitForMonitors(1), nullptr);
  HWND size = e2e::ChildWithId(program.MonitorWindows()[0], idLabel_MonSize);
  EXPECT_EQ(e2e::TextOf(size), L"1280 x 1024");
  for (const auto& [width, height, text] : {std::tuple{DWORD{1024}, DWORD{768}, L"1024 x 768"},
                                            std::tuple{DWORD{1280}, DWORD{1024}, L"1280 x 1024"}}) {
    ASSERT_EQ(wine_test::SetResolution(L"\\\\.\\DISPLAY1", width, height), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(PollUntil([&] { return e2e::TextOf(size) == text; }, 10s))
        << testing::PrintToString(e2e::TextOf(size));
  }
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

// Stored sizes no drag could make (a corrupt or hostile value): each window is at most as large as
// the virtual screen, the program holds no more than three times the memory of a normal start,
// ends after a close, and stores the size it had.
TEST_F(MonitorWindowsE2E, StoredSizesBeyondTheDesktopAreBoundedByIt) {
  e2e::TProbe probe(kSecondMonitor, kProbe), strip(kFirstMonitorStrip, kProbe);
  const int screenW = GetSystemMetrics(SM_CXVIRTUALSCREEN), screenH = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  size_t normal = 0;
  {
    TProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_NE(program.WaitForMonitors(), nullptr);
    ASSERT_TRUE(PollUntil([&] { return ViewShowsProbe(program.MonitorWindows()[1]); }));
    normal = program.PeakMemory();
    DWORD code = 1;
    ASSERT_TRUE(program.Close(code)) << "a normal start did not end after its close";
    EXPECT_EQ(code, 0u);
  }
  ASSERT_GT(normal, 0u) << "the peak memory cannot be read";

  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  const std::wstring monitorKeys[] = {std::wstring(kSettingsKey) + L"\\Monitor0",
                                      std::wstring(kSettingsKey) + L"\\Monitor1"};
  for (const std::wstring& key : monitorKeys) {
    e2e::PutRegDWord(key, L"WinWidth", 32767);
    e2e::PutRegDWord(key, L"WinHeight", 32767);
  }
  TProgram program;
  ASSERT_TRUE(program.Start());
  ASSERT_NE(program.WaitForMonitors(), nullptr);
  for (HWND w : program.MonitorWindows()) {
    const RECT r = ScreenRect(w);
    EXPECT_EQ(r.right - r.left, screenW);
    EXPECT_EQ(r.bottom - r.top, screenH);
  }
  // Live frames at that size, then the memory they took. The first window lies over the second;
  // its view shows the strip of the primary monitor left of the main window.
  EXPECT_TRUE(PollUntil([&] {
    return ViewShowsProbeOver(program.Main, program.MonitorWindows()[0], kFirstMonitor, kFirstMonitorStrip);
  }));
  const size_t peak = program.PeakMemory();
  ASSERT_GT(peak, 0u) << "the program is gone";
  EXPECT_LE(peak, 3 * normal) << "peak " << peak / (1024 * 1024) << " MB, a normal start's "
                              << normal / (1024 * 1024) << " MB";
  DWORD code = 1;
  ASSERT_TRUE(program.Close(code)) << "the program did not end after its close";
  EXPECT_EQ(code, 0u);
  for (const std::wstring& key : monitorKeys) {
    EXPECT_EQ(e2e::RegDWord(key, L"WinWidth"), screenW);
    EXPECT_EQ(e2e::RegDWord(key, L"WinHeight"), screenH);
  }
}
