#include "inventory/monitor_list_win32.h"

#include "platform/displays_win32.h"
#include "platform/registry_win32.h"
#include "platform/text_convert_win32.h"

void FillMonitorList() { FillMonitorList(Win32Displays(), Win32Registry(), AnsiToUtf8); }
