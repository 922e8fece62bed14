// Starts programs and times them, for the start-up and live-view benchmarks (scripts/bench.sh).
//   bench_launcher start <starts> <program> <baseline>
//       from CreateProcess to a visible main window, and to that window's thread answering
//       again (shown and painted); starts alternate, after one unmeasured start of each
//   bench_launcher cpu <seconds> <rounds> <program> <baseline>
//       the process's CPU time per second over <seconds>, 2 s after it started, rounds alternating
// Each line printed is "label value"; the last lines give the medians and their ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct TFind {
  DWORD Pid;
  HWND Found;
};

// The process's main window: a visible top-level window with a caption and no owner.
BOOL CALLBACK FindMain(HWND hwnd, LPARAM param) {
  auto* find = reinterpret_cast<TFind*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != find->Pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER))
    return TRUE;
  if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
    return TRUE;
  find->Found = hwnd;
  return FALSE;
}

HWND MainWindowOf(DWORD pid) {
  TFind find{pid, nullptr};
  EnumWindows(FindMain, reinterpret_cast<LPARAM>(&find));
  return find.Found;
}

struct TRun {
  PROCESS_INFORMATION Process{};
  HWND Window = nullptr;
  double Visible = -1; // ms from CreateProcess
  double Ready = -1;
};

bool Launch(const std::wstring& program, TRun& run, bool waitForWindow) {
  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  const double start = Now();
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &run.Process)) {
    fwprintf(stderr, L"cannot start %ls (%lu)\n", program.c_str(), GetLastError());
    return false;
  }
  if (!waitForWindow)
    return true;
  while (Now() - start < 20000) {
    run.Window = MainWindowOf(run.Process.dwProcessId);
    if (run.Window) {
      run.Visible = Now() - start;
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(run.Window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer);
      run.Ready = Now() - start;
      return true;
    }
    if (WaitForSingleObject(run.Process.hProcess, 1) == WAIT_OBJECT_0)
      break;
  }
  fwprintf(stderr, L"%ls showed no window\n", program.c_str());
  return false;
}

void End(TRun& run) {
  if (!run.Process.hProcess)
    return;
  HWND window = run.Window ? run.Window : MainWindowOf(run.Process.dwProcessId);
  if (window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    // The thread may not have its message queue yet.
    for (int i = 0; i < 50 && !PostThreadMessageW(run.Process.dwThreadId, WM_QUIT, 0, 0); ++i)
      Sleep(100);
  }
  if (WaitForSingleObject(run.Process.hProcess, 15000) != WAIT_OBJECT_0) {
    fwprintf(stderr, L"process %lu did not end; terminated\n", run.Process.dwProcessId);
    TerminateProcess(run.Process.hProcess, 1);
    WaitForSingleObject(run.Process.hProcess, 5000);
  }
  CloseHandle(run.Process.hThread);
  CloseHandle(run.Process.hProcess);
  run.Process = {};
}

double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::wstring NameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

int StartBench(int starts, const std::wstring& program, const std::wstring& baseline) {
  const std::wstring programs[2] = {program, baseline};
  std::vector<double> visible[2], ready[2];
  for (int round = -1; round < starts; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = (round % 2 == 0) ? k : 1 - k; // alternate who goes first
      TRun run;
      const bool ok = Launch(programs[which], run, true);
      if (ok && round >= 0) {
        visible[which].push_back(run.Visible);
        ready[which].push_back(run.Ready);
        wprintf(L"start %ls visible_ms %.1f ready_ms %.1f\n", NameOf(programs[which]).c_str(), run.Visible,
                run.Ready);
        fflush(stdout);
      }
      Sleep(300); // let the window's first paint and start timer pass, as a user would
      End(run);
      if (!ok)
        return 1;
    }
  }
  const double v0 = Median(visible[0]), v1 = Median(visible[1]);
  const double r0 = Median(ready[0]), r1 = Median(ready[1]);
  wprintf(L"median_visible_ms %ls %.1f %ls %.1f\n", NameOf(program).c_str(), v0, NameOf(baseline).c_str(), v1);
  wprintf(L"median_ready_ms %ls %.1f %ls %.1f\n", NameOf(program).c_str(), r0, NameOf(baseline).c_str(), r1);
  wprintf(L"ratio_visible %.2f\nratio_ready %.2f\n", v1 > 0 ? v0 / v1 : 0.0, r1 > 0 ? r0 / r1 : 0.0);
  return 0;
}

// Wine gives no CPU times of another process, so they come from Linux (its /proc on drive Z:):
// the started program is the Linux process of this Wine prefix that runs its file.
std::string ReadText(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE)
    return {};
  std::string text;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(f, buffer, sizeof(buffer), &n, nullptr) && n > 0)
    text.append(buffer, n);
  CloseHandle(f);
  return text;
}

