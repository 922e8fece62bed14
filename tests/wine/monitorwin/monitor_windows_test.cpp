// The monitor windows against the real desktop: two monitors side by side (1280x1024 primary, then
// 1024x768 to its right), the stored values from an in-memory registry.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fakes/fake_displays.h"
#include "fakes/fake_monitor_config.h"
#include "fakes/fake_registry.h"
#include "monitorwin/device_name_list.h"
#include "monitorwin/monitor_host.h"
#include "monitorwin/monitors_screen_win32.h"
#include "monitorwin/screenshot_state.h"
#include "platform/displays_win32.h"
#include "platform/error_display_win32.h"
#include "platform/text_convert_win32.h"
#include "wine/virtual_desktop.h"
#include "wine/wine_support.h"

namespace {
using namespace std::chrono_literals;

constexpr uint32_t kRed = 0x00FF0000u; // BGRA in memory: red channel
constexpr COLORREF kProbeColour = RGB(0, 200, 90);

class TTestHost : public TMonitorHost {
public:
  std::atomic<bool> Minimized{false}, MousePosition{false};
  bool MainWindowMinimized() const override { return Minimized; }
  bool ShowMousePosition() const override { return MousePosition; }
};

using wine_test::PumpUntil;

// A plain window: the stand-in for the main window's scrolling area, or a coloured probe.
HWND MakeWindow(DWORD style, const RECT& r, HWND parent, COLORREF colour) {
  static ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvTestPlain";
    return RegisterClassW(&wc);
  }();
  (void)atom;
  HWND h = CreateWindowExW(parent ? 0 : WS_EX_TOOLWINDOW, L"OrvTestPlain", L"", style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetClassLongPtrW(h, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(CreateSolidBrush(colour)));
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  return h;
}

std::string LangItem(int32_t item) { return item == 48 ? "Primary" : item == 6 ? "Copy Screenshot to Clipboard" : ""; }

class MonitorWindows : public ::testing::Test {
protected:
  void SetUp() override {
    SetMonitorHost(&Host);
    ScreenshotPending = false;
    MonitorsScreenModuleStartup();
    ScrollBox = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 1200, 700}, nullptr,
                           RGB(255, 255, 255));
  }
  void TearDown() override {
    Screens.reset();
    DestroyWindow(ScrollBox);
    MonitorsScreenModuleShutdown();
    SetMonitorHost(nullptr);
  }
  void Build(TDisplays& displays = Win32Displays()) {
    TMonitorsScreenDeps deps;
    deps.Displays = &displays;
    deps.Registry = &Registry;
    deps.MonitorConfig = &MonitorConfig;
    deps.FillMonitorList = [this] { return Records; };
    deps.LangText = LangItem;
    deps.ReportError = [this](const std::string& text) { Errors.push_back(text); };
    Screens = std::make_unique<TMyMonitorsScreen>(deps);
    Screens->FillDeviceNameList();
    Screens->CreateScreens(ScrollBox);
  }
  void StartAll() {
    for (auto& s : Screens->FScreens)
      if (s->FStopScreenUpdate) {
        s->FStopScreenUpdate = false;
        s->Start_ScreenUpdate_Task();
      }
  }
  bool WaitFrames(TfMonitorScreen& s, uint64_t more) {
    const uint64_t target = s.FramesPresented() + more;
    return PumpUntil([&] { return s.FramesPresented() >= target; });
  }
  // A stand-in display list for Build. It lives in the fixture: the windows' capture threads ask it
  // until TearDown, after a test's own variables are gone. Windows built on an earlier one go first.
  TFakeDisplays& NewFakeDisplays() {
    Screens.reset();
    FakeDisplays = std::make_unique<TFakeDisplays>();
    return *FakeDisplays;
  }

  TTestHost Host;
  TFakeRegistry Registry;
  TFakeMonitorConfig MonitorConfig; // no physical monitors unless a test adds some
  std::vector<std::string> Errors;
  std::vector<TMonitorRecordFacts> Records; // MonitorList as the rebuild gives it
  HWND ScrollBox = nullptr;
  std::unique_ptr<TFakeDisplays> FakeDisplays; // outlives Screens
  std::unique_ptr<TMyMonitorsScreen> Screens;
};
} // namespace

TEST(DeviceNames, SystemComparisonOrdersAsText) {
  TDeviceNameList list(CompareDeviceNames);
  for (const char* name : {"\\\\.\\DISPLAY2", "\\\\.\\DISPLAY10", "\\\\.\\display1", "\\\\.\\DISPLAY1"})
    list.Add(name, 0);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(0), "\\\\.\\display1");
  EXPECT_EQ(list.Strings(1), "\\\\.\\DISPLAY10");
  EXPECT_EQ(list.Strings(2), "\\\\.\\DISPLAY2");
}

