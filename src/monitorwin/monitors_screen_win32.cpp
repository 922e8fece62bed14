#include "monitorwin/monitors_screen_win32.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "monitorwin/device_name_list.h"
#include "monitorwin/shown_monitor.h"
#include "platform/text_convert_win32.h"

std::unique_ptr<TMyMonitorsScreen> MonitorsScreen;

TMyMonitorsScreen::TMyMonitorsScreen() : TMyMonitorsScreen(DefaultMonitorsScreenDeps()) {}

TMyMonitorsScreen::TMyMonitorsScreen(TMonitorsScreenDeps deps) : FDeps(std::move(deps)) {}

TMyMonitorsScreen::~TMyMonitorsScreen() {
  // Wake every thread first, so the windows' waits overlap.
  for (auto& screen : FScreens)
    screen->FStopScreenUpdate = true;
  FScreens.clear();
}

TfMonitorScreen& TMyMonitorsScreen::GetScreen(int32_t Index) {
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  return *FScreens[static_cast<size_t>(Index)];
}

void TMyMonitorsScreen::FillDeviceNameList() {
  if (!DeviceNameList)
    DeviceNameListStartup(CompareDeviceNames);
  DeviceNameList->Clear();
  const std::vector<TScreenMonitor> monitors = FDeps.Displays->Monitors();
  for (size_t i = 0; i < monitors.size(); ++i)
    DeviceNameList->Add(monitors[i].DeviceName, static_cast<int32_t>(i));
}

void TMyMonitorsScreen::CreateScreens(HWND AParent) {
  for (auto& screen : FScreens)
    screen->FStopScreenUpdate = true;
  FScreens.clear(); // each window waits for its thread as it goes

  const std::vector<TMonitorRecordFacts> records = FDeps.FillMonitorList();
  const std::vector<TScreenMonitor> monitors = FDeps.Displays->Monitors();
  std::vector<std::string> errors;
  const int32_t count = DeviceNameList ? DeviceNameList->Count() : 0;
  for (int32_t k = 0; k < count; ++k) {
    auto window = std::make_unique<TfMonitorScreen>(*FDeps.Displays, FDeps.LangText, *FDeps.MonitorConfig);
    window->Create(AParent);
    TfMonitorScreen& w = *window;
    w.Tag = k;
    w.FMonitorIndex = DeviceNameList->Objects(k).FIntValue;
    w.FMonitorInfo = MONITORINFOEXW{};
    w.FMonitorInfo.cbSize = sizeof(MONITORINFOEXW);
    const size_t index = static_cast<size_t>(w.FMonitorIndex);
    const bool listed = w.FMonitorIndex >= 0 && index < monitors.size();
    if (listed) {
      // The list has read each monitor already; one the system could not read stays empty.
      const TScreenMonitor& m = monitors[index];
      w.FMonitorInfo.rcMonitor = RECT{m.Bounds.Left, m.Bounds.Top, m.Bounds.Right, m.Bounds.Bottom};
      w.FMonitorInfo.rcWork = RECT{m.WorkArea.Left, m.WorkArea.Top, m.WorkArea.Right, m.WorkArea.Bottom};
      w.FMonitorInfo.dwFlags = m.Primary ? MONITORINFOF_PRIMARY : 0;
      const std::wstring name = Utf8ToWide(m.DeviceName);
      wcsncpy(w.FMonitorInfo.szDevice, name.c_str(), CCHDEVICENAME - 1);
    }
    // At the build: the entry at its index. Display changes find it again by its device name.
    w.FShownMonitor = listed ? monitors[index].Handle : 0;
    FScreens.push_back(std::move(window));

    const RECT& r = w.FMonitorInfo.rcMonitor;
    w.FMonitorWidth = std::abs(r.right - r.left);
    w.FMonitorHeight = std::abs(r.bottom - r.top);

    const std::string d = WideToUtf8(w.FMonitorInfo.szDevice);
    std::optional<TEdidFacts> facts;
    if (!d.empty())
      for (const auto& record : records)
        if (record.DeviceName.find(d) != std::string::npos) {
          facts = record.Facts;
          break;
        }
    const TEdidSummary summary = MakeEdidSummary(facts);
    const bool primary = listed && monitors[index].Primary;
    w.SetMonitorTexts(d, MonitorSizeText(w.FMonitorWidth, w.FMonitorHeight), summary.Caption, summary.Hint,
                      primary ? FDeps.LangText(48) : std::string());

    EmbedForm(w, AParent, true, TAlign::None);
    // Placed once, where the stored values put it: a move to the computed place first would lay
    // the window out twice for nothing.
    const TRect place = DefaultWindowBounds(k, w.Dpi());
    const TStoredMonitorValues stored = ReadStoredMonitorValues(*FDeps.Registry, w.FMonitorIndex, errors);
    w.SetBoundsInParent(ApplyStoredBounds(place, stored));
    if (stored.LiveView)
      w.SetLiveViewChecked(*stored.LiveView);
    if (stored.Description)
      w.SetDescription(*stored.Description);
  }
  // A wrong-typed stored value costs only that value; every window is built, the error shown once.
  if (!errors.empty() && FDeps.ReportError)
    FDeps.ReportError(errors.front());
}

