#pragma once
#include <cstdint>
#include <string>

// English name (UTF-8) of a Windows language identifier, exact match only; "Unknown" otherwise.
std::string LanguageIdName(uint32_t id);
