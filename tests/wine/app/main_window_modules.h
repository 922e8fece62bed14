#pragma once
// What a main window needs around it in a test, started and shut down as the program does it.
#include <windows.h>

#include <commctrl.h>

#include "app/key_naming.h"
#include "monitorwin/monitors_screen_win32.h"
#include "platform/keyboard_win32.h"

namespace wine_test {
inline void StartMainWindowModules() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  KeyNamingStartup(Win32Keyboard());
  MonitorsScreenModuleStartup();
}

inline void ShutMainWindowModules() {
  MonitorsScreenModuleShutdown();
  KeyNamingShutdown();
}
} // namespace wine_test
