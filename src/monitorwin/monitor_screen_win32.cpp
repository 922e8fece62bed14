/*
 * Builds the monitor window at its parent's DPI, exposes its texts and state, lets the user move
 * and size it, and runs the main thread's half of the live view. Create makes the window and its
 * controls, then runs FormCreate, then builds the brightness panel; SetMonitorTexts lays the
 * window out afterwards. PanelMessage receives every TPanel message first: it drives the four
 * sizing strips' cursors and colour and starts the system size loop, and it starts a drag from the
 * caption or top panel. The capture thread sends WM_ORV_PAINTFRAME and WM_ORV_CLEARFRAME and waits
 * for them. PaintFrame presents the pipeline's next frame and adds the mouse marker, and
 * PaintImage draws the preview. StopScreenUpdateAndWait keeps serving those sends until the thread
 * ends.
 */
#include "monitorwin/monitor_screen_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "monitorwin/clipboard_picture.h"
#include "monitorwin/draft_resampler.h"
#include "monitorwin/monitor_host.h"
#include "monitorwin/monitor_screen_ids.h"
#include "monitorwin/monitor_screen_layout.h"
#include "monitorwin/monitor_screen_panel_win32.h"
#include "monitorwin/monitor_window_bounds.h"
#include "monitorwin/mouse_marker.h"
#include "monitorwin/screenshot_state.h"
#include "monitorwin/window_sizing.h"
#include "platform/deferred_work.h"
#include "platform/dib_win32.h"
#include "platform/dock_layout_win32.h"
#include "platform/dpi_scale.h"
#include "platform/dpi_win32.h"
#include "platform/error_display_win32.h"
#include "platform/menu_win32.h"
#include "platform/text_convert_win32.h"

namespace {
// Any value not listed, SizeWE included, falls back to the west-east arrow.
LPCWSTR CursorOf(TSizeCursor c) {
  switch (c) {
  case TSizeCursor::SizeNESW: return IDC_SIZENESW;
  case TSizeCursor::SizeNWSE: return IDC_SIZENWSE;
  case TSizeCursor::SizeNS: return IDC_SIZENS;
  case TSizeCursor::SizeWE:
  default: return IDC_SIZEWE;
  }
}
} // namespace

// ---------------------------------------------------------------------------------------------

TfMonitorScreen::TfMonitorScreen(TDisplays& displays, std::function<std::string(int32_t)> langText,
                                 TMonitorConfig& config)
    : FDisplays(displays), FMonitorConfig(config), FLangText(std::move(langText)),
      FPipeline(MakeFrameSurface, TDraftResampler()) {}

// Order matters: the capture thread is stopped before the brightness panel and the window go, and
// the window is destroyed (running FormDestroy through WM_DESTROY) before the child wrappers and
// the capture target are freed.
TfMonitorScreen::~TfMonitorScreen() {
  AfterFirstShow().Drop(this);
  StopScreenUpdateAndWait();
  FBrightness.reset();
  if (Handle())
    DestroyWindow(Handle());
  FChildren.clear();
  FCapture.reset();
}

