// Help > About in the real Orvanel.exe on the two-monitor desktop, each monitor with an EDID the test
// writes and the stand-in dxva2.dll answering brightness: the report's lines against facts read
// here independently (wmic, the registry, the system's own calls, the EDID bytes), then copy, save
// and Escape as a user does them.
#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/main_window_ids.h"
#include "e2e_support.h"
#include "platform/text_convert_win32.h"
#include "sysinfo/about_window_win32.h"
#include "wine/brightness/dxva2_stand_in_state.h"

namespace {
const wchar_t kMainCaption[] = L"Orvanel v.2025.02.13";

std::vector<uint8_t> ReadBytes(const std::wstring& path) {
  std::ifstream in(WideToUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The few EDID fields the report shows, read from the bytes here (not by the program's decoder).
struct TEdidLine {
  std::string Name, Maker;
  unsigned Year = 0, Week = 0;
  uint32_t Serial = 0;
};
TEdidLine ReadEdidLine(const std::vector<uint8_t>& e) {
  TEdidLine l;
  const unsigned id = (e[8] << 8) | e[9];
  for (int shift : {10, 5, 0})
    l.Maker += static_cast<char>('A' - 1 + ((id >> shift) & 0x1F));
  l.Serial = e[12] | (e[13] << 8) | (e[14] << 16) | (static_cast<uint32_t>(e[15]) << 24);
  l.Week = e[16];
  l.Year = e[17] + 1990u;
  for (int d = 54; d <= 108; d += 18)
    if (e[d] == 0 && e[d + 1] == 0 && e[d + 3] == 0xFC) {
      for (int i = d + 5; i < d + 18 && e[i] != 0x0A; ++i)
        l.Name += static_cast<char>(e[i]);
      while (!l.Name.empty() && l.Name.back() == ' ')
        l.Name.pop_back();
    }
  return l;
}

// wmic's answer for one property of a class's one instance ("wmic path C get P": a header line with
// the name, then the value, both padded with blanks).
std::string Wmic(const std::string& className, const std::string& property) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
    return "";
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  PROCESS_INFORMATION pi{};
  std::wstring command = Utf8ToWide("wmic.exe path " + className + " get " + property);
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, nullptr, &si, &pi);
  CloseHandle(writeEnd);
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  CloseHandle(readEnd);
  if (started) {
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  std::string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF) {
    std::wstring wide((bytes.size() - 2) / 2, L'\0');
    memcpy(wide.data(), bytes.data() + 2, wide.size() * 2);
    text = WideToUtf8(wide);
  } else {
    text = bytes;
  }
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (!line.empty())
      lines.push_back(line);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines.size() == 2 && lines[0] == property ? lines[1] : "";
}

std::string LocaleInfo(LCTYPE type) {
  wchar_t buffer[128] = {};
  return GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, type, buffer, 128) > 0 ? WideToUtf8(buffer) : "";
}

std::string RegistryText(const wchar_t* name) {
  wchar_t buffer[128] = {};
  DWORD size = sizeof buffer;
  return RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", name,
                      RRF_RT_REG_SZ, nullptr, buffer, &size) == ERROR_SUCCESS
             ? WideToUtf8(buffer)
             : "";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

void Type(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = c;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(10);
  }
}

POINT Centre(HWND window) {
  const RECT r = e2e::ScreenRect(window);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The save dialog's file name and file type boxes (the common dialog's cmb13 and cmb1).
constexpr int kFileNameBox = 0x47c, kFileTypeBox = 0x470;

// A control's text, asked of it (GetWindowText does not ask another process's window).
std::wstring MessageText(HWND window) {
  wchar_t text[256]{};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &length);
  return text;
}

HWND DescendantOfClass(HWND parent, const wchar_t* className) {
  std::pair<const wchar_t*, HWND> search{className, nullptr};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM lp) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<const wchar_t*, HWND>*>(lp);
        wchar_t cls[64]{};
        GetClassNameW(child, cls, 64);
        if (_wcsicmp(cls, s.first) != 0)
          return TRUE;
        s.second = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// A visible window that owner owns (a message box over a dialog).
