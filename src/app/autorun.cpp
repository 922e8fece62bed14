#include "app/autorun.h"

std::optional<bool> AutorunValueExists(TRegistry& registry) {
  auto key = registry.OpenKey(TRootKey::CurrentUser, kRunKeyPath, false);
  if (!key)
    return std::nullopt;
  return key->ValueExists(kAutorunValueName);
}

void ApplyAutorun(TRegistry& registry, bool checked, const std::string& programPath) {
  auto key = registry.OpenKey(TRootKey::CurrentUser, kRunKeyPath, true);
  if (!key)
    return;
  if (checked)
    key->WriteString(kAutorunValueName, programPath);
  else if (key->ValueExists(kAutorunValueName))
    key->DeleteValue(kAutorunValueName);
}