TEST_F(MonitorWindows, OneWindowPerMonitorInDeviceNameOrder) {
  Build();
  ASSERT_EQ(Screens->Count(), 2);
  struct TExpect {
    const char* Name;
    const char* Size;
    const char* Number;
    const char* Primary;
    TRect Bounds;
  };
  const TExpect expected[] = {
      {"\\\\.\\DISPLAY1", "1280 x 1024", "1", "Primary", {20, 20, 320, 320}},
      {"\\\\.\\DISPLAY2", "1024 x 768", "2", "", {330, 20, 630, 320}},
  };
  for (int32_t k = 0; k < 2; ++k) {
    TfMonitorScreen& s = Screens->GetScreen(k);
    EXPECT_EQ(s.Tag, k);
    EXPECT_EQ(s.MonNameText(), expected[k].Name);
    EXPECT_EQ(s.MonSizeText(), expected[k].Size);
    EXPECT_EQ(s.PanelNumText(), expected[k].Number);
    EXPECT_EQ(s.MonPrimaryText(), expected[k].Primary);
    EXPECT_EQ(s.BoundsInParent(), expected[k].Bounds);
    EXPECT_TRUE(s.LiveViewChecked());
    EXPECT_EQ(s.Description(), "");
    EXPECT_TRUE(s.FStopScreenUpdate); // not started until the main window starts it
    EXPECT_TRUE(IsWindowVisible(s.Handle()));
  }
  EXPECT_THROW(Screens->GetScreen(2), std::out_of_range);
  EXPECT_THROW(Screens->GetScreen(-1), std::out_of_range);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(MonitorWindows, TheViewGivesRoomToAShownBrightnessPanel) {
  // Only the second monitor answers over DDC/CI with a 0..100 range.
  MonitorConfig.Physical[Win32Displays().Monitors().at(1).Handle] = {{0, 70, 100}};
  Build();
  auto width = [](HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return r.right;
  };
  TfMonitorScreen& first = Screens->GetScreen(0);
  TfMonitorScreen& second = Screens->GetScreen(1);
  EXPECT_FALSE(IsWindowVisible(first.Panel_Brightness));
  EXPECT_EQ(width(first.PanelScreen), width(first.Panel_Monitor));
  ASSERT_TRUE(IsWindowVisible(second.Panel_Brightness));
  EXPECT_EQ(second.Brightness().FCurBrightness(), 70u);
  EXPECT_EQ(width(second.PanelScreen), width(second.Panel_Monitor) - 30);
  EXPECT_EQ(width(second.Image32), width(second.PanelScreen));
  // Sizing keeps the view fitted to its panel.
  second.SetBoundsInParent(TRect{330, 20, 530, 220});
  EXPECT_EQ(width(second.PanelScreen), width(second.Panel_Monitor) - 30);
  EXPECT_EQ(width(second.Image32), width(second.PanelScreen));
}

TEST_F(MonitorWindows, StoredValuesApplyAndAWrongTypeCostsOnlyThatValue) {
  const std::string key0 = "\\Software\\Tolvane\\Orvanel\\Monitor0";
  Registry.SetDWord(TRootKey::CurrentUser, key0, "WinWidth", 500);
  Registry.SetString(TRootKey::CurrentUser, key0, "WinTop", "high");
  Registry.SetDWord(TRootKey::CurrentUser, key0, "LiveView", 0);
  Registry.SetString(TRootKey::CurrentUser, key0, "Description", "Desk left");
  Registry.SetString(TRootKey::CurrentUser, "\\Software\\Tolvane\\Orvanel\\Monitor1", "WinLeft", "x");
  Build();
  ASSERT_EQ(Screens->Count(), 2);
  TfMonitorScreen& first = Screens->GetScreen(0);
  EXPECT_EQ(first.BoundsInParent(), (TRect{20, 20, 520, 320}));
  EXPECT_FALSE(first.LiveViewChecked());
  EXPECT_EQ(first.Description(), "Desk left");
  // The wider first window does not push the second one.
  EXPECT_EQ(Screens->GetScreen(1).BoundsInParent(), (TRect{330, 20, 630, 320}));
  EXPECT_EQ(Errors, std::vector<std::string>{"Invalid data type for 'WinTop'"});
}

TEST_F(MonitorWindows, LiveViewShowsWhatTheMonitorShows) {
  // A probe of a known colour on the second monitor, 100 px into it.
  HWND probe = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{1280 + 100, 100, 1280 + 300, 300}, nullptr, kProbeColour);
  SetWindowPos(probe, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Build();
  StartAll();
  TfMonitorScreen& second = Screens->GetScreen(1);
  ASSERT_TRUE(WaitFrames(second, 3));
  TImageView v = second.ViewBitmap();
  ASSERT_EQ(v.Width, 1024);
  ASSERT_EQ(v.Height, 768);
  const uint32_t pixel = v.Row(200)[200] & 0x00FFFFFFu;
  EXPECT_EQ(pixel, (GetRValue(kProbeColour) << 16) | (GetGValue(kProbeColour) << 8) | GetBValue(kProbeColour));
  EXPECT_EQ(Screens->GetScreen(0).ViewBitmap().Width, 1280);
  DestroyWindow(probe);
}

TEST_F(MonitorWindows, MarkerInTheViewButNotInTheClipboardCopy) {
  HWND probe = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400}, nullptr, kProbeColour);
  SetWindowPos(probe, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Host.MousePosition = true;
  SetCursorPos(250, 250);
  Build();
  StartAll();
  TfMonitorScreen& first = Screens->GetScreen(0);
  ASSERT_TRUE(WaitFrames(first, 3));
  EXPECT_EQ(first.ViewBitmap().Row(250)[250] & 0x00FFFFFFu, kRed); // the disc's middle
  EXPECT_EQ(first.ViewBitmap().Row(250)[300] & 0x00FFFFFFu, 0x0000C85Au); // outside it: the probe

  first.pmmScreenshotClick();
  EXPECT_TRUE(ScreenshotPending);
  ASSERT_TRUE(PumpUntil([] { return !ScreenshotPending; }));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_NE(data, nullptr);
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(data));
  EXPECT_EQ(header->biWidth, 1280);
  EXPECT_EQ(header->biHeight, 1024);
  EXPECT_EQ(header->biBitCount, 32);
  const auto* bits = reinterpret_cast<const uint32_t*>(header + 1);
  const uint32_t atPointer = bits[static_cast<size_t>(1024 - 1 - 250) * 1280 + 250] & 0x00FFFFFFu;
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(atPointer, 0x0000C85Au); // the probe's colour: no marker
  DestroyWindow(probe);
}

TEST_F(MonitorWindows, LiveViewOffTurnsTheViewBlackAtItsSize) {
  Build();
  StartAll();
  TfMonitorScreen& second = Screens->GetScreen(1);
  ASSERT_TRUE(WaitFrames(second, 2));
  second.SetLiveViewChecked(false);
  ASSERT_TRUE(PumpUntil([&] { return second.ViewBitmap().Row(10)[10] == 0xFF000000u; }));
  TImageView v = second.ViewBitmap();
  EXPECT_EQ(v.Width, 1024);
  EXPECT_EQ(v.Row(767)[1023], 0xFF000000u);
}

TEST_F(MonitorWindows, AWindowThatNeverPaintedCopiesNothing) {
  Build();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(Screens->GetScreen(0).CopyViewToClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(MonitorWindows, RebuildingAndDestroyingWhileCapturingEndsEveryThread) {
  for (int cycle = 0; cycle < 5; ++cycle) {
    Build();
    StartAll();
    if (cycle % 2)
      Screens->GetScreen(1).SetLiveViewChecked(false); // its thread sits in the 400 ms wait
    ASSERT_TRUE(WaitFrames(Screens->GetScreen(0), 1));
    Screens->CreateScreens(ScrollBox); // the rebuild destroys windows whose threads run
    ASSERT_EQ(Screens->Count(), 2);
    StartAll();
    ASSERT_TRUE(WaitFrames(Screens->GetScreen(1), 1));
    for (auto& s : Screens->FScreens)
      EXPECT_TRUE(s->FScreenUpdateRunning);
    std::vector<TfMonitorScreen*> windows;
    for (auto& s : Screens->FScreens)
      windows.push_back(s.get());
    DestroyWindow(ScrollBox); // the windows go with their parent, the objects stay
    for (auto* s : windows) {
      EXPECT_FALSE(s->FScreenUpdateRunning);
      EXPECT_EQ(s->Handle(), nullptr);
    }
    Screens.reset();
    ScrollBox = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 1200, 700}, nullptr,
                           RGB(255, 255, 255));
  }
}

