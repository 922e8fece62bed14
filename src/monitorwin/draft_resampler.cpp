#include "monitorwin/draft_resampler.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

TRect FitPictureRect(int32_t sourceWidth, int32_t sourceHeight, int32_t viewWidth, int32_t viewHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
    return {};
  const int64_t sw = sourceWidth, sh = sourceHeight, vw = viewWidth, vh = viewHeight;
  int64_t w = vw, h = vh;
  if (sw * vh >= sh * vw) // as wide or wider than the view: the width fills it
    h = std::clamp<int64_t>((2 * sh * vw + sw) / (2 * sw), 1, vh);
  else
    w = std::clamp<int64_t>((2 * sw * vh + sh) / (2 * sh), 1, vw);
  const auto left = static_cast<int32_t>((vw - w) / 2);
  const auto top = static_cast<int32_t>((vh - h) / 2);
  return TRect{left, top, left + static_cast<int32_t>(w), top + static_cast<int32_t>(h)};
}

TAxisSpan AxisSpan(int32_t outIndex, int32_t sourceLength, int32_t outLength) {
  // Output pixel i covers [i * S, (i + 1) * S) in units of 1/N source pixel.
  const int64_t s = sourceLength, n = outLength;
  const int64_t lo = outIndex * s, hi = lo + s;
  TAxisSpan span;
  const int64_t first = lo / n, last = (hi - 1) / n;
  span.First = static_cast<int32_t>(first);
  span.Count = static_cast<int32_t>(last - first + 1);
  if (first == last) {
    span.FirstWeight = s;
  } else {
    span.FirstWeight = (first + 1) * n - lo;
    span.LastWeight = hi - last * n;
  }
  return span;
}

namespace {
void FillRect(const TImageView& v, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint32_t colour) {
  for (int32_t y = top; y < bottom; ++y)
    std::fill(v.Row(y) + left, v.Row(y) + right, colour);
}
} // namespace

TRect TDraftResampler::Resample(const TImageView& source, const TImageView& dest) {
  if (dest.Empty())
    return {};
  const TRect pic =
      source.Empty() ? TRect{} : FitPictureRect(source.Width, source.Height, dest.Width, dest.Height);
  if (pic.Width() <= 0) {
    FillRect(dest, 0, 0, dest.Width, dest.Height, Background);
    return {};
  }
  FillRect(dest, 0, 0, dest.Width, pic.Top, Background);
  FillRect(dest, 0, pic.Bottom, dest.Width, dest.Height, Background);
  FillRect(dest, 0, pic.Top, pic.Left, pic.Bottom, Background);
  FillRect(dest, pic.Right, pic.Top, dest.Width, pic.Bottom, Background);

  Prepare(source.Width, source.Height, pic.Width(), pic.Height());
  if (FKernel != TKernel::Portable && FSimdReady) {
    FUsed = FKernel;
    RunSimd(source, dest, pic);
  } else {
    FUsed = TKernel::Portable;
    RunPortable(source, dest, pic);
  }
  return pic;
}

void TDraftResampler::Prepare(int32_t sw, int32_t sh, int32_t w, int32_t h) {
  if (sw == FSw && sh == FSh && w == FW && h == FH)
    return;
  FSw = sw, FSh = sh, FW = w, FH = h;
  FXSpans.resize(static_cast<size_t>(w));
  for (int32_t i = 0; i < w; ++i)
    FXSpans[static_cast<size_t>(i)] = AxisSpan(i, sw, w);
  FYSpans.resize(static_cast<size_t>(h));
  for (int32_t i = 0; i < h; ++i)
    FYSpans[static_cast<size_t>(i)] = AxisSpan(i, sh, h);
  FSimdReady = FKernel != TKernel::Portable && PrepareSimd();
  if (FSimdReady) {
    FWideRow.clear();
    FWideRow.shrink_to_fit();
  } else {
    FWideRow.assign(static_cast<size_t>(sw) * 3, 0);
  }
}

