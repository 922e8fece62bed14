// Help > About in the real Orvanel.exe on the two-monitor desktop, each monitor with an EDID the test
// writes and the stand-in dxva2.dll answering brightness: the report's lines against facts read
// here independently (wmic, the registry, the system's own calls, the EDID bytes), then copy, save
// and Escape as a user does them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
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

std::string ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return "";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return WideToUtf8(text);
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

void ClickCentre(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  SetCursorPos(p.x, p.y);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  Sleep(100);
}

HWND VisibleTopWindow(DWORD pid, const std::wstring& title) {
  for (HWND h : e2e::TopWindowsOf(pid, title))
    if (IsWindowVisible(h))
      return h;
  return nullptr;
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
    for (const wchar_t* f : {L"\\Orvanel.exe", L"\\dxva2.dll", L"\\report.txt"})
      DeleteFileW((FDir + f).c_str());
    RemoveDirectoryW(FDir.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane\\Orvanel");
  }

  std::vector<HKEY> FKeys;
  std::map<std::string, TEdidLine> FEdids; // by device name
  std::wstring FDir;
  std::unique_ptr<e2e::TProcess> FProgram;
};

TEST_F(AboutE2E, HelpAboutShowsTheMachinesFactsCopiesSavesAndClosesOnEscape) {
  // e2e::TProcess starts the program of ProgramPath(); this copy sits beside the stand-in.
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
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
  ASSERT_TRUE(e2e::Eventually([&] { return (main = VisibleTopWindow(pid, kMainCaption)) != nullptr; }));
  // The monitor windows have read the stand-in's brightness.
  ASSERT_TRUE(e2e::Eventually(
      [&] { return StandInState().Monitors[0].GetCalls >= 1 && StandInState().Monitors[1].GetCalls >= 1; }));
  Sleep(1500);

  // Help > About as a user opens it: the Help button, then the menu's last entry.
  SetForegroundWindow(main);
  ClickCentre(e2e::ChildWithId(main, MainControlId("mmHelp")));
  ASSERT_TRUE(e2e::Eventually([] { return FindWindowW(L"#32768", nullptr) != nullptr; }));
  e2e::PressKeys({VK_END});
  e2e::PressKeys({VK_RETURN});
  HWND about = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (about = VisibleTopWindow(pid, L"About")) != nullptr; }));
  EXPECT_FALSE(IsWindowEnabled(main)); // modal
  HWND re = e2e::ChildWithId(about, idAboutRE);
  ASSERT_NE(re, nullptr);
  ASSERT_TRUE(e2e::Eventually([&] { return SendMessageW(re, WM_GETTEXTLENGTH, 0, 0) > 1000; }));

  // Copy as the user does: the clipboard holds the report.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  ClickCentre(e2e::ChildWithId(about, idAboutBtnSysInfoCopy));
  std::string report;
  ASSERT_TRUE(e2e::Eventually([&] { return !(report = ClipboardText()).empty(); }));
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

  // Save as the user does: a name without extension gets ".txt"; UTF-8 with its mark, CR LF lines.
  ClickCentre(e2e::ChildWithId(about, idAboutBtnSysInfoSave));
  HWND dialog = nullptr;
  ASSERT_TRUE(e2e::Eventually([&] { return (dialog = VisibleTopWindow(pid, L"Save As")) != nullptr; }));
  Sleep(500);
  Type(FDir + L"\\report");
  e2e::PressKeys({VK_RETURN});
  const std::wstring saved = FDir + L"\\report.txt";
  ASSERT_TRUE(e2e::Eventually([&] { return ReadBytes(saved).size() > report.size(); }));
  Sleep(300);
  const std::vector<uint8_t> bytes = ReadBytes(saved);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBF" + report + "\r\n");
  // Explorer shows the file's folder.
  const std::wstring folder = FDir.substr(FDir.find_last_of(L'\\') + 1);
  HWND explorer = nullptr;
  EXPECT_TRUE(e2e::Eventually([&] { return (explorer = VisibleTopWindow(0, folder)) != nullptr; }));
  if (explorer) {
    PostMessageW(explorer, WM_CLOSE, 0, 0);
    // Until Explorer has gone it may lie over the About window and take the click and the key.
    EXPECT_TRUE(e2e::Eventually([&] { return !IsWindow(explorer) || !IsWindowVisible(explorer); }));
  }

  // Escape closes the window from the editor; the main window takes input again.
  SetForegroundWindow(about);
  ClickCentre(re);
  ASSERT_TRUE(e2e::Eventually([&] { return GetForegroundWindow() == about; }));
  e2e::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(e2e::Eventually([&] { return !IsWindow(about); }));
  EXPECT_TRUE(e2e::Eventually([&] { return IsWindowEnabled(main) != FALSE; }));
  EXPECT_TRUE(IsWindowVisible(main));
}

} // namespace
