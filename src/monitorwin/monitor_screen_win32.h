#pragma once
// TfMonitorScreen: the borderless window that shows one monitor inside the main window's
// scrolling area: number, device name, size, EDID summary, live-view box, primary mark, the
// description, the live view and the (hidden) brightness panel, with four sizing strips.
//
// Methods are split over two files: monitor_screen_win32.cpp (handlers, moving and sizing, the live
// view) and monitor_screen_controls_win32.cpp (the controls and their places at the window's DPI).
//
// Lifetime: the object owns its window and outlives it; the window's capture thread is stopped
// and waited for (sent messages still served) before the window or its bitmaps go away.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <map>
#include <thread>
#include <vector>

#include "monitorwin/brightness_panel_win32.h"
#include "monitorwin/capture_loop.h"
#include "monitorwin/draft_resampler.h"
#include "monitorwin/frame_pipeline.h"
#include "monitorwin/image_view.h"
#include "monitorwin/stop_flag.h"
#include "monitorwin/view_copy_schedule.h"
#include "monitorwin/window_sizing.h"
#include "platform/displays.h"
#include "platform/dock_layout.h"
#include "platform/geometry.h"
#include "platform/handles_win32.h"
#include "platform/tool_tip_win32.h"
#include "platform/window_base_win32.h"

class TfMonitorScreen : public TWindowBase {
public:
  // langText gives the current language pack's items (captions and hints); config is the
  // brightness panel's DDC/CI port.
  TfMonitorScreen(TDisplays& displays, std::function<std::string(int32_t item)> langText,
                  TMonitorConfig& config = Win32MonitorConfig());
  ~TfMonitorScreen() override;

  // Makes the window (hidden, a child of parent) and its controls at the parent's DPI; FormCreate runs.
  void Create(HWND parent);
  // The parent moved to another DPI: fonts, strips, panels and the window's own place and size
  // follow (its place and size by the ratio of the two DPIs).
  void SetDpi(int32_t dpi);
  int32_t Dpi() const { return FDpi; }

  // --- fields other parts read ---
  int32_t Tag = 0;            // position in MonitorsScreen->FScreens
  int32_t FMonitorIndex = 0;  // index in the system's monitor list
  int32_t FMonitorWidth = 0, FMonitorHeight = 0;
  MONITORINFOEXW FMonitorInfo{};
  // The handle of the monitor the window shows now (0: absent, nothing new is shown), set at the
  // build and at every display change; capture, marker and brightness all follow it.
  std::atomic<uintptr_t> FShownMonitor{0};
  // True: the capture thread must end (or was not started). Setting it wakes the thread's waits.
  TStopFlag FStopScreenUpdate{true};
  std::atomic<bool> FScreenUpdateRunning{false};

  // Starts the capture thread (main window's first show, after clearing FStopScreenUpdate).
  void Start_ScreenUpdate_Task();
  // Sets FStopScreenUpdate and waits for the capture thread to end, serving its synchronous calls.
  void StopScreenUpdateAndWait();
  // Makes the event the capture thread sets as it ends (manual reset); null when it cannot be made.
  // Unset: CreateEventW (tests may replace it).
  std::function<HANDLE()> MakeTaskEndedEvent;

  // --- texts and state (main thread) ---
  void SetMonitorTexts(const std::string& monName, const std::string& sizeText,
                       const std::string& hardwareCaption, const std::string& hardwareHint,
                       const std::string& primaryText);
  std::string MonNameText() const { return FMonName; }          // L_MonName
  std::string MonSizeText() const { return FMonSize; }          // Label_MonSize
  std::string MonHardwareText() const { return FMonHardware; }  // L_MonHardwareID
  std::string MonHardwareHint() const { return FMonHardwareHint; }
  std::string MonPrimaryText() const { return FMonPrimary; }    // L_MonPrimary
  std::string PanelNumText() const;                             // PanelNum
  bool LiveViewChecked() const;                                 // chkLiveView
  void SetLiveViewChecked(bool checked);
  std::string Description() const;                              // edDescription
  void SetDescription(const std::string& text);
  // The window's place in its parent's client area (what the user moved and sized it to). Setting
  // it keeps the window at least its minimum, at most the virtual screen's size and reachable by
  // scrolling (monitor_window_bounds.h).
  TRect BoundsInParent() const;
  void SetBoundsInParent(const TRect& bounds);

  // The view bitmap: the last frame handed over, at the monitor's full size (main thread).
  TImageView ViewBitmap() const { return FPipeline.Front(); }
  // Places the view bitmap on the clipboard as an opaque 32-bit DIB, taken before the clipboard is
  // opened. False, placing nothing, when the view is empty; throws std::runtime_error
  // "Cannot open clipboard: ..." when the clipboard is busy.
  bool CopyViewToClipboard();

