#pragma once
// Docking layout: each child sticks to one side of its parent's client area (or fills what is
// left), in the order top, bottom, left, right, fill; children of one side in insertion order.
// Sizes are design sizes at 96 DPI; Arrange scales them to the layout's DPI and answers physical
// rectangles, so a window that moves to another DPI only sets the new one and arranges again.
//   TDockLayout dock;  dock.SetDpi(GetDpiForWindow(hwnd));
//   dock.Add(1, TAlign::Top, 30); dock.Add(2, TAlign::Bottom, 30); dock.Add(3, TAlign::Client);
//   for (auto& [id, r] : dock.Arrange({0, 0, w, h})) MoveTo(id, r);
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/dpi_scale.h"
#include "platform/geometry.h"

enum class TAlign { None, Top, Bottom, Left, Right, Client };

class TDockLayout {
public:
  using TId = uintptr_t; // the caller's handle for a child (an HWND on Win32)

  // Size is the design height for Top/Bottom, the design width for Left/Right, unused for Client
  // and None.
  void Add(TId id, TAlign align, int32_t size = 0);
  void SetSize(TId id, int32_t size);
  void SetVisible(TId id, bool visible);
  int32_t Size(TId id) const; // the design size
  void SetDpi(int32_t dpi) { FDpi = dpi; }
  int32_t Dpi() const { return FDpi; }

  // The bounds of every visible docked child within client; a side child never gets a negative
  // extent, and a child that finds no room left gets an empty rectangle.
  std::vector<std::pair<TId, TRect>> Arrange(const TRect& client) const;

private:
  struct TEntry {
    TId Id;
    TAlign Align;
    int32_t Size;
    bool Visible;
  };
  TEntry* Find(TId id);
  const TEntry* Find(TId id) const;
  std::vector<TEntry> FEntries;
  int32_t FDpi = kDesignDpi;
};
