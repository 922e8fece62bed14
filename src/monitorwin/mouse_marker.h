#pragma once
#include <cstdint>
#include <optional>

#include "monitorwin/image_view.h"
#include "platform/geometry.h"

// The mouse marker of the live view: a red disc with a white outline where the pointer is.
// It looks like what GDI draws for Ellipse(x - 30, y - 30, x + 30, y + 30) with a white pen 5
// pixels wide and a red brush: a ring about 5 pixels wide, centred on the point between the
// pixels (x - 1, y - 1) and (x, y), 64 pixels across, filled red. Those are design sizes: on a
// monitor at another DPI, where the pointer is larger, the marker scales with it (dpi below).
struct TMouseMarker {
  static constexpr int32_t Radius = 30;  // monitor pixels at 96 DPI
  static constexpr int32_t PenWidth = 5; // the outline, centred on the radius
  static constexpr uint32_t Fill = 0xFFFF0000u;
  static constexpr uint32_t Outline = 0xFFFFFFFFu;
};

// Where the marker goes in the monitor's picture (relative to the monitor's top-left), or nothing
// when the pointer is off the monitor. All four bounds of the monitor rectangle count as inside,
// so the column x = right and the row y = bottom (the neighbours' first ones) do too.
std::optional<TPoint> MouseMarkerPosition(const TRect& monitor, TPoint cursor);

// The pixels the marker at centre may cover, before clipping: 64 x 64, from (x - 32, y - 32), at
// 96 DPI; 96 x 96 at 144.
TRect MouseMarkerBox(TPoint centre, int32_t dpi = 96);

// Draws the marker for a monitor at dpi into its full-size picture, clipped to it; touches nothing
// outside the box. Returns the box after clipping (empty when the marker lies wholly outside).
TRect DrawMouseMarker(const TImageView& frame, TPoint centre, int32_t dpi = 96);

// Draws the same marker into a scaled copy of that picture: the frameWidth x frameHeight picture
// shown at picture (inside preview, as TDraftResampler places it). Each preview pixel becomes
// what the box filter would give had the marker been in the frame: its colour blended with red
// and white by the share of its footprint they cover. Touches only the preview pixels under the
// marker, within picture.
void DrawMouseMarkerScaled(const TImageView& preview, const TRect& picture, int32_t frameWidth,
                           int32_t frameHeight, TPoint centre, int32_t dpi = 96);
