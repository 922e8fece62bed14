// Program entry: module start-up in order, the program body, and the shutdown in reverse.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/main_window_win32.h"
#include "app/single_instance_win32.h"
#include "app/startup_order.h"
#include "monitorwin/monitor_host.h"
#include "platform/app_globals.h"
#include "platform/error_display_win32.h"
#include "platform/text_convert_win32.h"
#include "platform/window_base_win32.h"

namespace {
class TOrvanelModules final : public TProgramModules {
public:
  explicit TOrvanelModules(HINSTANCE instance) : FInstance(instance) {}

  void InventoryStartup() override {}
  void InventoryShutdown() override {}
  void KeyNamingStartup() override {}
  void KeyNamingShutdown() override {}
  void WindowManagerStartup() override {}
  void WindowManagerShutdown() override { ProgramDir.clear(); }
  bool GuardStartup() override { return FGuard.Startup(); }
  void GuardShutdown() override { FGuard.Shutdown(); }

  int ProgramBody() override {
    wchar_t path[MAX_PATH * 4]{};
    GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    ProgramDir = ProgramDirOf(WideToUtf8(path));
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
      AppHooks().KeyPreview = [&main](WPARAM key) { main.Logic.FormKeyDown(static_cast<uint16_t>(key)); };
      AppHooks().MessageHook = [&main](const MSG& msg) {
        main.Logic.ApplicationEventsMessage(msg.message, msg.wParam);
      };
      ShowWindow(main.Handle(), SW_SHOW); // runs the first show
      UpdateWindow(main.Handle());
      code = RunMessageLoop();
      AppHooks() = TAppHooks{};
      DestroyWindow(main.Handle()); // FormDestroy, then everything the window hosts
      SetMonitorHost(nullptr);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
  }

private:
  HINSTANCE FInstance;
  TSingleInstanceGuard FGuard{Win32InstancePort()};
};
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  try {
    TOrvanelModules modules(instance);
    return RunProgram(modules);
  } catch (...) {
    ReportCurrentException();
    return 1;
  }
}
