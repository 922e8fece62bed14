#pragma once
#include <string>
#include <string_view>

// Program-wide state that several subsystems read; main thread only.

// True from the program body's start until the main window's creation ends: the hotkey
// registration routines return at once and the show/hide toggle does not save the settings.
extern bool AppStarting;
// The program's folder with a trailing path delimiter (set by the program body, read by the report).
extern std::string ProgramDir;

// The folder part of a full file path, with a trailing delimiter ("C:\\A\\b.exe" -> "C:\\A\\").
std::string ProgramDirOf(std::string_view fullPath);
