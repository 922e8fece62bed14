// The brightness panel in a plain window, talking through this exe's dxva2 import (as the program
// does) to the stand-in dxva2.dll next to it (simulated 0..100 monitors in shared memory).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dxva2_stand_in_state.h"
#include "monitorwin/brightness_panel_win32.h"
#include "platform/displays_win32.h"
#include "wine/wine_support.h"

namespace {
using namespace std::chrono_literals;

using wine_test::PumpUntil;

HWND MakeWindow(DWORD style, const RECT& r, HWND parent) {
  static ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"OrvBrightnessTestPlain";
    return RegisterClassW(&wc);
  }();
  (void)atom;
  return CreateWindowExW(0, L"OrvBrightnessTestPlain", L"", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

std::string LangItem(int32_t item) { return item == 47 ? "Brightness" : ""; }

// Windows of this thread that are dialogs (a message box would be one).
int DialogsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM p) {
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        if (std::wstring(cls) == L"#32770" && IsWindowVisible(h))
          ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// The simulated monitor behind entry index of the system's monitor list.
TStandInMonitor& StandInMonitorAt(size_t index) {
  const std::vector<TScreenMonitor> monitors = Win32Displays().Monitors();
  TStandInMonitor* m = index < monitors.size()
                           ? StandInMonitorOf(reinterpret_cast<HMONITOR>(monitors[index].Handle))
                           : nullptr;
  static TStandInMonitor none{};
  EXPECT_NE(m, nullptr) << "no simulated monitor for entry " << index;
  return m ? *m : none;
}

class BrightnessPanelWine : public ::testing::Test {
protected:
  void SetUp() override {
    ResetStandInState(StandInState());
    ASSERT_GE(Win32Displays().Monitors().size(), 2u) << "the two-monitor desktop";
    Main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, RECT{100, 100, 500, 480}, nullptr);
    Host = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 380, 340}, Main);
    Placeholder = MakeWindow(WS_CHILD | WS_CLIPCHILDREN, RECT{350, 40, 380, 302}, Host);
  }
  void TearDown() override {
    Panel.reset();
    DestroyWindow(Main);
  }

  // The panel of entry index of the system's monitor list.
  TBrightnessPanel& Make(int32_t index = 0) {
    Panel.reset();
    Panel = std::make_unique<TBrightnessPanel>(
        Placeholder, index,
        [this](bool visible) {
          VisibleCalls.push_back(visible);
          ShowWindow(Placeholder, visible ? SW_SHOWNA : SW_HIDE);
        },
        LangItem, Win32Displays());
    return *Panel;
  }

  int32_t Pos() const { return static_cast<int32_t>(SendMessageW(Panel->PB_Brightness, TBM_GETPOS, 0, 0)); }

  HWND Main = nullptr, Host = nullptr, Placeholder = nullptr;
  std::unique_ptr<TBrightnessPanel> Panel;
  TStandInMonitor& Monitor = StandInMonitorAt(0); // the panel's (entry 0)
  TStandInMonitor& Other = StandInMonitorAt(1);
  std::vector<bool> VisibleCalls;
};
} // namespace