// Exact: integer weights, 64-bit sums, one rounding at the end.
void TDraftResampler::RunPortable(const TImageView& source, const TImageView& dest, const TRect& pic) {
  const uint64_t total = static_cast<uint64_t>(FSw) * static_cast<uint64_t>(FSh);
  for (int32_t oy = 0; oy < FH; ++oy) {
    const TAxisSpan& ys = FYSpans[static_cast<size_t>(oy)];
    std::fill(FWideRow.begin(), FWideRow.end(), 0);
    for (int32_t k = 0; k < ys.Count; ++k) {
      const auto wy = static_cast<uint64_t>(ys.Weight(k, FH));
      const uint32_t* row = source.Row(ys.First + k);
      uint64_t* acc = FWideRow.data();
      for (int32_t x = 0; x < FSw; ++x, acc += 3) {
        const uint32_t p = row[x];
        acc[0] += wy * (p & 0xFF);
        acc[1] += wy * ((p >> 8) & 0xFF);
        acc[2] += wy * ((p >> 16) & 0xFF);
      }
    }
    uint32_t* out = dest.Row(pic.Top + oy) + pic.Left;
    for (int32_t ox = 0; ox < FW; ++ox) {
      const TAxisSpan& xs = FXSpans[static_cast<size_t>(ox)];
      uint64_t sum[3] = {0, 0, 0};
      const uint64_t* acc = FWideRow.data() + static_cast<size_t>(xs.First) * 3;
      for (int32_t k = 0; k < xs.Count; ++k, acc += 3) {
        const auto wx = static_cast<uint64_t>(xs.Weight(k, FW));
        sum[0] += wx * acc[0];
        sum[1] += wx * acc[1];
        sum[2] += wx * acc[2];
      }
      uint32_t pixel = 0xFF000000u;
      for (int c = 0; c < 3; ++c)
        pixel |= static_cast<uint32_t>((sum[c] + total / 2) / total) << (8 * c);
      out[ox] = pixel;
    }
  }
}

// The SIMD kernel sums rows in 16-bit lanes: row weights are quantised to 1/FRowUnit of a row,
// with FRowUnit chosen so that one output row's weights add up to at most 257 (255 * 257 fits).
// The row boundaries are rounded once and shared by both neighbours, so no source row is lost or
// counted twice; each output row is divided by its own total. Columns are weighted in float.
bool TDraftResampler::PrepareSimd() {
#if defined(__SSE2__)
  const int64_t unit = std::min<int64_t>(256LL * FH / FSh, 65535);
  if (unit < 1)
    return false;
  auto boundary = [&](int64_t i) { return (2 * i * FSh * unit + FH) / (2 * FH); };
  FRows.resize(static_cast<size_t>(FH));
  for (int32_t oy = 0; oy < FH; ++oy) {
    const int64_t lo = boundary(oy), hi = boundary(oy + 1);
    const int64_t total = hi - lo;
    if (total < 1 || total > 257)
      return false;
    TDraftRowTap& tap = FRows[static_cast<size_t>(oy)];
    const int64_t first = lo / unit, last = (hi - 1) / unit;
    tap.First = static_cast<int32_t>(first);
    if (first == last) {
      tap.FirstWeight = static_cast<uint16_t>(total);
      tap.Interior = 0;
      tap.LastWeight = 0;
    } else {
      tap.FirstWeight = static_cast<uint16_t>((first + 1) * unit - lo);
      tap.Interior = static_cast<int32_t>(last - first - 1);
      tap.LastWeight = static_cast<uint16_t>(hi - last * unit);
    }
    tap.Scale = 1.0f / static_cast<float>(total);
  }
  FRowUnit = static_cast<uint16_t>(unit);
  // Columns differ by at most one full pixel; keep the count fixed so the loops predict well.
  int32_t minInterior = INT32_MAX, maxInterior = 0;
  for (const TAxisSpan& xs : FXSpans) {
    minInterior = std::min(minInterior, std::max(xs.Count - 2, 0));
    maxInterior = std::max(maxInterior, std::max(xs.Count - 2, 0));
  }
  if (maxInterior > minInterior + 1)
    return false;
  FColInterior = minInterior;
  FCols.resize(static_cast<size_t>(FW));
  for (int32_t ox = 0; ox < FW; ++ox) {
    const TAxisSpan& xs = FXSpans[static_cast<size_t>(ox)];
    TDraftColTap& tap = FCols[static_cast<size_t>(ox)];
    tap.First = xs.First;
    tap.ExtraMask = xs.Count - 2 > minInterior ? 0xFFFFFFFFu : 0;
    tap.LastOffset = xs.Count > 1 ? xs.Count - 1 : 0;
    tap.FirstWeight = static_cast<float>(static_cast<double>(xs.FirstWeight) / FW);
    tap.LastWeight = static_cast<float>(static_cast<double>(xs.LastWeight) / FW);
  }
  FColScale = static_cast<float>(static_cast<double>(FW) / FSw);
  FNarrowRow.assign(static_cast<size_t>(FSw) * 4 + 8, 0);
  return true;
#else
  return false;
#endif
}

