#include "platform/menu_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/dpi_win32.h"
#include "platform/error_display_win32.h"
#include "platform/handles_win32.h"
#include "platform/text_convert_win32.h"

namespace {

// Everything one open menu needs: the system menu handles, fonts by style and the entries behind
// the owner-drawn items. Lives for the length of one TrackPopupMenuEx call.
class TMenuSession {
public:
  // dpi: the monitor's where the menu opens.
  TMenuSession(const TMenu& menu, int32_t dpi)
      : FCommands(MenuCommands(menu)), FDpi(dpi), FSpacing(MenuEntrySpacing(dpi)) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0, static_cast<UINT>(dpi)))
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    FBaseFont = ncm.lfMenuFont;
    for (size_t i = 0; i < FCommands.size(); ++i) FIds[FCommands[i]] = static_cast<UINT>(i + 1);
    FRoot.Reset(Build(menu.Items));
  }
  HMENU Root() const { return FRoot.Get(); }
  const TMenuItem* Command(UINT id) const {
    return id >= 1 && id <= FCommands.size() ? FCommands[id - 1] : nullptr;
  }

  bool Measure(MEASUREITEMSTRUCT& mi) {
    const auto* item = Owned(mi.itemData);
    if (!item) return false;
    TWindowDC dc(nullptr);
    TSelectObject sel(dc.Get(), FontFor(*item));
    RECT r{0, 0, 0, 0};
    std::wstring text = Utf8ToWide(item->Caption);
    DrawTextW(dc.Get(), text.empty() ? L" " : text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    mi.itemWidth = static_cast<UINT>(r.right - r.left + CheckSpace() + FSpacing.TextPad + FSpacing.ArrowSpace);
    mi.itemHeight = static_cast<UINT>(std::max<LONG>(r.bottom - r.top + FSpacing.ExtraHeight,
                                                     Metric(SM_CYMENUCHECK) + FSpacing.CheckExtraHeight));
    return true;
  }

  bool Draw(const DRAWITEMSTRUCT& di) {
    const auto* item = Owned(di.itemData);
    if (!item) return false;
    const bool label = item->Kind == TMenuItemKind::Label;
    const bool disabled = !item->Enabled || (di.itemState & ODS_DISABLED) != 0;
    const bool selected = (di.itemState & ODS_SELECTED) != 0 && !label && !disabled;
    HDC dc = di.hDC;
    RECT r = di.rcItem;
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    COLORREF color = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                     : (label || item->HotLight) ? GetSysColor(COLOR_HOTLIGHT)
                     : (disabled && !label) ? GetSysColor(COLOR_GRAYTEXT)
                                            : GetSysColor(COLOR_MENUTEXT);
    if (item->Checked) {
      RECT check{r.left + FSpacing.CheckInset, r.top + (r.bottom - r.top - Metric(SM_CYMENUCHECK)) / 2, 0, 0};
      check.right = check.left + Metric(SM_CXMENUCHECK);
      check.bottom = check.top + Metric(SM_CYMENUCHECK);
      DrawFrameControl(dc, &check, DFC_MENU, DFCS_MENUCHECK);
    }
    TSelectObject sel(dc, FontFor(*item));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text = r;
    text.left += CheckSpace();
    text.right -= FSpacing.ArrowSpace;
    std::wstring caption = Utf8ToWide(item->Caption);
    DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    return true;
  }

private:
  HMENU Build(const std::vector<TMenuItem>& items) {
    HMENU menu = CreatePopupMenu();
    UINT pos = 0;
    for (const TMenuItem& item : items) {
      MENUITEMINFOW mii{};
      mii.cbSize = sizeof(mii);
      mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
      mii.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
      switch (item.Kind) {
        case TMenuItemKind::Separator:
          mii.fType = MFT_SEPARATOR;
          break;
        case TMenuItemKind::Label:
          mii.fType = MFT_OWNERDRAW;
          mii.fState = MFS_DISABLED;
          break;
        case TMenuItemKind::Item:
          mii.fType = MFT_OWNERDRAW;
          mii.wID = FIds[&item];
          mii.fState = (item.Enabled ? MFS_ENABLED : MFS_DISABLED) | (item.Checked ? MFS_CHECKED : 0);
          break;
        case TMenuItemKind::Submenu:
          mii.fType = MFT_OWNERDRAW;
          mii.fMask |= MIIM_SUBMENU;
          mii.hSubMenu = Build(item.Items);
          mii.fState = item.Enabled ? MFS_ENABLED : MFS_DISABLED;
          break;
      }
      FOwned.insert(&item);
      InsertMenuItemW(menu, pos++, TRUE, &mii);
    }
    return menu;
  }

  const TMenuItem* Owned(ULONG_PTR data) const {
    auto* item = reinterpret_cast<const TMenuItem*>(data);
    return FOwned.count(item) ? item : nullptr;
  }

  int Metric(int index) const {
    const int value = GetSystemMetricsForDpi(index, static_cast<UINT>(FDpi));
    return value ? value : GetSystemMetrics(index);
  }
  int CheckSpace() const { return Metric(SM_CXMENUCHECK) + FSpacing.CheckGap; }

  HFONT FontFor(const TMenuItem& item) {
    auto key = std::make_tuple(item.FontSizePercent, item.Bold || item.Kind == TMenuItemKind::Label);
    auto it = FFonts.find(key);
    if (it != FFonts.end()) return it->second.Get();
    LOGFONTW lf = FBaseFont;
    lf.lfHeight = ScaledFontHeight(lf.lfHeight, item.FontSizePercent);
    if (std::get<1>(key)) lf.lfWeight = FW_BOLD;
    return FFonts.emplace(key, TFontHandle(CreateFontIndirectW(&lf))).first->second.Get();
  }

  std::vector<const TMenuItem*> FCommands;
  std::map<const TMenuItem*, UINT> FIds;
  std::set<const TMenuItem*> FOwned;
  std::map<std::tuple<int, bool>, TFontHandle> FFonts;
  LOGFONTW FBaseFont{};
  int32_t FDpi;
  TMenuEntrySpacing FSpacing;
  TMenuHandle FRoot;
};