// Drags and sizes with real mouse input: the move and size loops run inside the press's handler on
// this thread, so the mouse comes from another thread.
TEST_F(MonitorWindows, DragAndSizeWithTheMouse) {
  struct TCase {
    const char* What;
    HWND TfMonitorScreen::*Control;
    double Fx, Fy; // where to press, as fractions of the control's width and height (0 and 1: 2 px in)
    POINT Move;
    TRect Delta; // expected change of left, top, right, bottom
  };
  const TCase cases[] = {
      {"drag by the name", &TfMonitorScreen::L_MonName, 0, 0.5, {40, 30}, {40, 30, 40, 30}},
      {"drag by the size label", &TfMonitorScreen::Label_MonSize, 0, 0.5, {-10, 20}, {-10, 20, -10, 20}},
      {"drag by the caption panel", &TfMonitorScreen::PanelMonitorCaption, 0.5, 0.5, {25, 5}, {25, 5, 25, 5}},
      {"drag by the top panel", &TfMonitorScreen::PanelTop, 0.5, 0, {-15, 10}, {-15, 10, -15, 10}},
      {"drag by the view", &TfMonitorScreen::Image32, 0.5, 0.5, {30, 40}, {30, 40, 30, 40}},
      {"no drag by the EDID label", &TfMonitorScreen::L_MonHardwareID, 0.5, 0.5, {30, 30}, {0, 0, 0, 0}},
      {"no drag by the number", &TfMonitorScreen::PanelNum, 0.5, 0.5, {30, 30}, {0, 0, 0, 0}},
      {"no drag by the description", &TfMonitorScreen::edDescription, 0.5, 0.5, {30, 30}, {0, 0, 0, 0}},
      {"right edge", &TfMonitorScreen::PanelSize_Right, 0.5, 0.5, {50, 40}, {0, 0, 50, 0}},
      {"right strip's lower corner", &TfMonitorScreen::PanelSize_Right, 0.5, 1, {50, 40}, {0, 0, 50, 40}},
      {"top edge", &TfMonitorScreen::PanelSize_Top, 0.5, 0.5, {30, -15}, {0, -15, 0, 0}},
      {"top strip's right corner", &TfMonitorScreen::PanelSize_Top, 1, 0.5, {30, -15}, {0, -15, 30, 0}},
      {"left strip's upper corner", &TfMonitorScreen::PanelSize_Left, 0.5, 0, {-20, -10}, {-20, -10, 0, 0}},
      {"bottom strip's left corner", &TfMonitorScreen::PanelSize_Bottom, 0, 0.5, {-20, 25}, {-20, 0, 0, 25}},
  };
  Build();
  for (const auto& c : cases) {
    TfMonitorScreen& second = Screens->GetScreen(1);
    second.SetBoundsInParent(TRect{330, 20, 630, 320});
    SetWindowPos(Screens->GetScreen(0).Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpUntil([] { return false; }, 100ms);
    const TRect before = second.BoundsInParent();
    RECT r;
    GetWindowRect(second.*c.Control, &r);
    auto at = [](LONG from, LONG to, double f) {
      const auto v = static_cast<LONG>(from + f * (to - from));
      return std::max(from, std::min(std::max(v, from + 2), to - 3));
    };
    const POINT start{at(r.left, r.right, c.Fx), at(r.top, r.bottom, c.Fy)};
    std::atomic<bool> done{false};
    std::thread mouse([&] {
      auto send = [](LONG x, LONG y, DWORD flags) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
        in.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE | flags;
        SendInput(1, &in, sizeof(in));
        std::this_thread::sleep_for(40ms); // input pacing for the loops, not a wait for a result
      };
      send(start.x, start.y - 1, 0);
      send(start.x, start.y, 0);
      send(start.x, start.y, MOUSEEVENTF_LEFTDOWN);
      for (int i = 1; i <= 10; ++i)
        send(start.x + c.Move.x * i / 10, start.y + c.Move.y * i / 10, 0);
      send(start.x + c.Move.x, start.y + c.Move.y, MOUSEEVENTF_LEFTUP);
      done = true;
    });
    const TRect expected{before.Left + c.Delta.Left, before.Top + c.Delta.Top, before.Right + c.Delta.Right,
                         before.Bottom + c.Delta.Bottom};
    PumpUntil([&] { return done && second.BoundsInParent() == expected; }, 10s);
    mouse.join();
    PumpUntil([] { return false; }, 200ms); // whatever input is still queued
    EXPECT_EQ(second.BoundsInParent(), expected) << c.What;
    if (!(c.Delta == TRect{})) {
      EXPECT_EQ(GetWindow(ScrollBox, GW_CHILD), second.Handle()) << c.What << ": not brought to the front";
    }
  }
}

