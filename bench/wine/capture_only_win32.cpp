// Live-view baseline: what the screen copy alone costs. One thread per monitor copies the monitor
// with one BitBlt into a 32-bpp DIB section of its size on the live view's schedule (copy, 10 ms,
// 20 ms) and does nothing with the picture. No window; a WM_QUIT posted to the main thread ends it.
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {
std::atomic<bool> Stop{false};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
  return TRUE;
}

void CaptureLoop(HMONITOR monitor, HANDLE wake) {
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  int width = 0, height = 0;
  while (!Stop) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (GetMonitorInfoW(monitor, &mi)) {
      const RECT& m = mi.rcMonitor;
      if (!bitmap || width != m.right - m.left || height != m.bottom - m.top) {
        if (bitmap)
          DeleteObject(bitmap);
        width = m.right - m.left;
        height = m.bottom - m.top;
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
      }
      HDC screen = GetDC(nullptr);
      HGDIOBJ old = SelectObject(mem, bitmap);
      BitBlt(mem, 0, 0, width, height, screen, m.left, m.top, SRCCOPY);
      SelectObject(mem, old);
      ReleaseDC(nullptr, screen);
      GdiFlush();
    }
    WaitForSingleObject(wake, 10);
    WaitForSingleObject(wake, 20);
  }
  if (bitmap)
    DeleteObject(bitmap);
  DeleteDC(mem);
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, for the WM_QUIT that ends it
  std::vector<HMONITOR> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  HANDLE wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::vector<std::thread> threads;
  for (HMONITOR m : monitors)
    threads.emplace_back(CaptureLoop, m, wake);
  while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    DispatchMessageW(&msg);
  Stop = true;
  SetEvent(wake);
  for (auto& t : threads)
    t.join();
  CloseHandle(wake);
  return 0;
}
