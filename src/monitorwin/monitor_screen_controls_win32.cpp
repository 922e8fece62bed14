// TfMonitorScreen: its controls, made and placed at the window's DPI from the design in
// monitor_screen_layout.h, and placed again when the window is resized or its DPI changes.
#include "monitorwin/monitor_screen_panel_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "monitorwin/monitor_screen_ids.h"
#include "monitorwin/monitor_screen_layout.h"
#include "monitorwin/preview_fit.h"
#include "platform/dpi_scale.h"
#include "platform/text_convert_win32.h"

// The live view: paints the front preview 1:1 on silver.
namespace {
class TImageWindow final : public TWindowBase {
public:
  std::function<LRESULT(UINT, WPARAM, LPARAM, bool&)> OnMessage;
  std::function<void(HDC)> OnPaint;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (OnMessage) {
      bool handled = false;
      LRESULT r = OnMessage(msg, wParam, lParam, handled);
      if (handled)
        return r;
    }
    if (msg == WM_ERASEBKGND)
      return 1;
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      if (OnPaint)
        OnPaint(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
    return DefaultHandler(msg, wParam, lParam);
  }
};
} // namespace

TfMonitorScreen::TPanel& TfMonitorScreen::MakePanel(HWND parent, COLORREF color) {
  auto panel = std::make_unique<TPanel>(*this, color);
  panel->CreateWindowObject(L"TOrvMonitorPanel", 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            L"", parent, TRect{0, 0, 10, 10});
  TPanel& ref = *panel;
  FChildren.push_back(std::move(panel));
  return ref;
}

HWND TfMonitorScreen::MakeLabel(HWND parent, COLORREF color) {
  HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX,
                               0, 0, 10, 10, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(FFontLabel.Get()), FALSE);
  FTextColors[label] = color;
  return label;
}

void TfMonitorScreen::MakeFonts() {
  auto font = [](int height, int weight, const wchar_t* face) {
    return TFontHandle{CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face)};
  };
  const TMonitorFonts heights = MonitorFontHeights(FDpi);
  FFontNum = font(heights.Number, FW_BOLD, L"Segoe UI");
  FFontLabel = font(heights.Label, FW_BOLD, L"Tahoma");
  FFontEdit = font(heights.Description, FW_NORMAL, L"Segoe UI");
}

void TfMonitorScreen::ApplyFonts() {
  for (HWND label : {L_MonName, Label_MonSize, L_MonHardwareID, L_MonPrimary})
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(FFontLabel.Get()), TRUE);
  SendMessageW(edDescription, WM_SETFONT, reinterpret_cast<WPARAM>(FFontEdit.Get()), TRUE);
  if (auto* num = static_cast<TPanel*>(TWindowBase::FromHandle(PanelNum))) {
    num->Font = FFontNum.Get();
    InvalidateRect(PanelNum, nullptr, TRUE);
  }
}

void TfMonitorScreen::SetDpi(int32_t dpi) {
  if (dpi == FDpi || !Handle())
    return;
  // Its place and size in the scroll box keep their share of the area: the ratio of the two DPIs,
  // taken in the scrolled content, as the visible origin moves with the scroll position.
  const TRect b = BoundsInParent();
  const TPoint scroll = ParentScrollOffset();
  const auto rescale = [dpi, old = FDpi](int32_t v, int32_t offset) {
    return MulDiv(v + offset, dpi, old) - offset;
  };
  FDpi = dpi;
  for (TDockLayout* dock : {&FOuterDock, &FMonitorDock})
    dock->SetDpi(FDpi);
  if (auto* top = static_cast<TPanel*>(TWindowBase::FromHandle(PanelTop)))
    top->Dock.SetDpi(FDpi);
  {
    // The controls hold the old fonts until they have the new ones.
    TFontHandle oldFonts[] = {std::move(FFontNum), std::move(FFontLabel), std::move(FFontEdit)};
    MakeFonts();
    ApplyFonts();
  }
  if (FBrightness)
    FBrightness->SetDpi(FDpi);
  SetBoundsInParent({rescale(b.Left, scroll.X), rescale(b.Top, scroll.Y), rescale(b.Right, scroll.X),
                     rescale(b.Bottom, scroll.Y)});
  FToolTip.SetMaxWidth(ScaleForDpi(MonitorDesign::HintWidth, FDpi));
  Relayout();
}

