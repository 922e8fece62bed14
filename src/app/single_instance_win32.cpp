#include "app/single_instance_win32.h"

#include <windows.h>

#include "platform/text_convert_win32.h"

namespace {
class TWin32InstancePort final : public TInstancePort {
public:
  uintptr_t CreateNamedMutex(const std::string& name, bool& alreadyExists) override {
    HANDLE h = CreateMutexW(nullptr, FALSE, Utf8ToWide(name).c_str());
    alreadyExists = GetLastError() == ERROR_ALREADY_EXISTS;
    return reinterpret_cast<uintptr_t>(h);
  }
  void CloseMutex(uintptr_t mutex) override { CloseHandle(reinterpret_cast<HANDLE>(mutex)); }
  uintptr_t FindWindowByCaption(const std::string& caption) override {
    return reinterpret_cast<uintptr_t>(FindWindowW(nullptr, Utf8ToWide(caption).c_str()));
  }
  void PostMessageTo(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    PostMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
  }
  void SetForegroundWindow(uintptr_t window) override {
    ::SetForegroundWindow(reinterpret_cast<HWND>(window));
  }
};
} // namespace

TInstancePort& Win32InstancePort() {
  static TWin32InstancePort port;
  return port;
}
