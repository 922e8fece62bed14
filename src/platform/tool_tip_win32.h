#pragma once
// A hint window for a window's controls. A tool tip is a top-level window, costly to make under
// some systems, and serves only later hovers: it is made through AfterFirstShow, and the hints set
// before that are added then.
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>

class TToolTip {
public:
  // style adds to WS_POPUP | TTS_ALWAYSTIP (TTS_NOPREFIX, say); maxWidth 0 keeps one line per hint.
  TToolTip(DWORD style, int maxWidth) : FStyle(style), FMaxWidth(maxWidth) {}
  ~TToolTip() { Destroy(); }
  TToolTip(const TToolTip&) = delete;
  TToolTip& operator=(const TToolTip&) = delete;

  // Asks for the window, owned by tools, the window the hints are registered with (made now, or
  // once the first show is over).
  void Create(HWND tools);
  // The hint of a control; an empty text removes it.
  void SetTip(HWND control, const std::wstring& text);
  // The widest a hint may be before it wraps (a DPI change scales it).
  void SetMaxWidth(int maxWidth);
  void Destroy();
  HWND Handle() const { return FWindow; }

private:
  void Make();
  void Register(HWND control, const std::wstring& text);

  DWORD FStyle;
  int FMaxWidth;
  HWND FTools = nullptr;
  HWND FWindow = nullptr;
  std::map<HWND, std::wstring> FTips; // kept until the window exists
};