void TfMonitorScreen::CreateControls() {
  MakeFonts();
  FSilver.Reset(CreateSolidBrush(kSilver));

  HWND self = Handle();
  PanelSize_Top = MakePanel(self, kSkyBlue).Handle();
  PanelSize_Bottom = MakePanel(self, kSkyBlue).Handle();
  PanelSize_Left = MakePanel(self, kSkyBlue).Handle();
  PanelSize_Right = MakePanel(self, kSkyBlue).Handle();
  TPanel& monitor = MakePanel(self, GetSysColor(COLOR_BTNFACE));
  Panel_Monitor = monitor.Handle();
  // The strips as designed, before FormCreate thins them.
  FOuterDock.Add(DockId(PanelSize_Top), TAlign::Top, MonitorDesign::StripTop);
  FOuterDock.Add(DockId(PanelSize_Bottom), TAlign::Bottom, MonitorDesign::StripBottom);
  FOuterDock.Add(DockId(PanelSize_Left), TAlign::Left, MonitorDesign::StripSide);
  FOuterDock.Add(DockId(PanelSize_Right), TAlign::Right, MonitorDesign::StripSide);
  FOuterDock.Add(DockId(Panel_Monitor), TAlign::Client);

  TPanel& caption = MakePanel(Panel_Monitor, GetSysColor(COLOR_BTNFACE));
  PanelMonitorCaption = caption.Handle();
  TPanel& num = MakePanel(PanelMonitorCaption, GetSysColor(COLOR_HIGHLIGHT));
  SetWindowTextW(num.Handle(), L"0");
  num.TextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
  PanelNum = num.Handle();
  SetWindowLongPtrW(PanelNum, GWL_EXSTYLE, GetWindowLongPtrW(PanelNum, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  L_MonName = MakeLabel(PanelMonitorCaption, GetSysColor(COLOR_WINDOWTEXT));
  Label_MonSize = MakeLabel(PanelMonitorCaption, kGreen);
  L_MonHardwareID = MakeLabel(PanelMonitorCaption, GetSysColor(COLOR_WINDOWTEXT));
  chkLiveView = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 10, 10,
                                PanelMonitorCaption, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(chkLiveView, BM_SETCHECK, BST_CHECKED, 0);

  TPanel& top = MakePanel(Panel_Monitor, GetSysColor(COLOR_BTNFACE));
  top.BottomLine = true;
  PanelTop = top.Handle();
  L_MonPrimary = MakeLabel(PanelTop, kGreen);
  edDescription = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, PanelTop,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
  top.Dock.SetDpi(FDpi);
  top.Dock.Add(DockId(edDescription), TAlign::Bottom, MonitorDesign::DescriptionHeight);

  TPanel& screen = MakePanel(Panel_Monitor, GetSysColor(COLOR_BTNFACE));
  PanelScreen = screen.Handle();
  auto image = std::make_unique<TImageWindow>();
  image->OnPaint = [this](HDC dc) { PaintImage(dc); };
  image->OnMessage = [this](UINT msg, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
    switch (msg) {
    case WM_LBUTTONDOWN:
      handled = true;
      DragWindow();
      return 0;
    case WM_CONTEXTMENU:
      handled = true;
      ShowScreenMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SIZE:
      FPipeline.SetPreviewSize(LOWORD(lParam), HIWORD(lParam));
      // The next frame comes at the new size; until then (or if none comes) the last one is
      // fitted again instead of shown cropped or off-centre.
      if (RefitPreview(FPipeline.FrontPreview(), FPipeline.Front(), LOWORD(lParam), HIWORD(lParam),
                       std::ref(FRefitScaler)))
        InvalidateRect(Image32, nullptr, FALSE);
      return 0;
    default:
      return 0;
    }
  };
  image->CreateWindowObject(L"TOrvImage32", 0, WS_CHILD | WS_VISIBLE, L"", PanelScreen, TRect{0, 0, 10, 10});
  Image32 = image->Handle();
  FChildren.push_back(std::move(image));

  TPanel& brightness = MakePanel(Panel_Monitor, GetSysColor(COLOR_WINDOW));
  Panel_Brightness = brightness.Handle();
  ShowWindow(Panel_Brightness, SW_HIDE);

  FMonitorDock.Add(DockId(PanelMonitorCaption), TAlign::Top, MonitorDesign::CaptionHeight);
  FMonitorDock.Add(DockId(PanelTop), TAlign::Top, MonitorDesign::TopPanelHeight);
  FMonitorDock.Add(DockId(Panel_Brightness), TAlign::Right, MonitorDesign::BrightnessWidth);
  FMonitorDock.SetVisible(DockId(Panel_Brightness), false);
  FMonitorDock.Add(DockId(PanelScreen), TAlign::Client);
  monitor.Dock = FMonitorDock;

  const std::pair<HWND, int> ids[] = {
      {PanelSize_Top, idPanelSize_Top},       {PanelSize_Bottom, idPanelSize_Bottom},
      {PanelSize_Left, idPanelSize_Left},     {PanelSize_Right, idPanelSize_Right},
      {Panel_Monitor, idPanel_Monitor},       {PanelMonitorCaption, idPanelMonitorCaption},
      {PanelNum, idPanelNum},                 {L_MonName, idL_MonName},
      {Label_MonSize, idLabel_MonSize},       {L_MonHardwareID, idL_MonHardwareID},
      {chkLiveView, idchkLiveView},           {PanelTop, idPanelTop},
      {L_MonPrimary, idL_MonPrimary},         {edDescription, idedDescription},
      {PanelScreen, idPanelScreen},           {Image32, idImage32},
      {Panel_Brightness, idPanel_Brightness},
  };
  for (const auto& [control, id] : ids)
    SetWindowLongPtrW(control, GWLP_ID, id);
  ApplyFonts();

  // Drag sources other than panels: the labels that move the window.
  for (HWND label : {L_MonName, Label_MonSize, L_MonPrimary}) {
    SubclassControl(label, [this](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != WM_LBUTTONDOWN)
        return false;
      DragWindow();
      *result = 0;
      return true;
    });
  }

  FToolTip.SetMaxWidth(ScaleForDpi(MonitorDesign::HintWidth, FDpi));
  FToolTip.Create(Handle());
}

void TfMonitorScreen::AddToolTip(HWND control, const std::string& text) { FToolTip.SetTip(control, Utf8ToWide(text)); }

void TfMonitorScreen::Relayout() {
  if (!Handle() || !Panel_Monitor)
    return; // the window's own WM_SIZE comes while it is made, before its controls exist
  ApplyDockLayout(Handle(), FOuterDock);
  RECT rc;
  GetClientRect(Panel_Monitor, &rc);
  auto* monitor = static_cast<TPanel*>(TWindowBase::FromHandle(Panel_Monitor));
  monitor->Dock = FMonitorDock;
  ApplyDockLayout(Panel_Monitor, FMonitorDock);

  GetClientRect(PanelMonitorCaption, &rc);
  auto textWidth = [this](HWND label) {
    wchar_t text[512];
    int n = GetWindowTextW(label, text, 512);
    TWindowDC dc(label);
    TSelectObject font(dc.Get(), FFontLabel.Get());
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text, n, &size);
    return static_cast<int32_t>(size.cx);
  };
  const TMonitorCaptionLayout l = MonitorCaptionLayout(
      rc.right, {textWidth(L_MonName), textWidth(Label_MonSize), textWidth(L_MonHardwareID), textWidth(L_MonPrimary)},
      FDpi);
  const std::pair<HWND, TRect> places[] = {{PanelNum, l.PanelNum},           {L_MonName, l.L_MonName},
                                           {Label_MonSize, l.Label_MonSize}, {L_MonHardwareID, l.L_MonHardwareID},
                                           {chkLiveView, l.chkLiveView},     {L_MonPrimary, l.L_MonPrimary}};
  for (const auto& [control, r] : places)
    MoveWindow(control, r.Left, r.Top, r.Width(), r.Height(), TRUE);
  FitImageToPanel();
}

void TfMonitorScreen::SetBrightnessPanelVisible(bool visible) {
  FMonitorDock.SetVisible(DockId(Panel_Brightness), visible);
  ShowWindow(Panel_Brightness, visible ? SW_SHOWNA : SW_HIDE);
  Relayout();
}

void TfMonitorScreen::FitImageToPanel() {
  if (!Image32)
    return;
  RECT rc;
  GetClientRect(PanelScreen, &rc);
  MoveWindow(Image32, 0, 0, rc.right, rc.bottom, TRUE);
}

