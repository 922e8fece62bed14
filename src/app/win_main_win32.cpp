// Program entry: module start-up in order, the program body, and the shutdown in reverse.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/key_naming.h"
#include "app/main_window_show.h"
#include "app/main_window_win32.h"
#include "app/settings_win32.h"
#include "app/single_instance_win32.h"
#include "app/startup_order.h"
#include "inventory/monitor_list.h"
#include "lang/lang_packs.h"
#include "monitorwin/monitor_host.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/app_globals.h"
#include "platform/error_display_win32.h"
#include "platform/keyboard_win32.h"
#include "platform/program_file_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/window_base_win32.h"

namespace {
class TOrvanelModules final : public TProgramModules {
public:
  TOrvanelModules(HINSTANCE instance, int showCommand) : FInstance(instance), FShowCommand(showCommand) {}

  void InventoryStartup() override {}
  void InventoryShutdown() override { ReleaseMonitorList(); }
  void KeyNamingStartup() override { ::KeyNamingStartup(Win32Keyboard()); }
  void KeyNamingShutdown() override { ::KeyNamingShutdown(); }
  void WindowManagerStartup() override { MonitorsScreenModuleStartup(); }
  void WindowManagerShutdown() override {
    MonitorsScreenModuleShutdown();
    ReleaseLangPack();
    ProgramDir.clear();
  }
  bool GuardStartup() override { return FGuard.Startup(); }
  void GuardShutdown() override { FGuard.Shutdown(); }

  int ProgramBody() override {
    ProgramDir = ProgramDirOf(WideToUtf8(ProgramFilePath()));
    AppStarting = true;
    // The WMI layer relies on an apartment-threaded main thread.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                              ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    int code = 0;
    {
      // A top-level window with no owner: it carries the taskbar button itself.
      TfMain main;
      SetMonitorHost(&main);
      main.Create(FInstance);
      AppHooks().KeyPreviewWindow = main.Handle();
      AppHooks().DialogWindow = main.Handle();
      AppHooks().KeyPreview = [&main](WPARAM key) { main.Logic.FormKeyDown(static_cast<uint16_t>(key)); };
      AppHooks().MessageHook = [&main](const MSG& msg) {
        main.Logic.ApplicationEventsMessage(msg.message, msg.wParam);
      };
      // The first show: builds the monitor windows and starts their live views, whichever way the
      // window opens (the show handler follows every road, main_window_show_win32.cpp).
      ShowFirst(main);
      UpdateWindow(main.Handle());
      code = RunMessageLoop();
      AppHooks() = TAppHooks{};
      DestroyWindow(main.Handle()); // FormDestroy, then everything the window hosts
      // The monitor windows went with the scroll box and waited for their capture threads; free
      // what is left of them while every module they use is still there.
      MonitorsScreen.reset();
      SetMonitorHost(nullptr);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
  }

private:
  // The starter's wish (a shortcut set to "Minimized", say) and the stored maximised state.
  void ShowFirst(TfMain& main) const {
    TLaunchShow launch = TLaunchShow::Default;
    if (FShowCommand == SW_MINIMIZE || FShowCommand == SW_SHOWMINIMIZED || FShowCommand == SW_SHOWMINNOACTIVE)
      launch = TLaunchShow::Minimized;
    else if (FShowCommand == SW_SHOWMAXIMIZED)
      launch = TLaunchShow::Maximized;
    const bool storedMaximized = MainWindowStartsMaximized();
    main.FRestoreMaximized = FirstShowRestoresMaximized(storedMaximized, launch);
    int command = SW_SHOW;
    switch (FirstShowOf(storedMaximized, launch)) {
      case TFirstShow::Maximized: command = SW_SHOWMAXIMIZED; break;
      case TFirstShow::Minimized: command = SW_SHOWMINNOACTIVE; break;
      case TFirstShow::Normal: break;
    }
    main.ShowWindowAs(command);
  }

  HINSTANCE FInstance;
  int FShowCommand;
  TSingleInstanceGuard FGuard{Win32InstancePort()};
};
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  try {
    TOrvanelModules modules(instance, showCommand);
    return RunProgram(modules);
  } catch (...) {
    ReportCurrentException();
    return 1;
  }
}