TEST_F(MonitorWindows, AMonitorThatVanishesAndReturnsGetsItsLiveViewBack) {
  // A probe of a known colour on the second monitor, 100 px into it.
  HWND probe =
      MakeWindow(WS_POPUP | WS_VISIBLE, RECT{1280 + 100, 100, 1280 + 300, 300}, nullptr, kProbeColour);
  SetWindowPos(probe, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TFakeDisplays& displays = NewFakeDisplays();
  const std::vector<TScreenMonitor> real = Win32Displays().Monitors();
  ASSERT_EQ(real.size(), 2u);
  displays.ScreenMonitors = real;
  MonitorConfig.Physical[real[1].Handle] = {{0, 70, 100}};
  Build(displays);
  StartAll();
  TfMonitorScreen& first = Screens->GetScreen(0);
  TfMonitorScreen& second = Screens->GetScreen(1);
  ASSERT_TRUE(WaitFrames(second, 2));
  EXPECT_EQ(second.Brightness().FCurBrightness(), 70u);

  // Unplugged (or asleep): the system no longer lists it. Its view keeps its last frame and shows
  // nothing new; its brightness goes nowhere; the other window goes on.
  displays.SetScreenMonitors({real[0]});
  Screens->DisplayChanged();
  PumpUntil([] { return false; }, 100ms); // a hand-over already under way
  const uint64_t frozen = second.FramesPresented();
  ASSERT_TRUE(WaitFrames(first, 5));
  EXPECT_EQ(second.FramesPresented(), frozen);
  EXPECT_TRUE(second.FScreenUpdateRunning);
  EXPECT_EQ(second.ViewBitmap().Width, 1024);
  EXPECT_EQ(second.MonSizeText(), "1024 x 768");
  MonitorConfig.Sets.clear();
  second.Brightness().SetBrightness(60);
  EXPECT_TRUE(MonitorConfig.Sets.empty());

  // Back, under a new handle: nothing new until the display change says so, then live again.
  TScreenMonitor back = real[1];
  back.Handle = 0x7ffe1234;
  MonitorConfig.Physical[back.Handle] = {{0, 40, 100}};
  displays.SetScreenMonitors({real[0], back});
  ASSERT_TRUE(WaitFrames(first, 3));
  EXPECT_EQ(second.FramesPresented(), frozen);
  Screens->DisplayChanged();
  ASSERT_TRUE(WaitFrames(second, 2));
  const TImageView v = second.ViewBitmap();
  ASSERT_EQ(v.Width, 1024);
  EXPECT_EQ(v.Row(200)[200] & 0x00FFFFFFu,
            (GetRValue(kProbeColour) << 16) | (GetGValue(kProbeColour) << 8) | GetBValue(kProbeColour));
  second.Brightness().ReadBrightness();
  EXPECT_EQ(second.Brightness().FCurBrightness(), 40u);
  DestroyWindow(probe);
}

TEST_F(MonitorWindows, WhenAMonitorLeavesTheOthersKeepTheirOwnMonitors) {
  // The first monitor goes: the second moves to index 0 of the list. Each window still shows, and
  // sets the brightness of, its own monitor; the first one's window shows nothing new.
  TFakeDisplays& displays = NewFakeDisplays();
  const std::vector<TScreenMonitor> real = Win32Displays().Monitors();
  ASSERT_EQ(real.size(), 2u);
  displays.ScreenMonitors = real;
  MonitorConfig.Physical[real[0].Handle] = {{0, 80, 100}};
  MonitorConfig.Physical[real[1].Handle] = {{0, 30, 100}};
  Build(displays);
  StartAll();
  TfMonitorScreen& first = Screens->GetScreen(0);
  TfMonitorScreen& second = Screens->GetScreen(1);
  ASSERT_TRUE(WaitFrames(first, 1));
  displays.SetScreenMonitors({real[1]});
  Screens->DisplayChanged();
  PumpUntil([] { return false; }, 100ms);
  const uint64_t frozen = first.FramesPresented();
  ASSERT_TRUE(WaitFrames(second, 3));
  EXPECT_EQ(first.FramesPresented(), frozen);
  EXPECT_EQ(second.ViewBitmap().Width, 1024);

  MonitorConfig.Sets.clear();
  first.Brightness().SetBrightness(first.Brightness().FMaxBrightness() - 10);
  second.Brightness().SetBrightness(second.Brightness().FMaxBrightness() - 20);
  EXPECT_EQ(MonitorConfig.Sets, (std::vector<TFakeMonitorConfig::TSet>{{real[1].Handle, 0, 20}}));
  EXPECT_EQ(first.PanelNumText(), "1"); // numbers, like settings subkeys, stay
  EXPECT_EQ(second.PanelNumText(), "2");
}

TEST_F(MonitorWindows, FrameAndMarkerFollowTheMonitorsBoundsAtTheNextPass) {
  struct TCase {
    const char* What;
    TRect Bounds; // the second monitor's bounds now
    POINT Cursor; // on it
    const char* SizeText;
  };
  const TCase cases[] = {
      {"moved onto the first monitor's area", {256, 0, 1280, 768}, {300, 100}, "1024 x 768"},
      {"resolution lowered", {1280, 0, 2080, 600}, {2000, 550}, "800 x 600"},
  };
  for (const TCase& c : cases) {
    TFakeDisplays& displays = NewFakeDisplays();
    displays.ScreenMonitors = Win32Displays().Monitors();
    Host.MousePosition = true;
    Build(displays);
    StartAll();
    TfMonitorScreen& second = Screens->GetScreen(1);
    ASSERT_TRUE(WaitFrames(second, 1)) << c.What;
    std::vector<TScreenMonitor> now = displays.Monitors();
    now[1].Bounds = c.Bounds;
    displays.SetScreenMonitors(now);
    SetCursorPos(c.Cursor.x, c.Cursor.y);
    // No display change handled yet: the capture reads the bounds at every pass.
    ASSERT_TRUE(PumpUntil([&] {
      const TImageView v = second.ViewBitmap();
      return v.Width == c.Bounds.Width() && v.Height == c.Bounds.Height() &&
             (v.Row(c.Cursor.y - c.Bounds.Top)[c.Cursor.x - c.Bounds.Left] & 0x00FFFFFFu) == kRed;
    })) << c.What
        << ": the disc belongs where the pointer is on the monitor as it is now";
    Screens->DisplayChanged();
    EXPECT_EQ(second.MonSizeText(), c.SizeText) << c.What;
    Screens.reset();
  }
  Host.MousePosition = false;
}

TEST_F(MonitorWindows, AMonitorWhoseInformationCannotBeReadKeepsItsPlace) {
  // The system's list as read while the middle monitor goes: EnumDisplayMonitors still named its
  // handle, GetMonitorInfoW no longer answers for it.
  const std::vector<TScreenMonitor> real = Win32Displays().Monitors();
  ASSERT_EQ(real.size(), 2u);
  const auto bogus = reinterpret_cast<HMONITOR>(uintptr_t{0x7ffe0001});
  const std::vector<TScreenMonitor> read = ScreenMonitorsOf(
      {reinterpret_cast<HMONITOR>(real[0].Handle), bogus, reinterpret_cast<HMONITOR>(real[1].Handle)});
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].DeviceName, real[0].DeviceName);
  EXPECT_EQ(read[1].Handle, reinterpret_cast<uintptr_t>(bogus));
  EXPECT_EQ(read[1].DeviceName, "");
  EXPECT_EQ(read[1].Bounds, TRect{});
  EXPECT_FALSE(read[1].Primary);
  EXPECT_EQ(read[2].DeviceName, real[1].DeviceName);
  EXPECT_EQ(read[2].Bounds, real[1].Bounds);

  // The windows built from that list: the monitor after the gap keeps index 2, its subkey and its
  // brightness; the unreadable one's window, first by its empty name, shows nothing.
  TFakeDisplays& displays = NewFakeDisplays();
  displays.ScreenMonitors = read;
  Registry.SetString(TRootKey::CurrentUser, "\\Software\\Tolvane\\Orvanel\\Monitor2", "Description", "Right");
  MonitorConfig.Physical[real[1].Handle] = {{0, 55, 100}};
  Build(displays);
  StartAll();
  ASSERT_EQ(Screens->Count(), 3);
  TfMonitorScreen& gap = Screens->GetScreen(0);
  TfMonitorScreen& after = Screens->GetScreen(2);
  EXPECT_EQ(gap.PanelNumText(), "2");
  EXPECT_EQ(gap.MonSizeText(), "0 x 0");
  EXPECT_EQ(gap.MonHardwareText(), "");
  EXPECT_EQ(after.MonNameText(), real[1].DeviceName);
  EXPECT_EQ(after.PanelNumText(), "3");
  EXPECT_EQ(after.Description(), "Right");
  EXPECT_EQ(after.Brightness().FCurBrightness(), 55u);
  ASSERT_TRUE(WaitFrames(after, 2));
  EXPECT_EQ(after.ViewBitmap().Width, 1024);
  EXPECT_EQ(gap.FramesPresented(), 0u);
}