void TfMonitorScreen::Create(HWND parent) {
  // The control classes are registered before CreateControls makes any of them.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  // A monitor window follows its parent's DPI.
  FDpi = DpiOfWindow(parent);
  // Both docks get the DPI before anything is laid out, because they scale the design sizes they
  // are handed.
  for (TDockLayout* dock : {&FOuterDock, &FMonitorDock})
    dock->SetDpi(FDpi);
  // The 96-DPI design client scaled to the parent's DPI; at 192 DPI, twice the design DPI, 407 by
  // 353 becomes 814 by 706.
  const TSize client{ScaleForDpi(MonitorDesign::Client.Width, FDpi), ScaleForDpi(MonitorDesign::Client.Height, FDpi)};
  CreateWindowObject(L"TfMonitorScreen", 0, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"", parent,
                     TRect{0, 0, client.Width, client.Height}, GetSysColorBrush(COLOR_BTNFACE));
  if (!Handle())
    throw std::runtime_error("Error creating window: " + SystemErrorText(GetLastError()));
  // The timer posts to this window, and HandleMessage passes each WM_TIMER to Fire.
  TimerScreenshot.Attach(Handle());
  TimerScreenshot.OnTimer = [this] { TimerScreenshotTimer(); };
  CreateControls();
  FormCreate();
  // Made after the controls because it needs Panel_Brightness; its visibility callback re-runs the
  // layout through SetBrightnessPanelVisible.
  FBrightness = std::make_unique<TBrightnessPanel>(
      Panel_Brightness, FMonitorIndex, [this](bool visible) { SetBrightnessPanelVisible(visible); }, FLangText,
      FDisplays, FMonitorConfig);
  // The handle is read at each use, so the panel follows FShownMonitor across display changes.
  FBrightness->State().MonitorHandle = [this] { return FShownMonitor.load(); };
  OnReadBrightness = [this] {
    // The index is set again at every read because FMonitorIndex can change after Create.
    FBrightness->SetMonitorIndex(FMonitorIndex);
    FBrightness->ReadBrightness();
  };
  OnPanelTopContextMenu = [this](POINT pt) { FBrightness->ShowPopup(pt); };
  // Not laid out here: its maker sets the texts next, and that lays it out.
}