HWND VisibleWindowOwnedBy(HWND owner) {
  std::pair<HWND, HWND> search{owner, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<HWND, HWND>*>(lp);
        if (!IsWindowVisible(h) || GetWindow(h, GW_OWNER) != s.first)
          return TRUE;
        s.second = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// Memory inside another process, for the messages whose pointers are not carried across processes
// (tab items, list-view items).
class TRemoteMemory {
public:
  TRemoteMemory(HWND window, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    FProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (FProcess)
      FBase = static_cast<char*>(
          VirtualAllocEx(FProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  }
  ~TRemoteMemory() {
    if (FBase)
      VirtualFreeEx(FProcess, FBase, 0, MEM_RELEASE);
    if (FProcess)
      CloseHandle(FProcess);
  }
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;
  bool Ok() const { return FBase != nullptr; }
  char* At(size_t offset) const { return FBase + offset; }
  void Write(size_t offset, const void* data, size_t size) {
    WriteProcessMemory(FProcess, FBase + offset, data, size, nullptr);
  }
  void Read(size_t offset, void* data, size_t size) const {
    ReadProcessMemory(FProcess, FBase + offset, data, size, nullptr);
  }
  std::wstring Text(size_t offset, size_t chars) const {
    std::wstring text(chars, L'\0');
    Read(offset, text.data(), chars * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), chars));
    return text;
  }

private:
  HANDLE FProcess = nullptr;
  char* FBase = nullptr;
};

std::wstring TabCaption(HWND tab, int index) {
  TRemoteMemory remote(tab, sizeof(TCITEMW) + 256 * sizeof(wchar_t));
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof item));
  item.cchTextMax = 256;
  remote.Write(0, &item, sizeof item);
  if (!remote.Ok() ||
      !SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote.At(0))))
    return L"<no tab " + std::to_wstring(index) + L">";
  return remote.Text(sizeof item, 256);
}

void ClickTab(HWND tab, int index) {
  TRemoteMemory remote(tab, sizeof(RECT));
  RECT r{};
  SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote.At(0)));
  remote.Read(0, &r, sizeof r);
  MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&r), 2);
  e2e::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

std::vector<std::wstring> ListViewTexts(HWND list) {
  std::vector<std::wstring> texts;
  TRemoteMemory remote(list, sizeof(LVITEMW) + 256 * sizeof(wchar_t));
  const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; remote.Ok() && i < count; ++i) {
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof item));
    item.cchTextMax = 256;
    remote.Write(0, &item, sizeof item);
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote.At(0)));
    texts.push_back(remote.Text(sizeof item, 256));
  }
  return texts;
}

// The command line another process was started with, read from its process parameters.
std::wstring CommandLineOf(DWORD pid) {
  struct TBasicInformation {
    LONG ExitStatus;
    void* PebBaseAddress;
    ULONG_PTR Rest[4];
  } basic{};
  using TQuery = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<TQuery>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  std::wstring text;
  void* parameters = nullptr;
  struct {
    USHORT Length, MaximumLength;
    wchar_t* Buffer;
  } commandLine{};
  // PEB: ProcessParameters at 0x20; the parameters' CommandLine at 0x70 (64-bit layouts).
  if (process && query && query(process, 0, &basic, sizeof basic, nullptr) == 0 &&
      ReadProcessMemory(process, static_cast<char*>(basic.PebBaseAddress) + 0x20, &parameters,
                        sizeof parameters, nullptr) &&
      ReadProcessMemory(process, static_cast<char*>(parameters) + 0x70, &commandLine, sizeof commandLine,
                        nullptr)) {
    text.resize(commandLine.Length / sizeof(wchar_t));
    if (!ReadProcessMemory(process, commandLine.Buffer, text.data(), commandLine.Length, nullptr))
      text.clear();
  }
  if (process)
    CloseHandle(process);
  return text;
}

// The processes parent started (that still run), with their command lines.
std::vector<std::pair<DWORD, std::wstring>> ChildProcessesOf(DWORD parent) {
  std::vector<std::pair<DWORD, std::wstring>> children;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == parent)
      children.emplace_back(entry.th32ProcessID, CommandLineOf(entry.th32ProcessID));
  CloseHandle(snapshot);
  return children;
}

// Ends a child process whose command line ends with tail, once one runs; answers whether one did.
bool EndChildStartedWith(DWORD parent, const std::wstring& tail, std::wstring& commandLine) {
  return e2e::PollUntil([&] {
    for (const auto& [pid, line] : ChildProcessesOf(parent))
      if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
        commandLine = line;
        if (HANDLE child = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
          TerminateProcess(child, 0);
          WaitForSingleObject(child, 10000);
          CloseHandle(child);
        }
        return true;
      }
    return false;
  });
}

