#include "skins/menus/skin_menu.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "drawing/draw_utils.h"
#include "drawing/items/display_list.h"
#include "drawing/items/text_item.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/styles/style.h"
#include "platform/window_area_dc.h"
#include "skins/core/scratch_buffer.h"
#include "theme/skin_admin.h"

namespace {

constexpr char kPropOldProc[] = "OMORMEL_MenuOldWndProc#2008###";
constexpr char kPropThis[] = "OMORMEL_Menuthispointer#2008##";
constexpr char kPopupClass[] = "#32768";
// Sent to a menu window before it is first sized.
constexpr UINT kMenuSizeWindow = 0x1E2;

// The frame that replaces the system's around a subclassed popup.
constexpr int kFrameRight = 2;
constexpr int kFrameBottom = 3;
constexpr COLORREF kRegionKey = RGB(255, 0, 255);

constexpr int kCheckCommand = 1;
constexpr int kRadioCommand = 2;
// Room for the shortcut after a tab, and the popup's own margin.
constexpr int kTabGap = 20;
constexpr int kItemMargin = 16;

// The menu whose popups the hook subclasses now, and the popups' print
// state (set while a popup prints its client area, cleared by its next paint).
omSkinMenu* g_currentMenu = nullptr;
bool g_printing = false;
om::UniqueHook g_menuHook;
// The items that a skinned tracking made owner-drawn, by menu and position.
// They stay so afterwards; tracked without a style they show as the system
// draws them again.
std::map<HMENU, std::vector<UINT>> g_ownerDrawnItems;

void UndoOwnerDraw(HMENU menu) {
  const auto found = g_ownerDrawnItems.find(menu);
  if (found == g_ownerDrawnItems.end()) return;
  const std::vector<UINT> positions = std::move(found->second);
  g_ownerDrawnItems.erase(found);
  for (UINT position : positions) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    if (!::GetMenuItemInfoA(menu, position, TRUE, &info)) continue;
    if (info.fType & MFT_OWNERDRAW) {
      info.fMask = MIIM_FTYPE;
      info.fType &= ~MFT_OWNERDRAW;
      ::SetMenuItemInfoA(menu, position, TRUE, &info);
    }
    if (info.hSubMenu) UndoOwnerDraw(info.hSubMenu);
  }
}

bool IsPopupMenuWindow(HWND hwnd) {
  char className[16] = {};
  return ::GetClassNameA(hwnd, className, sizeof(className)) == 6 &&
         std::string_view(className) == kPopupClass;
}

BOOL CALLBACK CountShowingPopup(HWND hwnd, LPARAM counter) {
  if (::IsWindowVisible(hwnd) && IsPopupMenuWindow(hwnd)) ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

SIZE WindowSize(HWND hwnd) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

LRESULT CALLBACK MenuPopupWindowProc(HWND popup, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(::GetPropA(popup, kPropOldProc));
  auto* menu = static_cast<omSkinMenu*>(::GetPropA(popup, kPropThis));
  if (msg == WM_NCDESTROY) {
    ::RemovePropA(popup, kPropOldProc);
    ::RemovePropA(popup, kPropThis);
  }
  if (menu) {
    try {
      menu->OnPopupMessage(popup, msg, wParam, lParam);
    } catch (...) {
      // Nothing may unwind through the system's menu loop.
    }
    if (msg == WM_NCCALCSIZE || msg == WM_NCPAINT || msg == WM_PRINT) return 0;
  }
  if (!previous) return ::DefWindowProcA(popup, msg, wParam, lParam);
  const LRESULT result = ::CallWindowProcA(previous, popup, msg, wParam, lParam);
  if (msg == WM_PAINT) {
    // Asked again: tracking may have ended while the popup painted.
    if (auto* painted = static_cast<omSkinMenu*>(::GetPropA(popup, kPropThis))) {
      try {
        painted->PaintPopupMargins(popup);
      } catch (...) {
      }
    }
  }
  return result;
}

void SubclassPopup(HWND popup) {
  const auto previous = ::GetWindowLongPtrA(popup, GWLP_WNDPROC);
  if (!previous || !::SetPropA(popup, kPropOldProc, reinterpret_cast<HANDLE>(previous)) ||
      !::SetPropA(popup, kPropThis, g_currentMenu) ||
      !::SetWindowLongPtrA(popup, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuPopupWindowProc))) {
    ::RemovePropA(popup, kPropOldProc);
    ::RemovePropA(popup, kPropThis);
    return;
  }
  g_currentMenu->AddPopup(popup);
}

