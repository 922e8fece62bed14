#pragma once
#include <cstdint>
#include <vector>

#include "monitorwin/image_view.h"
#include "platform/geometry.h"

// The live view's scaler. Each output pixel is the area-weighted average of the source pixels
// under it (a box filter, fractional edges weighted), so a screen full of thin text and 1-pixel
// lines does not sparkle when it moves. The picture is scaled up or down to fit the destination
// with its proportions kept and centred; the rest is silver.
//
// Use one object per view on the thread that scales (the capture thread): it keeps per-size
// tables and a row buffer, made anew only when a size changes, so a steady stream of frames
// allocates nothing. It is a callable that fits TPreviewScaler (monitorwin/frame_pipeline.h):
//   TFramePipeline pipeline(factory, TDraftResampler());
//
// Pixels are BGRA32 (0xAARRGGBB). The source's alpha is ignored; everything written is opaque.

// Where a sourceWidth x sourceHeight picture lands in a viewWidth x viewHeight view: the larger
// size that fits with its proportions kept (never below 1 x 1), centred (odd leftovers go right
// and down). Empty when any size is.
TRect FitPictureRect(int32_t sourceWidth, int32_t sourceHeight, int32_t viewWidth, int32_t viewHeight);

// Output pixel outIndex's footprint along one axis when sourceLength pixels map onto outLength:
// Count source pixels from First; the first and the last weighted FirstWeight and LastWeight, the
// ones between outLength each (weights in 1/outLength of a source pixel; they add up to
// sourceLength). Count 1: the one pixel, by FirstWeight.
struct TAxisSpan {
  int32_t First = 0;
  int32_t Count = 0;
  int64_t FirstWeight = 0;
  int64_t LastWeight = 0;
  // The weight of the k-th pixel; outLength is a full pixel's.
  int64_t Weight(int32_t k, int64_t outLength) const {
    if (k == 0)
      return FirstWeight;
    return k == Count - 1 ? LastWeight : outLength;
  }
};
TAxisSpan AxisSpan(int32_t outIndex, int32_t sourceLength, int32_t outLength);

// The SIMD kernel's tables (internal).
struct TDraftRowTap {   // one output row: weights in 1/unit of a source row
  int32_t First = 0;    // first source row
  int32_t Interior = 0; // rows after it with the full weight
  uint16_t FirstWeight = 0;
  uint16_t LastWeight = 0; // the row after the interior ones (0: none)
  float Scale = 0;         // 1 / the row's total weight
};
struct TDraftColTap { // one output column: First, then the common number of full pixels, then
  int32_t First = 0;  // one more full pixel where ExtraMask is set, then the last at LastOffset
  int32_t LastOffset = 0;
  uint32_t ExtraMask = 0;
  float FirstWeight = 0; // fractions of a source pixel
  float LastWeight = 0;  // 0: no last pixel
};

class TDraftResampler {
public:
  static constexpr uint32_t Background = 0xFFC0C0C0u; // clSilver, opaque

  enum class TKernel {
    Fastest,  // AVX2 or SSE2, as the CPU has them, where the scale allows; else Portable
    Sse2,     // the SSE2 one even where AVX2 is there (tests and benchmarks compare them)
    Portable, // plain C++ with exact integer weights
  };

  explicit TDraftResampler(TKernel kernel = TKernel::Fastest) : FKernel(kernel) {}

  // Scales source into dest: the picture at FitPictureRect, silver around it. Returns the
  // picture's rectangle in dest (empty, and dest all silver, when the source is empty).
  TRect Resample(const TImageView& source, const TImageView& dest);
  TRect operator()(const TImageView& source, const TImageView& dest) { return Resample(source, dest); }

  // Which kernel the last Resample used (benchmarks and tests look).
  TKernel LastKernel() const { return FUsed; }

private:
  void Prepare(int32_t sw, int32_t sh, int32_t w, int32_t h);
  bool PrepareSimd();
  void RunPortable(const TImageView& source, const TImageView& dest, const TRect& pic);
  void RunSimd(const TImageView& source, const TImageView& dest, const TRect& pic);

  TKernel FKernel;
  TKernel FUsed = TKernel::Portable;
  int32_t FSw = 0, FSh = 0, FW = 0, FH = 0; // the sizes the tables are for
  bool FSimdReady = false;
  std::vector<TAxisSpan> FXSpans, FYSpans;
  std::vector<uint64_t> FWideRow; // Portable: one output row's vertical sums, 3 per source pixel
  std::vector<TDraftRowTap> FRows;
  std::vector<TDraftColTap> FCols;
  std::vector<uint16_t> FNarrowRow; // SIMD: one output row's vertical sums, 4 per source pixel
  uint16_t FRowUnit = 0;
  int32_t FColInterior = 0; // full pixels every column has
  float FColScale = 0;
};