void TMyMonitorsScreen::ShowMonitor(TfMonitorScreen& w, const std::vector<TScreenMonitor>& monitors,
                                     const std::vector<std::string>& windowNames) {
  const std::optional<TScreenMonitor> shown =
      ResolveShownMonitor(monitors, w.MonNameText(), w.FMonitorIndex, windowNames);
  w.FShownMonitor = shown ? shown->Handle : 0;
  // An absent monitor's window keeps what it last showed, texts included.
  if (!shown || shown->Bounds == TRect{})
    return;
  const TRect& b = shown->Bounds;
  w.FMonitorInfo.rcMonitor = RECT{b.Left, b.Top, b.Right, b.Bottom};
  w.FMonitorWidth = std::abs(b.Width());
  w.FMonitorHeight = std::abs(b.Height());
  w.SetMonitorTexts(w.MonNameText(), MonitorSizeText(w.FMonitorWidth, w.FMonitorHeight), w.MonHardwareText(),
                    w.MonHardwareHint(), shown->Primary ? FDeps.LangText(48) : std::string());
}

void TMyMonitorsScreen::DisplayChanged() {
  const std::vector<TScreenMonitor> monitors = FDeps.Displays->Monitors();
  std::vector<std::string> names;
  for (const auto& screen : FScreens)
    names.push_back(screen->MonNameText());
  for (auto& screen : FScreens)
    ShowMonitor(*screen, monitors, names);
}

void EmbedForm(TfMonitorScreen& AForm, HWND AParent, bool AVisible, TAlign) {
  HWND h = AForm.Handle();
  if (GetParent(h) != AParent)
    SetParent(h, AParent);
  LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
  style &= ~static_cast<LONG_PTR>(WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_POPUP);
  SetWindowLongPtrW(h, GWL_STYLE, style | WS_CHILD);
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ShowWindow(h, AVisible ? SW_SHOW : SW_HIDE);
}

int CompareDeviceNames(const std::string& a, const std::string& b) {
  const std::wstring wa = Utf8ToWide(a), wb = Utf8ToWide(b);
  const int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.c_str(), static_cast<int>(wa.size()),
                               wb.c_str(), static_cast<int>(wb.size()));
  return r == CSTR_LESS_THAN ? -1 : r == CSTR_GREATER_THAN ? 1 : 0;
}

void MonitorsScreenModuleStartup() {
  DeviceNameListStartup(CompareDeviceNames);
}

void MonitorsScreenModuleShutdown() {
  DeviceNameListShutdown();
}