TEST_F(MonitorWindows, AViewThatGetsNoNewFrameIsFittedAgainWhenResized) {
  // The second monitor all one colour; its window's view stopped after a frame.
  HWND probe = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{1280, 0, 2304, 768}, nullptr, kProbeColour);
  SetWindowPos(probe, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Build();
  StartAll();
  TfMonitorScreen& second = Screens->GetScreen(1);
  ASSERT_TRUE(WaitFrames(second, 2));
  second.StopScreenUpdateAndWait();
  auto screenPixel = [&](double fx, double fy) {
    RECT r;
    GetWindowRect(second.Image32, &r);
    const int x = r.left + static_cast<int>(fx * (r.right - r.left - 1));
    const int y = r.top + static_cast<int>(fy * (r.bottom - r.top - 1));
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
  };
  const COLORREF silver = RGB(192, 192, 192);
  struct TCase {
    TRect Bounds;
    bool BandsLeftRight; // else above and below
  };
  const TCase cases[] = {
      {{330, 20, 530, 220}, true}, {{330, 20, 930, 320}, true}, {{330, 20, 630, 620}, false}};
  for (const TCase& c : cases) {
    second.SetBoundsInParent(c.Bounds);
    const bool shown = PumpUntil(
        [&] {
          const COLORREF edge1 = c.BandsLeftRight ? screenPixel(0, 0.5) : screenPixel(0.5, 0);
          const COLORREF edge2 = c.BandsLeftRight ? screenPixel(1, 0.5) : screenPixel(0.5, 1);
          return screenPixel(0.5, 0.5) == kProbeColour && edge1 == silver && edge2 == silver;
        });
    EXPECT_TRUE(shown) << c.Bounds.Width() << " x " << c.Bounds.Height()
                       << ": the last frame, fitted and centred, silver on both sides";
  }
  EXPECT_EQ(second.ViewBitmap().Width, 1024); // the view bitmap itself is untouched
  DestroyWindow(probe);
}

TEST_F(MonitorWindows, TheFourStripsLightUpTogether) {
  Build();
  TfMonitorScreen& first = Screens->GetScreen(0);
  auto colourOf = [](HWND strip) {
    RECT r;
    GetWindowRect(strip, &r);
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ReleaseDC(nullptr, dc);
    return c;
  };
  auto all = [&](COLORREF colour) {
    for (HWND strip : {first.PanelSize_Top, first.PanelSize_Bottom, first.PanelSize_Left, first.PanelSize_Right})
      if (colourOf(strip) != colour)
        return false;
    return true;
  };
  const COLORREF skyBlue = RGB(166, 202, 240);
  ASSERT_TRUE(PumpUntil([&] { return all(skyBlue); }));
  RECT right;
  GetWindowRect(first.PanelSize_Right, &right);
  SetCursorPos(right.left + 1, (right.top + right.bottom) / 2);
  EXPECT_TRUE(PumpUntil([&] { return all(GetSysColor(COLOR_HOTLIGHT)); }));
  SetCursorPos(right.left - 100, (right.top + right.bottom) / 2); // over the view
  EXPECT_TRUE(PumpUntil([&] { return all(skyBlue); }));
}

TEST_F(MonitorWindows, DestroyingAWindowWithItsCopyPendingClearsTheFlag) {
  struct TCase {
    const char* What;
    bool OwnCopy; // the window's own menu scheduled the copy, else another path did
    bool PendingAfter;
  };
  const TCase cases[] = {
      {"its own copy was pending", true, false},
      {"another path's copy is pending", false, true},
  };
  for (const auto& c : cases) {
    Build();
    ScreenshotPending = false;
    TfMonitorScreen& first = Screens->GetScreen(0);
    if (c.OwnCopy)
      first.pmmScreenshotClick();
    else
      ScreenshotPending = true;
    ASSERT_TRUE(ScreenshotPending) << c.What;
    DestroyWindow(first.Handle());
    EXPECT_EQ(ScreenshotPending.load(), c.PendingAfter) << c.What;
    PumpUntil([] { return false; }, 800ms); // past the copy's 500 ms: nothing fires for the gone window
    EXPECT_EQ(ScreenshotPending.load(), c.PendingAfter) << c.What;
  }
  ScreenshotPending = false;
}

TEST_F(MonitorWindows, PicksWithinTheDelayDoNotPutTheWindowsOwnCopyOff) {
  Build();
  StartAll();
  TfMonitorScreen& first = Screens->GetScreen(0);
  ASSERT_TRUE(WaitFrames(first, 1));
  // A pick every 100 ms, a fifth of the delay: the copy still comes while they go on.
  bool copied = false;
  for (int pick = 0; pick < 50 && !copied; ++pick) {
    first.pmmScreenshotClick();
    PumpUntil([] { return false; }, 100ms);
    copied = !ScreenshotPending;
  }
  EXPECT_TRUE(copied);
  ScreenshotPending = false;
}

TEST_F(MonitorWindows, StripsShowTheirDesignedCursorsBeforeTheFirstMove) {
  Build();
  TfMonitorScreen& s = Screens->GetScreen(0);
  const std::pair<HWND, LPCWSTR> strips[] = {{s.PanelSize_Top, IDC_SIZENS},
                                             {s.PanelSize_Bottom, IDC_SIZENS},
                                             {s.PanelSize_Left, IDC_SIZEWE},
                                             {s.PanelSize_Right, IDC_SIZEWE}};
  for (const auto& [strip, cursor] : strips) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(strip, WM_SETCURSOR, reinterpret_cast<WPARAM>(strip), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, cursor)) << GetDlgCtrlID(strip);
  }
}

TEST_F(MonitorWindows, RebuildsLeaveNoWindowsBehind) {
  auto windowsOfThisThread = [] {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM p) {
          ++*reinterpret_cast<int*>(p);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  };
  Build();
  StartAll();
  ASSERT_TRUE(WaitFrames(Screens->GetScreen(1), 1));
  const int before = windowsOfThisThread();
  for (int cycle = 0; cycle < 5; ++cycle) {
    Screens->CreateScreens(ScrollBox);
    StartAll();
    ASSERT_TRUE(WaitFrames(Screens->GetScreen(1), 1));
  }
  EXPECT_EQ(windowsOfThisThread(), before);
}