LRESULT CALLBACK MenuCallWndHook(int code, WPARAM wParam, LPARAM lParam) {
  try {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (g_currentMenu && code == HC_ACTION && call &&
        (call->message == WM_CREATE || call->message == kMenuSizeWindow) &&
        IsPopupMenuWindow(call->hwnd) && !::GetPropA(call->hwnd, kPropOldProc) &&
        ::GetForegroundWindow()) {
      SubclassPopup(call->hwnd);
    }
  } catch (...) {
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

omSkinMenu::omSkinMenu() {
  styleName_ = "menu";
}

omSkinMenu::~omSkinMenu() {
  // Normally detached by the tracking code; an unwinding caller leaves it
  // attached.
  if (IsAttached()) omHandleMap::GetInstance().Detach(this);
  ReleasePopups();
}

// --- Tracking ----------------------------------------------------------------

int omSkinMenu::ShowPopup(const char* styleName, HMENU menu, UINT flags, int x, int y, HWND owner) {
  previousMenu_ = g_currentMenu;
  if (styleName) styleName_ = styleName;
  // Without its style the menu is tracked as the system draws it: owner-drawn
  // items that nobody measures would show blank.
  om::ForgetDestroyedMenus();
  if (Attach(owner, nullptr, false, true)) {
    g_currentMenu = this;
    menu_ = menu;
    MakeOwnerDraw(menu);
  } else {
    UndoOwnerDraw(menu);
  }
  // The items stay owner-drawn afterwards.
  return ::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

void omSkinMenu::MakeOwnerDraw(HMENU menu) {
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_DATA;
    if (!::GetMenuItemInfoA(menu, position, TRUE, &info)) continue;
    if (!(info.fType & MFT_OWNERDRAW)) {
      MENUITEMINFOA change{};
      change.cbSize = sizeof(change);
      // The type alone: setting MIIM_TYPE would take the text for item data.
      change.fMask = MIIM_FTYPE | MIIM_DATA;
      change.fType = info.fType | MFT_OWNERDRAW;
      change.dwItemData = (info.fType & MFT_SEPARATOR) ? 0 : info.dwItemData;
      if (::SetMenuItemInfoA(menu, position, TRUE, &change)) {
        g_ownerDrawnItems[menu].push_back(static_cast<UINT>(position));
      }
    }
    if (info.hSubMenu) MakeOwnerDraw(info.hSubMenu);
  }
}

// --- The style -----------------------------------------------------------------

void omSkinMenu::ApplyStyle() {
  // Not the base's: its size and tooltip settings would act on the owner.
  if (!style_) return;
  displayList_ = &style_->items;
  if (const auto& info = style_->menuinfo) {
    iconX_ = info->iconX;
    iconY_ = info->iconY;
    itemHeight_ = info->itemHeight != om::kUnset ? info->itemHeight : 16;
    separatorHeight_ = info->separatorHeight;
    borderWidth_ = info->borderWidth;
    iconWidth_ = info->iconWidth;
    fontId_ = info->font;
    multiBackground_ = info->multiBackground;
    displayList_->EnableTabSplit();
  }
  separatorItem_ = displayList_->FindItem("menu.sperator");
}

void omSkinMenu::OnStyleReleasing() {
  separatorItem_ = nullptr;
  // The pictures were painted from the old style; the next paint makes new ones.
  backgrounds_.clear();
  omSkinBase::OnStyleReleasing();
}

void omSkinMenu::OnDetach() {
  omSkinBase::OnDetach();
  if (g_currentMenu == this) g_currentMenu = previousMenu_;
  ReleasePopups();
}

void omSkinMenu::AddPopup(HWND popup) {
  // The first popup of a tracking is the menu itself; the later ones are its
  // submenus. (Every popup has the owner window as its parent.)
  if (popups_.empty()) level0Popup_ = popup;
  popups_.push_back(popup);
  // The frame comes from the style: no shadow, border or edge of the system.
  const DWORD classStyle = static_cast<DWORD>(::GetClassLongPtrA(popup, GCL_STYLE));
  if (classStyle & CS_DROPSHADOW) {
    ::SetClassLongPtrA(popup, GCL_STYLE, classStyle & ~CS_DROPSHADOW);
    shadowRemoved_ = popup;
  }
  om::ModifyWindowStyle(WS_BORDER, popup, 0);
  om::ModifyWindowStyleEx(WS_EX_WINDOWEDGE, popup, 0);
}

void omSkinMenu::ReleasePopups() {
  // No popup may reach this object once it is gone: the ones still alive
  // go back to their own procedure.
  for (HWND popup : popups_) {
    if (!::IsWindow(popup) || ::GetPropA(popup, kPropThis) != this) continue;
    ::RemovePropA(popup, kPropThis);
    if (::GetWindowLongPtrA(popup, GWLP_WNDPROC) ==
        reinterpret_cast<LONG_PTR>(&MenuPopupWindowProc)) {
      ::SetWindowLongPtrA(popup, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(::GetPropA(popup, kPropOldProc)));
      ::RemovePropA(popup, kPropOldProc);
    }
  }
  popups_.clear();
  backgrounds_.clear();
  // The shadow is the class's: menus of the host that are not skinned keep it.
  if (shadowRemoved_ && ::IsWindow(shadowRemoved_)) {
    const DWORD classStyle = static_cast<DWORD>(::GetClassLongPtrA(shadowRemoved_, GCL_STYLE));
    ::SetClassLongPtrA(shadowRemoved_, GCL_STYLE, classStyle | CS_DROPSHADOW);
  }
  shadowRemoved_ = nullptr;
  level0Popup_ = nullptr;
}

// --- The owner's messages --------------------------------------------------------

LRESULT omSkinMenu::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MEASUREITEM:
      if (wParam == 0) return MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      break;
    case WM_DRAWITEM:
      if (wParam == 0) return DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      break;
    case WM_MENUCHAR:
      // Owner-drawn items have no mnemonics of the system's: the skin finds
      // them; a key it does not know stays the owner's.
      if (const int position =
              om::FindMnemonicItem(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
          style_ && position >= 0) {
        return MAKELRESULT(position, MNC_EXECUTE);
      }
      break;
  }
  return omSubclassWnd::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinMenu::MeasureItem(MEASUREITEMSTRUCT* measure) {
  if (!measure || measure->CtlType != ODT_MENU) return 0;
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  const bool separator =
      ::GetMenuItemInfoA(menu_, measure->itemID, FALSE, &info) && (info.fType & MFT_SEPARATOR);
  measure->itemHeight = static_cast<UINT>(std::max(separator ? separatorHeight_ : itemHeight_, 0));
  measure->itemWidth = 0;
  if (om::SharedFont font = omGdiAdmin::GetInstance().GetFont(fontId_); font && font->get()) {
    const std::string text =
        separator ? std::string() : om::MenuItemText(menu_, measure->itemID, false);
    om::WindowDc screen(nullptr);
    om::ScopedSelect select(screen.get(), font->get());
    SIZE size{};
    ::GetTextExtentPoint32A(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    long long width = static_cast<long long>(size.cx) + iconWidth_;
    if (text.find('\t') != std::string::npos) width += kTabGap;
    measure->itemWidth = static_cast<UINT>(std::clamp(width, 0LL, 0x7FFFLL));
  }
  measure->itemWidth += kItemMargin;
  return 1;
}

LRESULT omSkinMenu::DrawItem(const DRAWITEMSTRUCT* draw) {
  if (!draw || draw->CtlType != ODT_MENU) return 0;
  const RECT& item = draw->rcItem;
  const int w = item.right - item.left;
  const int h = item.bottom - item.top;
  if (w <= 0 || h <= 0) return 1;
  HDC memory = omScratchBuffer::GetInstance().Acquire(w, h, draw->hDC);
  if (!memory) return 1;
  ::BitBlt(memory, 0, 0, w, h, draw->hDC, item.left, item.top, SRCCOPY);
  if (HWND popup = ::WindowFromDC(draw->hDC)) {
    if (omMemDC* background = GetPopupBackground(popup)) {
      ::BitBlt(memory, 0, 0, w, h, background->dc(), item.left, item.top, SRCCOPY);
    }
  }
  // The menu that holds the item, so that an id repeated in another submenu
  // does not answer for it.
  HMENU menu = ::IsMenu(reinterpret_cast<HMENU>(draw->hwndItem))
                   ? reinterpret_cast<HMENU>(draw->hwndItem)
                   : menu_;
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
  ::GetMenuItemInfoA(menu, draw->itemID, FALSE, &info);

  if (info.fType & MFT_SEPARATOR) {
    if (separatorItem_) {
      separatorItem_->Layout({0, 0, w, h});
      separatorItem_->Paint(memory);
    }
  } else if (displayList_) {
    RECT layout{borderWidth_, 2, w, h - 2};
    if (g_menuHook && g_printing) ++layout.bottom;
    displayList_->Layout(layout);
    displayList_->SetText(nullptr, om::MenuItemText(menu, draw->itemID, false));
    const uint32_t state = (draw->itemState & ODS_DISABLED)   ? om::STATE_DISABLE
                           : (draw->itemState & ODS_SELECTED) ? om::STATE_OVER
                                                              : om::STATE_NORMAL;
    displayList_->Paint(memory, state);
    omSkinAdmin& admin = omSkinAdmin::GetInstance();
    if (draw->itemState & ODS_CHECKED) {
      const int code = (info.fType & MFT_RADIOCHECK) ? kRadioCommand : kCheckCommand;
      if (omCommand* mark = admin.FindCommand(code)) mark->Draw(memory, state, iconX_, iconY_);
    }
    if (omCommand* picture = admin.FindCommand(static_cast<int>(draw->itemID))) {
      picture->Draw(memory, state, iconX_, iconY_);
    }
    if (info.hSubMenu) ColourSubmenuArrow(draw->hDC, memory, w, h, state);
  }
  ::BitBlt(draw->hDC, item.left, item.top, w, h, memory, 0, 0, SRCCOPY);
  return 1;
}

void omSkinMenu::ColourSubmenuArrow(HDC target, HDC item, int w, int h, uint32_t state) const {
  // The system draws the arrow of an item that opens a submenu after the
  // item, as a one-colour picture in the DC's text and background colours:
  // those of the item's own look make it part of the skin.
  if (const omDisplayText* text = displayList_->FirstText(state)) {
    ::SetTextColor(target, om::GdiColor(text->textColour.currentColor));
  }
  const int arrowWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
  const COLORREF under = ::GetPixel(item, std::max(w - 1 - arrowWidth / 2, 0), h / 2);
  if (under != CLR_INVALID) ::SetBkColor(target, under);
}

// --- The popup windows -----------------------------------------------------------

void omSkinMenu::OnPopupMessage(HWND popup, UINT msg, WPARAM& wParam, LPARAM& lParam) {
  switch (msg) {
    case WM_PAINT:
      g_printing = false;
      break;
    case WM_WINDOWPOSCHANGING:
      if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam))
        OnPopupPosChanging(popup, position);
      break;
    case WM_NCCALCSIZE: {
      RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                          : reinterpret_cast<RECT*>(lParam);
      if (rect) {
        rect->right -= kFrameRight;
        rect->bottom -= kFrameBottom;
      }
      break;
    }
    case WM_NCPAINT:
      if (!regionGuard_) PaintPopupFrame(popup);
      break;
    case WM_PRINT:
      PrintPopup(popup, reinterpret_cast<HDC>(wParam), lParam);
      break;
    case WM_NCDESTROY:
      ForgetPopupBackground(popup);
      std::erase(popups_, popup);
      if (level0Popup_ == popup) level0Popup_ = nullptr;
      break;
  }
}

void omSkinMenu::OnPopupPosChanging(HWND popup, WINDOWPOS* position) {
  // The system's frame gives way to ours, 2 pixels right and 3 below.
  RECT frame{0, 0, 32, 32};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(popup, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongA(popup, GWL_EXSTYLE)));
  position->cx += 32 + kFrameRight - (frame.right - frame.left);
  position->cy += 32 + kFrameBottom - (frame.bottom - frame.top);
  if (position->x != 0 || position->y != 0) position->x += 1;
}

