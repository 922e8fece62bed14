#include "platform/menu_model.h"

#include <gtest/gtest.h>

namespace {
TMenuItem Entry(TMenuItemKind kind, std::string name, std::vector<TMenuItem> items = {}) {
  TMenuItem item;
  item.Kind = kind;
  item.Name = std::move(name);
  item.Items = std::move(items);
  return item;
}

TMenu SampleMenu() {
  using K = TMenuItemKind;
  TMenu menu;
  menu.Items = {Entry(K::Label, "pmL_Brightness"),
                Entry(K::Submenu, "sub1", {Entry(K::Item, "v0"), Entry(K::Item, "v5")}),
                Entry(K::Separator, "sep"),
                Entry(K::Item, "pmShowHide"),
                Entry(K::Submenu, "sub2", {Entry(K::Label, "inner label"), Entry(K::Item, "v10")}),
                Entry(K::Item, "pmExit")};
  return menu;
}

TEST(MenuModel, CommandsArePickableEntriesDepthFirst) {
  TMenu menu = SampleMenu();
  std::vector<std::string> names;
  for (const TMenuItem* item : MenuCommands(menu)) names.push_back(item->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"v0", "v5", "pmShowHide", "v10", "pmExit"}));
}

TEST(MenuModel, FindSearchesSubmenusAndIndexOnlyTheTopLevel) {
  TMenu menu = SampleMenu();
  ASSERT_NE(FindMenuItem(menu, "v10"), nullptr);
  EXPECT_EQ(FindMenuItem(menu, "v10"), &menu.Items[4].Items[1]);
  EXPECT_EQ(FindMenuItem(menu, "missing"), nullptr);
  EXPECT_EQ(IndexOfMenuItem(menu.Items, "pmShowHide"), 3);
  EXPECT_EQ(IndexOfMenuItem(menu.Items, "v10"), -1);
}

TEST(MenuModel, ScaledFontHeight) {
  struct Case { int32_t base; int percent; int32_t expected; };
  for (const Case& c : {Case{-12, 100, -12}, Case{-12, 90, -11}, Case{-12, 85, -10},
                        Case{-15, 90, -14}, Case{16, 90, 14}, Case{-11, 50, -6}, Case{0, 90, 0}}) {
    EXPECT_EQ(ScaledFontHeight(c.base, c.percent), c.expected) << c.base << " at " << c.percent;
  }
}
// At 100, 125, 150 and 200 %.
TEST(MenuModel, EntrySpacingScalesWithDpi) {
  const std::pair<int32_t, TMenuEntrySpacing> cases[] = {
      {96, {8, 20, 6, 6, 2, 4}},
      {120, {10, 25, 8, 8, 3, 5}},
      {144, {12, 30, 9, 9, 3, 6}},
      {192, {16, 40, 12, 12, 4, 8}},
  };
  for (const auto& [dpi, spacing] : cases)
    EXPECT_EQ(MenuEntrySpacing(dpi), spacing) << dpi;
}
} // namespace
