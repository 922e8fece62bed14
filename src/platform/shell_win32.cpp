#include "platform/shell_win32.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/text_convert_win32.h"

namespace {
class TWin32Shell final : public TShell {
public:
  void OpenUrl(const std::string& url) override {
    ShellExecuteW(FindWindowW(L"ProgMan", nullptr), nullptr, Utf8ToWide(url).c_str(), nullptr,
                  nullptr, SW_SHOWNORMAL);
  }
  void ShowFileInExplorer(const std::string& fullPath) override {
    std::wstring params = L"/select, \"" + Utf8ToWide(fullPath) + L"\"";
    ShellExecuteW(FindWindowW(L"ProgMan", nullptr), L"open", L"explorer.exe", params.c_str(), L"",
                  SW_SHOWNORMAL);
  }
};
} // namespace

TShell& Win32Shell() {
  static TWin32Shell shell;
  return shell;
}
