#include "platform/error_display_win32.h"

#include <new>
#include <stdexcept>

#include "platform/text_convert_win32.h"
#include "platform/window_base_win32.h"

namespace {
void ShowErrorBox(const std::string& text) {
  std::wstring title = ApplicationTitle();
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
