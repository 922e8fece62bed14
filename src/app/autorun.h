#pragma once
// Starting with Windows: the value "Orvanel" under the current user's Run key holds the program's
// full path; its presence is the setting.
#include <optional>
#include <string>

#include "platform/registry.h"

inline constexpr const char* kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kAutorunValueName = "Orvanel";

// Whether the value exists; nothing when the Run key does not open (it is not created).
std::optional<bool> AutorunValueExists(TRegistry& registry);

// chkAutorunClick: checked writes programPath, unchecked deletes the value when it exists. A Run key
// that can be neither opened nor created changes nothing. A failed write raises ERegistryException.
void ApplyAutorun(TRegistry& registry, bool checked, const std::string& programPath);