#if defined(__SSE2__)
namespace {
// One output row's vertical pass: for every source column, the weighted sum of its pixels over
// the row's source rows, stored as 16-bit B, G, R, A per pixel. Pixels are split into their even
// bytes (B, R) and odd bytes (G, A), widened to 16 bits in place; rows inside the footprint are
// added unweighted and multiplied by the full weight once.
inline __m128 PixelToFloat(const uint16_t* p) {
  return _mm_cvtepi32_ps(
      _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128()));
}

inline uint32_t ToPixel(__m128 sum, __m128 scale) {
  __m128i v = _mm_cvtps_epi32(_mm_mul_ps(sum, scale));
  v = _mm_packs_epi32(v, v);
  v = _mm_packus_epi16(v, v);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v)) | 0xFF000000u;
}

// One output row's horizontal pass over the vertical sums: the pixels inside a column's
// footprint are added as integers, the two edge pixels weighted in float. The acc row has two
// spare pixels at its end, so the masked extra pixel may always be read.
inline __m128i PixelToInt(const uint16_t* p) {
  return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

inline uint32_t ColumnEdges(const TDraftColTap& col, const uint16_t* p, int32_t interior, __m128i full,
                            __m128 scale) {
  full = _mm_add_epi32(full, _mm_and_si128(PixelToInt(p + 4 * (interior + 1)),
                                           _mm_set1_epi32(static_cast<int32_t>(col.ExtraMask))));
  __m128 sum = _mm_add_ps(_mm_mul_ps(PixelToFloat(p), _mm_set1_ps(col.FirstWeight)), _mm_cvtepi32_ps(full));
  sum = _mm_add_ps(sum, _mm_mul_ps(PixelToFloat(p + 4 * col.LastOffset), _mm_set1_ps(col.LastWeight)));
  return ToPixel(sum, scale);
}

void HorizontalSse2(const TDraftColTap* cols, int32_t n, int32_t interior, const uint16_t* acc, float scale,
                    uint32_t* out) {
  const __m128 s = _mm_set1_ps(scale);
  for (int32_t ox = 0; ox < n; ++ox) {
    const uint16_t* p = acc + 4 * cols[ox].First;
    __m128i full = _mm_setzero_si128();
    for (int32_t k = 1; k <= interior; ++k)
      full = _mm_add_epi32(full, PixelToInt(p + 4 * k));
    out[ox] = ColumnEdges(cols[ox], p, interior, full, s);
  }
}

struct TVerticalTap {
  const uint8_t* First;
  ptrdiff_t Stride; // bytes
  int32_t Interior;
  uint16_t FirstWeight, Unit, LastWeight;
};

void VerticalTail(const TVerticalTap& t, int32_t from, int32_t to, uint16_t* acc) {
  for (int32_t x = from; x < to; ++x) {
    const uint8_t* p = t.First + 4 * x;
    for (int c = 0; c < 4; ++c) {
      uint32_t interior = 0;
      for (int32_t k = 1; k <= t.Interior; ++k)
        interior += p[k * t.Stride + c];
      uint32_t sum = t.FirstWeight * p[c] + interior * t.Unit;
      if (t.LastWeight != 0)
        sum += t.LastWeight * p[(t.Interior + 1) * t.Stride + c];
      acc[4 * x + c] = static_cast<uint16_t>(sum);
    }
  }
}

void VerticalSse2(const TVerticalTap& t, int32_t width, uint16_t* acc) {
  const __m128i mask = _mm_set1_epi16(0x00FF);
  const __m128i fw = _mm_set1_epi16(static_cast<int16_t>(t.FirstWeight));
  const __m128i unit = _mm_set1_epi16(static_cast<int16_t>(t.Unit));
  const __m128i lw = _mm_set1_epi16(static_cast<int16_t>(t.LastWeight));
  const int32_t wide = width & ~7;
  for (int32_t x = 0; x < wide; x += 8) {
    const uint8_t* row = t.First + 4 * x;
    __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
    __m128i a0 = _mm_mullo_epi16(_mm_and_si128(v0, mask), fw);
    __m128i b0 = _mm_mullo_epi16(_mm_srli_epi16(v0, 8), fw);
    __m128i a1 = _mm_mullo_epi16(_mm_and_si128(v1, mask), fw);
    __m128i b1 = _mm_mullo_epi16(_mm_srli_epi16(v1, 8), fw);
    row += t.Stride;
    if (t.Interior > 0) {
      __m128i sa0 = _mm_setzero_si128(), sb0 = _mm_setzero_si128();
      __m128i sa1 = _mm_setzero_si128(), sb1 = _mm_setzero_si128();
      for (int32_t k = 0; k < t.Interior; ++k, row += t.Stride) {
        v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
        sa0 = _mm_add_epi16(sa0, _mm_and_si128(v0, mask));
        sb0 = _mm_add_epi16(sb0, _mm_srli_epi16(v0, 8));
        sa1 = _mm_add_epi16(sa1, _mm_and_si128(v1, mask));
        sb1 = _mm_add_epi16(sb1, _mm_srli_epi16(v1, 8));
      }
      a0 = _mm_add_epi16(a0, _mm_mullo_epi16(sa0, unit));
      b0 = _mm_add_epi16(b0, _mm_mullo_epi16(sb0, unit));
      a1 = _mm_add_epi16(a1, _mm_mullo_epi16(sa1, unit));
      b1 = _mm_add_epi16(b1, _mm_mullo_epi16(sb1, unit));
    }
    if (t.LastWeight != 0) {
      v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
      v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
      a0 = _mm_add_epi16(a0, _mm_mullo_epi16(_mm_and_si128(v0, mask), lw));
      b0 = _mm_add_epi16(b0, _mm_mullo_epi16(_mm_srli_epi16(v0, 8), lw));
      a1 = _mm_add_epi16(a1, _mm_mullo_epi16(_mm_and_si128(v1, mask), lw));
      b1 = _mm_add_epi16(b1, _mm_mullo_epi16(_mm_srli_epi16(v1, 8), lw));
    }
    auto* o = reinterpret_cast<__m128i*>(acc + 4 * x); // back to B G R A per pixel
    _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(a0, b0));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(a0, b0));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(a1, b1));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(a1, b1));
  }
  VerticalTail(t, wide, width, acc);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ORV_HAVE_AVX2_KERNEL 1
