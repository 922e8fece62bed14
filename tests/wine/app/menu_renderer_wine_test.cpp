// The menu renderer against the real Win32 menus: keyboard picks, labels, submenus, cancel, one
// menu at a time, and the DPI a menu is measured at.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/menu_win32.h"
#include "platform/window_base_win32.h"
#include "wine/virtual_desktop.h"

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
// whileOpen runs at the first tick, with the menu open, before any key.
class TKeyFeeder {
public:
  TKeyFeeder(HWND owner, std::initializer_list<WORD> keys, std::function<void()> whileOpen = {})
      : FOwner(owner), FKeys(keys), FWhileOpen(std::move(whileOpen)) {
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
    if (auto whileOpen = std::exchange(FWhileOpen, {})) {
      whileOpen();
      return;
    }
    if (FNext >= FKeys.size()) return;
    WORD key = FKeys[FNext++];
    // The menu reads keyboard messages of the thread whatever window they are addressed to.
    HWND target = GetFocus() ? GetFocus() : FOwner;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
  }
  HWND FOwner;
  std::vector<WORD> FKeys;
  std::function<void()> FWhileOpen;
  size_t FNext = 0;
  UINT_PTR FTimer = 0;
};

// The height of this thread's open menu window (the first found), 0 when none is open.
int OpenMenuHeight() {
  int height = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        wchar_t cls[16]{};
        GetClassNameW(h, cls, 16);
        if (!IsWindowVisible(h) || std::wstring(cls) != L"#32768")
          return TRUE;
        RECT r{};
        GetWindowRect(h, &r);
        *reinterpret_cast<int*>(lp) = r.bottom - r.top;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&height));
  return height;
}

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
  TPoint Point() const {
    RECT r;
    GetWindowRect(Owner.Handle(), &r);
    return {r.left + 20, r.top + 40};
  }
  bool Show(const TMenu& menu, const TMenuOptions& options = {}) {
    return ShowPopupMenu(Owner.Handle(), menu, Point(), options);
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

TEST_F(MenuRendererTest, WhileAMenuIsOpenNoOtherOpensNorRunsItsOpeningAndThePickStillActs) {
  EXPECT_FALSE(MenuOpen());
  bool openDuring = false, secondShown = true, secondOpening = false;
  TMenu second = Menu();
  TKeyFeeder keys(Owner.Handle(), {VK_UP, VK_RETURN}, [&] {
    openDuring = MenuOpen();
    secondShown = Show(second, {TPopupOrigin::Tray, [&] {
                                  secondOpening = true;
                                  second.Items.clear();
                                }});
  });
  bool firstOpening = false;
  EXPECT_TRUE(Show(Menu(), {TPopupOrigin::Window, [&] { firstOpening = true; }}));
  EXPECT_TRUE(firstOpening);
  EXPECT_TRUE(openDuring);
  EXPECT_FALSE(secondShown);
  EXPECT_FALSE(secondOpening);
  EXPECT_EQ(Picked, std::vector<std::string>{"Exit:27"});
  EXPECT_FALSE(MenuOpen());
}

// A menu is measured at the DPI of the place where it opens, whatever its owner's.
TEST_F(MenuRendererTest, AMenuIsMeasuredAtTheDpiOfThePointWhereItOpens) {
  TMenu menu;
  for (int i = 0; i < 10; ++i)
    menu.Items.push_back(Entry(TMenuItemKind::Item, "Entry", i, &Picked));
  RECT anchor{};
  GetWindowRect(Owner.Handle(), &anchor);
  anchor.bottom = anchor.top + 30;
  struct TCase {
    const char* What;
    int32_t Dpi;
    std::function<bool(const TMenuOptions&)> Open;
    TPoint At;
  };
  const TCase cases[] = {
      {"popup at 96", 96, [&](const TMenuOptions& o) { return Show(menu, o); }, Point()},
      {"popup at 192", 192, [&](const TMenuOptions& o) { return Show(menu, o); }, Point()},
      {"drop-down at 192",
       192,
       [&](const TMenuOptions& o) { return ShowDropDownMenu(Owner.Handle(), menu, anchor, o); },
       {anchor.left, anchor.bottom}},
  };
  int heights[3]{};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].What);
    std::vector<TPoint> asked;
    TMenuOptions options;
    options.DpiAt = [&](TPoint at) {
      asked.push_back(at);
      return cases[i].Dpi;
    };
    TKeyFeeder keys(Owner.Handle(), {VK_ESCAPE}, [&] { heights[i] = OpenMenuHeight(); });
    EXPECT_FALSE(cases[i].Open(options));
    EXPECT_EQ(asked.size(), 1u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0].X, cases[i].At.X);
      EXPECT_EQ(asked[0].Y, cases[i].At.Y);
    }
  }
  ASSERT_GT(heights[0], 0);
  // Ten entries twice as high.
  EXPECT_GT(heights[1], heights[0] * 18 / 10) << heights[0] << " at 96, " << heights[1] << " at 192";
  EXPECT_EQ(heights[2], heights[1]);
}

// The DPI a menu is measured at by default: what a window on the monitor at that point is drawn at.
TEST_F(MenuRendererTest, TheDpiAtAPointIsThatOfAWindowOnItsMonitor) {
  const std::vector<RECT> monitors = wine_test::MonitorRects();
  ASSERT_FALSE(monitors.empty());
  for (const RECT& m : monitors) {
    SetWindowPos(Owner.Handle(), nullptr, m.left + 10, m.top + 10, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    const int32_t windowDpi = static_cast<int32_t>(GetDpiForWindow(Owner.Handle()));
    EXPECT_EQ(MenuDpiAt({(m.left + m.right) / 2, (m.top + m.bottom) / 2}), windowDpi);
  }
}
} // namespace
