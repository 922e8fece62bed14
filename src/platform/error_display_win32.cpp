#include "platform/error_display_win32.h"

#include <new>
#include <stdexcept>

#include "platform/text_convert_win32.h"

namespace {
void ShowErrorBox(const std::string& text) {
  wchar_t exe[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring title = exe;
  if (auto slash = title.find_last_of(L"\\/"); slash != std::wstring::npos) title.erase(0, slash + 1);
  if (auto dot = title.find_last_of(L'.'); dot != std::wstring::npos) title.erase(dot);
  // Owned by the active window of this thread so the box stays in front of it.
  MessageBoxW(GetActiveWindow(), Utf8ToWide(text).c_str(), title.c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
} // namespace

TErrorDisplay& DefaultErrorDisplay() {
  static TErrorDisplay display(ShowErrorBox);
  return display;
}

void ReportError(const std::string& text) { DefaultErrorDisplay().Report(text); }

void ReportCurrentException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ReportError("Out of memory");
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Unknown error");
  }
}
