#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Program-wide state that several subsystems read; main thread only.

// True from the program body's start until the main window's creation ends: the hotkey
// registration routines return at once and the show/hide toggle does not save the settings.
extern bool AppStarting;
// The program's folder with a trailing path delimiter (set by the program body, read by the report).
extern std::string ProgramDir;
// A copy of a monitor's picture to the clipboard is scheduled: frames are painted without the
// mouse marker meanwhile. ScreenshotMonitorIndex is the monitor picked last in a screenshot menu.
extern bool ScreenshotPending;
extern int32_t ScreenshotMonitorIndex;

// The folder part of a full file path, with a trailing delimiter ("C:\\A\\b.exe" -> "C:\\A\\").
std::string ProgramDirOf(std::string_view fullPath);
