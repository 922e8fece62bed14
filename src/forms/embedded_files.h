#pragma once
#include <string_view>

// Bytes of a file under src/forms/lang or src/forms/text, by its path relative to src/forms
// ("lang/english.json"); empty when the program carries no such file.
std::string_view EmbeddedFile(std::string_view name);