// The window with the keyboard focus in window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// The texts of the tool tips of process pid on screen now.
std::vector<std::wstring> ShownToolTips(DWORD pid) {
  std::pair<DWORD, std::vector<std::wstring>> search{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<DWORD, std::vector<std::wstring>>*>(lp);
        wchar_t cls[64]{};
        GetClassNameW(h, cls, 64);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner != s.first || std::wstring(cls) != TOOLTIPS_CLASSW || !IsWindowVisible(h))
          return TRUE;
        if (const std::wstring text = MessageText(h); !text.empty())
          s.second.push_back(text);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// The hint that shows while the mouse rests on control ("" when none shows).
std::wstring HintOf(DWORD pid, HWND control) {
  const RECT r = e2e::ScreenRect(control);
  e2e::SendMouse(POINT{r.left - 40, r.bottom + 40}, 0);
  e2e::PollUntil([&] { return ShownToolTips(pid).empty(); }, std::chrono::seconds(10));
  const POINT centre = Centre(control);
  e2e::SendMouse(POINT{centre.x - 1, centre.y}, 0);
  e2e::SendMouse(centre, 0);
  std::wstring hint;
  e2e::PollUntil(
      [&] {
        const std::vector<std::wstring> shown = ShownToolTips(pid);
        hint = shown.empty() ? L"" : shown.front();
        return !hint.empty();
      },
      std::chrono::seconds(5));
  return hint;
}

// Another program's window on the desktop (this test's own), able to take the activation.
class TOtherProgramWindow {
public:
  TOtherProgramWindow() {
    FWindow = CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1700, 450,
                              400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(FWindow);
    e2e::PollUntil([this] { return GetForegroundWindow() == FWindow; }, std::chrono::seconds(5));
  }
  ~TOtherProgramWindow() { DestroyWindow(FWindow); }
  TOtherProgramWindow(const TOtherProgramWindow&) = delete;
  TOtherProgramWindow& operator=(const TOtherProgramWindow&) = delete;
  HWND Handle() const { return FWindow; }

private:
  HWND FWindow = nullptr;
};

std::wstring Describe(HWND window) {
  wchar_t cls[64]{};
  GetClassNameW(window, cls, 64);
  return window ? L"\"" + e2e::TextOf(window) + L"\" (" + cls + L")" : L"none";
}

// Help > About as a user opens it: the Help button, then the menu's last entry. Answers the About
// window once its report stands.
HWND OpenAbout(DWORD pid, HWND main) {
  SetForegroundWindow(main);
  e2e::PollUntil([&] { return GetForegroundWindow() == main; }, std::chrono::seconds(5));
  e2e::ClickCentre(e2e::ChildWithId(main, MainControlId("mmHelp")));
  if (!e2e::PollUntil([] { return FindWindowW(L"#32768", nullptr) != nullptr; }))
    return nullptr;
  e2e::PressKeys({VK_END});
  e2e::PressKeys({VK_RETURN});
  HWND about = nullptr;
  if (!e2e::PollUntil([&] { return (about = e2e::VisibleTopWindow(pid, L"About")) != nullptr; }))
    return nullptr;
  HWND re = e2e::ChildWithId(about, idAboutRE);
  if (!e2e::PollUntil([&] { return SendMessageW(re, WM_GETTEXTLENGTH, 0, 0) > 1000; }))
    return nullptr;
  return about;
}

class AboutE2E : public ::testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
    // An EDID of its own in each monitor's device key.
    const char* files[] = {"edid/dell-p2415q-hdmi2.0", "edid/dell-2408wfp-dp"};
    DISPLAY_DEVICEW adapter{};
    adapter.cb = sizeof adapter;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &adapter, 0) && FKeys.size() < 2; ++i) {
      DISPLAY_DEVICEW monitor{};
      monitor.cb = sizeof monitor;
      if (!EnumDisplayDevicesW(adapter.DeviceName, 0, &monitor, EDD_GET_DEVICE_INTERFACE_NAME))
        continue;
      // \\?\DISPLAY#Default_Monitor#0001&0000#{guid} lives in Enum\DISPLAY\Default_Monitor\0001&0000.
      std::wstring id = monitor.DeviceID;
      const size_t first = id.find(L'#'), last = id.rfind(L"#{");
      ASSERT_NE(first, std::wstring::npos);
      std::wstring path = L"SYSTEM\\CurrentControlSet\\Enum\\" + id.substr(4, last - 4);
      for (wchar_t& c : path)
        c = c == L'#' ? L'\\' : c;
      path += L"\\Device Parameters";
      const std::vector<uint8_t> edid =
          ReadBytes(e2e::WinPath(std::string(ORV_TEST_DATA) + "/" + files[FKeys.size()]));
      ASSERT_GE(edid.size(), 128u);
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr),
                ERROR_SUCCESS);
      RegSetValueExW(key, L"EDID", 0, REG_BINARY, edid.data(), static_cast<DWORD>(edid.size()));
      FKeys.push_back(key);
      FEdids[WideToUtf8(adapter.DeviceName)] = ReadEdidLine(edid);
    }
    ASSERT_EQ(FKeys.size(), 2u) << "the two-monitor desktop";
    // A copy of the program with the stand-in monitor beside it.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    FDir = std::wstring(temp) + L"orv_about_e2e_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(FDir.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(e2e::ProgramPath().c_str(), (FDir + L"\\Orvanel.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(e2e::WinPath(ORV_BUILD_DIR "/tests/wine/brightness/bin/dxva2.dll").c_str(),
                          (FDir + L"\\dxva2.dll").c_str(), FALSE));
    ResetStandInState(StandInState(), 70);
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", L"dxva2=n,b");
  }
  void TearDown() override {
    FProgram.reset();
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", nullptr);
    for (HKEY key : FKeys) {
      RegDeleteValueW(key, L"EDID");
      RegCloseKey(key);
    }
    for (const wchar_t* f : {L"\\Orvanel.exe", L"\\dxva2.dll", L"\\report.txt", L"\\seen.txt"})
      DeleteFileW((FDir + f).c_str());
    RemoveDirectoryW(FDir.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
  }

  std::vector<HKEY> FKeys;
  std::map<std::string, TEdidLine> FEdids; // by device name
  std::wstring FDir;
  std::unique_ptr<e2e::TProcess> FProgram;
};

