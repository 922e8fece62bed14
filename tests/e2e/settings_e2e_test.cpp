// The real Orvanel.exe and its settings, hotkeys and mouse restriction: what it stores at exit and
// reads at the next start, a hotkey that moves the pointer, a taken hotkey, the clip rectangle.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "platform/geometry.h"

namespace {
// The key the program keeps its settings under; TStoredSettings reads and writes here directly.
const wchar_t kSettingsKey[] = L"Software\\Tolvane\\Orvanel";
// The per-user autorun key; the program's entry there is the value named "Orvanel".
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kMainCaption[] = L"Orvanel v.2025.02.13";
// The exact message text the taken-hotkey test looks for among the message box's children.
const wchar_t kHotKeyFailure[] = L"\u041a\u043e\u043c\u0431\u0438\u043d\u0430\u0446\u0438\u044f "
                                 L"\u043a\u043b\u0430\u0432\u0438\u0448 \u043d\u0435 "
                                 L"\u0434\u043e\u0441\u0442\u0443\u043f\u043d\u0430";
using e2e::ChildWithId;
using e2e::Eventually;
using e2e::ProgramPath;
using e2e::TopWindowsOf;

// Whether a child of parent shows exactly text.
bool HasChildText(HWND parent, const std::wstring& text) {
  // The pair carries the wanted text and the found flag through the LPARAM, since a captureless
  // lambda passed as a callback cannot capture them.
  std::pair<const std::wstring*, bool> search{&text, false};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<const std::wstring*, bool>*>(param);
        wchar_t caption[256]{};
        // Only the first 255 characters are read, so a longer caption can never match.
        GetWindowTextW(child, caption, 256);
        s.second = s.second || *s.first == caption;
        // Returning FALSE stops the enumeration at the first match.
        return !s.second;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

TRect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TRect PrimaryMonitor() {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // The primary monitor always has its top-left corner at (0, 0), so the monitor containing that
  // point is the primary one.
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  // rcMonitor is the whole monitor, taskbar included, not the work area.
  return RectOf(info.rcMonitor);
}

TRect VirtualDesktop() {
  int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  // The box around all monitors; with a single monitor it equals PrimaryMonitor().
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

TRect ClipNow() {
  RECT r{};
  // With no confinement set, the clip rectangle reported is the whole virtual desktop, which the
  // clip test relies on.
  GetClipCursor(&r);
  return RectOf(r);
}

// The settings key's values, read straight from the registry.
class TStoredSettings {
public:
  // No settings and no autorun value.
  static void Clear() {
    // Removes the whole parent tree and the autorun value, so each test starts with nothing stored
    // from any run.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Orvanel");
  }
  static void PutDWord(const wchar_t* name, DWORD value) {
    Put(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  }
  static void PutText(const wchar_t* name, const std::wstring& text) {
    // The size includes the terminating null: L"K" takes (1 + 1) * 2 = 4 bytes.
    Put(name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  static std::optional<int32_t> DWord(const wchar_t* name, const std::wstring& path = kSettingsKey) {
    DWORD value = 0, size = sizeof(value);
    // RRF_RT_REG_DWORD makes a value of another type fail like a missing one, both giving nullopt.
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    return static_cast<int32_t>(value);
  }
  static std::optional<std::wstring> Text(const wchar_t* name, const std::wstring& path = kSettingsKey) {
    wchar_t text[512]{};
    // Room for 511 characters and a null; a longer value fails and reads as absent.
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    return std::wstring(text);
  }

  static DWORD ValueCount() {
    HKEY key = nullptr;
    DWORD count = 0;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
      // Counts only the values directly under the settings key, not the Monitor subkeys; stays 0
      // when the key is missing.
      RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                       nullptr, nullptr);
      RegCloseKey(key);
    }
    return count;
  }

private:
  static void Put(const wchar_t* name, DWORD type, const BYTE* data, DWORD size) {
    e2e::PutRegValue(kSettingsKey, name, type, data, size);
  }
};

// One run of the program.
class TProgram {
public:
  // The start's result is not checked here; a null from WaitForMainWindow shows a failed start.
  TProgram() { FProcess.Start(); }
  // The main window once it is on screen.
  HWND WaitForMainWindow() {
    HWND main = nullptr;
    Eventually([&] {
      // A visible window of this process with the main caption; if more than one exists, the last
      // one listed wins.
      for (HWND w : TopWindowsOf(FProcess.Pid(), kMainCaption))
        if (IsWindowVisible(w))
          main = w;
      return main != nullptr;
    });
    FMain = main;
    return main;
  }
  // Needs WaitForMainWindow first, because FMain is null until then.
  HWND Control(const char* name) const { return ChildWithId(FMain, MainControlId(name)); }
  // An indeterminate box reads as unchecked.
  bool Checked(const char* name) const { return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // Posted, so it returns at once; callers wait with Eventually for the effect, as the first test
  // does.
  void Click(const char* name) const { PostMessageW(Control(name), BM_CLICK, 0, 0); }
  std::wstring SelectedKey(const char* list) const {
    HWND combo = Control(list);
    LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    wchar_t text[256]{};
    // CB_GETCURSEL gives -1 with no selection, which leaves the text empty.
    if (item >= 0)
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The message box of this program titled title, once it is shown.
  HWND WaitForMessageBox(const std::wstring& title) {
    HWND box = nullptr;
    Eventually([&] {
      for (HWND w : TopWindowsOf(FProcess.Pid(), title))
        if (w != FMain && IsWindowVisible(w))
          box = w;
      return box != nullptr;
    });
    return box;
  }
  bool Running() const { return FProcess.Running(); }
  // Exit button; the exit code once the process has ended.
  std::optional<DWORD> Exit() {
    // The click is posted, then the process is awaited; nullopt means it did not end within
    // WaitExit's wait.
    Click("btnExit");
    DWORD code = 0;
    if (!FProcess.WaitExit(code))
      return std::nullopt;
    return code;
  }

private:
  e2e::TProcess FProcess;
  HWND FMain = nullptr;
};

class SettingsE2E : public ::testing::Test {
protected:
  void SetUp() override { TStoredSettings::Clear(); }
  void TearDown() override {
    TStoredSettings::Clear();
    // Releases any confinement a failed clip test left behind.
    ClipCursor(nullptr);
  }
};

TEST_F(SettingsE2E, ProgramStoresItsSettingsAtExitAndReadsThemAtTheNextStart) {
  std::wstring mouseKey, appKey;
  {
    TProgram program;
    HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    // The defaults of a fresh start: the Escape box checked and the tray box clear.
    ASSERT_TRUE(program.Checked("chkMinimizedOnEsc"));
    ASSERT_FALSE(program.Checked("chkMinimizedToTray"));
    program.Click("chkMinimizedOnEsc");
    program.Click("chkMinimizedToTray");
    ASSERT_TRUE(Eventually([&] { return !program.Checked("chkMinimizedOnEsc") && program.Checked("chkMinimizedToTray"); }));
    // Stored at exit as left 300, top 200, width 900, height 650.
    SetWindowPos(main, nullptr, 300, 200, 900, 650, SWP_NOZORDER | SWP_NOACTIVATE);
    // The keys shown now are recorded, since the expected text is whatever the defaults select.
    mouseKey = program.SelectedKey("cbHotKeyMouseToCenter_Key");
    appKey = program.SelectedKey("cbHotKeyApplication_Key");
    EXPECT_EQ(program.Exit(), 0u);
  }
  struct TExpected {
    const wchar_t* Name;
    int32_t Value;
  } numbers[] = {
      {L"MainWinMaximized", 0}, {L"MainWinTop", 200}, {L"MainWinLeft", 300}, {L"MainWinWidth", 900},
      {L"MainWinHeight", 650}, {L"MinimizeToTray", 1}, {L"MinimizeOnClose", 0}, {L"MinimizeOnStart", 0},
      {L"MinimizeOnEsc", 0}, {L"AlwaysStartOnPrimaryMonitor", 1}, {L"ShowMousePosition", 1},
      {L"UseHotKeyMouseToCenterMainMonitor", 0}, {L"UseHoyKeyApplication", 0},
      {L"HotKeyMouseToCenter_HkCtrl", 1}, {L"HotKeyMouseToCenter_HkAlt", 1},
      {L"HotKeyMouseToCenter_HkShift", 0}, {L"HotKeyMouseToCenter_HkWin", 0},
      {L"HotKeyApplication_HkCtrl", 1}, {L"HotKeyApplication_HkAlt", 1},
      {L"HotKeyApplication_HkShift", 0}, {L"HotKeyApplication_HkWin", 0},
  };
  for (const TExpected& e : numbers)
    EXPECT_EQ(TStoredSettings::DWord(e.Name), e.Value) << e.Name;
  EXPECT_EQ(TStoredSettings::Text(L"HotKeyMouseToCenter_Key"), mouseKey);
  EXPECT_EQ(TStoredSettings::Text(L"HotKeyApplication_Key"), appKey);
  // One subkey per monitor, by the monitor's index.
  for (int i = 0; i < GetSystemMetrics(SM_CMONITORS); ++i) {
    std::wstring subkey = std::wstring(kSettingsKey) + L"\\Monitor" + std::to_wstring(i);
    for (const wchar_t* name : {L"WinTop", L"WinLeft", L"WinWidth", L"WinHeight", L"LiveView"})
      EXPECT_TRUE(TStoredSettings::DWord(name, subkey)) << i << " " << name;
    EXPECT_TRUE(TStoredSettings::Text(L"Description", subkey)) << i;
  }

  TProgram again;
  HWND main = again.WaitForMainWindow();
  ASSERT_TRUE(main);
  RECT r{};
  GetWindowRect(main, &r);
  // Right is 300 + 900 = 1200 and bottom is 200 + 650 = 850.
  EXPECT_EQ(RectOf(r), (TRect{300, 200, 1200, 850})); // inside the primary monitor: kept
  EXPECT_FALSE(again.Checked("chkMinimizedOnEsc"));
  EXPECT_TRUE(again.Checked("chkMinimizedToTray"));
  EXPECT_EQ(again.SelectedKey("cbHotKeyMouseToCenter_Key"), mouseKey);
  EXPECT_EQ(again.Exit(), 0u);
}

TEST_F(SettingsE2E, WindowStoredOffThePrimaryMonitorStartsCentredOnIt) {
  TRect primary = PrimaryMonitor();
  // 10 pixels past the primary monitor's right edge, so the stored place is off it.
  TStoredSettings::PutDWord(L"MainWinLeft", static_cast<DWORD>(primary.Right + 10));
  TStoredSettings::PutDWord(L"MainWinTop", 10);
  TStoredSettings::PutDWord(L"MainWinWidth", 800);
  TStoredSettings::PutDWord(L"MainWinHeight", 600);
  TProgram program;
  HWND main = program.WaitForMainWindow();
  ASSERT_TRUE(main);
  RECT r{};
  GetWindowRect(main, &r);
  // Centred on the primary monitor: on a 1920 by 1080 primary an 800 by 600 window lands at (560,
  // 240, 1360, 840).
  EXPECT_EQ(RectOf(r), (TRect{primary.Width() / 2 - 400, primary.Height() / 2 - 300, primary.Width() / 2 + 400,
                              primary.Height() / 2 + 300}));
  EXPECT_EQ(program.Exit(), 0u);
}

TEST_F(SettingsE2E, MaximisedWindowStartsMaximisedAndKeepsItsNormalPlace) {
  struct TValue {
    const wchar_t* Name;
    int32_t Value;
  } stored[] = {{L"MainWinLeft", 100}, {L"MainWinTop", 80}, {L"MainWinWidth", 900},
                {L"MainWinHeight", 600}, {L"MainWinMaximized", 1}};
  for (const TValue& v : stored)
    TStoredSettings::PutDWord(v.Name, static_cast<DWORD>(v.Value));
  {
    TProgram program;
    HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsZoomed(main));
    EXPECT_EQ(program.Exit(), 0u);
  }
  // Exit keeps the normal place and the maximised flag as stored, not the maximised bounds.
  for (const TValue& v : stored)
    EXPECT_EQ(TStoredSettings::DWord(v.Name), v.Value) << v.Name;
}

TEST_F(SettingsE2E, HotKeyMovesThePointerToTheCentreOfThePrimaryMonitor) {
  TStoredSettings::PutDWord(L"UseHotKeyMouseToCenterMainMonitor", 1);
  TStoredSettings::PutText(L"HotKeyMouseToCenter_Key", L"K");
  TProgram program;
  ASSERT_TRUE(program.WaitForMainWindow());
  // The start timer registers Ctrl+Alt+K, then saves. Probing the combination with a registration of
  // our own could take it from the program at that moment, so wait for the save instead.
  ASSERT_TRUE(Eventually([] { return TStoredSettings::DWord(L"MainWinMaximized").has_value(); }));
  // RegisterHotKey succeeds only if nobody holds Ctrl+Alt+K, so success means the program does
  // not.
  bool free = RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT, 'K');
  if (free)
    UnregisterHotKey(nullptr, 77);
  ASSERT_FALSE(free) << "the program does not hold Ctrl+Alt+K";
  // The pointer starts on the bare desktop. Over a window (the tray, the start balloon), Wine
  // re-reads the X keyboard when the pointer enters it, finds none of SendInput's keys down and
  // lets go of Ctrl and Alt: a late re-read cuts the combination in two.
  TRect primary = PrimaryMonitor();
  // 8 pixels inside the primary monitor's bottom-right corner.
  const POINT start{primary.Right - 8, primary.Bottom - 8};
  SetCursorPos(start.x, start.y);
  ASSERT_EQ(WindowFromPoint(start), GetDesktopWindow());
  std::vector<INPUT> keys;
  for (WORD vk : {WORD(VK_CONTROL), WORD(VK_MENU), WORD('K')}) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    keys.push_back(in);
  }
  // The key-ups go in reverse order, K then Alt then Ctrl, so both modifiers are down when K is
  // pressed and released.
  for (int i = 2; i >= 0; --i) {
    INPUT up = keys[static_cast<size_t>(i)];
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    keys.push_back(up);
  }
  // One SendInput call, so no other input can fall between the six events.
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  // The expected spot: on a 1920 by 1080 primary at the origin, (960, 540).
  POINT centre{primary.Left + primary.Width() / 2, primary.Top + primary.Height() / 2};
  EXPECT_TRUE(Eventually([&] {
    POINT p{};
    GetCursorPos(&p);
    return p.x == centre.x && p.y == centre.y;
  }));
  EXPECT_EQ(program.Exit(), 0u);
}

TEST_F(SettingsE2E, TakenHotKeyIsReportedAndTheProgramGoesOn) {
  // The test takes the combination first, so the program's own registration of it must fail.
  ASSERT_TRUE(RegisterHotKey(nullptr, 78, MOD_CONTROL | MOD_ALT, 'K'));
  TStoredSettings::PutDWord(L"UseHotKeyMouseToCenterMainMonitor", 1);
  TStoredSettings::PutText(L"HotKeyMouseToCenter_Key", L"K");
  TProgram program;
  ASSERT_TRUE(program.WaitForMainWindow());
  HWND box = program.WaitForMessageBox(L"Orvanel");
  ASSERT_TRUE(box);
  EXPECT_TRUE(HasChildText(box, kHotKeyFailure));
  // IDOK dismisses the box as its OK button would.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(Eventually([&] { return !IsWindow(box); }));
  // Saved after the failed attempt, the use box still checked.
  EXPECT_TRUE(Eventually([] { return TStoredSettings::DWord(L"MainWinMaximized").has_value(); }));
  // The failed registration does not clear the stored use flag.
  EXPECT_EQ(TStoredSettings::DWord(L"UseHotKeyMouseToCenterMainMonitor"), 1);
  EXPECT_TRUE(program.Running());
  EXPECT_TRUE(program.Checked("chkUseHotKeyMouseToCenterMainMonitor"));
  EXPECT_EQ(program.Exit(), 0u);
  UnregisterHotKey(nullptr, 78);
}

TEST_F(SettingsE2E, WrongTypedValueIsReportedOnceAndTheOthersAreLoaded) {
  // A text value where a number is expected: only this name is reported, and the box keeps its
  // checked default.
  TStoredSettings::PutText(L"MinimizeOnEsc", L"no");
  TStoredSettings::PutDWord(L"MinimizeToTray", 1);
  TStoredSettings::PutDWord(L"HotKeyApplication_HkWin", 1);
  TProgram program;
  HWND box = program.WaitForMessageBox(L"Orvanel");
  ASSERT_TRUE(box);
  EXPECT_TRUE(HasChildText(box, L"Invalid data type for 'MinimizeOnEsc'"));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(program.WaitForMainWindow());
  EXPECT_TRUE(program.Checked("chkMinimizedOnEsc")); // kept its state
  EXPECT_TRUE(program.Checked("chkMinimizedToTray"));
  // Values after the bad one are still loaded.
  EXPECT_TRUE(program.Checked("chkHotKeyApplication_HkWin"));
  EXPECT_EQ(program.Exit(), 0u);
}

TEST_F(SettingsE2E, AutorunValueIsRewrittenAtStartAndDeletedWhenUnchecked) {
  HKEY run = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &run, nullptr),
            ERROR_SUCCESS);
  // A stale autorun path, which the start must replace with the program's real one.
  const wchar_t old[] = L"C:\\Old place\\Orvanel.exe";
  RegSetValueExW(run, L"Orvanel", 0, REG_SZ, reinterpret_cast<const BYTE*>(old), sizeof(old));
  RegCloseKey(run);

  TProgram program;
  ASSERT_TRUE(program.WaitForMainWindow());
  EXPECT_TRUE(program.Checked("chkAutorun"));
  auto path = TStoredSettings::Text(L"Orvanel", kRunKey);
  ASSERT_TRUE(path);
  // Compared with case ignored, since the path's letter case may differ.
  EXPECT_EQ(CompareStringOrdinal(path->c_str(), -1, ProgramPath().c_str(), -1, TRUE), CSTR_EQUAL) << *path;

  program.Click("chkAutorun");
  // Clearing the box deletes the autorun value.
  EXPECT_TRUE(Eventually([] { return !TStoredSettings::Text(L"Orvanel", kRunKey); }));
  EXPECT_EQ(program.Exit(), 0u);
}

TEST_F(SettingsE2E, CheckedBoxConfinesThePointerToThePrimaryMonitor) {
  TProgram program;
  ASSERT_TRUE(program.WaitForMainWindow());
  // At start nothing is confined yet, so the clip is the whole virtual desktop.
  ASSERT_EQ(ClipNow(), VirtualDesktop());
  program.Click("chkMouseOnlyPrimary");
  EXPECT_TRUE(Eventually([] { return ClipNow() == PrimaryMonitor(); }));
  program.Click("chkMouseOnlyPrimary");
  EXPECT_TRUE(Eventually([] { return ClipNow() == VirtualDesktop(); }));
  // Not stored: the settings key holds its 23 values and no more.
  EXPECT_EQ(program.Exit(), 0u);
  // 23 values: the 21 numbers and the 2 key texts checked in the first test; nothing is stored for
  // the mouse box.
  EXPECT_EQ(TStoredSettings::ValueCount(), 23u);
}
} // namespace