  // --- brightness ---
  // The brightness panel on Panel_Brightness (FMinBrightness(), FCurBrightness(), FMaxBrightness(),
  // SetBrightness, PanelVisible()). Made with the window.
  TBrightnessPanel& Brightness() { return *FBrightness; }
  HWND BrightnessPanel() const { return Panel_Brightness; } // aligned right, width 30, hidden
  void SetBrightnessPanelVisible(bool visible);             // shows/hides and re-runs the layout
  // Runs in FormShow before PanelNum is set: the brightness read (tests may replace it).
  std::function<void()> OnReadBrightness;
  // The top panel's context menu (the brightness popup), at a screen point.
  std::function<void(POINT screenPoint)> OnPanelTopContextMenu;

  // --- controls (children of the window, for tests and neighbours) ---
  HWND PanelSize_Top = nullptr, PanelSize_Bottom = nullptr, PanelSize_Left = nullptr,
       PanelSize_Right = nullptr;
  HWND Panel_Monitor = nullptr, PanelMonitorCaption = nullptr, PanelNum = nullptr,
       L_MonName = nullptr, Label_MonSize = nullptr, L_MonHardwareID = nullptr, chkLiveView = nullptr;
  HWND PanelTop = nullptr, L_MonPrimary = nullptr, edDescription = nullptr;
  HWND PanelScreen = nullptr, Image32 = nullptr, Panel_Brightness = nullptr;

  // Runs the handlers the way the window runs them (tests use these too).
  void FormShow();
  void FormHide();
  void FormResize();
  void FitImageToPanel();
  void pmmScreenshotClick();
  void TimerScreenshotTimer();

  // The main thread's part of a frame; the capture thread sends these and waits.
  void PaintFrame();
  void ClearFrame();

  // Frames handed over since creation (tests wait for this).
  uint64_t FramesPresented() const { return FFramesPresented.load(); }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  class TCapture;
  friend class TCapture;
  class TPanel;
  static std::unique_ptr<TFrameSurface> MakeFrameSurface(int32_t width, int32_t height);
  std::unique_ptr<TCaptureTarget> MakeCapture();

  void FormCreate();
  void MakeFonts();
  void ApplyFonts();
  LRESULT PanelMessage(TPanel& panel, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
  TPanel& MakePanel(HWND parent, COLORREF color);
  HWND MakeLabel(HWND parent, COLORREF color);
  void AddToolTip(HWND control, const std::string& text);
  void FormDestroy();
  void Relayout();
  void CreateControls();
  void PaintImage(HDC dc);
  void DragWindow();
  void StripMouseMove(HWND strip, int32_t x, int32_t y);
  void StripMouseDown(HWND strip);
  void SetStripsHot(bool hot);
  void ShowScreenMenu(POINT screenPoint);
  bool HostParentVisible() const;
  // How far the parent scroll box is scrolled (content = visible + offset).
  TPoint ParentScrollOffset() const;
  // The largest the window may be, by the virtual screen now.
  static TSize MaximumSize();

  TDisplays& FDisplays;
  TMonitorConfig& FMonitorConfig;
  std::function<std::string(int32_t)> FLangText;
  std::vector<std::unique_ptr<TWindowBase>> FChildren; // panels and the image view
  std::map<HWND, COLORREF> FTextColors;                // labels' font colours
  TFramePipeline FPipeline;
  std::unique_ptr<TCaptureTarget> FCapture;
  TRect FFrameRect;                // where the frame being handed over was copied from
  TDraftResampler FRefitScaler;    // the main thread's own, for a resize without a new frame
  std::unique_ptr<TBrightnessPanel> FBrightness;
  std::thread FScreenUpdateTask;
  TUniqueHandle FTaskEnded; // set by the capture thread as its very last step
  std::atomic<bool> FCaptureAllowed{false}; // the first pass may run
  std::atomic<bool> FLiveView{true};
  std::atomic<bool> FParentVisible{true};
  std::atomic<uint64_t> FFramesPresented{0};

  std::string FMonName, FMonSize, FMonHardware, FMonHardwareHint, FMonPrimary;
  TDockLayout FOuterDock, FMonitorDock;
  TFontHandle FFontNum, FFontLabel, FFontEdit;
  TBrushHandle FSilver; // the view's background, made once: painting a frame makes no GDI objects
  TToolTip FToolTip{TTS_NOPREFIX, 0};
  int32_t FDpi = 96;
  // Where the marker was, and at which size, in the last repainted frame.
  std::optional<TPoint> FPaintedMarker;
  int32_t FPaintedMarkerDpi = 0;
  bool FStripsHot = false;
  TWindowTimer TimerScreenshot{1, kScreenshotDelayMs};
  TViewCopySchedule FScreenshot{TimerScreenshot};
  // Each strip's cursor (TSizeCursor) as the last move over it set it; designed NS, NS, WE, WE.
  int32_t FStripCursor[4] = {static_cast<int32_t>(TSizeCursor::SizeNS), static_cast<int32_t>(TSizeCursor::SizeNS),
                             static_cast<int32_t>(TSizeCursor::SizeWE), static_cast<int32_t>(TSizeCursor::SizeWE)};
};

// The window's messages that the capture thread sends (WM_APP range).
constexpr UINT WM_ORV_PAINTFRAME = WM_APP + 0x210;
constexpr UINT WM_ORV_CLEARFRAME = WM_APP + 0x211;
