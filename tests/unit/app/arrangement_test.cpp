#include "app/arrangement.h"

#include <gtest/gtest.h>

namespace {
struct TCase {
  const char* What;
  bool Rows;
  int32_t Count;
  int32_t Windows;
  int32_t PanelTop; // the other panel and the header are 30 at 96 DPI, 45 at 144
  int32_t Dpi;
  std::vector<TPoint> TopLefts;
  int32_t MainWidth, MainHeight;
};

TEST(Arrangement, PlacesTheWindowsAndSizesTheMainWindowWithinItsMinimum) {
  const TCase cases[] = {
      {"four, 2 rows: 665 wide raised to 700",
       true,
       2,
       4,
       30,
       96,
       {{5, 5}, {5, 310}, {310, 5}, {310, 310}},
       700,
       760},
      {"four, 2 columns: 650 wide raised to 700",
       false,
       2,
       4,
       30,
       96,
       {{5, 5}, {310, 5}, {5, 310}, {310, 310}},
       700,
       775},
      {"three, 1 row: 460 high raised to 500", true, 1, 3, 30, 96, {{5, 5}, {310, 5}, {615, 5}}, 970, 500},
      {"three, 1 column: 350 wide raised to 700",
       false,
       1,
       3,
       30,
       96,
       {{5, 5}, {5, 310}, {5, 615}},
       700,
       1080},
      {"one, 3 rows: the height counts three rows", true, 3, 1, 30, 96, {{5, 5}}, 700, 1060},
      {"five, 3 columns", false, 3, 5, 30, 96, {{5, 5}, {310, 5}, {615, 5}, {5, 310}, {310, 310}}, 950, 775},
      {"five, 3 columns, top panel 60: 30 higher",
       false,
       3,
       5,
       60,
       96,
       {{5, 5}, {310, 5}, {615, 5}, {5, 310}, {310, 310}},
       950,
       805},
      {"no window: the height still counts two rows", true, 2, 0, 30, 96, {}, 700, 760},
      {"144 DPI, three, 1 row: every design size x 1.5",
       true,
       1,
       3,
       45,
       144,
       {{8, 8}, {466, 8}, {924, 8}},
       1457,
       750},
      {"144 DPI, five, 3 columns",
       false,
       3,
       5,
       45,
       144,
       {{8, 8}, {466, 8}, {924, 8}, {8, 466}, {466, 466}},
       1425,
       1164},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const int32_t other = c.Dpi == 144 ? 45 : 30;
    const TArrangeFrame frame{c.Windows, c.PanelTop, other, other, c.Dpi};
    const TArrangement a =
        c.Rows ? ArrangeInRows(c.Count, 300, 300, frame) : ArrangeInColumns(c.Count, 300, 300, frame);
    ASSERT_EQ(a.Windows.size(), c.TopLefts.size());
    const int32_t size = c.Dpi == 144 ? 450 : 300;
    for (size_t i = 0; i < a.Windows.size(); ++i) {
      EXPECT_EQ((TPoint{a.Windows[i].Left, a.Windows[i].Top}), c.TopLefts[i]) << "window " << i;
      EXPECT_EQ(a.Windows[i].Width(), size);
      EXPECT_EQ(a.Windows[i].Height(), size);
    }
    EXPECT_EQ(a.MainWidth, c.MainWidth);
    EXPECT_EQ(a.MainHeight, c.MainHeight);
  }
}

TEST(Arrangement, ACountBelowOneArrangesAsOne) {
  const TArrangeFrame frame{3, 30, 30, 30, 96};
  for (int32_t count : {0, -2}) {
    EXPECT_EQ(ArrangeInRows(count, 300, 300, frame).Windows, ArrangeInRows(1, 300, 300, frame).Windows);
    EXPECT_EQ(ArrangeInColumns(count, 300, 300, frame).Windows, ArrangeInColumns(1, 300, 300, frame).Windows);
  }
}

TEST(Arrangement, TagsChooseRowsOrColumns) {
  struct Case {
    int32_t tag;
    TArrangeKind kind;
    int32_t count;
  };
  const Case cases[] = {{1, TArrangeKind::Rows, 1},     {3, TArrangeKind::Rows, 3},
                        {11, TArrangeKind::Columns, 1}, {13, TArrangeKind::Columns, 3},
                        {0, TArrangeKind::None, 0},     {4, TArrangeKind::None, 0},
                        {10, TArrangeKind::None, 0},    {14, TArrangeKind::None, 0}};
  for (const Case& c : cases) {
    const TArrangeChoice choice = ArrangeChoiceOfTag(c.tag);
    EXPECT_EQ(choice.Kind, c.kind) << c.tag;
    EXPECT_EQ(choice.Count, c.count) << c.tag;
  }
}
} // namespace