TEST_F(AboutE2E, HelpAboutShowsTheMachinesFactsCopiesAndSaves) {
  // e2e::TProcess starts the program of ProgramPath(); this copy sits beside the stand-in.
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  e2e::ParkPointer();
  std::wstring command = L"\"" + FDir + L"\\Orvanel.exe\"";
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, FDir.c_str(), &si, &pi));
  CloseHandle(pi.hThread);
  struct TRun {
    HANDLE Process;
    ~TRun() {
      TerminateProcess(Process, 99);
      WaitForSingleObject(Process, 10000);
      CloseHandle(Process);
    }
  } run{pi.hProcess};
  const DWORD pid = pi.dwProcessId;
  HWND main = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (main = e2e::VisibleTopWindow(pid, kMainCaption)) != nullptr; }));
  // The monitor windows have read the stand-in's brightness.
  ASSERT_TRUE(e2e::Eventually(
      [&] { return StandInState().Monitors[0].GetCalls >= 1 && StandInState().Monitors[1].GetCalls >= 1; }));
  Sleep(1500);

  HWND about = OpenAbout(pid, main);
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main)); // modal

  // Copy as the user does: the clipboard holds the report.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  e2e::ClickCentre(e2e::ChildWithId(about, idAboutBtnSysInfoCopy));
  std::string report;
  ASSERT_TRUE(e2e::Eventually([&] { return !(report = WideToUtf8(e2e::ClipboardText())).empty(); }));
  const std::vector<std::string> lines = Lines(report);
  ASSERT_GT(lines.size(), 50u);
  auto line = [&](const std::string& label) {
    for (const std::string& l : lines)
      if (l.rfind(label, 0) == 0)
        return l.substr(label.size());
    return std::string("<no line " + label + ">");
  };

  // The facts, read here.
  EXPECT_EQ(lines[0], "\xC2\xAB"
                      "Orvanel"
                      "\xC2\xBB v2025.02.13, 13 February 2025 (64-bit)");
  EXPECT_EQ(lines[1], "Information about your system (for support):");
  EXPECT_EQ(line("Program_Dir                  : "), WideToUtf8(FDir) + "\\");
  OSVERSIONINFOEXW v{};
  v.dwOSVersionInfoSize = sizeof v;
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  reinterpret_cast<TRtlGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")))(&v);
  std::string version = RegistryText(L"DisplayVersion");
  if (version.empty())
    version = RegistryText(L"ReleaseId");
  const std::string product = v.dwBuildNumber >= 22000 ? "Windows 11" : "Windows 10";
  ASSERT_EQ(v.dwMajorVersion, 10u) << "the prefix reports Windows 10";
  EXPECT_EQ(lines[13],
            version.empty()
                ? product + " (Version 10.0, Build " + std::to_string(v.dwBuildNumber) + ", 64-bit Edition)"
                : product + " (Version " + version + ", OS Build " + std::to_string(v.dwBuildNumber) + ".");
  EXPECT_EQ(line("WindowsDirectory        : "), Wmic("Win32_OperatingSystem", "WindowsDirectory"));
  EXPECT_EQ(line("SystemDirectory         : "), Wmic("Win32_OperatingSystem", "SystemDirectory"));
  const std::string visible = Wmic("Win32_OperatingSystem", "TotalVisibleMemorySize");
  EXPECT_NE(line("TotalVisibleMemorySize  : ").find("  (" + visible + " KB)"), std::string::npos);
  // Above 2^31 KB, as Wine reports it: the whole figure, not 0.
  const std::string freeVirtual = line("FreeVirtualMemory       : ");
  EXPECT_EQ(freeVirtual.find("0.00 GB"), std::string::npos) << freeVirtual;
  EXPECT_EQ(line("CodeSet          : "), Wmic("Win32_OperatingSystem", "CodeSet"));
  EXPECT_EQ(line("CurrentTimeZone  : "), Wmic("Win32_OperatingSystem", "CurrentTimeZone"));
  const std::string language = Wmic("Win32_OperatingSystem", "OSLanguage");
  ASSERT_EQ(language, "1033");
  EXPECT_EQ(line("OSLanguage       : "), "1033  (English \xE2\x80\x93 United States)");
  const std::string boot = Wmic("Win32_OperatingSystem", "LastBootUpTime"); // yyyymmddHHMMSS...
  ASSERT_GE(boot.size(), 14u);
  EXPECT_EQ(line("LastBoot         : "), boot.substr(6, 2) + "." + boot.substr(4, 2) + "." +
                                             boot.substr(0, 4) + " " + boot.substr(8, 2) + ":" +
                                             boot.substr(10, 2) + ":" + boot.substr(12, 2));
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char today[16];
  snprintf(today, sizeof today, "%02u.%02u.%04u ", now.wDay, now.wMonth, now.wYear);
  EXPECT_EQ(line("Current Time     : ").substr(0, 11), today);
  EXPECT_EQ(line("Default Language ID      : "), std::to_string(GetUserDefaultLangID()));
  EXPECT_EQ(line("Locale language          : "), LocaleInfo(LOCALE_SENGLISHLANGUAGENAME) + " (" +
                                                     LocaleInfo(LOCALE_SABBREVLANGNAME) + ") " +
                                                     LocaleInfo(LOCALE_SNATIVELANGUAGENAME));
  EXPECT_EQ(line("Country                  : "),
            LocaleInfo(LOCALE_SENGLISHCOUNTRYNAME) + " (" + LocaleInfo(LOCALE_SABBREVCTRYNAME) +
                "), code: " + LocaleInfo(LOCALE_ICOUNTRY) + ", " + LocaleInfo(LOCALE_SNATIVECOUNTRYNAME));
  EXPECT_EQ(line("Default oem code page    : "), "DOS " + LocaleInfo(LOCALE_IDEFAULTCODEPAGE));
  EXPECT_EQ(line("Default ansi code page   : "), "Win " + LocaleInfo(LOCALE_IDEFAULTANSICODEPAGE));
  EXPECT_EQ(line("Main Board: "),
            Wmic("Win32_BaseBoard", "Manufacturer") + " " + Wmic("Win32_BaseBoard", "Product") +
                ", BIOS: " + Wmic("Win32_BIOS", "SMBIOSBIOSVersion") + " v" +
                Wmic("Win32_BIOS", "SMBIOSMajorVersion") + "." + Wmic("Win32_BIOS", "SMBIOSMinorVersion"));
  EXPECT_EQ(line("CPU: "), Wmic("Win32_Processor", "Name") + ", " + Wmic("Win32_Processor", "Caption") +
                               ", Socket: " + Wmic("Win32_Processor", "SocketDesignation"));
  EXPECT_EQ(line("CPU Core : "), Wmic("Win32_Processor", "NumberOfCores") + "/" +
                                     Wmic("Win32_Processor", "NumberOfLogicalProcessors"));
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatusEx(&memory);
  EXPECT_EQ(line("Installed RAM               : "),
            std::to_string(static_cast<uint64_t>(std::nearbyint(memory.ullTotalPhys / 1073741824.0))) +
                " GB  (" +
                std::to_string(static_cast<uint64_t>(std::nearbyint(memory.ullTotalPhys / 1024.0))) + " KB)");
  DISPLAY_DEVICEW first{};
  first.cb = sizeof first;
  EnumDisplayDevicesW(nullptr, 0, &first, 0);
  EXPECT_EQ(line("Display device              : "), WideToUtf8(first.DeviceString));
  EXPECT_EQ(line("Primary display monitor     : "), "1280 x 1024 pixels");
  EXPECT_EQ(line("Full-screen primary monitor : "),
            std::to_string(GetSystemMetrics(SM_CXFULLSCREEN)) + " x " +
                std::to_string(GetSystemMetrics(SM_CYFULLSCREEN)) + " pixels");
  EXPECT_EQ(line("Monitors on a desktop       : "), "2");

  // One block per monitor: name, size, its own EDID, the stand-in's brightness, an empty line.
  const std::vector<std::pair<std::string, std::string>> monitors = {{"\\\\.\\DISPLAY1", "[1280 x 1024]"},
                                                                     {"\\\\.\\DISPLAY2", "[1024 x 768]"}};
  size_t at = 0;
  while (at < lines.size() && lines[at] != "Monitors")
    ++at;
  at += 2;
  for (size_t i = 0; i < monitors.size(); ++i, at += 5) {
    SCOPED_TRACE(monitors[i].first);
    ASSERT_LT(at + 4, lines.size());
    const TEdidLine& e = FEdids[monitors[i].first];
    EXPECT_EQ(lines[at], std::to_string(i + 1) + " Monitor: " + monitors[i].first);
    EXPECT_EQ(lines[at + 1], monitors[i].second);
    EXPECT_EQ(lines[at + 2], e.Name + " - [" + std::to_string(e.Year) + "/" + std::to_string(e.Week) +
                                 "] SerialNumber: " + std::to_string(e.Serial) +
                                 " ManufacturerCode: " + e.Maker);
    EXPECT_EQ(lines[at + 3], "Brightness available 70");
    EXPECT_EQ(lines[at + 4], "");
  }
  EXPECT_EQ(lines.back(), "The End.");
  EXPECT_EQ(lines[lines.size() - 2], std::string(83, '-'));

  // Save as the user does. The dialog opens on the name "MySysInfo" and the one file type
  // "Text (*.txt)", which lists only the folder's text files.
  const std::wstring saved = FDir + L"\\report.txt";
  std::ofstream(WideToUtf8(FDir + L"\\seen.txt"), std::ios::binary) << "x";
  e2e::ClickCentre(e2e::ChildWithId(about, idAboutBtnSysInfoSave));
  HWND dialog = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (dialog = e2e::VisibleTopWindow(pid, L"Save As")) != nullptr; }));
  EXPECT_EQ(MessageText(GetDlgItem(dialog, kFileNameBox)), L"MySysInfo");
  HWND types = GetDlgItem(dialog, kFileTypeBox);
  EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(MessageText(types), L"Text (*.txt)");
  HWND list = DescendantOfClass(dialog, WC_LISTVIEWW);
  std::vector<std::wstring> listed;
  EXPECT_TRUE(e2e::Eventually([&] { return (listed = ListViewTexts(list)).size() == 1; })) << listed.size();
  EXPECT_TRUE(!listed.empty() && listed[0].rfind(L"seen", 0) == 0);
  // A name without extension gets ".txt"; UTF-8 with its mark, CR LF lines.
  Sleep(500);
  Type(FDir + L"\\report");
  e2e::PressKeys({VK_RETURN});
  ASSERT_TRUE(e2e::Eventually([&] { return ReadBytes(saved).size() > report.size(); }));
  Sleep(300);
  const std::vector<uint8_t> bytes = ReadBytes(saved);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBF" + report + "\r\n");
  // Explorer shows the file's folder, asked to select the file.
  const std::wstring folder = FDir.substr(FDir.find_last_of(L'\\') + 1);
  HWND explorer = nullptr;
  EXPECT_TRUE(e2e::Eventually([&] { return (explorer = e2e::VisibleTopWindow(0, folder)) != nullptr; }));
  std::wstring explorerCommand;
  EXPECT_TRUE(EndChildStartedWith(pid, L"explorer.exe\" /select, \"" + saved + L"\"", explorerCommand))
      << WideToUtf8(explorerCommand);
  // Until Explorer has gone it may lie over the About window and take the clicks and the keys.
  EXPECT_TRUE(e2e::Eventually([&] { return !IsWindow(explorer) || !IsWindowVisible(explorer); }));

  // Saving over the file asks first; "No" goes back to the dialog, which a cancel then ends with the
  // file as it was.
  std::ofstream(WideToUtf8(saved), std::ios::binary | std::ios::trunc) << "old";
  SetForegroundWindow(about);
  e2e::ClickCentre(e2e::ChildWithId(about, idAboutBtnSysInfoSave));
  ASSERT_TRUE(e2e::Eventually([&] { return (dialog = e2e::VisibleTopWindow(pid, L"Save As")) != nullptr; }));
  Sleep(500);
  Type(FDir + L"\\report");
  e2e::PressKeys({VK_RETURN});
  HWND prompt = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (prompt = VisibleWindowOwnedBy(dialog)) != nullptr; }));
  e2e::ClickCentre(GetDlgItem(prompt, IDNO));
  EXPECT_TRUE(e2e::Eventually([&] { return !IsWindow(prompt) || !IsWindowVisible(prompt); }));
  EXPECT_TRUE(IsWindowVisible(dialog));
  e2e::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(e2e::Eventually([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
  const std::vector<uint8_t> kept = ReadBytes(saved);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

// The About window of a run of the program, driven as a user drives it. The program runs beside
// the stand-in monitor, so no brightness failure shows over it.
class AboutWindowE2E : public ::testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
    ResetStandInState(StandInState());
    ASSERT_TRUE(FCopy.Ok()) << "build the dxva2_stand_in target";
    ASSERT_TRUE(FProgram.Start(FCopy.Exe()));
    ASSERT_TRUE(e2e::Eventually(
        [&] { return (FMain = e2e::VisibleTopWindow(FProgram.Pid(), kMainCaption)) != nullptr; }));
  }
  void TearDown() override {
    // The program ends by its own Exit, as a user ends it, and the test checks that it does.
    for (HWND about : e2e::TopWindowsOf(FProgram.Pid(), L"About"))
      PostMessageW(about, WM_CLOSE, 0, 0);
    e2e::Eventually([&] { return e2e::VisibleTopWindow(FProgram.Pid(), L"About") == nullptr; });
    if (FMain)
      PostMessageW(e2e::ChildWithId(FMain, MainControlId("btnExit")), BM_CLICK, 0, 0);
    DWORD code = 0;
    if (FProgram.Running() && !FProgram.WaitExit(code, std::chrono::seconds(30)))
      ADD_FAILURE() << "the program did not end by its Exit";
    FProgram.Kill();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
  }
  DWORD Pid() const { return FProgram.Pid(); }

  e2e::TStandInCopy FCopy;
  e2e::TProcess FProgram;
  HWND FMain = nullptr;
};

// Escape on either page, the Close button, the close box and a close from outside all end the window,
// and the main window is in front again although another program's window is on the desktop.
TEST_F(AboutWindowE2E, EveryWayOfClosingEndsItAndBringsBackTheMainWindow) {
  TOtherProgramWindow other;
  struct TRoad {
    const char* Name;
    std::function<void(HWND about)> Close;
  };
  const TRoad roads[] = {
      {"Escape on the report page",
       [](HWND about) {
         e2e::ClickCentre(e2e::ChildWithId(about, idAboutRE));
         e2e::PressKeys({VK_ESCAPE});
       }},
      {"Escape on the licence page",
       [](HWND about) {
         HWND licence = e2e::ChildWithId(about, idAboutRE_License);
         ClickTab(e2e::ChildWithId(about, idAboutPC), 1);
         ASSERT_TRUE(e2e::PollUntil([&] { return FocusOf(about) == licence; }));
         e2e::PressKeys({VK_ESCAPE});
       }},
      {"the Close button", [](HWND about) { e2e::ClickCentre(e2e::ChildWithId(about, idAboutBtnClose)); }},
      {"the close box",
       [](HWND about) {
         // The close box is where the window itself says it is.
         const RECT r = e2e::ScreenRect(about);
         std::optional<POINT> box;
         for (LONG y = r.top; y < r.top + 80 && !box; y += 2)
           for (LONG x = r.right - 1; x > r.right - 120 && !box; x -= 2)
             if (SendMessageW(about, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
               box = POINT{x - 4, y + 4};
         ASSERT_TRUE(box.has_value());
         e2e::ClickAt(*box);
       }},
      {"WM_CLOSE from outside", [](HWND about) { PostMessageW(about, WM_CLOSE, 0, 0); }},
  };
  for (const TRoad& road : roads) {
    SCOPED_TRACE(road.Name);
    HWND about = OpenAbout(Pid(), FMain);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(e2e::PollUntil([&] { return GetForegroundWindow() == about; }));
    road.Close(about);
    EXPECT_TRUE(e2e::PollUntil([&] { return !IsWindow(about); }));
    EXPECT_TRUE(e2e::PollUntil([&] { return GetForegroundWindow() == FMain; }, std::chrono::seconds(5)))
        << "in front: " << WideToUtf8(Describe(GetForegroundWindow()));
    EXPECT_TRUE(IsWindowEnabled(FMain));
  }
}

// What the live window shows and says: its captions, the hints, the pages a click switches, the
// speed buttons that leave the focus alone, and the home page its label opens.
TEST_F(AboutWindowE2E, ShowsItsTextsAndHintsSwitchesPagesAndOpensTheHomePage) {
  HWND about = OpenAbout(Pid(), FMain);
  ASSERT_NE(about, nullptr);
  auto control = [&](int id) { return e2e::ChildWithId(about, id); };
  HWND re = control(idAboutRE), licence = control(idAboutRE_License), pc = control(idAboutPC);

  EXPECT_EQ(e2e::TextOf(about), L"About");
  const std::pair<int, std::wstring> captions[] = {{idAboutLabel1, L"Orvanel"},
                                                   {idAboutL_Version, L"v.2025.02.13  (13 February 2025)"},
                                                   {idAboutL_HomePage, L"https://www.tolvane.com/"},
                                                   {idAboutBtnClose, L"Close"}};
  for (const auto& [id, caption] : captions)
    EXPECT_EQ(e2e::TextOf(control(id)), caption) << id;
  EXPECT_EQ(TabCaption(pc, 0), L"System Information");
  EXPECT_EQ(TabCaption(pc, 1), L"End User License Agreement");

  const std::pair<int, std::wstring> hints[] = {{idAboutL_HomePage, L"https://www.tolvane.com/"},
                                                {idAboutBtnSysInfoCopy, L"Copy to clipboard"},
                                                {idAboutBtnSysInfoSave, L"Save to file ..."}};
  for (const auto& [id, hint] : hints)
    EXPECT_EQ(HintOf(Pid(), control(id)), hint) << id;

  // The speed buttons are no tab stops, and pressing one leaves the focus in the report (let go
  // off the button: no click).
  ASSERT_TRUE(e2e::PollUntil([&] { return FocusOf(about) == re; }));
  for (int id : {idAboutBtnGetSysInfo, idAboutBtnSysInfoCopy, idAboutBtnSysInfoSave}) {
    SCOPED_TRACE(id);
    HWND button = control(id);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP, 0);
    e2e::SendMouse(Centre(button), 0);
    e2e::SendMouse(Centre(button), MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(e2e::PollUntil([&] { return (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }));
    EXPECT_EQ(FocusOf(about), re);
    e2e::SendMouse(Centre(re), MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(e2e::PollUntil([&] { return (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) == 0; }));
    EXPECT_EQ(FocusOf(about), re);
  }

  // A click on a tab shows its page with the caret at the start and the focus in its editor.
  for (int page : {1, 0}) {
    SCOPED_TRACE(page);
    HWND shown = page == 0 ? re : licence, hidden = page == 0 ? licence : re;
    SendMessageW(shown, EM_SETSEL, 40, 40);
    ClickTab(pc, page);
    EXPECT_TRUE(e2e::PollUntil([&] { return IsWindowVisible(shown) && !IsWindowVisible(hidden); }));
    EXPECT_TRUE(e2e::PollUntil([&] { return FocusOf(about) == shown; }));
    EXPECT_EQ(SendMessageW(shown, EM_GETSEL, 0, 0), 0);
  }

  // The home-page label opens its address with the default verb: the handler of https addresses
  // (here one that stays until ended) gets it.
  struct THandler {
    const wchar_t* Key = L"Software\\Classes\\https\\shell\\open\\command";
    std::wstring Saved = std::wstring(512, L'\0');
    bool Had = false;
    THandler() {
      DWORD size = static_cast<DWORD>(Saved.size() * sizeof(wchar_t));
      Had = RegGetValueW(HKEY_LOCAL_MACHINE, Key, nullptr, RRF_RT_REG_SZ, nullptr, Saved.data(), &size) ==
            ERROR_SUCCESS;
      Saved.resize(wcsnlen(Saved.c_str(), Saved.size()));
    }
    LSTATUS Set(const std::wstring& command) const {
      return RegSetKeyValueW(HKEY_LOCAL_MACHINE, Key, nullptr, REG_SZ, command.c_str(),
                             static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }
    ~THandler() {
      if (Had)
        Set(Saved);
      else
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, Key, nullptr);
    }
  } handler;
  ASSERT_EQ(handler.Set(L"\"C:\\windows\\system32\\winver.exe\" \"%1\""), ERROR_SUCCESS);
  e2e::ClickCentre(control(idAboutL_HomePage));
  std::wstring started;
  EXPECT_TRUE(EndChildStartedWith(Pid(), L"winver.exe\" \"https://www.tolvane.com/\"", started))
      << WideToUtf8(started);
}

} // namespace
