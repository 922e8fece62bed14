#include "monitorwin/brightness_panel_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "monitorwin/monitor_screen_layout.h"
#include "platform/dpi_win32.h"
#include "platform/deferred_work.h"
#include "platform/error_display_win32.h"
#include "platform/menu_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/ui_font_win32.h"

namespace {
constexpr int kHintItem = 47; // "Brightness"

// Neither the placeholder nor the slider is ours; their subclasses carry these ids.
constexpr UINT_PTR kPanelSubclass = 0xB417;
constexpr UINT_PTR kSliderSubclass = 0xB418;
} // namespace

// L_Brightness_Current: centred text, hand cursor, bold in the hot-light colour while hovered.
class TBrightnessPanel::TValueLabel final : public TWindowBase {
public:
  explicit TValueLabel(TBrightnessPanel& owner) : FOwner(owner) {}

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    TBrightness& state = FOwner.FState;
    switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      RECT rc;
      GetClientRect(Handle(), &rc);
      FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
      const bool hot = state.LabelHot();
      TSelectObject font(dc, hot ? FOwner.FFontBold.Get() : FOwner.FFont.Get());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(hot ? COLOR_HOTLIGHT : COLOR_WINDOWTEXT));
      wchar_t text[32] = {};
      const int n = GetWindowTextW(Handle(), text, 32);
      DrawTextW(dc, text, n, &rc,
                DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    case WM_MOUSEMOVE:
      if (!FTracking) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
        FTracking = TrackMouseEvent(&tme) != FALSE;
        state.L_Brightness_CurrentMouseEnter();
      }
      return 0;
    case WM_MOUSELEAVE:
      FTracking = false;
      state.L_Brightness_CurrentMouseLeave();
      return 0;
    case WM_LBUTTONUP:
      FOwner.L_Brightness_CurrentClick();
      return 0;
    default:
      return DefaultHandler(msg, wParam, lParam);
    }
  }

private:
  TBrightnessPanel& FOwner;
  bool FTracking = false;
};

TBrightnessPanel::TBrightnessPanel(HWND panel, int32_t monitorIndex, std::function<void(bool)> setPanelVisible,
                                   std::function<std::string(int32_t)> langText, TDisplays& displays,
                                   TMonitorConfig& config)
    : FPanel(panel), FSetPanelVisible(std::move(setPanelVisible)), FLangText(std::move(langText)),
      FState(displays, config, monitorIndex, FLangText) {
  FDpi = DpiOfWindow(panel);
  const int height = BrightnessPanelLayout({}, FDpi).FontHeight;
  FFont = CreateUiFont(height, false);
  FFontBold = CreateUiFont(height, true);
  FState.OnChanged = [this] { Render(); };
  FState.OnReportError = [this](const std::string& text) {
    if (OnReportError)
      OnReportError(text);
    else
      ShowReport(text);
  };
  // The panel starts hidden: its controls (a slider and a tool tip, each with a top-level window)
  // wait until the first show is over, unless the panel shows before. After it they come at once.
  AfterFirstShow().Defer(this, [this] {
    CreateControls();
    Render(); // what the state came to meanwhile
  });
  Timer.Attach(FPanel);
  Timer.OnTimer = [this] { TimerTimer(); };
  Timer.SetEnabled(true);
  FBalloonTimer.Attach(FPanel);
  FBalloonTimer.OnTimer = [this] { HideReport(); };
}

TBrightnessPanel::~TBrightnessPanel() {
  AfterFirstShow().Drop(this);
  Timer.SetEnabled(false);
  FBalloonTimer.SetEnabled(false);
  // Popups owned by the monitor window's top-level window: gone already when that one went first.
  FToolTip.Destroy();
  if (FBalloon && IsWindow(FBalloon))
    DestroyWindow(FBalloon);
  if (PB_Brightness) {
    RemoveWindowSubclass(PB_Brightness, SubclassProc, kSliderSubclass);
    DestroyWindow(PB_Brightness);
  }
  if (FPanel)
    RemoveWindowSubclass(FPanel, SubclassProc, kPanelSubclass);
  FLabel.reset();
}