TEST_F(BrightnessPanelWine, ReadShowsPanelLabelAndUpsideDownSlider) {
  Monitor.Cur = 70;
  TBrightnessPanel& p = Make();
  p.ReadBrightness();

  EXPECT_EQ(VisibleCalls, std::vector<bool>{true});
  EXPECT_TRUE(IsWindowVisible(p.PB_Brightness));
  EXPECT_EQ(p.State().CurrentCaption(), "70");
  wchar_t caption[16] = {};
  GetWindowTextW(p.L_Brightness_Current, caption, 16);
  EXPECT_EQ(std::wstring(caption), L"70");
  EXPECT_EQ(Pos(), 30);
  EXPECT_EQ(SendMessageW(p.PB_Brightness, TBM_GETSELSTART, 0, 0), 30);
  EXPECT_EQ(SendMessageW(p.PB_Brightness, TBM_GETSELEND, 0, 0), 100);
  EXPECT_EQ(SendMessageW(p.PB_Brightness, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(p.PB_Brightness, TBM_GETRANGEMAX, 0, 0), 100);
  const LONG_PTR style = GetWindowLongPtrW(p.PB_Brightness, GWL_STYLE);
  for (LONG_PTR bit : {TBS_VERT, TBS_NOTICKS, TBS_ENABLESELRANGE, TBS_TOOLTIPS})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;

  // Label on top, 15 high across the panel; the slider below it.
  RECT label{}, slider{};
  GetWindowRect(p.L_Brightness_Current, &label);
  GetWindowRect(p.PB_Brightness, &slider);
  EXPECT_EQ(label.bottom - label.top, 15);
  EXPECT_EQ(label.right - label.left, 30);
  EXPECT_EQ(slider.top, label.bottom);

  // The read put the thumb at 30 without sending anything back; handles all returned.
  EXPECT_EQ(Monitor.SetCalls, 0);
  EXPECT_EQ(StandInState().OpenHandles, 0);

  // A second read changes nothing about the visibility call.
  p.ReadBrightness();
  EXPECT_EQ(VisibleCalls.size(), 1u);
}

TEST_F(BrightnessPanelWine, PanelStaysHiddenForOtherRanges) {
  struct TCase {
    uint32_t Min, Max;
  };
  for (const TCase c : {TCase{0, 50}, TCase{10, 100}}) {
    Monitor.Min = c.Min;
    Monitor.Max = c.Max;
    VisibleCalls.clear();
    TBrightnessPanel& p = Make();
    p.ReadBrightness();
    EXPECT_TRUE(VisibleCalls.empty()) << c.Min << ".." << c.Max;
    EXPECT_FALSE(IsWindowVisible(Placeholder));
    EXPECT_EQ(p.FMaxBrightness(), c.Max);
  }
}

TEST_F(BrightnessPanelWine, DraggingTheThumbSetsTheMonitorAndTheTimerShowsIt) {
  Monitor.Cur = 70;
  TBrightnessPanel& p = Make();
  p.ReadBrightness();
  ASSERT_EQ(Pos(), 30);

  RECT thumb{}, channel{};
  SendMessageW(p.PB_Brightness, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageW(p.PB_Brightness, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const int x = (thumb.left + thumb.right) / 2;
  const int y = (thumb.top + thumb.bottom) / 2;
  SendMessageW(p.PB_Brightness, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(p.PB_Brightness, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 60));
  const int32_t dragged = Pos();
  ASSERT_GT(dragged, 30);
  const int32_t wanted = 100 - dragged;

  // While dragging the tool tip shows the brightness, not the raw position.
  HWND tip = reinterpret_cast<HWND>(SendMessageW(p.PB_Brightness, TBM_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tip, nullptr);
  wchar_t text[80] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.lpszText = text;
  ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)));
  wchar_t shown[80] = {};
  ti.lpszText = shown;
  SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(std::wstring(shown), std::to_wstring(wanted));
  RECT tipRect{}, slider{};
  GetWindowRect(tip, &tipRect);
  GetWindowRect(p.PB_Brightness, &slider);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_LE(tipRect.right, slider.left); // left of the slider

  SendMessageW(p.PB_Brightness, WM_LBUTTONUP, 0, MAKELPARAM(x, y + 60));
  EXPECT_EQ(Monitor.LastSet, static_cast<uint32_t>(wanted));
  EXPECT_EQ(Monitor.Cur, static_cast<uint32_t>(wanted));
  EXPECT_EQ(StandInState().OpenHandles, 0);

  // The one-second timer brings the label to the monitor's value.
  EXPECT_TRUE(PumpUntil([&] { return p.State().CurrentCaption() == std::to_string(wanted); }));

  // A change made at the monitor itself arrives the same way, and the read sends nothing back.
  const LONG sets = Monitor.SetCalls;
  Monitor.Cur = 15;
  EXPECT_TRUE(PumpUntil([&] { return p.State().CurrentCaption() == "15" && Pos() == 85; }));
  EXPECT_EQ(Monitor.SetCalls, sets);
}

// Each display answers for itself: a panel reads and sets only the monitor of its own entry.
TEST_F(BrightnessPanelWine, SetBrightnessReachesTheMonitorOfThePanelsEntryOnly) {
  struct TCase {
    int32_t Index;
    TStandInMonitor& Mine;
    TStandInMonitor& Theirs;
  };
  for (const TCase& c : {TCase{0, Monitor, Other}, TCase{1, Other, Monitor}}) {
    SCOPED_TRACE(c.Index);
    ResetStandInState(StandInState());
    c.Mine.Cur = 70;
    c.Theirs.Cur = 20;
    TBrightnessPanel& p = Make(c.Index);
    p.ReadBrightness();
    EXPECT_EQ(p.State().CurrentCaption(), "70");
    p.SetBrightness(static_cast<int32_t>(p.FMaxBrightness()) - 35); // what a picked "35" passes
    EXPECT_EQ(c.Mine.LastSet, 35u);
    EXPECT_EQ(c.Mine.Cur, 35u);
    EXPECT_EQ(p.FCurBrightness(), 35u);
    EXPECT_EQ(c.Theirs.SetCalls, 0);
    EXPECT_EQ(c.Theirs.Cur, 20u);
    EXPECT_EQ(c.Theirs.GetCalls, 0);
    EXPECT_EQ(StandInState().OpenHandles, 0);
  }
}

// Every test here reaches the stand-in the way the program reaches dxva2: through the import, which
// Wine resolves to the dxva2.dll beside the exe.
TEST(BrightnessPanelImportWine, Dxva2IsTheStandInBesideThisExe) {
  HMODULE dxva2 = GetModuleHandleW(L"dxva2.dll");
  ASSERT_NE(dxva2, nullptr) << "this exe does not import dxva2";
  wchar_t exe[MAX_PATH] = {}, dll[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  GetModuleFileNameW(dxva2, dll, MAX_PATH);
  const std::wstring exePath = exe;
  const std::wstring besideExe = exePath.substr(0, exePath.find_last_of(L'\\') + 1) + L"dxva2.dll";
  EXPECT_EQ(CompareStringOrdinal(dll, -1, besideExe.c_str(), -1, TRUE), CSTR_EQUAL) << std::wstring(dll);
}

TEST_F(BrightnessPanelWine, LabelHoverTurnsBoldAndBack) {
  TBrightnessPanel& p = Make();
  p.ReadBrightness();
  SendMessageW(p.L_Brightness_Current, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(p.State().LabelHot());
  SendMessageW(p.L_Brightness_Current, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(p.State().LabelHot());
  // A hand over the label.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(p.L_Brightness_Current, WM_SETCURSOR, reinterpret_cast<WPARAM>(p.L_Brightness_Current),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(BrightnessPanelWine, FailingEnumerationIsToldOnceWithoutADialog) {
  Monitor.FailEnumeration = 120;
  TBrightnessPanel& p = Make();
  for (int i = 0; i < 4; ++i)
    p.TimerTimer();
  p.SetBrightness(10);

  // The default report: one balloon, not a message box, and the program goes on.
  ASSERT_NE(p.ReportBalloon(), nullptr);
  EXPECT_TRUE(IsWindowVisible(p.ReportBalloon()));
  EXPECT_EQ(DialogsOfThisThread(), 0);
  wchar_t shown[256] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = Host;
  ti.uId = 1;
  ti.lpszText = shown;
  SendMessageW(p.ReportBalloon(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(std::wstring(shown).rfind(L"System Error.  Code: 120.", 0), 0u) << std::wstring(shown).c_str();
  EXPECT_FALSE(IsWindowVisible(Placeholder));
  EXPECT_EQ(Monitor.SetCalls, 0);

  // Routed elsewhere, the same window reports each error once.
  std::vector<std::string> reports;
  p.OnReportError = [&](const std::string& t) { reports.push_back(t); };
  p.ReadBrightness();
  Monitor.FailEnumeration = 5;
  p.ReadBrightness();
  p.ReadBrightness();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("System Error.  Code: 5.", 0), 0u);

  // The balloon goes away by itself.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(p.ReportBalloon()); }, 20s));
}

TEST_F(BrightnessPanelWine, PanelDestroyedBeforeTheObjectIsSafe) {
  TBrightnessPanel& p = Make();
  p.ReadBrightness();
  DestroyWindow(Placeholder);
  EXPECT_EQ(p.Panel(), nullptr);
  EXPECT_EQ(p.PB_Brightness, nullptr);
  EXPECT_EQ(p.L_Brightness_Current, nullptr);
  p.TimerTimer(); // reads still work; nothing to render into
  Panel.reset();
}

namespace {
POINT gMenuAt{};
bool gMenuSeen = false;
int gTicks = 0;

// Runs inside the popup's modal loop: notes where the menu opened and closes it.
void CALLBACK CloseMenuTick(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (menu && IsWindowVisible(menu)) {
    RECT r{};
    GetWindowRect(menu, &r);
    gMenuAt = {r.left, r.top};
    gMenuSeen = true;
    EndMenu();
  } else if (++gTicks > 100) {
    EndMenu(); // never hang the run
  }
}
} // namespace

TEST_F(BrightnessPanelWine, LabelClickOpensThePopupAtTheLabelsBottomLeft) {
  TBrightnessPanel& p = Make();
  p.ReadBrightness();
  gMenuSeen = false;
  gTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, CloseMenuTick);
  SendMessageW(p.L_Brightness_Current, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  KillTimer(nullptr, timer);
  ASSERT_TRUE(gMenuSeen);
  RECT label{};
  GetWindowRect(p.L_Brightness_Current, &label);
  EXPECT_EQ(gMenuAt.x, label.left);
  EXPECT_EQ(gMenuAt.y, label.bottom);
  EXPECT_EQ(Monitor.SetCalls, 0); // closed without a pick
}

// The monitor window moved to 150 %: its panel (45 wide now) gets the label, the slider and the
// thumb at that DPI.
TEST_F(BrightnessPanelWine, FollowsTheWindowToAnotherDpi) {
  Monitor.Cur = 70;
  TBrightnessPanel& p = Make();
  p.ReadBrightness();
  SetWindowPos(Placeholder, nullptr, 335, 40, 45, 392, SWP_NOZORDER | SWP_NOACTIVATE);
  p.SetDpi(144);
  RECT label{}, slider{};
  GetWindowRect(p.L_Brightness_Current, &label);
  GetWindowRect(p.PB_Brightness, &slider);
  MapWindowPoints(HWND_DESKTOP, Placeholder, reinterpret_cast<POINT*>(&label), 2);
  MapWindowPoints(HWND_DESKTOP, Placeholder, reinterpret_cast<POINT*>(&slider), 2);
  EXPECT_EQ(label.right - label.left, 45);
  EXPECT_EQ(label.bottom - label.top, 23);
  EXPECT_EQ(slider.left, 2);
  EXPECT_EQ(slider.top, 23);
  EXPECT_EQ(slider.right, 45);
  EXPECT_EQ(slider.bottom, 390);
  EXPECT_EQ(SendMessageW(p.PB_Brightness, TBM_GETTHUMBLENGTH, 0, 0), 33);
  EXPECT_EQ(Pos(), 30) << "the value stays where it was";
}
