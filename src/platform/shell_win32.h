#pragma once
#include "platform/shell.h"

// ShellExecuteW with the desktop's Program Manager window ("ProgMan") as owner, or none when it
// is missing: OpenUrl uses the default verb, ShowFileInExplorer runs
// explorer.exe /select, "<path>".
TShell& Win32Shell();
