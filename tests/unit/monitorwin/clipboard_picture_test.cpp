#include "monitorwin/clipboard_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
TEST(ClipboardPicture, RowsGoBottomUpAndEveryPixelIsOpaque) {
  // 3 x 2 inside a wider buffer (stride 4): alpha as a capture leaves it, 0 or anything.
  std::vector<uint32_t> pixels{0x00102030u, 0x7F405060u, 0xFF708090u, 0xDEADBEEFu,
                               0x00A0B0C0u, 0x01D0E0F0u, 0x00000000u, 0xDEADBEEFu};
  const TImageView view{pixels.data(), 3, 2, 4};
  ASSERT_EQ(ClipboardPixelBytes(view), 24u);
  std::vector<uint32_t> out(6, 0);
  CopyOpaqueBottomUp(view, reinterpret_cast<uint8_t*>(out.data()));
  EXPECT_EQ(out, (std::vector<uint32_t>{0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF000000u, 0xFF102030u, 0xFF405060u,
                                        0xFF708090u}));
}

TEST(ClipboardPicture, AnEmptyViewHasNoBytes) {
  EXPECT_EQ(ClipboardPixelBytes(TImageView{}), 0u);
  uint32_t pixel = 0;
  EXPECT_EQ(ClipboardPixelBytes(TImageView{&pixel, 0, 1, 0}), 0u);
}
} // namespace
