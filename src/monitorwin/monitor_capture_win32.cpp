// The capture thread's side of a monitor window: its start, where one pass copies from, the copy
// into the back frame, and the hand-over to the main thread.
#include <windows.h>

#include <stdexcept>

#include "monitorwin/monitor_host.h"
#include "monitorwin/monitor_screen_win32.h"
#include "monitorwin/shown_monitor.h"
#include "platform/deferred_work.h"
#include "platform/dib_win32.h"

namespace {
// A full-size frame the capture thread can BitBlt into: a top-down 32-bpp DIB section.
class TDibSurface final : public TFrameSurface {
public:
  TDibSurface(int32_t width, int32_t height) {
    BITMAPINFO bi{};
    bi.bmiHeader = Bgra32Header(width, -height);
    void* bits = nullptr;
    FBitmap.Reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (FBitmap && bits)
      FView = TImageView{static_cast<uint32_t*>(bits), width, height, width};
  }
  TImageView View() const override { return FView; }
  HBITMAP Bitmap() const { return FBitmap.Get(); }

private:
  TBitmapHandle FBitmap;
  TImageView FView;
};
} // namespace

// Runs on the capture thread except where noted.
class TfMonitorScreen::TCapture final : public TCaptureTarget {
public:
  explicit TCapture(TfMonitorScreen& owner) : FOwner(owner) {}
  ~TCapture() override {
    if (FMemDC)
      DeleteDC(FMemDC);
  }

  bool HostVisible() override { return FOwner.HostParentVisible(); }
  bool HasCaptureBitmap() override { return true; } // the window's buffers live as long as the thread
  bool LiveViewChecked() override { return FOwner.FLiveView.load(); }
  bool MainWindowMinimized() override { return HostMinimized(); }

  bool PrepareCapture() override {
    // The monitor the window shows now, at its bounds now: an absent one gives nothing new, a
    // moved or resized one is followed at this pass.
    const std::optional<TRect> rect = CaptureRect(FOwner.FDisplays, FOwner.FShownMonitor.load());
    if (!rect)
      return false;
    FRect = *rect;
    FBack = FOwner.FPipeline.BackFrame(FRect.Width(), FRect.Height());
    return !FBack.Empty();
  }

  void Capture() override {
    if (!FMemDC)
      FMemDC = CreateCompatibleDC(nullptr);
    auto* dib = static_cast<TDibSurface*>(FOwner.FPipeline.BackSurface());
    HBITMAP surface = dib ? dib->Bitmap() : nullptr;
    if (!FMemDC || !surface)
      throw std::runtime_error("no capture bitmap");
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(FMemDC, surface);
    const BOOL ok =
        screen && BitBlt(FMemDC, 0, 0, FBack.Width, FBack.Height, screen, FRect.Left, FRect.Top, SRCCOPY);
    SelectObject(FMemDC, old);
    if (screen)
      ReleaseDC(nullptr, screen);
    GdiFlush();
    if (!ok)
      throw std::runtime_error("BitBlt failed");
    FOwner.FPipeline.FrameCaptured();
    // Read by the main thread only inside the hand-over, while this thread waits for it.
    FOwner.FFrameRect = FRect;
  }

  void PaintFrame() override { SendMessageW(FOwner.Handle(), WM_ORV_PAINTFRAME, 0, 0); }

  void ClearFrame() override {
    if (FOwner.FStopScreenUpdate)
      return;
    FOwner.FPipeline.FrameCleared();
    SendMessageW(FOwner.Handle(), WM_ORV_CLEARFRAME, 0, 0);
  }

private:
  TfMonitorScreen& FOwner;
  HDC FMemDC = nullptr;
  TRect FRect;
  TImageView FBack;
};

void TfMonitorScreen::Start_ScreenUpdate_Task() {
  if (FScreenUpdateTask.joinable() || !Handle())
    return; // one thread per window, never restarted
  FTaskEnded.Reset(MakeTaskEndedEvent ? MakeTaskEndedEvent() : CreateEventW(nullptr, TRUE, FALSE, nullptr));
  FCapture = MakeCapture();
  FLiveView = LiveViewChecked();
  FScreenUpdateRunning = true;
  // The first copy waits until the main window's first show has painted: only its message loop
  // serves the hand-over, and a screen copy meanwhile slows the show down.
  AfterFirstShow().Defer(this, [this] { FCaptureAllowed = true; });
  FScreenUpdateTask = std::thread([this] {
    TStopFlagWaiter waiter(FStopScreenUpdate);
    if (WaitUntilAllowed(FCaptureAllowed, waiter))
      ScreenUpdateLoop(*FCapture, waiter);
    FScreenUpdateRunning = false;
    SetEvent(FTaskEnded.Get()); // the last touch of this window
  });
}

std::unique_ptr<TFrameSurface> TfMonitorScreen::MakeFrameSurface(int32_t width, int32_t height) {
  auto s = std::make_unique<TDibSurface>(width, height);
  if (s->View().Empty())
    return nullptr;
  return s;
}

std::unique_ptr<TCaptureTarget> TfMonitorScreen::MakeCapture() {
  return std::make_unique<TCapture>(*this);
}
