// The main window's Layout and Screenshot menus and the notification-area menu of the real
// Orvanel.exe on the two-monitor desktop (\\.\DISPLAY1 1280x1024 primary, \\.\DISPLAY2 1024x768 to
// its right), driven with the mouse and the keyboard. The program runs beside the stand-in
// dxva2.dll, so every monitor answers over DDC/CI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "monitorwin/monitor_screen_ids.h"
#include "platform/tray_icon_win32.h"
#include "wine/brightness/dxva2_stand_in_state.h"

namespace {
using namespace std::chrono_literals;

constexpr COLORREF kProbe = RGB(30, 160, 220);
constexpr RECT kSecondMonitor{1280, 0, 2304, 768};
constexpr uint32_t kProbePixel = 0x001EA0DCu; // kProbe as a DIB pixel (BGRA), alpha aside

std::wstring ClassOf(HWND h) {
  wchar_t cls[64]{};
  GetClassNameW(h, cls, 64);
  return cls;
}

std::wstring MessageText(HWND h) {
  wchar_t text[512]{};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &ignored);
  return text;
}

std::vector<HWND> VisibleTopWindowsOfClass(const std::wstring& cls) {
  std::pair<std::wstring, std::vector<HWND>> search{cls, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<std::wstring, std::vector<HWND>>*>(lp);
        if (IsWindowVisible(h) && ClassOf(h) == s.first)
          s.second.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

RECT ScreenRect(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

POINT Centre(HWND h) {
  const RECT r = ScreenRect(h);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(POINT p, DWORD down, DWORD up) {
  e2e::SendMouse(POINT{p.x, p.y + 1}, 0);
  e2e::SendMouse(p, 0);
  e2e::SendMouse(p, down);
  e2e::SendMouse(p, up);
}

// The open popup menus, left to right (a submenu opens right of its parent).
std::vector<HWND> OpenMenus() {
  std::vector<HWND> menus = VisibleTopWindowsOfClass(L"#32768");
  std::sort(menus.begin(), menus.end(),
            [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
  return menus;
}

bool WaitForMenus(size_t count) {
  return e2e::Eventually([&] { return OpenMenus().size() == count; }, 10s);
}

struct TPicture {
  int32_t Width = 0, Height = 0;
  size_t NotOpaque = 0, NotProbe = 0;
};

void EmptyTheClipboard() {
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

TPicture ClipboardPicture() {
  TPicture p;
  if (!e2e::OpenClipboardWith(CF_DIB))
    return p;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    p.Width = header->biWidth;
    p.Height = header->biHeight;
    const auto* bits = reinterpret_cast<const uint32_t*>(header + 1);
    const size_t n = static_cast<size_t>(p.Width) * static_cast<size_t>(std::abs(p.Height));
    for (size_t i = 0; i < n; ++i) {
      p.NotOpaque += (bits[i] >> 24) != 0xFF;
      p.NotProbe += (bits[i] & 0x00FFFFFFu) != kProbePixel;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return p;
}

bool BalloonShows(const std::wstring& text) {
  return e2e::Eventually([&] { return e2e::BalloonShows(text); }, 10s);
}

// The screen's pixels of a window, rows top-down.
struct TShot {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x] & 0x00FFFFFFu; }
};

TShot ShotOf(HWND window) {
  const RECT r = ScreenRect(window);
  TShot s;
  s.Width = r.right - r.left;
  s.Height = r.bottom - r.top;
  s.Pixels.resize(static_cast<size_t>(s.Width) * s.Height);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = s.Width;
  bi.bmiHeader.biHeight = -s.Height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(mem, 0, 0, s.Width, s.Height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  std::copy_n(static_cast<uint32_t*>(bits), s.Pixels.size(), s.Pixels.begin());
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return s;
}

// The brightness submenu's 21 values are drawn one per line; the one in bold at the full font is
// wider than every other value of as many characters ("10 %" to "95 %"). Its value, or -1.
int BoldValueIn(HWND submenu) {
  const TShot shot = ShotOf(submenu);
  const uint32_t background = shot.At(shot.Width - 6, shot.Height / 2);
  struct TLine {
    int32_t Left, Right;
  };
  std::vector<TLine> lines;
  bool inLine = false;
  for (int32_t y = 3; y < shot.Height - 3; ++y) {
    int32_t left = shot.Width, right = -1;
    for (int32_t x = 4; x < shot.Width - 4; ++x)
      if (shot.At(x, y) != background) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    if (right < 0) {
      inLine = false;
      continue;
    }
    if (!inLine)
      lines.push_back({left, right});
    lines.back().Left = std::min(lines.back().Left, left);
    lines.back().Right = std::max(lines.back().Right, right);
    inLine = true;
  }
  if (lines.size() != 21)
    return -1;
  int best = -1, bestWidth = -1, secondWidth = -1;
  for (int k = 2; k <= 19; ++k) {
    const int width = lines[static_cast<size_t>(k)].Right - lines[static_cast<size_t>(k)].Left;
    if (width > bestWidth) {
      secondWidth = bestWidth;
      bestWidth = width;
      best = k;
    } else {
      secondWidth = std::max(secondWidth, width);
    }
  }
  return bestWidth > secondWidth ? best * 5 : -1;
}

class TProgram {
public:
  bool Start(const std::wstring& exe) {
    if (!FProcess.Start(exe))
      return false;
    return e2e::Eventually([&] {
      Main = nullptr;
      for (HWND h : e2e::TopWindowsOf(FProcess.Pid(), L"Orvanel v.2025.02.13"))
        if (IsWindowVisible(h))
          Main = h;
      return Main && MonitorWindows().size() == 2;
    });
  }
  // The monitor windows in device-name order (\\.\DISPLAY1 first).
  std::vector<HWND> MonitorWindows() const {
    std::vector<HWND> found;
    EnumChildWindows(
        Main,
        [](HWND h, LPARAM lp) -> BOOL {
          if (ClassOf(h) == L"TfMonitorScreen")
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
      return e2e::TextOf(e2e::ChildWithId(a, idL_MonName)) < e2e::TextOf(e2e::ChildWithId(b, idL_MonName));
    });
    return found;
  }
  // A monitor window's place in the scrolling area's visible coordinates: left, top, width, height.
  std::vector<LONG> PlaceOf(HWND monitorWindow) const {
    RECT r = ScreenRect(monitorWindow);
    MapWindowPoints(nullptr, GetParent(monitorWindow), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  // Clicks a tab-bar menu button and waits for its menu.
  bool OpenMenu(const char* button) {
    SetForegroundWindow(Main);
    // A resize the program has begun (an arrangement) moves the buttons once its handler ends:
    // a message sent now is answered after that.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(Main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    Click(Centre(e2e::ChildWithId(Main, MainControlId(button))), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    return WaitForMenus(1);
  }
  // Right-clicks the program's icon in Wine's notification-area window and waits for the menu.
  ::testing::AssertionResult OpenTrayMenu() {
    // The icon is a child of that window once the program has added it: click it only then.
    HWND icon = nullptr;
    if (!e2e::Eventually([&] {
          const std::vector<HWND> trays = VisibleTopWindowsOfClass(L"__winex11_standalone_tray");
          icon = trays.empty() ? nullptr : GetWindow(trays.front(), GW_CHILD);
          return icon && IsWindowVisible(icon);
        }))
      return ::testing::AssertionFailure() << "no icon in the notification area" << e2e::DesktopDescription();
    const POINT at = Centre(icon);
    Click(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    if (WaitForMenus(1))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no menu after a right click on the icon at " << at.x << "," << at.y
                                         << " (window there: " << WindowFromPoint(at) << ")"
                                         << e2e::DesktopDescription();
  }
  // The balloon a copy of that monitor window's picture shows.
  std::wstring BalloonTextOf(HWND monitorWindow) const {
    auto text = [&](int id) { return e2e::TextOf(e2e::ChildWithId(monitorWindow, id)); };
    return text(idLabel_MonSize) + L" \r\n" + text(idL_MonName) + L" \r\n" + text(idL_MonHardwareID);
  }
  // The program's visible message boxes.
  std::vector<HWND> MessageBoxes() const {
    std::vector<HWND> boxes;
    for (HWND h : VisibleTopWindowsOfClass(L"#32770")) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      if (pid == FProcess.Pid())
        boxes.push_back(h);
    }
    return boxes;
  }
  bool Exit(DWORD& code) {
    PostMessageW(e2e::ChildWithId(Main, MainControlId("btnExit")), BM_CLICK, 0, 0);
    return FProcess.WaitExit(code, 30s);
  }

  HWND Main = nullptr;

private:
  e2e::TProcess FProcess;
};

// The texts of a window's children (a message box's message among them).
std::vector<std::wstring> ChildTexts(HWND parent) {
  std::vector<std::wstring> texts;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<std::wstring>*>(lp)->push_back(MessageText(child));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Holds the clipboard open from a window of this process, as another program busy with it would.
class TClipboardHolder {
public:
  TClipboardHolder()
      : FWindow(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
        FOpen(FWindow && OpenClipboard(FWindow)) {}
  ~TClipboardHolder() {
    if (FOpen)
      CloseClipboard();
    DestroyWindow(FWindow);
  }
  TClipboardHolder(const TClipboardHolder&) = delete;
  TClipboardHolder& operator=(const TClipboardHolder&) = delete;
  bool Holds() const { return FOpen; }

private:
  HWND FWindow;
  bool FOpen;
};

// A copy picked in a menu: the monitor's whole picture, opaque, and the balloon with the texts of
// the monitor's window.
struct TCopyCase {
  const char* What;
  std::initializer_list<WORD> Keys;
  size_t Window; // in device-name order
  int32_t Width, Height;
  bool Probe; // the probe covers this monitor
};

void ExpectCopied(const TProgram& program, const TCopyCase& c) {
  const TPicture picture = ClipboardPicture();
  EXPECT_EQ(picture.Width, c.Width);
  EXPECT_EQ(picture.Height, c.Height);
  EXPECT_EQ(picture.NotOpaque, 0u);
  if (c.Probe) {
    EXPECT_EQ(picture.NotProbe, 0u);
  }
  EXPECT_TRUE(BalloonShows(program.BalloonTextOf(program.MonitorWindows()[c.Window])));
}

class MenusE2E : public ::testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
    ResetStandInState(StandInState());
    ASSERT_TRUE(Copy.Ok()) << "build the dxva2_stand_in target";
  }
  void TearDown() override {
    for (size_t i = 0; i < 3 && !OpenMenus().empty(); ++i)
      e2e::PressKeys({VK_ESCAPE});
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
  }
  e2e::TStandInCopy Copy;
};
} // namespace

TEST_F(MenusE2E, LayoutEntriesPlaceTheWindowsAndSizeTheMainWindow) {
  TProgram program;
  ASSERT_TRUE(program.Start(Copy.Exe()));
  const RECT before = ScreenRect(program.Main);
  struct TCase {
    const char* What;
    std::initializer_list<WORD> Keys;
    POINT Second; // the first window is always at (5, 5)
    SIZE Main;
  };
  const TCase cases[] = {
      {"2 Rows: 360 wide raised to 700", {VK_HOME, VK_DOWN, VK_RETURN}, {5, 310}, {700, 760}},
      // The window is now narrower than 800 client pixels: its top panel is 60 high.
      {"1 Column, top panel 60", {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {5, 310}, {700, 805}},
      {"1 Row: 490 high raised to 500", {VK_HOME, VK_RETURN}, {310, 5}, {700, 500}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(program.OpenMenu("mmArrangeMonitors"));
    e2e::PressKeys(c.Keys);
    EXPECT_TRUE(e2e::Eventually(
        [&] {
          const RECT r = ScreenRect(program.Main);
          return r.right - r.left == c.Main.cx && r.bottom - r.top == c.Main.cy;
        },
        10s));
    const RECT main = ScreenRect(program.Main);
    EXPECT_EQ(main.right - main.left, c.Main.cx);
    EXPECT_EQ(main.bottom - main.top, c.Main.cy);
    EXPECT_EQ(main.left, before.left); // it keeps its place
    EXPECT_EQ(main.top, before.top);
    const std::vector<HWND> windows = program.MonitorWindows();
    EXPECT_EQ(program.PlaceOf(windows[0]), (std::vector<LONG>{5, 5, 300, 300}));
    EXPECT_EQ(program.PlaceOf(windows[1]), (std::vector<LONG>{c.Second.x, c.Second.y, 300, 300}));
  }
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(MenusE2E, EachScreenshotEntryCopiesItsMonitorsWholePictureOpaqueWithTheBalloon) {
  e2e::TProbe probe(kSecondMonitor, kProbe); // what its picture must show
  TProgram program;
  ASSERT_TRUE(program.Start(Copy.Exe()));
  // The label and the separator come first, the entries last.
  const TCopyCase cases[] = {
      {"1 Monitor [1280 x 1024]  \\\\.\\DISPLAY1", {VK_END, VK_UP, VK_RETURN}, 0, 1280, 1024, false},
      {"2 Monitor [1024 x 768]  \\\\.\\DISPLAY2", {VK_END, VK_RETURN}, 1, 1024, 768, true},
  };
  for (const TCopyCase& c : cases) {
    SCOPED_TRACE(c.What);
    EmptyTheClipboard();
    ASSERT_TRUE(program.OpenMenu("mmScreenShot"));
    e2e::PressKeys(c.Keys);
    ExpectCopied(program, c);
  }
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

// The text of a monitor window's brightness label once its panel shows, else empty.
std::wstring BrightnessLabelOf(HWND monitorWindow) {
  HWND label = nullptr;
  EnumChildWindows(
      monitorWindow,
      [](HWND h, LPARAM lp) -> BOOL {
        if (ClassOf(h) == L"TOrvBrightnessLabel" && IsWindowVisible(h))
          *reinterpret_cast<HWND*>(lp) = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&label));
  return label ? e2e::TextOf(label) : std::wstring();
}

// In the open tray menu, selects a monitor's brightness submenu: they come right after the
// Brightness label, one per monitor in device-name order.
void SelectBrightnessSubmenu(size_t monitor) {
  e2e::PressKeys({VK_HOME});
  for (size_t i = 0; i <= monitor; ++i)
    e2e::PressKeys({VK_DOWN});
}

// Opens the tray menu and in it a monitor's brightness submenu, which marks the value marked.
void OpenBrightnessSubmenu(TProgram& program, size_t monitor, uint32_t marked) {
  ASSERT_TRUE(program.OpenTrayMenu());
  SelectBrightnessSubmenu(monitor);
  e2e::PressKeys({VK_RIGHT});
  ASSERT_TRUE(WaitForMenus(2));
  EXPECT_TRUE(e2e::Eventually([&] {
    const std::vector<HWND> menus = OpenMenus();
    return menus.size() == 2 && BoldValueIn(menus[1]) == static_cast<int>(marked);
  })) << "not marked: "
      << marked; // once drawn
}

TEST_F(MenusE2E, TrayMenuCopiesAMonitorAndSetsABrightnessThatIsBoldAtTheNextOpening) {
  TStandInState& state = StandInState();
  state.Monitors[0].Cur = 30;                // \\.\DISPLAY1
  state.Monitors[1].Cur = 60;                // \\.\DISPLAY2
  e2e::TProbe probe(kSecondMonitor, kProbe); // what its picture must show
  TProgram program;
  ASSERT_TRUE(program.Start(Copy.Exe()));

  // Screenshot entries follow the screenshot label and come before the two separators,
  // Show/Hide, a separator and Exit.
  const TCopyCase cases[] = {
      {"\\\\.\\DISPLAY1", {VK_END, VK_UP, VK_UP, VK_UP, VK_RETURN}, 0, 1280, 1024, false},
      {"\\\\.\\DISPLAY2", {VK_END, VK_UP, VK_UP, VK_RETURN}, 1, 1024, 768, true},
  };
  for (const TCopyCase& c : cases) {
    SCOPED_TRACE(c.What);
    EmptyTheClipboard();
    ASSERT_TRUE(program.OpenTrayMenu());
    e2e::PressKeys(c.Keys);
    ExpectCopied(program, c);
    ASSERT_TRUE(e2e::Eventually([] { return OpenMenus().empty(); }, 10s));
  }

  // Each monitor's submenu marks that monitor's value, and a value picked there reaches that
  // monitor and no other. Values run 0 % to 100 %.
  struct TBrightnessCase {
    const char* What;
    size_t Monitor; // in device-name order
    uint32_t Before;
    std::initializer_list<WORD> Pick;
    uint32_t Picked;
  };
  const TBrightnessCase picks[] = {
      {"\\\\.\\DISPLAY1", 0, 30, {VK_END, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}, 70},
      {"\\\\.\\DISPLAY2", 1, 60, {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 25},
  };
  for (const TBrightnessCase& c : picks) {
    SCOPED_TRACE(c.What);
    TStandInMonitor& mine = state.Monitors[c.Monitor];
    const TStandInMonitor& theirs = state.Monitors[1 - c.Monitor];
    ASSERT_TRUE(e2e::Eventually([&] {
      return BrightnessLabelOf(program.MonitorWindows()[c.Monitor]) == std::to_wstring(c.Before);
    })) << "the brightness panel did not show";
    const LONG theirSets = theirs.SetCalls;
    const uint32_t theirValue = theirs.Cur;
    ASSERT_NO_FATAL_FAILURE(OpenBrightnessSubmenu(program, c.Monitor, c.Before));
    e2e::PressKeys(c.Pick);
    EXPECT_TRUE(e2e::Eventually([&] { return mine.LastSet == c.Picked && mine.Cur == c.Picked; }, 10s))
        << "last set " << mine.LastSet;
    EXPECT_EQ(theirs.SetCalls, theirSets);
    EXPECT_EQ(theirs.Cur, theirValue);
    ASSERT_TRUE(e2e::Eventually([] { return OpenMenus().empty(); }, 10s));
  }

  for (const TBrightnessCase& c : picks) {
    SCOPED_TRACE(c.What);
    ASSERT_NO_FATAL_FAILURE(OpenBrightnessSubmenu(program, c.Monitor, c.Picked));
    e2e::PressKeys({VK_ESCAPE, VK_ESCAPE});
    ASSERT_TRUE(e2e::Eventually([] { return OpenMenus().empty(); }, 10s));
  }
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

// A monitor whose brightness cannot be read has no panel, so its tray submenu is disabled: it does
// not open, while the other monitor's does.
TEST_F(MenusE2E, TraySubmenuOfAMonitorWithoutBrightnessIsDisabled) {
  TStandInState& state = StandInState();
  state.Monitors[0].Cur = 40;
  state.Monitors[1].FailGet = 1; // \\.\DISPLAY2 answers no brightness
  TProgram program;
  ASSERT_TRUE(program.Start(Copy.Exe()));
  ASSERT_TRUE(e2e::Eventually([&] {
    return BrightnessLabelOf(program.MonitorWindows()[0]) == L"40" && state.Monitors[1].GetCalls >= 2;
  })) << "the monitors were not read";
  EXPECT_EQ(BrightnessLabelOf(program.MonitorWindows()[1]), L"");

  ASSERT_TRUE(program.OpenTrayMenu());
  SelectBrightnessSubmenu(1);
  e2e::PressKeys({VK_RIGHT});
  EXPECT_FALSE(e2e::Eventually([] { return OpenMenus().size() == 2; }, 2s)) << "the submenu opened";
  // The same keys open the enabled one: the menu took them.
  e2e::PressKeys({VK_UP, VK_RIGHT});
  EXPECT_TRUE(WaitForMenus(2));
  EXPECT_TRUE(e2e::Eventually([] {
    const std::vector<HWND> menus = OpenMenus();
    return menus.size() == 2 && BoldValueIn(menus[1]) == 40;
  })); // once drawn
  e2e::PressKeys({VK_ESCAPE, VK_ESCAPE});
  ASSERT_TRUE(e2e::Eventually([] { return OpenMenus().empty(); }, 10s));
  EXPECT_EQ(state.Monitors[1].SetCalls, 0);
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

// A right click that was queued while the program was busy reaches it while one of its menus is
// open: that menu stays the only one, and the entry picked in it acts.
TEST_F(MenusE2E, ATrayClickWhileAMenuIsOpenOpensNoSecondMenu) {
  e2e::TProbe probe(kSecondMonitor, kProbe);
  TProgram program;
  ASSERT_TRUE(program.Start(Copy.Exe()));
  struct TCase {
    const char* What;
    std::function<::testing::AssertionResult()> Open;
    TCopyCase Copy;
  };
  const TCase cases[] = {
      {"the tray menu",
       [&] { return program.OpenTrayMenu(); },
       {"\\\\.\\DISPLAY2", {VK_END, VK_UP, VK_UP, VK_RETURN}, 1, 1024, 768, true}},
      {"the Screenshot menu",
       [&] { return ::testing::AssertionResult(program.OpenMenu("mmScreenShot")); },
       {"\\\\.\\DISPLAY1", {VK_END, VK_UP, VK_RETURN}, 0, 1280, 1024, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EmptyTheClipboard();
    ASSERT_TRUE(c.Open());
    // Both events of a right click; the icon takes the one of its version.
    for (const UINT event : {WM_RBUTTONUP, WM_CONTEXTMENU})
      PostMessageW(program.Main, TTrayIcon::kCallbackMessage, 0, MAKELPARAM(event, 1));
    // The program takes posted messages before input: the keys come after the clicks.
    size_t most = 0;
    for (const WORD key : c.Copy.Keys) {
      most = std::max(most, OpenMenus().size());
      e2e::PressKeys({key});
    }
    EXPECT_EQ(most, 1u);
    ExpectCopied(program, c.Copy);
    ASSERT_TRUE(e2e::Eventually([] { return OpenMenus().empty(); }, 10s));
  }
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(MenusE2E, APickedCopyThatFindsTheClipboardBusyIsReportedEveryTimeOneBoxAtATime) {
  TProgram program;
  ASSERT_TRUE(program.Start(Copy.Exe()));
  TClipboardHolder holder;
  ASSERT_TRUE(holder.Holds());
  const std::wstring prefix = L"Cannot open clipboard: ";
  struct TPick {
    const char* What;
    bool Tray;
    std::initializer_list<WORD> Keys;
  };
  const TPick picks[] = {
      {"Screenshot menu, first pick", false, {VK_END, VK_RETURN}},
      {"Screenshot menu, second pick", false, {VK_END, VK_RETURN}},
      {"Screenshot menu, third pick", false, {VK_END, VK_RETURN}},
      {"tray menu, first pick", true, {VK_END, VK_UP, VK_UP, VK_RETURN}},
      {"tray menu, second pick", true, {VK_END, VK_UP, VK_UP, VK_RETURN}},
  };
  for (const TPick& pick : picks) {
    SCOPED_TRACE(pick.What);
    ASSERT_TRUE(pick.Tray ? program.OpenTrayMenu() : ::testing::AssertionResult(program.OpenMenu("mmScreenShot")));
    e2e::PressKeys(pick.Keys);
    ASSERT_TRUE(e2e::Eventually([&] { return !program.MessageBoxes().empty(); }, 10s)) << "no error box";
    const std::vector<HWND> boxes = program.MessageBoxes();
    EXPECT_EQ(boxes.size(), 1u);
    const std::vector<std::wstring> texts = ChildTexts(boxes.front());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::wstring& t) {
      return t.size() > prefix.size() && t.compare(0, prefix.size(), prefix) == 0;
    })) << "the box does not name the busy clipboard";
    PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(e2e::Eventually([&] { return program.MessageBoxes().empty(); }, 10s));
  }
  DWORD code = 1;
  ASSERT_TRUE(program.Exit(code));
  EXPECT_EQ(code, 0u);
}
