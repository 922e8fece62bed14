#include "platform/error_display_win32.h"

#include "platform/text_convert_win32.h"
#include "platform/tray_icon_win32.h"
#include "platform/window_base_win32.h"

namespace {
void ShowErrorBox(const std::string& text) {
  std::wstring title = ApplicationTitle();
  // Owned by the active window of this thread so the box stays in front of it.
  MessageBoxW(GetActiveWindow(), Utf8ToWide(text).c_str(), title.c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
} // namespace

std::string SystemErrorText(DWORD code, bool codeWhenUnknown) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n && buffer       ? std::wstring(buffer, n)
                     : codeWhenUnknown ? L"Error " + std::to_wstring(code)
                                       : std::wstring();
  if (buffer)
    LocalFree(buffer);
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
    text.pop_back();
  return WideToUtf8(text);
}

TErrorDisplay& DefaultErrorDisplay() {
  static TErrorDisplay display(ShowErrorBox);
  return display;
}

namespace {
thread_local TErrorOrigin CurrentOrigin = TErrorOrigin::Background;
} // namespace

TErrorOrigin CurrentErrorOrigin() { return CurrentOrigin; }

TErrorOriginScope::TErrorOriginScope(TErrorOrigin origin) : FSaved(CurrentOrigin) { CurrentOrigin = origin; }
TErrorOriginScope::~TErrorOriginScope() { CurrentOrigin = FSaved; }

TErrorOrigin ErrorOriginOf(UINT msg) {
  if (msg == WM_TIMER || msg == WM_PAINT || InSendMessage())
    return TErrorOrigin::Background;
  if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEMOVE) ||
      (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCXBUTTONDBLCLK))
    return TErrorOrigin::UserAction;
  switch (msg) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_MENUCOMMAND:
    case WM_CONTEXTMENU:
    case WM_HOTKEY:
    case WM_CLOSE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case TTrayIcon::kCallbackMessage:
      return TErrorOrigin::UserAction;
    default:
      return CurrentOrigin;
  }
}

void ReportError(const std::string& text) { DefaultErrorDisplay().Report(text, CurrentOrigin); }

void ReportCurrentException() {
  ReportError(CurrentExceptionText());
}
