#include "platform/app_globals.h"

bool AppStarting = false;
std::string ProgramDir;

std::string ProgramDirOf(std::string_view fullPath) {
  auto slash = fullPath.find_last_of("\\/:");
  std::string dir(slash == std::string_view::npos ? std::string_view{} : fullPath.substr(0, slash + 1));
  if (dir.empty()) return dir;
  if (dir.back() == ':') dir += '\\';
  return dir;
}