void omSkinMenu::PaintPopupFrame(HWND popup) {
  // Everything outside the client area is the frame's.
  om::WindowAreaDc dc(popup, true);
  if (!dc) return;
  const SIZE size = WindowSize(popup);
  if (omMemDC* background = GetPopupBackground(popup)) {
    ::BitBlt(dc.get(), 0, 0, size.cx, size.cy, background->dc(), 0, 0, SRCCOPY);
  }
}

void omSkinMenu::PrintPopup(HWND popup, HDC target, LPARAM options) {
  if ((options & PRF_CHECKVISIBLE) && !::IsWindowVisible(popup)) return;
  if (!target) return;
  const SIZE size = WindowSize(popup);
  omMemDC memory(target, {0, 0, size.cx, size.cy}, omMemDC::CopyBack::kNever);
  if (!memory) return;
  omMemDC* background = GetPopupBackground(popup);
  if ((options & PRF_NONCLIENT) && background) {
    ::BitBlt(memory.dc(), 0, 0, size.cx, size.cy, background->dc(), 0, 0, SRCCOPY);
  }
  if (options & PRF_CLIENT) {
    g_printing = true;
    if (background) {
      ::BitBlt(memory.dc(), 0, 0, size.cx, size.cy, background->dc(), 0, 0, SRCCOPY);
    }
    // The items draw themselves through the owner.
    ::SendMessageA(popup, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc()), 0);
  }
  ::BitBlt(target, 0, 0, size.cx, size.cy, memory.dc(), 0, 0, SRCCOPY);
}