TEST_F(MonitorWindows, EdidSummaryComesFromTheFirstRecordThatContainsTheDeviceName) {
  auto facts = [](const char* name, int32_t year) {
    return TEdidFacts{"id", name, "ABC", "1.3", year, 7, 42};
  };
  // \\.\DISPLAY1 has no record of its own: the DISPLAY10 one contains its name. The match is
  // case-sensitive, so the lower-case record is not DISPLAY2's.
  Records = {{"\\\\.\\DISPLAY10\\Monitor0", facts("Ten", 2010)},
             {"\\\\.\\display2\\Monitor0", facts("Lower", 2011)},
             {"\\\\.\\DISPLAY2\\Monitor0", facts("Two", 2012)}};
  Build();
  ASSERT_EQ(Screens->Count(), 2);
  EXPECT_EQ(Screens->GetScreen(0).MonHardwareText(), "Ten (2010) ");
  EXPECT_EQ(Screens->GetScreen(1).MonHardwareText(), "Two (2012) ");
  EXPECT_EQ(Screens->GetScreen(1).MonHardwareHint(), "DeviceID: id\r\nManufacturer Code: ABC\r\nYear/week: "
                                                     "2012/7\r\nSerial Number: 42\r\nEDID Version: 1.3");
}

// A real resolution change, in a Wine virtual desktop (wine/virtual_desktop.h).
namespace {
std::function<void()> GDisplayChanged;
WNDPROC GScrollBoxProc = nullptr;

// What the main window does: the top-level window hears of the change and tells the manager.
LRESULT CALLBACK ForwardDisplayChange(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DISPLAYCHANGE && GDisplayChanged)
    GDisplayChanged();
  return CallWindowProcW(GScrollBoxProc, h, msg, wParam, lParam);
}
} // namespace

TEST(ResolutionChange, InAWineVirtualDesktop) {
  EXPECT_EQ(wine_test::RunInVirtualDesktop(L"MonitorWindows.InVirtualDesktop*"), 0u)
      << "the test in the virtual desktop failed (its output is above), or 0xD15A: the monitors "
         "did not come back";
  // The desktop the other tests run on is as it was.
  EXPECT_EQ(Win32Displays().Monitors().size(), 2u);
}

TEST_F(MonitorWindows, InVirtualDesktopAResolutionChangeReachesViewMarkerAndSizeLabel) {
  if (!wine_test::InVirtualDesktop())
    GTEST_SKIP() << "runs inside the virtual desktop that ResolutionChange.InAWineVirtualDesktop makes";
  GScrollBoxProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(ScrollBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForwardDisplayChange)));
  GDisplayChanged = [this] { Screens->DisplayChanged(); };
  const std::vector<TScreenMonitor> monitors = Win32Displays().Monitors();
  ASSERT_EQ(monitors.size(), 1u);
  const std::wstring device = Utf8ToWide(monitors[0].DeviceName);
  Host.MousePosition = true;
  Build();
  StartAll();
  TfMonitorScreen& s = Screens->GetScreen(0);
  ASSERT_TRUE(WaitFrames(s, 1));
  EXPECT_EQ(s.ViewBitmap().Width, 1280);
  EXPECT_EQ(s.MonSizeText(), "1280 x 1024");

  struct TCase {
    DWORD Width, Height;
    POINT Cursor;
  };
  for (const TCase& c : {TCase{1024, 768, {1000, 700}}, TCase{1280, 1024, {1200, 1000}}}) {
    ASSERT_EQ(wine_test::SetResolution(device, c.Width, c.Height), DISP_CHANGE_SUCCESSFUL);
    SetCursorPos(c.Cursor.x, c.Cursor.y);
    const std::string size = std::to_string(c.Width) + " x " + std::to_string(c.Height);
    // Where the pointer really is: the virtual desktop may still clip it to the old mode.
    auto markerAtPointer = [&](const TImageView& v) {
      POINT p{};
      return GetCursorPos(&p) && p.x >= 0 && p.y >= 0 && p.x < v.Width && p.y < v.Height &&
             (v.Row(p.y)[p.x] & 0x00FFFFFFu) == kRed;
    };
    EXPECT_TRUE(PumpUntil([&] {
      const TImageView v = s.ViewBitmap();
      return v.Width == static_cast<int32_t>(c.Width) && v.Height == static_cast<int32_t>(c.Height) &&
             markerAtPointer(v) && s.MonSizeText() == size;
    })) << size
        << ": view " << s.ViewBitmap().Width << " x " << s.ViewBitmap().Height << ", label "
        << s.MonSizeText();
  }
  ChangeDisplaySettingsExW(device.c_str(), nullptr, nullptr, 0, nullptr);
  Host.MousePosition = false;
  Screens.reset();
  GDisplayChanged = nullptr;
}

namespace {
using wine_test::ChildRect;
using wine_test::FontHeightOf;
} // namespace

// The parent moves to a monitor at 150 %: the window keeps its share of the area (its place and
// size by 144 / 96), and its strips, panels, caption and fonts are the design at 144.
TEST_F(MonitorWindows, FollowsItsParentToAnotherDpi) {
  Build();
  ASSERT_GE(Screens->Count(), 1);
  TfMonitorScreen& s = Screens->GetScreen(0);
  if (s.Dpi() != 96)
    GTEST_SKIP() << "made for a desktop at 96 DPI (scripts/test.sh runs it there)";
  ASSERT_EQ(s.BoundsInParent(), (TRect{20, 20, 320, 320}));
  EXPECT_EQ(ChildRect(s.PanelSize_Top).bottom - ChildRect(s.PanelSize_Top).top, 4);
  EXPECT_EQ(FontHeightOf(s.L_MonName), -12);

  s.SetDpi(144);
  EXPECT_EQ(s.BoundsInParent(), (TRect{30, 30, 480, 480}));
  const RECT top = ChildRect(s.PanelSize_Top), left = ChildRect(s.PanelSize_Left);
  EXPECT_EQ(top.bottom - top.top, 6);
  EXPECT_EQ(left.right - left.left, 6);
  const RECT caption = ChildRect(s.PanelMonitorCaption), panelTop = ChildRect(s.PanelTop);
  EXPECT_EQ(caption.bottom - caption.top, 53);
  EXPECT_EQ(panelTop.bottom - panelTop.top, 60);
  EXPECT_EQ(ChildRect(s.PanelNum).right, 53);
  EXPECT_EQ(ChildRect(s.L_MonName).left, 57);
  EXPECT_EQ(ChildRect(s.edDescription).bottom - ChildRect(s.edDescription).top, 32);
  EXPECT_EQ(FontHeightOf(s.L_MonName), -18);
  EXPECT_EQ(FontHeightOf(s.edDescription), -20);
  // The view fills what the panels leave: 450 - 2 x 6 wide, 450 - 2 x 6 - 53 - 60 high.
  RECT view{};
  GetClientRect(s.Image32, &view);
  EXPECT_EQ(view.right, 438);
  EXPECT_EQ(view.bottom, 325);
  MINMAXINFO mmi{};
  SendMessageW(s.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 300);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 300);

  s.SetDpi(96); // and back
  EXPECT_EQ(s.BoundsInParent(), (TRect{20, 20, 320, 320}));
  EXPECT_EQ(FontHeightOf(s.L_MonName), -12);
}