// The same with 16 pixels a step, for CPUs that have AVX2 (checked at run time).
__attribute__((target("avx2"))) void VerticalAvx2(const TVerticalTap& t, int32_t width, uint16_t* acc) {
  const __m256i mask = _mm256_set1_epi16(0x00FF);
  const __m256i fw = _mm256_set1_epi16(static_cast<int16_t>(t.FirstWeight));
  const __m256i unit = _mm256_set1_epi16(static_cast<int16_t>(t.Unit));
  const __m256i lw = _mm256_set1_epi16(static_cast<int16_t>(t.LastWeight));
  const int32_t wide = width & ~15;
  for (int32_t x = 0; x < wide; x += 16) {
    const uint8_t* row = t.First + 4 * x;
    __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
    __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 32));
    __m256i a0 = _mm256_mullo_epi16(_mm256_and_si256(v0, mask), fw);
    __m256i b0 = _mm256_mullo_epi16(_mm256_srli_epi16(v0, 8), fw);
    __m256i a1 = _mm256_mullo_epi16(_mm256_and_si256(v1, mask), fw);
    __m256i b1 = _mm256_mullo_epi16(_mm256_srli_epi16(v1, 8), fw);
    row += t.Stride;
    if (t.Interior > 0) {
      __m256i sa0 = _mm256_setzero_si256(), sb0 = _mm256_setzero_si256();
      __m256i sa1 = _mm256_setzero_si256(), sb1 = _mm256_setzero_si256();
      for (int32_t k = 0; k < t.Interior; ++k, row += t.Stride) {
        v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
        v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 32));
        sa0 = _mm256_add_epi16(sa0, _mm256_and_si256(v0, mask));
        sb0 = _mm256_add_epi16(sb0, _mm256_srli_epi16(v0, 8));
        sa1 = _mm256_add_epi16(sa1, _mm256_and_si256(v1, mask));
        sb1 = _mm256_add_epi16(sb1, _mm256_srli_epi16(v1, 8));
      }
      a0 = _mm256_add_epi16(a0, _mm256_mullo_epi16(sa0, unit));
      b0 = _mm256_add_epi16(b0, _mm256_mullo_epi16(sb0, unit));
      a1 = _mm256_add_epi16(a1, _mm256_mullo_epi16(sa1, unit));
      b1 = _mm256_add_epi16(b1, _mm256_mullo_epi16(sb1, unit));
    }
    if (t.LastWeight != 0) {
      v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
      v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 32));
      a0 = _mm256_add_epi16(a0, _mm256_mullo_epi16(_mm256_and_si256(v0, mask), lw));
      b0 = _mm256_add_epi16(b0, _mm256_mullo_epi16(_mm256_srli_epi16(v0, 8), lw));
      a1 = _mm256_add_epi16(a1, _mm256_mullo_epi16(_mm256_and_si256(v1, mask), lw));
      b1 = _mm256_add_epi16(b1, _mm256_mullo_epi16(_mm256_srli_epi16(v1, 8), lw));
    }
    // Unpacking works within 128-bit halves: put the halves back in pixel order.
    const __m256i lo0 = _mm256_unpacklo_epi16(a0, b0), hi0 = _mm256_unpackhi_epi16(a0, b0);
    const __m256i lo1 = _mm256_unpacklo_epi16(a1, b1), hi1 = _mm256_unpackhi_epi16(a1, b1);
    auto* o = reinterpret_cast<__m256i*>(acc + 4 * x);
    _mm256_storeu_si256(o + 0, _mm256_permute2x128_si256(lo0, hi0, 0x20));
    _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(lo0, hi0, 0x31));
    _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(lo1, hi1, 0x20));
    _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(lo1, hi1, 0x31));
  }
  VerticalSse2(TVerticalTap{t.First + 4 * wide, t.Stride, t.Interior, t.FirstWeight, t.Unit, t.LastWeight},
               width - wide, acc + 4 * wide);
}