void omSkinMenu::PaintPopupMargins(HWND popup) {
  // Some systems draw an edge of their own in the client area around the
  // items: the popup's background covers it.
  omMemDC* background = GetPopupBackground(popup);
  HMENU shown = reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
  const int count = ::IsMenu(shown) ? ::GetMenuItemCount(shown) : 0;
  RECT first{}, last{};
  if (!background || count <= 0 || !::GetMenuItemRect(popup, shown, 0, &first) ||
      !::GetMenuItemRect(popup, shown, static_cast<UINT>(count - 1), &last)) {
    return;
  }
  RECT items{first.left, first.top, last.right, last.bottom};
  ::MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&items), 2);
  RECT client{};
  ::GetClientRect(popup, &client);
  // The picture is of the whole window; the client area starts inside it.
  POINT origin{0, 0};
  ::MapWindowPoints(popup, nullptr, &origin, 1);
  RECT window{};
  ::GetWindowRect(popup, &window);
  om::WindowDc dc(popup);
  if (!dc) return;
  ::ExcludeClipRect(dc.get(), items.left, items.top, items.right, items.bottom);
  ::BitBlt(dc.get(), 0, 0, client.right, client.bottom, background->dc(), origin.x - window.left,
           origin.y - window.top, SRCCOPY);
}