// With the scroll box scrolled, the share kept is of the scrolled content: the window's content
// position is rescaled, not where it shows in the visible part.
TEST_F(MonitorWindows, FollowsItsParentToAnotherDpiWhileTheAreaIsScrolled) {
  Build();
  ASSERT_GE(Screens->Count(), 1);
  TfMonitorScreen& s = Screens->GetScreen(0);
  if (s.Dpi() != 96)
    GTEST_SKIP() << "made for a desktop at 96 DPI (scripts/test.sh runs it there)";
  SetWindowLongW(ScrollBox, GWL_STYLE, GetWindowLongW(ScrollBox, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
  SCROLLINFO h{sizeof(h), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 5000, 500, 400, 0};
  SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 5000, 500, 100, 0};
  SetScrollInfo(ScrollBox, SB_HORZ, &h, FALSE);
  SetScrollInfo(ScrollBox, SB_VERT, &v, FALSE);
  // At 20, 20 .. 320, 320 in the content.
  s.SetBoundsInParent({-380, -80, -80, 220});
  ASSERT_EQ(s.BoundsInParent(), (TRect{-380, -80, -80, 220}));

  s.SetDpi(144); // 30, 30 .. 480, 480 in the content
  EXPECT_EQ(s.BoundsInParent(), (TRect{-370, -70, 80, 380}));
  s.SetDpi(96); // and back
  EXPECT_EQ(s.BoundsInParent(), (TRect{-380, -80, -80, 220}));
}

namespace {
// A thread of its own with a window, as another program would hold the clipboard: it can own the
// clipboard (and hears WM_DESTROYCLIPBOARD when a copy empties it) or keep it open, and it can own
// a probe window that it recolours.
class TOtherProgram {
public:
  TOtherProgram() {
    FThread = std::thread([this] { Run(); });
    while (!FReady)
      std::this_thread::sleep_for(5ms);
  }
  ~TOtherProgram() {
    PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
    FThread.join();
  }
  // Runs f on the thread and waits for it.
  void Do(std::function<void()> f) {
    FTask = std::move(f);
    SendMessageW(FWindow, WM_APP, 0, 0);
  }
  void OwnTheClipboard() {
    Do([this] {
      OpenClipboard(FWindow);
      EmptyClipboard();
      HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
      *static_cast<wchar_t*>(GlobalLock(text)) = L'\0';
      GlobalUnlock(text);
      SetClipboardData(CF_UNICODETEXT, text);
      CloseClipboard();
    });
  }
  void KeepTheClipboardOpen() {
    Do([this] { OpenClipboard(FWindow); });
  }
  void CloseTheClipboard() {
    Do([] { CloseClipboard(); });
  }
  std::function<void()> OnDestroyClipboard; // runs on this thread
  HWND Window() const { return FWindow; }

private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TOtherProgram*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self && msg == WM_APP) {
      self->FTask();
      return 0;
    }
    if (self && msg == WM_DESTROYCLIPBOARD && self->OnDestroyClipboard) {
      self->OnDestroyClipboard();
      return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
  }
  void Run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvOtherProgram";
    RegisterClassW(&wc);
    FWindow = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance,
                              nullptr);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FThreadId = GetCurrentThreadId();
    FReady = true;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
      DispatchMessageW(&msg);
    DestroyWindow(FWindow);
  }
  std::thread FThread;
  std::atomic<bool> FReady{false};
  DWORD FThreadId = 0;
  HWND FWindow = nullptr;
  std::function<void()> FTask;
};

struct TClipboardPicture {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels; // rows as stored: bottom-up
};

