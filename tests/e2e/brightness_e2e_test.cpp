// Brightness in the real Orvanel.exe: once against the stand-in dxva2.dll (simulated 0..100
// monitors in shared memory, one per display) copied next to a copy of the program, once against
// Wine's own dxva2, where every call fails.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "monitorwin/monitor_screen_ids.h"
#include "wine/brightness/dxva2_stand_in_state.h"

namespace {
const wchar_t kMainCaption[] = L"Orvanel v.2025.02.13";

std::wstring ClassOf(HWND h) {
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  return cls;
}

// Top-level windows of one process.
std::vector<HWND> WindowsOf(DWORD pid) {
  struct TCtx {
    DWORD Pid;
    std::vector<HWND> Found;
  } ctx{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<TCtx*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == c->Pid)
          c->Found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.Found;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const std::wstring& cls) {
  struct TCtx {
    std::wstring Class;
    std::vector<HWND> Found;
  } ctx{cls, {}};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<TCtx*>(lp);
        if (ClassOf(h) == c->Class)
          c->Found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.Found;
}

// The device name a monitor window shows, from any control inside it.
std::wstring DeviceNameAround(HWND control) {
  HWND window = control;
  while (window && ClassOf(window) != L"TfMonitorScreen")
    window = GetParent(window);
  return window ? e2e::TextOf(e2e::ChildWithId(window, idL_MonName)) : std::wstring();
}

// The sliders of the brightness panels (the ones beside a value label).
std::vector<HWND> BrightnessSliders(HWND main) {
  std::vector<HWND> result;
  for (HWND s : ChildrenOfClass(main, TRACKBAR_CLASSW))
    if (!ChildrenOfClass(GetParent(s), L"TOrvBrightnessLabel").empty())
      result.push_back(s);
  return result;
}

class TProgram {
public:
  ~TProgram() {
    if (HWND main = Main())
      PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 0;
    // Gone before the next test: a run still going would hold the single instance.
    if (FProcess.Running())
      FProcess.WaitExit(code, std::chrono::seconds(10));
    FProcess.Kill();
  }
  bool Start(const std::wstring& exe) { return FProcess.Start(exe); }
  DWORD Pid() const { return FProcess.Pid(); }
  bool Running() const { return FProcess.Running(); }
  HWND Main() const {
    const std::vector<HWND> found = e2e::TopWindowsOf(Pid(), kMainCaption);
    return found.empty() ? nullptr : found.front();
  }
  // Visible dialogs (message boxes) of the program.
  int Dialogs() const {
    int n = 0;
    for (HWND h : WindowsOf(Pid()))
      n += ClassOf(h) == L"#32770" && IsWindowVisible(h) ? 1 : 0;
    return n;
  }

private:
  e2e::TProcess FProcess;
};

class BrightnessE2E : public ::testing::Test {
protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel"); }
  void TearDown() override {
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
  }
};
} // namespace

TEST_F(BrightnessE2E, StandInMonitorShowsItsPanelAndFollowsTheSlider) {
  TStandInState& state = StandInState();
  ResetStandInState(state);
  TStandInMonitor& first = state.Monitors[0];  // \\.\DISPLAY1
  TStandInMonitor& second = state.Monitors[1]; // \\.\DISPLAY2
  first.Cur = 70;
  second.Cur = 20;
  e2e::TStandInCopy copy;
  ASSERT_TRUE(copy.Ok()) << "build the dxva2_stand_in target";
  TProgram program;
  ASSERT_TRUE(program.Start(copy.Exe()));

  // Each monitor window reads its own monitor: thumbs at 30 and 80.
  HWND slider = nullptr, otherSlider = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] {
    HWND main = program.Main();
    if (!main)
      return false;
    for (HWND s : BrightnessSliders(main)) {
      if (!IsWindowVisible(s))
        continue;
      const LRESULT pos = SendMessageW(s, TBM_GETPOS, 0, 0);
      if (pos == 30)
        slider = s;
      else if (pos == 80)
        otherSlider = s;
    }
    return slider != nullptr && otherSlider != nullptr;
  })) << "no brightness sliders at 30 and 80 appeared";
  EXPECT_EQ(DeviceNameAround(slider), L"\\\\.\\DISPLAY1");
  EXPECT_EQ(DeviceNameAround(otherSlider), L"\\\\.\\DISPLAY2");
  HWND panel = GetParent(slider);
  std::vector<HWND> labels = ChildrenOfClass(panel, L"TOrvBrightnessLabel");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_TRUE(e2e::Eventually([&] { return e2e::TextOf(labels[0]) == L"70"; }));
  EXPECT_EQ(SendMessageW(slider, TBM_GETSELSTART, 0, 0), 30);
  EXPECT_EQ(SendMessageW(slider, TBM_GETSELEND, 0, 0), 100);
  EXPECT_EQ(first.SetCalls, 0); // reads never write back

  // Page Down moves the thumb a page (20) down: the monitor gets 100 - 50, the other nothing.
  PostMessageW(slider, WM_KEYDOWN, VK_NEXT, 0);
  PostMessageW(slider, WM_KEYUP, VK_NEXT, 0);
  EXPECT_TRUE(e2e::Eventually([&] { return first.LastSet == 50 && first.Cur == 50; }))
      << "last set " << first.LastSet << ", sets " << first.SetCalls;
  EXPECT_TRUE(e2e::Eventually([&] { return e2e::TextOf(labels[0]) == L"50"; }));
  EXPECT_EQ(second.SetCalls, 0);
  EXPECT_EQ(second.Cur, 20u);

  // A change at the monitor itself arrives within the next read.
  first.Cur = 85;
  EXPECT_TRUE(e2e::Eventually([&] { return e2e::TextOf(labels[0]) == L"85" && SendMessageW(slider, TBM_GETPOS, 0, 0) == 15; }));
  EXPECT_EQ(SendMessageW(otherSlider, TBM_GETPOS, 0, 0), 80);
  EXPECT_EQ(program.Dialogs(), 0);
  EXPECT_TRUE(e2e::Eventually([&] { return state.OpenHandles == 0; }));
}

TEST_F(BrightnessE2E, WithWinesOwnDxva2TheProgramStartsWithoutADialog) {
  SetEnvironmentVariableW(L"WINEDLLOVERRIDES", L"dxva2=b");
  TProgram program;
  ASSERT_TRUE(program.Start(e2e::ProgramPath()));
  ASSERT_TRUE(e2e::Eventually([&] {
    HWND main = program.Main();
    return main && IsWindowVisible(main);
  }));

  // Every dxva2 call fails here: the failure is told in a balloon that does not block anything.
  auto balloon = [&] {
    for (HWND h : WindowsOf(program.Pid()))
      if (ClassOf(h) == TOOLTIPS_CLASSW && (GetWindowLongPtrW(h, GWL_STYLE) & TTS_BALLOON) && IsWindowVisible(h))
        return true;
    return false;
  };
  EXPECT_TRUE(e2e::Eventually(balloon));
  EXPECT_EQ(program.Dialogs(), 0);
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(program.Main(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);

  // No brightness panel for a monitor that cannot be asked.
  const std::vector<HWND> sliders = BrightnessSliders(program.Main());
  EXPECT_FALSE(sliders.empty());
  for (HWND s : sliders)
    EXPECT_FALSE(IsWindowVisible(s));
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(program.Dialogs(), 0);
}