omMemDC* omSkinMenu::GetPopupBackground(HWND popup) {
  if (auto found = backgrounds_.find(popup); found != backgrounds_.end())
    return found->second.get();
  if (!displayList_ || !::IsWindow(popup)) return nullptr;
  const SIZE size = WindowSize(popup);
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  om::WindowDc windowDc(popup);
  auto picture = std::make_unique<omMemDC>(windowDc.get(), RECT{0, 0, size.cx, size.cy},
                                           omMemDC::CopyBack::kNever);
  if (!*picture) return nullptr;
  displayList_->Layout({0, 0, size.cx, size.cy});
  const bool level0 = multiBackground_ && popup == level0Popup_;
  displayList_->PaintItem(picture->dc(), level0 ? "menu.back.level0" : "menu.back");
  omMemDC* result = picture.get();
  backgrounds_[popup] = std::move(picture);

  if (style_ && style_->property && style_->property->clipColor) {
    if (om::UniqueRegion region =
            om::CreateRegionFromDC(result->dc(), result->bitmap(), kRegionKey)) {
      regionGuard_ = true;
      // The window owns the region from here on.
      if (::SetWindowRgn(popup, region.get(), TRUE)) (void)region.release();
      regionGuard_ = false;
    }
  }
  return result;
}

void omSkinMenu::ForgetPopupBackground(HWND popup) {
  backgrounds_.erase(popup);
}