// Fields of a /proc/<pid>/stat line after the command name: [0] state, [1] ppid, ... [11] utime, [12] stime.
std::vector<std::string> StatFields(const std::string& stat) {
  std::vector<std::string> fields;
  const size_t close = stat.rfind(')');
  if (close == std::string::npos)
    return fields;
  std::string field;
  for (size_t i = close + 2; i < stat.size(); ++i) {
    if (stat[i] == ' ' || stat[i] == '\n') {
      fields.push_back(field);
      field.clear();
    } else {
      field += stat[i];
    }
  }
  return fields;
}

std::string EnvironEntry(const std::string& env, const std::string& name) {
  for (size_t at = 0; at < env.size();) {
    const size_t end = std::min(env.find('\0', at), env.size());
    if (env.compare(at, name.size() + 1, name + "=") == 0)
      return env.substr(at, end - at);
    at = end + 1;
  }
  return {};
}

// The /proc stat files of this prefix's Linux processes that run the program's file.
std::vector<std::wstring> LinuxProcessStats(const std::wstring& program) {
  const std::string prefix = EnvironEntry(ReadText(L"Z:\\proc\\self\\environ"), "WINEPREFIX");
  std::string name;
  for (wchar_t c : NameOf(program))
    name += static_cast<char>(c);
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &data);
  if (find == INVALID_HANDLE_VALUE)
    return found;
  do {
    if (!iswdigit(data.cFileName[0]))
      continue;
    const std::wstring dir = std::wstring(L"Z:\\proc\\") + data.cFileName + L"\\";
    // The program itself, not a process that only names it (as this launcher does).
    const std::string cmdline = ReadText(dir + L"cmdline");
    const std::string first = cmdline.substr(0, cmdline.find('\0'));
    if (first.size() < name.size() || first.compare(first.size() - name.size(), name.size(), name) != 0)
      continue;
    if (prefix.empty() || EnvironEntry(ReadText(dir + L"environ"), "WINEPREFIX") != prefix)
      continue;
    found.push_back(dir + L"stat");
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return found;
}

// User and system time in ms (Linux counts in 1/100 s).
double CpuMs(const std::wstring& statPath) {
  const std::vector<std::string> fields = StatFields(ReadText(statPath));
  if (fields.size() <= 12)
    return -1;
  return (std::stod(fields[11]) + std::stod(fields[12])) * 10.0;
}

// The one Linux process of a program just started; Wine may take a moment to start it (or to end
// the last run's), so the look-up is tried for about 2 s.
std::vector<std::wstring> StartedProcessStats(const std::wstring& program) {
  std::vector<std::wstring> stats = LinuxProcessStats(program);
  for (int tries = 0; stats.size() != 1 && tries < 20; ++tries) {
    Sleep(100);
    stats = LinuxProcessStats(program);
  }
  return stats;
}

int CpuBench(int seconds, int rounds, const std::wstring& program, const std::wstring& baseline) {
  const std::wstring programs[2] = {program, baseline};
  std::vector<double> perSecond[2];
  int lost = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = (round % 2 == 0) ? k : 1 - k;
      TRun run;
      // The baseline has no window; the program's live views run once its window shows.
      const bool ok = Launch(programs[which], run, which == 0);
      const std::vector<std::wstring> stats =
          ok ? StartedProcessStats(programs[which]) : std::vector<std::wstring>();
      if (ok && stats.size() != 1) {
        fwprintf(stderr, L"%zu Linux processes found for %ls\n", stats.size(), programs[which].c_str());
        ++lost;
      }
      if (ok && stats.size() == 1) {
        const std::wstring& stat = stats.front();
        Sleep(2000);
        const double c0 = CpuMs(stat), t0 = Now();
        Sleep(static_cast<DWORD>(seconds) * 1000);
        const double c1 = CpuMs(stat), t1 = Now();
        const double value = (c1 - c0) * 1000.0 / (t1 - t0);
        perSecond[which].push_back(value);
        wprintf(L"cpu %ls ms_per_s %.1f\n", NameOf(programs[which]).c_str(), value);
        fflush(stdout);
      }
      End(run);
      if (!ok)
        return 1;
    }
  }
  const double c0 = Median(perSecond[0]), c1 = Median(perSecond[1]);
  wprintf(L"median_cpu_ms_per_s %ls %.1f %ls %.1f\n", NameOf(program).c_str(), c0, NameOf(baseline).c_str(), c1);
  wprintf(L"ratio_cpu %.2f\n", c1 > 0 ? c0 / c1 : 0.0);
  // A lost round leaves the medians short of what was asked: not a figure to trust.
  if (lost > 0) {
    fwprintf(stderr, L"%d of %d runs not measured\n", lost, rounds * 2);
    return 1;
  }
  return 0;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 5 && wcscmp(argv[1], L"start") == 0)
    return StartBench(_wtoi(argv[2]), argv[3], argv[4]);
  if (argc == 6 && wcscmp(argv[1], L"cpu") == 0)
    return CpuBench(_wtoi(argv[2]), _wtoi(argv[3]), argv[4], argv[5]);
  fwprintf(stderr, L"usage: bench_launcher start <starts> <program> <baseline>\n"
                   L"       bench_launcher cpu <seconds> <rounds> <program> <baseline>\n");
  return 2;
}