// The same, widening two pixels a step.
__attribute__((target("avx2"))) void HorizontalAvx2(const TDraftColTap* cols, int32_t n, int32_t interior,
                                                    const uint16_t* acc, float scale, uint32_t* out) {
  const __m128 s = _mm_set1_ps(scale);
  for (int32_t ox = 0; ox < n; ++ox) {
    const uint16_t* p = acc + 4 * cols[ox].First;
    __m256i wide = _mm256_setzero_si256();
    int32_t k = 1;
    for (; k < interior; k += 2)
      wide = _mm256_add_epi32(
          wide, _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * k))));
    __m128i full = _mm_add_epi32(_mm256_castsi256_si128(wide), _mm256_extracti128_si256(wide, 1));
    if (k == interior)
      full = _mm_add_epi32(full, PixelToInt(p + 4 * k));
    out[ox] = ColumnEdges(cols[ox], p, interior, full, s);
  }
}

bool CpuHasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

} // namespace
#endif

void TDraftResampler::RunSimd(const TImageView& source, const TImageView& dest, const TRect& pic) {
#if defined(__SSE2__)
#if defined(ORV_HAVE_AVX2_KERNEL)
  const bool avx2 = FKernel == TKernel::Fastest && CpuHasAvx2();
  auto* vertical = avx2 ? VerticalAvx2 : VerticalSse2;
  auto* horizontal = avx2 ? HorizontalAvx2 : HorizontalSse2;
#else
  auto* vertical = VerticalSse2;
  auto* horizontal = HorizontalSse2;
#endif
  for (int32_t oy = 0; oy < FH; ++oy) {
    const TDraftRowTap& tap = FRows[static_cast<size_t>(oy)];
    uint16_t* acc = FNarrowRow.data();
    vertical(TVerticalTap{reinterpret_cast<const uint8_t*>(source.Row(tap.First)),
                          static_cast<ptrdiff_t>(source.Stride) * 4, tap.Interior, tap.FirstWeight, FRowUnit,
                          tap.LastWeight},
             FSw, acc);

    horizontal(FCols.data(), FW, FColInterior, acc, tap.Scale * FColScale, dest.Row(pic.Top + oy) + pic.Left);
  }
#else
  RunPortable(source, dest, pic);
#endif
}
