// Prints the live view's scaler against StretchBlt HALFTONE, under Wine or on Windows.
#include <cstdio>

#include "../halftone_peer.h"

int main() {
  std::printf("%-10s %12s %12s %12s %8s %14s %14s\n", "source", "memcpy_ms", "resampler_ms", "halftone_ms",
              "ratio", "resampler_mae", "halftone_mae");
  const int sizes[][2] = {{3840, 2160}, {1920, 1080}};
  for (const auto& s : sizes) {
    const halftone_peer::TFigures f = halftone_peer::Measure(s[0], s[1], 300, 30);
    if (!f.Ok) {
      std::printf("%dx%d: GDI failed\n", s[0], s[1]);
      return 1;
    }
    std::printf("%4dx%-5d %12.3f %12.3f %12.3f %8.2f %14.3f %14.3f\n", s[0], s[1], f.MemcpyMs, f.ResamplerMs,
                f.HalftoneMs, f.ResamplerMs / f.MemcpyMs, f.ResamplerError.Mean, f.HalftoneError.Mean);
  }
  return 0;
}
