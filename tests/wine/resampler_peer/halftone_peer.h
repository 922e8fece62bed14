#pragma once
// The live view's scaler against the one Windows offers, StretchBlt in HALFTONE mode, measured in
// the same process on the same screen-like picture, with one memcpy of the frame as the yardstick.
// Shared by the peer bench (prints) and its test (checks the figures are sane).
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "fakes/screen_like_image.h"
#include "monitorwin/draft_resampler.h"
#include "platform/dib_win32.h"

namespace halftone_peer {

struct TFigures {
  double HalftoneMs = 0, ResamplerMs = 0, MemcpyMs = 0; // best of the runs
  screen_like::TError HalftoneError, ResamplerError;
  bool Ok = false;
};

// A top-down 32-bit DIB section selected into its own memory DC.
class TDib {
public:
  TDib(int32_t w, int32_t h) : FW(w), FH(h) {
    BITMAPINFO bi{};
    bi.bmiHeader = Bgra32Header(w, -h);
    FDC = CreateCompatibleDC(nullptr);
    FBitmap = CreateDIBSection(FDC, &bi, DIB_RGB_COLORS, &FBits, nullptr, 0);
    if (FDC && FBitmap)
      FOld = SelectObject(FDC, FBitmap);
  }
  ~TDib() {
    if (FOld)
      SelectObject(FDC, FOld);
    if (FBitmap)
      DeleteObject(FBitmap);
    if (FDC)
      DeleteDC(FDC);
  }
  TDib(const TDib&) = delete;
  TDib& operator=(const TDib&) = delete;
  bool Ok() const { return FDC && FBitmap && FBits; }
  HDC DC() const { return FDC; }
  TImageView View() const { return TImageView{static_cast<uint32_t*>(FBits), FW, FH, FW}; }

private:
  int32_t FW, FH;
  HDC FDC = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOld = nullptr;
  void* FBits = nullptr;
};

inline double NowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Scales a width x height screen-like picture into a view 'view' pixels square, runs times each.
inline TFigures Measure(int32_t width, int32_t height, int32_t view, int runs) {
  TFigures fig;
  screen_like::TImage img = screen_like::MakeScreenLikeImage(width, height, 1);
  const TRect pic = FitPictureRect(width, height, view, view);
  TDib src(width, height), halftone(pic.Width(), pic.Height());
  if (!src.Ok() || !halftone.Ok() || pic.Width() <= 0)
    return fig;
  std::memcpy(src.View().Pixels, img.Pixels.data(), img.Pixels.size() * 4);
  std::vector<uint32_t> copy(img.Pixels.size()), out(static_cast<size_t>(view) * view);
  const TImageView dest{out.data(), view, view, view};
  TDraftResampler resampler;
  SetStretchBltMode(halftone.DC(), HALFTONE);
  SetBrushOrgEx(halftone.DC(), 0, 0, nullptr);
  fig.HalftoneMs = fig.ResamplerMs = fig.MemcpyMs = 1e30;
  bool blitted = true;
  for (int i = 0; i < runs; ++i) {
    double t0 = NowMs();
    std::memcpy(copy.data(), src.View().Pixels, img.Pixels.size() * 4);
    double t1 = NowMs();
    blitted =
        StretchBlt(halftone.DC(), 0, 0, pic.Width(), pic.Height(), src.DC(), 0, 0, width, height, SRCCOPY) &&
        blitted;
    GdiFlush();
    double t2 = NowMs();
    resampler.Resample(src.View(), dest);
    double t3 = NowMs();
    fig.MemcpyMs = std::min(fig.MemcpyMs, t1 - t0);
    fig.HalftoneMs = std::min(fig.HalftoneMs, t2 - t1);
    fig.ResamplerMs = std::min(fig.ResamplerMs, t3 - t2);
  }
  fig.HalftoneError =
      screen_like::ScalingError(src.View(), halftone.View(), TRect{0, 0, pic.Width(), pic.Height()});
  fig.ResamplerError = screen_like::ScalingError(src.View(), dest, pic);
  fig.Ok = blitted && copy == img.Pixels;
  return fig;
}

} // namespace halftone_peer