void TfMonitorScreen::FormCreate() {
  // The strips are made at their designed thickness and thinned to MonitorDesign::Strip here.
  for (HWND strip : {PanelSize_Top, PanelSize_Bottom, PanelSize_Left, PanelSize_Right})
    FOuterDock.SetSize(DockId(strip), MonitorDesign::Strip);
  SetWindowLongPtrW(PanelNum, GWL_EXSTYLE, GetWindowLongPtrW(PanelNum, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
  // A changed extended style only takes effect on the frame after SWP_FRAMECHANGED.
  SetWindowPos(PanelNum, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // The brightness texts (items 47) belong to the brightness panel.
  AddToolTip(chkLiveView, FLangText(45));
  const std::string description = FLangText(63);
  AddToolTip(edDescription, description);
  // The temporary wide string lives until the end of the full expression, so the edit gets a valid
  // pointer for its cue banner, which shows while the edit is empty.
  SendMessageW(edDescription, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(Utf8ToWide(description).c_str()));
}

bool TfMonitorScreen::HostParentVisible() const {
  // Only the parent's own WS_VISIBLE style is checked, not its ancestors'; with no window the
  // result is false.
  HWND parent = Handle() ? GetParent(Handle()) : nullptr;
  return parent && (GetWindowLongPtrW(parent, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TfMonitorScreen::SetMonitorTexts(const std::string& monName, const std::string& sizeText,
                                      const std::string& hardwareCaption, const std::string& hardwareHint,
                                      const std::string& primaryText) {
  // Copies are kept so the getters return the texts without reading the controls back.
  FMonName = monName;
  FMonSize = sizeText;
  FMonHardware = hardwareCaption;
  FMonHardwareHint = hardwareHint;
  FMonPrimary = primaryText;
  SetWindowTextW(L_MonName, Utf8ToWide(monName).c_str());
  SetWindowTextW(Label_MonSize, Utf8ToWide(sizeText).c_str());
  SetWindowTextW(L_MonHardwareID, Utf8ToWide(hardwareCaption).c_str());
  SetWindowTextW(L_MonPrimary, Utf8ToWide(primaryText).c_str());
  AddToolTip(L_MonHardwareID, hardwareHint);
  AddToolTip(L_MonName, monName);
  // Runs last because the caption layout depends on the widths of these texts.
  Relayout();
}

std::string TfMonitorScreen::PanelNumText() const {
  wchar_t text[64]{};
  // Texts longer than 63 characters come back cut short.
  GetWindowTextW(PanelNum, text, 64);
  return WideToUtf8(text);
}

bool TfMonitorScreen::LiveViewChecked() const {
  return SendMessageW(chkLiveView, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TfMonitorScreen::SetLiveViewChecked(bool checked) {
  SendMessageW(chkLiveView, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // BM_SETCHECK sends no BN_CLICKED, so the atomic that PanelMessage otherwise updates is set
  // here.
  FLiveView = checked;
}

std::string TfMonitorScreen::Description() const {
  int n = GetWindowTextLengthW(edDescription);
  // One extra character for the terminator GetWindowTextW writes, dropped again by the resize.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(edDescription, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return WideToUtf8(text);
}

void TfMonitorScreen::SetDescription(const std::string& text) {
  SetWindowTextW(edDescription, Utf8ToWide(text).c_str());
}

TRect TfMonitorScreen::BoundsInParent() const {
  RECT rc{};
  GetWindowRect(Handle(), &rc);
  // The two corners of the screen rectangle are mapped as two points into the parent's client
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(Handle()), reinterpret_cast<POINT*>(&rc), 2);
  return TRect{rc.left, rc.top, rc.right, rc.bottom};
}

TPoint TfMonitorScreen::ParentScrollOffset() const {
  // Only the position is asked for; a parent without a scroll bar fails GetScrollInfo and counts
  // as 0.
  SCROLLINFO h{sizeof(h), SIF_POS, 0, 0, 0, 0, 0}, v = h;
  HWND parent = GetParent(Handle());
  return TPoint{GetScrollInfo(parent, SB_HORZ, &h) ? h.nPos : 0,
                GetScrollInfo(parent, SB_VERT, &v) ? v.nPos : 0};
}

TSize TfMonitorScreen::MaximumSize() {
  // Read at every call, so the limit follows monitors being added or removed.
  return MonitorWindowMaximumSize(
      {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)});
}

void TfMonitorScreen::SetBoundsInParent(const TRect& requested) {
  // The requested rectangle is clamped by the same minimum and maximum that WM_GETMINMAXINFO
  // applies to user sizing.
  const TRect b = ReachableMonitorWindowBounds(requested, ParentScrollOffset(),
                                               MonitorWindowMinimumSize(FDpi), MaximumSize());
  SetWindowPos(Handle(), nullptr, b.Left, b.Top, b.Width(), b.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- handlers ---

void TfMonitorScreen::FormShow() {
  FStopScreenUpdate = true;
  if (OnReadBrightness)
    OnReadBrightness(); // an error ends the handler here, as the number is not set yet
  // The number is shown one-based: index 0 shows "1".
  SetWindowTextW(PanelNum, std::to_wstring(FMonitorIndex + 1).c_str());
  // Erase is requested because TPanel draws its caption over a background filled only at
  // WM_ERASEBKGND.
  InvalidateRect(PanelNum, nullptr, TRUE);
  FitImageToPanel();
}

void TfMonitorScreen::FormHide() { FStopScreenUpdate = true; }

void TfMonitorScreen::FormResize() { FitImageToPanel(); }

void TfMonitorScreen::FormDestroy() {
  // The thread may be inside a capture or a wait: wake it and wait for its end, serving its
  // hand-over meanwhile, so nothing it uses goes away under it.
  StopScreenUpdateAndWait();
  // Cancelled only after the thread has stopped, so no frame hand-over runs during the cancel.
  FScreenshot.Cancel();
  // Owned by the top-level window, not by this one: it would outlive a rebuild.
  FToolTip.Destroy();
}

void TfMonitorScreen::pmmScreenshotClick() {
  FScreenshot.Pick();
}

void TfMonitorScreen::TimerScreenshotTimer() {
  // The copy runs when the schedule decides the timer tick is due, not at the menu click.
  FScreenshot.TimerFired([this] { CopyViewToClipboard(); });
}

void TfMonitorScreen::ShowScreenMenu(POINT screenPoint) {
  // A keyboard WM_CONTEXTMENU carries (-1, -1); the menu then opens at the view's top-left corner
  // in screen coordinates.
  if (screenPoint.x == -1 && screenPoint.y == -1) { // from the keyboard: at the view's corner
    screenPoint = POINT{0, 0};
    ClientToScreen(Image32, &screenPoint);
  }
  // The one-item menu is built afresh at each opening, so its caption follows the current
  // language.
  TMenu pmScreen;
  TMenuItem item;
  item.Name = "pmmScreenshot";
  item.Caption = FLangText(6);
  item.OnClick = [this](const TMenuItem&) { pmmScreenshotClick(); };
  pmScreen.Items.push_back(std::move(item));
  ShowPopupMenu(Handle(), pmScreen, TPoint{screenPoint.x, screenPoint.y});
}

void TfMonitorScreen::DragWindow() {
  // The window is raised and its whole tree repainted before the modal move loop begins.
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The press's capture is released so the move loop can take the mouse.
  ReleaseCapture();
  // The press's own screen point: the move loop measures from it.
  const DWORD pos = GetMessagePos();
  SendMessageW(Handle(), WM_SYSCOMMAND, kDragMoveCommand, static_cast<LPARAM>(pos));
}

void TfMonitorScreen::SetStripsHot(bool hot) {
  // TPanel erases with Color, and remakes its cached child brush from it, so the new colour shows
  // at the next repaint.
  FStripsHot = hot;
  const COLORREF color = hot ? GetSysColor(COLOR_HOTLIGHT) : kSkyBlue;
  for (HWND strip : {PanelSize_Top, PanelSize_Bottom, PanelSize_Left, PanelSize_Right}) {
    static_cast<TPanel*>(TWindowBase::FromHandle(strip))->Color = color;
    InvalidateRect(strip, nullptr, TRUE);
  }
}

namespace {
// Array order must match TSizeStrip's order (Top, Bottom, Left, Right); an unknown handle counts
// as Top.
TSizeStrip StripOf(HWND strip, const HWND (&strips)[4]) {
  for (int i = 0; i < 4; ++i)
    if (strips[i] == strip)
      return static_cast<TSizeStrip>(i);
  return TSizeStrip::Top;
}
} // namespace

void TfMonitorScreen::StripMouseMove(HWND strip, int32_t x, int32_t y) {
  const HWND strips[4] = {PanelSize_Top, PanelSize_Bottom, PanelSize_Left, PanelSize_Right};
  const TSizeStrip which = StripOf(strip, strips);
  RECT rc;
  GetClientRect(strip, &rc);
  // Stored per strip so the next WM_SETCURSOR can restore it; StripCursor chooses from the point,
  // the strip's client size and the DPI.
  FStripCursor[static_cast<int>(which)] = static_cast<int32_t>(StripCursor(which, x, y, rc.right, rc.bottom, FDpi));
  SetCursor(LoadCursorW(nullptr, CursorOf(static_cast<TSizeCursor>(FStripCursor[static_cast<int>(which)]))));
  if (!FStripsHot) {
    SetStripsHot(true);
    // Leave tracking is requested only on entering the hot state; the WM_MOUSELEAVE that follows
    // turns it off.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, strip, 0};
    TrackMouseEvent(&tme);
  }
}

void TfMonitorScreen::StripMouseDown(HWND strip) {
  const HWND strips[4] = {PanelSize_Top, PanelSize_Bottom, PanelSize_Left, PanelSize_Right};
  const TSizeStrip which = StripOf(strip, strips);
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ReleaseCapture();
  SetStripsHot(true);
  const auto cursor = static_cast<TSizeCursor>(FStripCursor[static_cast<int>(which)]);
  const DWORD pos = GetMessagePos();
  // A non-client press with the strip's hit-test code makes the default handler run the system
  // sizing loop from that edge or corner.
  SendMessageW(Handle(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(StripHitTest(which, cursor)), static_cast<LPARAM>(pos));
}

// Returns with handled left false for anything not claimed, so TPanel then applies its defaults.
LRESULT TfMonitorScreen::PanelMessage(TPanel& panel, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  HWND h = panel.Handle();
  const bool strip = h == PanelSize_Top || h == PanelSize_Bottom || h == PanelSize_Left || h == PanelSize_Right;
  if (strip) {
    switch (msg) {
    case WM_MOUSEMOVE:
      StripMouseMove(h, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      handled = true;
      return 0;
    case WM_SETCURSOR: {
      const HWND strips[4] = {PanelSize_Top, PanelSize_Bottom, PanelSize_Left, PanelSize_Right};
      const int i = static_cast<int>(StripOf(h, strips));
      SetCursor(LoadCursorW(nullptr, CursorOf(static_cast<TSizeCursor>(FStripCursor[i]))));
      handled = true;
      return TRUE;
    }
    case WM_MOUSELEAVE:
      SetStripsHot(false);
      handled = true;
      return 0;
    case WM_LBUTTONDOWN:
      StripMouseDown(h);
      handled = true;
      return 0;
    default:
      // Other strip messages, painting included, stay unhandled and go to TPanel.
      return 0;
    }
  }
  const bool dragSource = h == PanelMonitorCaption || h == PanelTop;
  if (msg == WM_LBUTTONDOWN && dragSource) {
    DragWindow();
    handled = true;
    return 0;
  }
  if (msg == WM_CONTEXTMENU && h == PanelTop && OnPanelTopContextMenu) {
    OnPanelTopContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    handled = true;
    return 0;
  }
  // The checkbox's notification reaches its parent panel, not this window, so it is caught here.
  if (msg == WM_COMMAND && reinterpret_cast<HWND>(lParam) == chkLiveView && HIWORD(wParam) == BN_CLICKED) {
    FLiveView = LiveViewChecked();
    handled = true;
    return 0;
  }
  return 0;
}

LRESULT TfMonitorScreen::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_SHOWWINDOW:
    // lParam 0 means an explicit ShowWindow call rather than a change caused by the parent, so
    // only those calls run FormShow or FormHide.
    if (lParam == 0) {
      if (wParam)
        FormShow();
      else
        FormHide();
    }
    break;
  case WM_SIZE:
    // Relayout comes first so the image panel has its new size before the image is fitted to it.
    Relayout();
    FormResize();
    return 0;
  case WM_GETMINMAXINFO: {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    const TSize minimum = MonitorWindowMinimumSize(FDpi), maximum = MaximumSize();
    mmi->ptMinTrackSize = POINT{minimum.Width, minimum.Height};
    mmi->ptMaxTrackSize = POINT{maximum.Width, maximum.Height};
    return 0;
  }
  case WM_TIMER:
    // Fire returns false for timers other than this one, which then go to the default handler.
    if (TimerScreenshot.Fire(msg, wParam))
      return 0;
    break;
  case WM_ORV_PAINTFRAME:
    PaintFrame();
    return 0;
  case WM_ORV_CLEARFRAME:
    ClearFrame();
    return 0;
  case WM_DESTROY:
    FormDestroy();
    break;
  default:
    break;
  }
  return DefaultHandler(msg, wParam, lParam);
}

// --- the live view ---

void TfMonitorScreen::StopScreenUpdateAndWait() {
  // The flag is set first so the thread leaves its loop; a thread that was never started or is
  // already joined needs no wait.
  FStopScreenUpdate = true;
  if (!FScreenUpdateTask.joinable())
    return;
  // The thread may sit in its hand-over, a send to this thread: serve it until the thread is done.
  // Its end event only wakes the wait early; without one the wait looks again every few ms. A
  // send already seen but not served still wakes it (MWMO_INPUTAVAILABLE).
  HANDLE ended = FTaskEnded.Get();
  for (;;) {
    MSG msg;
    // PM_NOREMOVE with PM_QS_SENDMESSAGE runs pending sent messages only, removing nothing from
    // the posted queue.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE); // runs a sent hand-over
    if (!FScreenUpdateRunning)
      break;
    // With the event, the wait lasts until it is set or a new send arrives; without it, the loop
    // checks again every 5 ms.
    MsgWaitForMultipleObjectsEx(ended ? 1 : 0, ended ? &ended : nullptr, ended ? INFINITE : 5, QS_SENDMESSAGE,
                                MWMO_INPUTAVAILABLE);
  }
  FScreenUpdateTask.join();
}

void TfMonitorScreen::PaintFrame() {
  // Returning without Present leaves the front frame where it was.
  if (HostMinimized() || FStopScreenUpdate)
    return;
  if (!FPipeline.Present())
    return;
  std::optional<TPoint> marker;
  int32_t markerDpi = 0;
  if (HostShowsMousePosition() && !ScreenshotPending) {
    POINT p{};
    if (GetCursorPos(&p)) {
      // The rectangle this frame was copied from: the monitor may have moved since the build.
      if ((marker = MouseMarkerPosition(FFrameRect, TPoint{p.x, p.y}))) {
        const TImageView frame = FPipeline.Front();
        TPreviewBuffer& preview = FPipeline.FrontPreview();
        // The marker is as large as the shown monitor's pointer.
        const int32_t dpi = DpiOfMonitor(reinterpret_cast<HMONITOR>(FShownMonitor.load()));
        DrawMouseMarker(frame, *marker, dpi);
        // The marker goes into both the full-size frame and its scaled preview.
        DrawMouseMarkerScaled(preview.View(), preview.Picture, frame.Width, frame.Height, *marker, dpi);
        markerDpi = dpi;
      }
    }
  }
  ++FFramesPresented;
  // A still screen with a still pointer causes no repaint, yet the counter rises, so callers still
  // see the hand-over.
  if (!FPipeline.FrontPreviewChanged() && marker == FPaintedMarker && markerDpi == FPaintedMarkerDpi)
    return; // the view shows these very pixels already
  FPaintedMarker = marker;
  FPaintedMarkerDpi = markerDpi;
  RedrawWindow(Image32, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TfMonitorScreen::ClearFrame() {
  if (FStopScreenUpdate)
    return;
  if (!FPipeline.Present())
    return; // nothing new: the view shows the black frame (or nothing) already
  ++FFramesPresented;
  // Cleared so the next frame that carries a marker counts as changed and is repainted.
  FPaintedMarker.reset();
  RedrawWindow(Image32, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TfMonitorScreen::PaintImage(HDC dc) {
  RECT rc;
  GetClientRect(Image32, &rc);
  TPreviewBuffer& preview = FPipeline.FrontPreview();
  TImageView view = preview.View();
  int32_t w = 0, h = 0;
  if (!view.Empty()) {
    w = std::min<int32_t>(view.Width, rc.right);
    h = std::min<int32_t>(view.Height, rc.bottom);
    BITMAPINFO bi{};
    // A negative height marks the DIB as top-down, matching the preview's row order.
    bi.bmiHeader = Bgra32Header(view.Width, -view.Height);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                      static_cast<UINT>(view.Height), view.Pixels, &bi, DIB_RGB_COLORS);
  }
  // Silver where the preview does not reach (no frame yet, or the view just grew).
  RECT right{w, 0, rc.right, rc.bottom}, bottom{0, h, w, rc.bottom};
  FillRect(dc, &right, FSilver.Get());
  FillRect(dc, &bottom, FSilver.Get());
}

bool TfMonitorScreen::CopyViewToClipboard() {
  // The picture is taken before the clipboard is opened: opening and emptying it serve sent
  // messages, and the capture thread's hand-over among them swaps and rewrites the frames.
  const TImageView view = FPipeline.Front();
  if (view.Empty())
    return false;
  const size_t pixelBytes = ClipboardPixelBytes(view);
  // CF_DIB wants the header and the pixels in one movable block, the pixels directly after the
  // header.
  TGlobalMemory mem(GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + pixelBytes));
  if (!mem)
    return false;
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(mem.Get()));
  if (!header)
    return false;
  *header = Bgra32Header(view.Width, view.Height); // bottom-up, as every reader expects
  header->biSizeImage = static_cast<DWORD>(pixelBytes);
  CopyOpaqueBottomUp(view, reinterpret_cast<uint8_t*>(header + 1));
  GlobalUnlock(mem.Get());

  if (!OpenClipboard(Handle()))
    throw std::runtime_error("Cannot open clipboard: " + SystemErrorText(GetLastError()));
  struct TCloser {
    // Closes the clipboard on every return after it was opened, including a failed
    // SetClipboardData.
    ~TCloser() { CloseClipboard(); }
  } closer;
  // Emptying the clipboard also makes this window its owner before the data is set.
  EmptyClipboard();
  if (!SetClipboardData(CF_DIB, mem.Get()))
    return false;
  mem.Release(); // the clipboard owns it now
  return true;
}
