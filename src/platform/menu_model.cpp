#include "platform/menu_model.h"

#include "platform/dpi_scale.h"

TMenuItem* FindMenuItem(std::vector<TMenuItem>& items, std::string_view name) {
  for (TMenuItem& item : items) {
    if (item.Name == name) return &item;
    if (TMenuItem* found = FindMenuItem(item.Items, name)) return found;
  }
  return nullptr;
}

int IndexOfMenuItem(const std::vector<TMenuItem>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].Name == name) return static_cast<int>(i);
  return -1;
}

namespace {
void CollectCommands(const std::vector<TMenuItem>& items, std::vector<const TMenuItem*>& out) {
  for (const TMenuItem& item : items) {
    if (item.Kind == TMenuItemKind::Item) out.push_back(&item);
    else if (item.Kind == TMenuItemKind::Submenu) CollectCommands(item.Items, out);
  }
}
} // namespace

std::vector<const TMenuItem*> MenuCommands(const TMenu& menu) {
  std::vector<const TMenuItem*> out;
  CollectCommands(menu.Items, out);
  return out;
}

int32_t ScaledFontHeight(int32_t baseHeight, int percent) {
  int64_t scaled = static_cast<int64_t>(baseHeight) * percent;
  int64_t half = scaled < 0 ? -50 : 50;
  return static_cast<int32_t>((scaled + half) / 100);
}

TMenuEntrySpacing MenuEntrySpacing(int32_t dpi) {
  return {ScaleForDpi(8, dpi), ScaleForDpi(20, dpi), ScaleForDpi(6, dpi),
          ScaleForDpi(6, dpi), ScaleForDpi(2, dpi), ScaleForDpi(4, dpi)};
}