LRESULT CALLBACK OwnerSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  auto* session = reinterpret_cast<TMenuSession*>(data);
  if (msg == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (mi->CtlType == ODT_MENU && GuardedCall([&] { return session->Measure(*mi); }, false)) return TRUE;
  } else if (msg == WM_DRAWITEM) {
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (di->CtlType == ODT_MENU && GuardedCall([&] { return session->Draw(*di); }, false)) return TRUE;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

constexpr UINT_PTR kSubclassId = 0x4F4D454E; // one open menu at a time

bool Track(HWND owner, const TMenu& menu, POINT at, UINT flags, const TPMPARAMS* params,
           const TMenuOptions& options) {
  if (MenuOpen())
    return false;
  if (options.Opening)
    options.Opening();
  const bool tray = options.Origin == TPopupOrigin::Tray;
  TMenuItem picked;
  {
    TMenuSession session(menu, (options.DpiAt ? options.DpiAt : MenuDpiAt)({at.x, at.y}));
    SetWindowSubclass(owner, OwnerSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(&session));
    // A menu opened for the notification area must own the foreground, or it does not close when
    // the user clicks elsewhere.
    if (tray) SetForegroundWindow(owner);
    UINT id = static_cast<UINT>(TrackPopupMenuEx(session.Root(),
                                                 flags | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x,
                                                 at.y, owner, const_cast<TPMPARAMS*>(params)));
    if (tray) PostMessageW(owner, WM_NULL, 0, 0);
    RemoveWindowSubclass(owner, OwnerSubclass, kSubclassId);
    const TMenuItem* item = session.Command(id);
    if (!item) return false;
    picked = *item;
  }
  if (picked.OnClick) picked.OnClick(picked);
  return true;
}
} // namespace

int32_t MenuDpiAt(TPoint screenPoint) {
  return DpiOfMonitor(MonitorFromPoint(POINT{screenPoint.X, screenPoint.Y}, MONITOR_DEFAULTTONEAREST));
}

bool MenuOpen() {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

bool ShowPopupMenu(HWND owner, const TMenu& menu, TPoint screenPoint, const TMenuOptions& options) {
  return Track(owner, menu, {screenPoint.X, screenPoint.Y}, TPM_LEFTALIGN | TPM_TOPALIGN, nullptr, options);
}

bool ShowDropDownMenu(HWND owner, const TMenu& menu, const RECT& anchorScreen, const TMenuOptions& options) {
  TPMPARAMS params{};
  params.cbSize = sizeof(params);
  params.rcExclude = anchorScreen;
  return Track(owner, menu, {anchorScreen.left, anchorScreen.bottom},
               TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL, &params, options);
}
