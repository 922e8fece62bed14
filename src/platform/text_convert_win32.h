#pragma once
#include <string>
#include <string_view>

// The one place where UTF-8 (inside the program) meets UTF-16 and ANSI (the Win32 edge).
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::string AnsiToUtf8(std::string_view text);