// --- The hook and the tracking entry point ------------------------------------

namespace om {

int TrackSkinnedPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const char* style) {
  omSkinMenu skin;
  const int result = skin.ShowPopup(style, menu, flags, x, y, owner);
  // The owner may have been destroyed meanwhile, which detached the object.
  if (skin.IsAttached()) omHandleMap::GetInstance().Detach(&skin);
  return result;
}

void TrackSystemMenu(HWND window, POINT screen) {
  HMENU menu = ::GetSystemMenu(window, FALSE);
  if (!menu) return;
  const LONG style = ::GetWindowLongA(window, GWL_STYLE);
  const bool zoomed = ::IsZoomed(window);
  const bool iconic = ::IsIconic(window);
  const struct {
    UINT command;
    bool enabled;
  } states[] = {
      {SC_RESTORE, zoomed || iconic},
      {SC_MOVE, !zoomed},
      {SC_SIZE, (style & WS_THICKFRAME) && !zoomed && !iconic},
      {SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic},
      {SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed},
  };
  for (const auto& state : states) {
    ::EnableMenuItem(menu, state.command, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
  }
  const int command = TrackSkinnedPopup(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                        screen.x, screen.y, window, nullptr);
  // A right click on a system caption has the system track it, and nobody
  // measures owner-drawn items then.
  UndoOwnerDraw(menu);
  if (command > 0 && ::IsWindow(window)) {
    ::PostMessageA(window, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
  }
}

void InstallMenuHook() {
  if (g_menuHook) return;
  g_menuHook.reset(
      ::SetWindowsHookExA(WH_CALLWNDPROC, &MenuCallWndHook, nullptr, ::GetCurrentThreadId()));
}

void RemoveMenuHook() {
  g_menuHook.reset();
}

void ForgetDestroyedMenus() {
  std::erase_if(g_ownerDrawnItems, [](const auto& entry) { return !::IsMenu(entry.first); });
}

bool MenuHookInstalled() {
  return static_cast<bool>(g_menuHook);
}

std::string MenuItemText(HMENU menu, UINT item, bool byPosition) {
  // By the item's string, which an item keeps while it is owner-drawn.
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  if (!::GetMenuItemInfoA(menu, item, byPosition, &info) || info.cch == 0) return {};
  std::string text(info.cch + 1, '\0');
  info.dwTypeData = text.data();
  info.cch = static_cast<UINT>(text.size());
  if (!::GetMenuItemInfoA(menu, item, byPosition, &info)) return {};
  text.resize(std::min<size_t>(info.cch, text.size() - 1));
  return text;
}

char MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = text[i + 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return 0;
}

int FindMnemonicItem(HMENU menu, UINT key, bool anyState) {
  if (!menu || key == 0 || key > 0xFF) return -1;
  char wanted = static_cast<char>(key);
  if (wanted >= 'a' && wanted <= 'z') wanted = static_cast<char>(wanted - 'a' + 'A');
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (state == static_cast<UINT>(-1) || (state & MF_SEPARATOR)) continue;
    if (!anyState && (state & (MF_GRAYED | MF_DISABLED))) continue;
    if (MnemonicOf(MenuItemText(menu, static_cast<UINT>(position), true)) == wanted) {
      return position;
    }
  }
  return -1;
}

int CountOpenPopupMenus() {
  int count = 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CountShowingPopup, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace om