void TBrightnessPanel::CreateControls() {
  if (FLabel || !FPanel)
    return; // made already (or the panel is gone)
  HINSTANCE inst = GetModuleHandleW(nullptr);
  RECT rc{};
  GetClientRect(FPanel, &rc);

  const TBrightnessLayout layout = BrightnessPanelLayout({rc.right, rc.bottom}, FDpi);
  FLabel = std::make_unique<TValueLabel>(*this);
  L_Brightness_Current = FLabel->CreateWindowObject(L"TOrvBrightnessLabel", 0, WS_CHILD | WS_VISIBLE, L"",
                                                    FPanel, layout.Label);

  const TRect& slider = layout.Slider;
  PB_Brightness = CreateWindowExW(0, TRACKBAR_CLASSW, L"",
                                  WS_CHILD | WS_VISIBLE | TBS_VERT | TBS_BOTH | TBS_NOTICKS |
                                      TBS_ENABLESELRANGE | TBS_TOOLTIPS | TBS_FIXEDLENGTH,
                                  slider.Left, slider.Top, slider.Width(), slider.Height(), FPanel, nullptr, inst,
                                  nullptr);
  const TBrightnessSlider& s = FState.Slider();
  SendMessageW(PB_Brightness, TBM_SETRANGEMIN, FALSE, s.Min);
  SendMessageW(PB_Brightness, TBM_SETRANGEMAX, FALSE, s.Max);
  SendMessageW(PB_Brightness, TBM_SETLINESIZE, 0, 0);
  SendMessageW(PB_Brightness, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(layout.ThumbLength), 0);
  SendMessageW(PB_Brightness, TBM_SETTIPSIDE, TBTS_LEFT, 0);
  SendMessageW(PB_Brightness, TBM_SETPOS, TRUE, s.Position);

  FToolTip.Create(FPanel);
  FToolTip.SetTip(L_Brightness_Current, Utf8ToWide(FLangText ? FLangText(kHintItem) : std::string()));

  SetWindowSubclass(FPanel, SubclassProc, kPanelSubclass, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(PB_Brightness, SubclassProc, kSliderSubclass, reinterpret_cast<DWORD_PTR>(this));
  Layout();
}

LRESULT CALLBACK TBrightnessPanel::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                                DWORD_PTR data) {
  auto* self = reinterpret_cast<TBrightnessPanel*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, SubclassProc, id);
    if (id == kPanelSubclass) {
      self->FPanel = nullptr;
      self->L_Brightness_Current = nullptr; // a child of the panel
      self->Timer.Attach(nullptr);
      self->FBalloonTimer.Attach(nullptr);
    } else {
      self->PB_Brightness = nullptr;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  if (id == kPanelSubclass) {
    LRESULT result = 0;
    if (GuardedCall([&] { return self->PanelMessage(msg, wParam, lParam, result); }, false))
      return result;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  // The slider: its own handling first, then our tool-tip text over the one it just set.
  LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
  GuardedCall([&] { self->SliderMessageDone(msg); });
  return result;
}

bool TBrightnessPanel::PanelMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (Timer.Fire(msg, wParam) || FBalloonTimer.Fire(msg, wParam)) {
    result = 0;
    return true;
  }
  switch (msg) {
  case WM_SIZE:
    Layout();
    return false; // the placeholder's own layout runs too
  case WM_VSCROLL:
    if (reinterpret_cast<HWND>(lParam) != PB_Brightness || !PB_Brightness)
      return false;
    // Every scroll code carries the thumb's place; only a real move reaches the monitor.
    FState.SetSliderPosition(static_cast<int32_t>(SendMessageW(PB_Brightness, TBM_GETPOS, 0, 0)));
    result = 0;
    return true;
  default:
    return false;
  }
}

