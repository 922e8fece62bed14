// The notification-area icon against the shell call: what it asks for, and how it keeps trying
// until the icon is there.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/tray_icon_win32.h"
#include "platform/window_base_win32.h"

namespace {
// The icon's owner: hands every message to the icon first, as the main window does.
class TOwner final : public TWindowBase {
public:
  TTrayIcon Tray;
  TOwner() { CreateWindowObject(L"TTrayIconTestOwner", 0, WS_OVERLAPPEDWINDOW, L"", nullptr, {0, 0, 100, 100}); }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    LRESULT result = 0;
    if (Tray.HandleMessage(msg, wp, lp, result)) return result;
    return DefaultHandler(msg, wp, lp);
  }
};

struct TCall {
  DWORD Message;
  UINT Flags;
  std::wstring Tip;
};

// A shell that refuses the first adds, as one that is not ready at logon does, and holds one icon.
struct TRecordingShell {
  int Refusals = 0;
  bool Present = false;
  std::vector<TCall> Calls;
  void Attach(TTrayIcon& tray) {
    tray.Notify = [this](DWORD message, NOTIFYICONDATAW& data) -> BOOL {
      Calls.push_back({message, data.uFlags, data.szTip});
      switch (message) {
        case NIM_ADD:
          if (Refusals > 0 || Present) {
            Refusals -= Refusals > 0;
            return FALSE;
          }
          return Present = true;
        case NIM_DELETE:
          return std::exchange(Present, false);
        default:
          return Present;
      }
    };
  }
  int Count(DWORD message) const {
    int n = 0;
    for (const TCall& c : Calls) n += c.Message == message;
    return n;
  }
};

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    ProcessMessages();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(TrayIconWineTest, TheIconIsAddedWithAToolTipThatAVersion4IconShows) {
  TOwner owner;
  TRecordingShell shell;
  shell.Attach(owner.Tray);
  ASSERT_TRUE(owner.Tray.Show(owner.Handle(), LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), L"Orvanel"));
  ASSERT_GE(shell.Calls.size(), 2u);
  EXPECT_EQ(shell.Calls[0].Message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(shell.Calls[0].Flags & (NIF_TIP | NIF_SHOWTIP | NIF_ICON | NIF_MESSAGE),
            static_cast<UINT>(NIF_TIP | NIF_SHOWTIP | NIF_ICON | NIF_MESSAGE));
  EXPECT_EQ(shell.Calls[0].Tip, L"Orvanel");
  EXPECT_EQ(shell.Calls[1].Message, static_cast<DWORD>(NIM_SETVERSION));
  owner.Tray.Hide();
  EXPECT_EQ(shell.Calls.back().Message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(owner.Tray.Visible());
}

TEST(TrayIconWineTest, AFailedAddIsTriedAgainOnATimerUntilTheIconIsThere) {
  TOwner owner;
  TRecordingShell shell;
  shell.Refusals = 2;
  shell.Attach(owner.Tray);
  EXPECT_FALSE(owner.Tray.Show(owner.Handle(), LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), L"Orvanel"));
  EXPECT_FALSE(owner.Tray.Visible());
  EXPECT_FALSE(owner.Tray.ShowBalloon(L"Orvanel", L"Started", TBalloonIcon::None, 3000));
  ASSERT_TRUE(PumpUntil([&] { return owner.Tray.Visible(); }, std::chrono::seconds(15)));
  EXPECT_EQ(shell.Count(NIM_ADD), 3);
  // Once there, the timer stops: no more adds.
  PumpUntil([] { return false; }, std::chrono::milliseconds(TTrayIcon::kRetryMs + 500));
  EXPECT_EQ(shell.Count(NIM_ADD), 3);
  EXPECT_TRUE(owner.Tray.ShowBalloon(L"Orvanel", L"Started", TBalloonIcon::None, 3000));
}

TEST(TrayIconWineTest, TheTaskbarsCreationAddsTheIconAgainAlsoAfterAFailedAdd) {
  TOwner owner;
  TRecordingShell shell;
  shell.Refusals = 1;
  shell.Attach(owner.Tray);
  owner.Tray.Show(owner.Handle(), LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), L"Orvanel");
  ASSERT_FALSE(owner.Tray.Visible());
  SendMessageW(owner.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(owner.Tray.Visible());
  shell.Present = false; // the shell restarted without its icons
  SendMessageW(owner.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(shell.Count(NIM_ADD), 3);
  EXPECT_TRUE(shell.Present);
  // Sent again while the shell kept the icon (a DPI change): the icon is there, nothing is retried.
  SendMessageW(owner.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(owner.Tray.Visible());
  EXPECT_EQ(shell.Calls.back().Message, static_cast<DWORD>(NIM_SETVERSION));
}

TEST(TrayIconWineTest, WinesShellTakesTheIcon) {
  TOwner owner;
  ASSERT_TRUE(owner.Tray.Show(owner.Handle(), LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), L"Orvanel"));
  EXPECT_TRUE(owner.Tray.ShowBalloon(L"Orvanel", L"Started", TBalloonIcon::None, 3000));
  owner.Tray.Hide();
  EXPECT_FALSE(owner.Tray.Visible());
}
} // namespace
