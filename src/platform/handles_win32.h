#pragma once
// Owning wrappers for Win32 handles: one template, one closer per handle kind.
//   TUniqueHandle h{CreateMutexW(...)};  THandleGdi font{CreateFontIndirectW(&lf)};
//   TWindowDC dc{hwnd};  // GetDC/ReleaseDC pair
#include <windows.h>

#include <utility>

template <class THandleType, class TCloser, THandleType Invalid = THandleType{}>
class TOwnedHandle {
public:
  TOwnedHandle() = default;
  explicit TOwnedHandle(THandleType h) : FHandle(h) {}
  TOwnedHandle(const TOwnedHandle&) = delete;
  TOwnedHandle& operator=(const TOwnedHandle&) = delete;
  TOwnedHandle(TOwnedHandle&& other) noexcept : FHandle(other.Release()) {}
  TOwnedHandle& operator=(TOwnedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~TOwnedHandle() { Reset(); }

  THandleType Get() const { return FHandle; }
  explicit operator bool() const { return FHandle != Invalid; }
  THandleType Release() { return std::exchange(FHandle, Invalid); }
  void Reset(THandleType h = Invalid) {
    if (FHandle != Invalid) TCloser{}(FHandle);
    FHandle = h;
  }

private:
  THandleType FHandle = Invalid;
};

struct TCloseHandleCloser { void operator()(HANDLE h) const { CloseHandle(h); } };
struct TGdiCloser { void operator()(HGDIOBJ h) const { DeleteObject(h); } };
struct TMenuCloser { void operator()(HMENU h) const { DestroyMenu(h); } };
struct TIconCloser { void operator()(HICON h) const { DestroyIcon(h); } };
struct TWindowCloser { void operator()(HWND h) const { DestroyWindow(h); } };
struct TGlobalFreeCloser { void operator()(HGLOBAL h) const { GlobalFree(h); } };

// Kernel objects whose failure value is null (mutexes, events, threads, processes).
using TUniqueHandle = TOwnedHandle<HANDLE, TCloseHandleCloser>;
using THandleGdi = TOwnedHandle<HGDIOBJ, TGdiCloser>;
using TFontHandle = TOwnedHandle<HFONT, TGdiCloser>;
using TBitmapHandle = TOwnedHandle<HBITMAP, TGdiCloser>;
using TBrushHandle = TOwnedHandle<HBRUSH, TGdiCloser>;
using TMenuHandle = TOwnedHandle<HMENU, TMenuCloser>;
using TIconHandle = TOwnedHandle<HICON, TIconCloser>;
using TWindowHandle = TOwnedHandle<HWND, TWindowCloser>;
// Movable memory that goes to the clipboard (released once the clipboard owns it).
using TGlobalMemory = TOwnedHandle<HGLOBAL, TGlobalFreeCloser>;

// A window's device context for the length of a scope.
class TWindowDC {
public:
  explicit TWindowDC(HWND hwnd) : FWnd(hwnd), FDC(GetDC(hwnd)) {}
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  ~TWindowDC() {
    if (FDC) ReleaseDC(FWnd, FDC);
  }
  HDC Get() const { return FDC; }

private:
  HWND FWnd;
  HDC FDC;
};

// Selects an object into a DC and puts the old one back at scope end.
class TSelectObject {
public:
  TSelectObject(HDC dc, HGDIOBJ obj) : FDC(dc), FOld(SelectObject(dc, obj)) {}
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;
  ~TSelectObject() { SelectObject(FDC, FOld); }

private:
  HDC FDC;
  HGDIOBJ FOld;
};
