#pragma once
#include <cstdint>

// Moving and sizing a borderless monitor window: the press is handed to the system's own move and
// size loops as if it had hit a caption or a border.

constexpr uint32_t kDragMoveCommand = 0xF012; // SC_MOVE + HTCAPTION, with WM_SYSCOMMAND

enum class TSizeStrip { Top, Bottom, Left, Right };

// The framework's cursor identifiers; a strip's cursor selects the sizing direction.
enum class TSizeCursor : int32_t { SizeNESW = -6, SizeNS = -7, SizeNWSE = -8, SizeWE = -9 };

constexpr int32_t kStripCornerX = 12; // corner zone on the top and bottom strips (design)
constexpr int32_t kStripCornerY = 10; // corner zone on the left and right strips (design)

// The cursor of a strip for the mouse at (x, y) in the strip's own client area of that size, all
// physical; the corner zones are scaled to dpi. The two corner tests run in order, so where they
// overlap on a short strip the second wins.
TSizeCursor StripCursor(TSizeStrip strip, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t dpi = 96);

// The hit-test code (HTLEFT 10 ... HTBOTTOMRIGHT 17) a press on the strip sends with
// WM_NCLBUTTONDOWN, by the strip's cursor at the press.
int32_t StripHitTest(TSizeStrip strip, TSizeCursor cursor);