TClipboardPicture ReadClipboardPicture() {
  TClipboardPicture picture;
  if (!OpenClipboard(nullptr))
    return picture;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    picture.Width = header->biWidth;
    picture.Height = header->biHeight;
    const auto* bits = reinterpret_cast<const uint32_t*>(header + 1);
    picture.Pixels.assign(bits, bits + static_cast<size_t>(picture.Width) *
                                           static_cast<size_t>(std::abs(picture.Height)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return picture;
}
} // namespace

TEST_F(MonitorWindows, TheCopyHoldsTheFrameOfItsMomentOpaqueWhateverTheHandOverDoesMeanwhile) {
  constexpr COLORREF kBefore = RGB(0, 200, 90), kAfter = RGB(200, 40, 160);
  TOtherProgram other;
  HWND probe = nullptr;
  other.Do([&] {
    probe = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{1280, 0, 2304, 768}, nullptr, kBefore);
    SetWindowPos(probe, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  });
  Build();
  StartAll();
  TfMonitorScreen& second = Screens->GetScreen(1);
  ASSERT_TRUE(PumpUntil([&] {
    const TImageView view = second.ViewBitmap();
    return !view.Empty() && (view.Row(384)[512] & 0x00FFFFFFu) == 0x0000C85Au;
  }));

  // Emptying the clipboard tells its owner, and while the copy waits for it the capture thread's
  // hand-overs run: the screen changes and new frames swap in before the copy goes on.
  other.OwnTheClipboard();
  std::atomic<uint64_t> duringCopy{0};
  other.OnDestroyClipboard = [&] {
    SetClassLongPtrW(probe, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(CreateSolidBrush(kAfter)));
    RedrawWindow(probe, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const uint64_t start = second.FramesPresented();
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (second.FramesPresented() < start + 4 && std::chrono::steady_clock::now() < end) {
      MSG msg; // lets Wine put the recoloured probe on the screen
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
      std::this_thread::sleep_for(5ms);
    }
    duringCopy = second.FramesPresented() - start;
  };
  ASSERT_TRUE(second.CopyViewToClipboard());
  EXPECT_GE(duringCopy.load(), 4u) << "no hand-over ran inside the copy: the test proves nothing";
  EXPECT_EQ(second.ViewBitmap().Row(384)[512] & 0x00FFFFFFu, 0x00C828A0u); // the view went on

  const TClipboardPicture picture = ReadClipboardPicture();
  ASSERT_EQ(picture.Width, 1024);
  ASSERT_EQ(picture.Height, 768);
  size_t notOpaque = 0, notBefore = 0;
  for (uint32_t p : picture.Pixels) {
    notOpaque += (p >> 24) != 0xFF;
    notBefore += (p & 0x00FFFFFFu) != 0x0000C85Au;
  }
  EXPECT_EQ(notOpaque, 0u);
  EXPECT_EQ(notBefore, 0u); // the whole picture is the frame of the copy's moment
  other.Do([&] { DestroyWindow(probe); });
}

TEST_F(MonitorWindows, AClipboardHeldElsewhereFailsTheCopyButTheWindowsOwnCopyTellsNothing) {
  Build();
  StartAll();
  TfMonitorScreen& first = Screens->GetScreen(0);
  ASSERT_TRUE(WaitFrames(first, 2));
  TOtherProgram other;
  other.KeepTheClipboardOpen();
  // The copy itself reports the busy clipboard (the main window's road shows it)...
  try {
    first.CopyViewToClipboard();
    ADD_FAILURE() << "the copy succeeded on a clipboard held open elsewhere";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open clipboard: ", 0), 0u) << e.what();
  }
  // ...the window's own menu copy shows no message.
  std::vector<std::string> shown;
  auto previous = DefaultErrorDisplay().SetShow([&](const std::string& text) { shown.push_back(text); });
  DefaultErrorDisplay().Reset();
  first.pmmScreenshotClick();
  ASSERT_TRUE(ScreenshotPending);
  EXPECT_TRUE(PumpUntil([] { return !ScreenshotPending; }));
  DefaultErrorDisplay().SetShow(previous);
  other.CloseTheClipboard();
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// Bounds set in code (stored settings, the arrangement) keep the window at least 200 x 200, at
// most the virtual screen's size, and its origin where the scrolling area reaches it, counted in the
// scrolled content. A drag is held by the same largest size.
TEST_F(MonitorWindows, BoundsSetInCodeKeepTheMinimumAndStayReachable) {
  Build();
  ASSERT_GE(Screens->Count(), 1);
  TfMonitorScreen& w = Screens->GetScreen(0);
  const int32_t screenW = GetSystemMetrics(SM_CXVIRTUALSCREEN),
                screenH = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  struct TCase {
    const char* What;
    int ScrolledBy;
    TRect Requested;
    TRect Expected;
  } cases[] = {
      {"empty", 0, {40, 50, 40, 50}, {40, 50, 240, 250}},
      {"inside out", 0, {300, 300, 100, 100}, {300, 300, 500, 500}},
      {"left of the area", 0, {-500, -20, -200, 280}, {0, 0, 300, 300}},
      {"left of the corner, scrolled to it", 400, {-300, 10, 0, 310}, {-300, 10, 0, 310}},
      {"left of the content, scrolled", 400, {-600, 10, -550, 20}, {-400, 10, -200, 210}},
      {"out of reach to the right", 0, {INT32_MAX - 10, 10, INT32_MAX, 310}, {32567, 10, 32767, 310}},
      {"larger than the virtual screen", 0, {40, 50, 32767, 32767}, {40, 50, 40 + screenW, 50 + screenH}},
  };
  for (const TCase& c : cases) {
    SetWindowLongW(ScrollBox, GWL_STYLE, GetWindowLongW(ScrollBox, GWL_STYLE) | WS_HSCROLL);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 5000, 500, c.ScrolledBy, 0};
    SetScrollInfo(ScrollBox, SB_HORZ, &si, FALSE);
    w.SetBoundsInParent(c.Requested);
    EXPECT_EQ(w.BoundsInParent(), c.Expected) << c.What;
  }
  MINMAXINFO mmi{};
  SendMessageW(w.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 200);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 200);
  EXPECT_EQ(mmi.ptMaxTrackSize.x, screenW);
  EXPECT_EQ(mmi.ptMaxTrackSize.y, screenH);
}

// A DPI change rescales a window no larger than the virtual screen.
TEST_F(MonitorWindows, ADpiChangeKeepsAWindowWithinTheVirtualScreen) {
  Build();
  ASSERT_GE(Screens->Count(), 1);
  TfMonitorScreen& s = Screens->GetScreen(0);
  if (s.Dpi() != 96)
    GTEST_SKIP() << "made for a desktop at 96 DPI (scripts/test.sh runs it there)";
  const int32_t screenW = GetSystemMetrics(SM_CXVIRTUALSCREEN),
                screenH = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  s.SetBoundsInParent({20, 20, 20 + screenW, 20 + screenH});
  ASSERT_EQ(s.BoundsInParent(), (TRect{20, 20, 20 + screenW, 20 + screenH}));
  s.SetDpi(144);
  EXPECT_EQ(s.BoundsInParent(), (TRect{30, 30, 30 + screenW, 30 + screenH}));
}

namespace {
// Ends the process with a message when a wait that must end has not ended in time: a stop that
// never returns would otherwise hold the test until ctest's own timeout.
class TWatchdog {
public:
  explicit TWatchdog(const char* what) {
    FThread = std::thread([this, what] {
      std::unique_lock<std::mutex> lock(FMutex);
      if (!FWake.wait_for(lock, 30s, [this] { return FEnded; })) {
        std::fprintf(stderr, "%s did not end within 30 s\n", what);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
      }
    });
  }
  ~TWatchdog() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FEnded = true;
    }
    FWake.notify_all();
    FThread.join();
  }

private:
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FEnded = false;
  std::thread FThread;
};

bool SentMessageWaiting() {
  return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0;
}
} // namespace

// A stop that comes while the capture thread waits in its hand-over (a send to this thread) serves
// the hand-over and ends, also when the thread's end event could not be made.
TEST_F(MonitorWindows, AStopServesAHandOverInProgressWithOrWithoutTheEndEvent) {
  for (const bool withEvent : {true, false}) {
    SCOPED_TRACE(withEvent ? "with the end event" : "without the end event");
    Build();
    ASSERT_GE(Screens->Count(), 1);
    TfMonitorScreen& w = Screens->GetScreen(0);
    if (!withEvent)
      w.MakeTaskEndedEvent = [] { return HANDLE{}; };
    w.FStopScreenUpdate = false;
    w.Start_ScreenUpdate_Task();
    // Nothing is served here, so the first frame's hand-over waits for this thread.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!SentMessageWaiting() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(SentMessageWaiting()) << "no hand-over came";
    ASSERT_TRUE(w.FScreenUpdateRunning);
    {
      TWatchdog watchdog("the stop of a thread in its hand-over");
      w.StopScreenUpdateAndWait();
    }
    EXPECT_FALSE(w.FScreenUpdateRunning);
    EXPECT_FALSE(SentMessageWaiting());
  }
}