void TBrightnessPanel::SliderMessageDone(UINT msg) {
  if (msg != WM_LBUTTONDOWN && msg != WM_MOUSEMOVE)
    return;
  HWND tip = reinterpret_cast<HWND>(SendMessageW(PB_Brightness, TBM_GETTOOLTIPS, 0, 0));
  if (!tip)
    return;
  wchar_t buffer[80] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.lpszText = buffer;
  if (!SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
    return;
  // The slider writes its raw position; the user wants the brightness it stands for. The move has
  // reached the state already (WM_VSCROLL comes before the slider's handling ends).
  std::wstring text = Utf8ToWide(FState.PB_BrightnessToolTip());
  if (text == buffer)
    return;
  ti.lpszText = text.data();
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  // Keep it left of the thumb now that its width may have changed.
  const LRESULT size = SendMessageW(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
  RECT thumb{};
  SendMessageW(PB_Brightness, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  POINT pt{-static_cast<LONG>(LOWORD(size)) - BrightnessPanelLayout({}, FDpi).ToolTipOffset,
           (thumb.top + thumb.bottom - static_cast<LONG>(HIWORD(size))) / 2};
  ClientToScreen(PB_Brightness, &pt);
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y));
}

void TBrightnessPanel::Layout() {
  if (!FPanel)
    return;
  RECT rc{};
  GetClientRect(FPanel, &rc);
  const TBrightnessLayout layout = BrightnessPanelLayout({rc.right, rc.bottom}, FDpi);
  if (L_Brightness_Current)
    MoveWindow(L_Brightness_Current, layout.Label.Left, layout.Label.Top, layout.Label.Width(),
               layout.Label.Height(), TRUE);
  if (PB_Brightness)
    MoveWindow(PB_Brightness, layout.Slider.Left, layout.Slider.Top, layout.Slider.Width(), layout.Slider.Height(),
               TRUE);
}

void TBrightnessPanel::SetDpi(int32_t dpi) {
  FDpi = dpi;
  const TBrightnessLayout layout = BrightnessPanelLayout({}, FDpi);
  FFont = CreateUiFont(layout.FontHeight, false);
  FFontBold = CreateUiFont(layout.FontHeight, true);
  if (PB_Brightness)
    SendMessageW(PB_Brightness, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(layout.ThumbLength), 0);
  if (FBalloon)
    SendMessageW(FBalloon, TTM_SETMAXTIPWIDTH, 0, layout.ReportWidth);
  Layout();
  if (L_Brightness_Current)
    InvalidateRect(L_Brightness_Current, nullptr, TRUE);
}

void TBrightnessPanel::Render() {
  if (FState.PanelVisible() && !FPanelShown) {
    FPanelShown = true;
    CreateControls();
    if (FSetPanelVisible)
      FSetPanelVisible(true);
  }
  if (L_Brightness_Current) {
    // The caption is the window text, so other programs (and tests) can read it.
    const std::wstring caption = Utf8ToWide(FState.CurrentCaption());
    wchar_t shown[32] = {};
    GetWindowTextW(L_Brightness_Current, shown, 32);
    if (caption != shown)
      SetWindowTextW(L_Brightness_Current, caption.c_str());
    InvalidateRect(L_Brightness_Current, nullptr, FALSE);
  }
  if (PB_Brightness) {
    const TBrightnessSlider& s = FState.Slider();
    if (SendMessageW(PB_Brightness, TBM_GETPOS, 0, 0) != s.Position)
      SendMessageW(PB_Brightness, TBM_SETPOS, TRUE, s.Position);
    SendMessageW(PB_Brightness, TBM_SETSELSTART, FALSE, s.SelStart);
    SendMessageW(PB_Brightness, TBM_SETSELEND, TRUE, s.SelEnd);
  }
}

void TBrightnessPanel::ReadBrightness() { FState.ReadBrightness(); }

void TBrightnessPanel::SetBrightness(int32_t APosition) { FState.SetBrightness(APosition); }

void TBrightnessPanel::TimerTimer() {
  FState.TimerTimer();
  ShowNextReport(); // a report that came while the window was off screen
}

void TBrightnessPanel::ShowPopup(POINT screenPoint) {
  ShowPopupMenu(FPanel ? FPanel : GetActiveWindow(), FState.Popup(), TPoint{screenPoint.x, screenPoint.y},
                {TPopupOrigin::Window, [this] { FState.pm_BrightnessPopup(); }});
}

void TBrightnessPanel::L_Brightness_CurrentClick() {
  if (!L_Brightness_Current)
    return;
  RECT rc{};
  GetClientRect(L_Brightness_Current, &rc);
  POINT pt{0, rc.bottom};
  ClientToScreen(L_Brightness_Current, &pt);
  ShowPopup(pt);
}

void TBrightnessPanel::ShowReport(const std::string& text) {
  FPendingReports.push_back(text);
  ShowNextReport();
}

void TBrightnessPanel::ShowNextReport() {
  if (FPendingReports.empty() || !FPanel || FBalloonTimer.Enabled())
    return;
  HWND host = GetParent(FPanel);
  HWND root = GetAncestor(FPanel, GA_ROOT);
  if (!host || !IsWindowVisible(host) || IsIconic(root))
    return; // told when the window is on screen again
  if (!FBalloon) {
    FBalloon = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, host, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!FBalloon)
      return;
    FBalloonHost = host;
    SendMessageW(FBalloon, TTM_SETMAXTIPWIDTH, 0, BrightnessPanelLayout({}, FDpi).ReportWidth);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = host;
    ti.uId = 1;
    ti.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(FBalloon, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    const std::wstring title = Utf8ToWide(FLangText ? FLangText(kHintItem) : std::string());
    SendMessageW(FBalloon, TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(title.c_str()));
  }
  std::wstring text = Utf8ToWide(FPendingReports.front());
  FPendingReports.pop_front();
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = FBalloonHost;
  ti.uId = 1;
  ti.lpszText = text.data();
  SendMessageW(FBalloon, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  // Points at the right edge, where the panel sits for a monitor that answers.
  RECT rc{};
  GetClientRect(host, &rc);
  const TPoint anchor = BrightnessPanelLayout({}, FDpi).ReportAnchor;
  POINT pt{std::max<LONG>(rc.right + anchor.X, 0), anchor.Y};
  ClientToScreen(host, &pt);
  SendMessageW(FBalloon, TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y));
  SendMessageW(FBalloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  FBalloonTimer.SetEnabled(true);
}

void TBrightnessPanel::HideReport() {
  FBalloonTimer.SetEnabled(false);
  if (FBalloon && IsWindow(FBalloon)) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = FBalloonHost;
    ti.uId = 1;
    SendMessageW(FBalloon, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  }
  ShowNextReport();
}
