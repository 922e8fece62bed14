#pragma once
// A picture like a working desktop, for the live view's quality and speed measurements: windows
// with 1-pixel borders and grid lines, lines of small dark text strokes, a dithered area,
// isolated pixels, and a smooth photo-like area. Thin detail is what makes a poor downscaler
// sparkle. Also the exact area average to judge a scaler against. Header-only, deterministic,
// the same on every compiler (the bench, the unit tests and the Windows peer bench share it).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "monitorwin/image_view.h"
#include "platform/geometry.h"

namespace screen_like {

struct TImage {
  std::vector<uint32_t> Pixels;
  int32_t Width = 0;
  int32_t Height = 0;
  TImageView View() { return TImageView{Pixels.data(), Width, Height, Width}; }
};

class TRandom { // splitmix64: the same numbers everywhere
public:
  explicit TRandom(uint64_t seed) : FState(seed) {}
  uint64_t Next() {
    uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t Below(int32_t n) { return n <= 0 ? 0 : static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }

private:
  uint64_t FState;
};

inline uint32_t Rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// alpha: the byte left in every pixel's top (a screen copy leaves 0 there).
inline TImage MakeScreenLikeImage(int32_t width, int32_t height, uint64_t seed = 1, uint8_t alpha = 0) {
  TImage img;
  img.Width = width;
  img.Height = height;
  img.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Rgb(236, 236, 236));
  TRandom rnd(seed);
  auto put = [&](int32_t x, int32_t y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      img.Pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
  };
  auto fill = [&](int32_t l, int32_t t, int32_t r, int32_t b, uint32_t c) {
    for (int32_t y = std::max(t, 0); y < std::min(b, height); ++y)
      for (int32_t x = std::max(l, 0); x < std::min(r, width); ++x)
        put(x, y, c);
  };

  // Windows: white client, blue title, 1-pixel dark border, text, a grid in some.
  const int32_t windows = std::max(3, width * height / 400000);
  for (int32_t i = 0; i < windows; ++i) {
    const int32_t w = std::max(8, width / 4 + rnd.Below(std::max(width / 3, 1)));
    const int32_t h = std::max(8, height / 4 + rnd.Below(std::max(height / 3, 1)));
    const int32_t l = rnd.Below(std::max(width - w / 2, 1)) - w / 4;
    const int32_t t = rnd.Below(std::max(height - h / 2, 1)) - h / 4;
    fill(l, t, l + w, t + h, Rgb(255, 255, 255));
    fill(l, t, l + w, t + 22, Rgb(0, 84, 166));
    for (int32_t x = l; x < l + w; ++x) {
      put(x, t, Rgb(40, 40, 40));
      put(x, t + h - 1, Rgb(40, 40, 40));
    }
    for (int32_t y = t; y < t + h; ++y) {
      put(l, y, Rgb(40, 40, 40));
      put(l + w - 1, y, Rgb(40, 40, 40));
    }
    const bool grid = (i % 3) == 1;
    const uint32_t ink = (i % 4) == 3 ? Rgb(0, 0, 160) : Rgb(20, 20, 20);
    for (int32_t line = t + 30; line + 12 < t + h; line += 16) {
      if (grid)
        for (int32_t x = l + 1; x < l + w - 1; ++x)
          put(x, line - 3, Rgb(200, 200, 200));
      int32_t x = l + 6 + rnd.Below(4);
      while (x + 8 < l + w - 4) {
        if (rnd.Below(7) == 0) { // a space
          x += 5;
          continue;
        }
        // A glyph: a few 1-pixel strokes in a 6 x 10 cell.
        const int32_t strokes = 2 + rnd.Below(3);
        for (int32_t s = 0; s < strokes; ++s) {
          if (rnd.Below(2) == 0) {
            const int32_t gx = x + rnd.Below(6), gy = line + rnd.Below(4);
            for (int32_t y = gy; y < gy + 4 + rnd.Below(6); ++y)
              put(gx, y, ink);
          } else {
            const int32_t gy = line + rnd.Below(10), gx = x + rnd.Below(3);
            for (int32_t xx = gx; xx < gx + 2 + rnd.Below(4); ++xx)
              put(xx, gy, ink);
          }
        }
        x += 7;
      }
    }
    if (grid)
      for (int32_t x = l + 40; x < l + w - 1; x += 64)
        for (int32_t y = t + 23; y < t + h - 1; ++y)
          put(x, y, Rgb(200, 200, 200));
  }

