// The menu renderer against the real Win32 menus: keyboard picks, labels, submenus, cancel.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu_win32.h"
#include "platform/window_base_win32.h"

namespace {
class TOwner final : public TWindowBase {
public:
  TOwner() {
    CreateWindowObject(L"TMenuRendererTestOwner", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"menu owner",
                       nullptr, {100, 100, 500, 400}, GetSysColorBrush(COLOR_BTNFACE));
    SetForegroundWindow(Handle());
  }
  int Measured = 0;
  int Drawn = 0;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // The renderer answers its own entries; anything reaching the window is not one of them.
    if (msg == WM_MEASUREITEM) ++Measured;
    if (msg == WM_DRAWITEM) ++Drawn;
    return DefaultHandler(msg, wp, lp);
  }
};

TMenuItem Entry(TMenuItemKind kind, const char* caption, int32_t tag, std::vector<std::string>* log) {
  TMenuItem item;
  item.Kind = kind;
  item.Name = caption;
  item.Caption = caption;
  item.Tag = tag;
  if (log) item.OnClick = [log](const TMenuItem& sender) { log->push_back(sender.Caption + ":" + std::to_string(sender.Tag)); };
  return item;
}

// Feeds keys to the open menu one at a time from a timer (the menu's modal loop runs timers),
// then Escapes enough to close any menu left open, so a wrong step fails instead of hanging.
class TKeyFeeder {
public:
  TKeyFeeder(HWND owner, std::initializer_list<WORD> keys) : FOwner(owner), FKeys(keys) {
    for (int i = 0; i < 4; ++i) FKeys.push_back(VK_ESCAPE);
    Current() = this;
    FTimer = SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR, DWORD) { Current()->Next(); });
  }
  ~TKeyFeeder() {
    KillTimer(nullptr, FTimer);
    Current() = nullptr;
  }

private:
  static TKeyFeeder*& Current() {
    static TKeyFeeder* current = nullptr;
    return current;
  }
  void Next() {
    if (FNext >= FKeys.size()) return;
    WORD key = FKeys[FNext++];
    // The menu reads keyboard messages of the thread whatever window they are addressed to.
    HWND target = GetFocus() ? GetFocus() : FOwner;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
  }
  HWND FOwner;
  std::vector<WORD> FKeys;
  size_t FNext = 0;
  UINT_PTR FTimer = 0;
};

struct MenuRendererTest : ::testing::Test {
  TOwner Owner;
  std::vector<std::string> Picked;
  TMenu Menu() {
    using K = TMenuItemKind;
    TMenuItem label = Entry(K::Label, "Brightness", 10, &Picked);
    label.Bold = true;
    label.HotLight = true;
    label.FontSizePercent = 90;
    TMenuItem sub = Entry(K::Submenu, "Monitor 1", 0, nullptr);
    sub.Items = {Entry(K::Item, "0 %", 0, &Picked), Entry(K::Item, "5 %", 5, &Picked)};
    TMenu menu;
    menu.Items = {label, sub, Entry(K::Separator, "", 0, nullptr), Entry(K::Item, "Show/Hide", 46, &Picked),
                  Entry(K::Item, "Exit", 27, &Picked)};
    return menu;
  }
  bool Show(const TMenu& menu) {
    RECT r;
    GetWindowRect(Owner.Handle(), &r);
    return ShowPopupMenu(Owner.Handle(), menu, {r.left + 20, r.top + 40});
  }
};

TEST_F(MenuRendererTest, KeyboardPickRunsTheEntrysClickWithItsTag) {
  // Up from the top wraps to the last entry.
  TKeyFeeder keys(Owner.Handle(), {VK_UP, VK_RETURN});
  EXPECT_TRUE(Show(Menu()));
  EXPECT_EQ(Picked, std::vector<std::string>{"Exit:27"});
}

TEST_F(MenuRendererTest, EntriesOfASubmenuArePickable) {
  TMenu menu = Menu();
  std::swap(menu.Items[0], menu.Items[1]); // the submenu first
  TKeyFeeder keys(Owner.Handle(), {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(Show(menu));
  EXPECT_EQ(Picked, std::vector<std::string>{"5 %:5"});
}

TEST_F(MenuRendererTest, EscapePicksNothing) {
  TKeyFeeder keys(Owner.Handle(), {VK_ESCAPE});
  EXPECT_FALSE(Show(Menu()));
  EXPECT_TRUE(Picked.empty());
}

TEST_F(MenuRendererTest, LabelsAreNeverPicked) {
  TMenu menu;
  menu.Items = {Entry(TMenuItemKind::Label, "Only a label", 10, &Picked)};
  TKeyFeeder keys(Owner.Handle(), {VK_DOWN, VK_RETURN});
  EXPECT_FALSE(Show(menu));
  EXPECT_TRUE(Picked.empty());
}

TEST_F(MenuRendererTest, OwnerDrawMessagesStayWithTheRenderer) {
  TKeyFeeder keys(Owner.Handle(), {VK_ESCAPE});
  Show(Menu());
  EXPECT_EQ(Owner.Measured, 0);
  EXPECT_EQ(Owner.Drawn, 0);
}
} // namespace
