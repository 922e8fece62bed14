#pragma once
#include <string>

// The full path of the running program file (any length).
std::wstring ProgramFilePath();