  // A photo-like area: smooth gradients with a little noise.
  const int32_t pl = width / 2, pt = height / 2, pw = width / 3, ph = height / 3;
  for (int32_t y = pt; y < std::min(pt + ph, height); ++y)
    for (int32_t x = pl; x < std::min(pl + pw, width); ++x) {
      const double u = static_cast<double>(x - pl) / std::max(pw, 1),
                   v = static_cast<double>(y - pt) / std::max(ph, 1);
      const int n = rnd.Below(9) - 4;
      put(x, y,
          Rgb(std::clamp(static_cast<int>(40 + 180 * u) + n, 0, 255),
              std::clamp(static_cast<int>(90 + 120 * std::sin(6 * v + 3 * u)) + n, 0, 255),
              std::clamp(static_cast<int>(200 - 150 * v) + n, 0, 255)));
    }

  // A dithered strip (1-pixel checkerboard), the worst case for point sampling.
  const int32_t dt = height / 8, dh = std::max(height / 20, 1);
  for (int32_t y = dt; y < std::min(dt + dh, height); ++y)
    for (int32_t x = width / 10; x < width / 10 + width / 4 && x < width; ++x)
      put(x, y, ((x + y) & 1) ? Rgb(255, 255, 255) : Rgb(0, 0, 0));

  // Isolated pixels of any colour.
  const int32_t dots = width * height / 500;
  for (int32_t i = 0; i < dots; ++i)
    put(rnd.Below(width), rnd.Below(height), Rgb(rnd.Below(256), rnd.Below(256), rnd.Below(256)));

  const uint32_t a = static_cast<uint32_t>(alpha) << 24;
  for (uint32_t& p : img.Pixels)
    p = (p & 0x00FFFFFFu) | a;
  return img;
}

// The exact area average of the source over output pixel (ox, oy) when the whole source maps onto
// a w x h rectangle: channel c (0 blue, 1 green, 2 red), not rounded.
inline double ExactAreaAverage(const TImageView& src, int32_t w, int32_t h, int32_t ox, int32_t oy, int c) {
  const double x0 = static_cast<double>(ox) * src.Width / w, x1 = static_cast<double>(ox + 1) * src.Width / w;
  const double y0 = static_cast<double>(oy) * src.Height / h,
               y1 = static_cast<double>(oy + 1) * src.Height / h;
  double sum = 0;
  for (auto y = static_cast<int32_t>(std::floor(y0)); y < y1 && y < src.Height; ++y) {
    const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    const uint32_t* row = src.Row(y);
    for (auto x = static_cast<int32_t>(std::floor(x0)); x < x1 && x < src.Width; ++x) {
      const double wx = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
      sum += wx * wy * ((row[x] >> (8 * c)) & 0xFF);
    }
  }
  return sum / ((x1 - x0) * (y1 - y0));
}

struct TError {
  double Mean = 0; // mean absolute error per colour channel, in 1/255 steps
  double Max = 0;  // the largest one
};

// A scaled picture (the w x h rectangle at pic in dest) against the exact area average. Sample
// every step-th row and column to keep big pictures quick.
inline TError ScalingError(const TImageView& src, const TImageView& dest, const TRect& pic,
                           int32_t step = 1) {
  TError e;
  int64_t n = 0;
  for (int32_t oy = 0; oy < pic.Height(); oy += step)
    for (int32_t ox = 0; ox < pic.Width(); ox += step) {
      const uint32_t p = dest.Row(pic.Top + oy)[pic.Left + ox];
      for (int c = 0; c < 3; ++c) {
        const double d = std::abs(static_cast<double>((p >> (8 * c)) & 0xFF) -
                                  ExactAreaAverage(src, pic.Width(), pic.Height(), ox, oy, c));
        e.Mean += d;
        e.Max = std::max(e.Max, d);
        ++n;
      }
    }
  if (n > 0)
    e.Mean /= static_cast<double>(n);
  return e;
}

} // namespace screen_like
