#include "platform/dock_layout.h"

#include <algorithm>

void TDockLayout::Add(TId id, TAlign align, int32_t size) {
  if (TEntry* e = Find(id)) {
    e->Align = align;
    e->Size = size;
    return;
  }
  FEntries.push_back({id, align, size, true});
}

void TDockLayout::SetSize(TId id, int32_t size) {
  if (TEntry* e = Find(id)) e->Size = size;
}

void TDockLayout::SetVisible(TId id, bool visible) {
  if (TEntry* e = Find(id)) e->Visible = visible;
}

int32_t TDockLayout::Size(TId id) const {
  const TEntry* e = Find(id);
  return e ? e->Size : 0;
}

TDockLayout::TEntry* TDockLayout::Find(TId id) {
  auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; });
  return it == FEntries.end() ? nullptr : &*it;
}

const TDockLayout::TEntry* TDockLayout::Find(TId id) const {
  return const_cast<TDockLayout*>(this)->Find(id);
}

std::vector<std::pair<TDockLayout::TId, TRect>> TDockLayout::Arrange(const TRect& client) const {
  std::vector<std::pair<TId, TRect>> result;
  TRect free = client;
  if (free.Right < free.Left) free.Right = free.Left;
  if (free.Bottom < free.Top) free.Bottom = free.Top;
  for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
    for (const TEntry& e : FEntries) {
      if (e.Align != pass || !e.Visible) continue;
      int32_t size = std::max<int32_t>(ScaleForDpi(e.Size, FDpi), 0);
      TRect r = free;
      switch (pass) {
        case TAlign::Top:
          size = std::min(size, free.Height());
          r.Bottom = free.Top + size;
          free.Top = r.Bottom;
          break;
        case TAlign::Bottom:
          size = std::min(size, free.Height());
          r.Top = free.Bottom - size;
          free.Bottom = r.Top;
          break;
        case TAlign::Left:
          size = std::min(size, free.Width());
          r.Right = free.Left + size;
          free.Left = r.Right;
          break;
        case TAlign::Right:
          size = std::min(size, free.Width());
          r.Left = free.Right - size;
          free.Right = r.Left;
          break;
        case TAlign::Client: // every fill child gets the whole remaining area
        case TAlign::None:
          break;
      }
      result.emplace_back(e.Id, r);
    }
  }
  return result;
}
