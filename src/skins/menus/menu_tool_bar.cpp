#include "skins/menus/menu_tool_bar.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "drawing/items/display_list.h"
#include "drawing/items/text_item.h"
#include "platform/handles.h"
#include "runtime/last_error.h"
#include "runtime/messages.h"
#include "runtime/optional_apis.h"
#include "skins/attach.h"
#include "skins/core/skin_types.h"
#include "skins/menus/skin_menu.h"

namespace {

constexpr DWORD kToolbarStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_LIST | CCS_NODIVIDER;
// Top-level texts are shown up to this length.
constexpr int kMaxItemText = 99;
constexpr UINT kDropDownFlags = TPM_VERTICAL | TPM_RIGHTBUTTON;

// The bar whose drop-down is open (one user-interface thread), and the
// filter hook installed for it.
omMenuToolBar* g_currentBar = nullptr;
om::UniqueHook g_filterHook;

LRESULT CALLBACK MenuBarFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  try {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (g_currentBar && code == MSGF_MENU && msg && g_currentBar->IsAttached() &&
        g_currentBar->FilterMessage(*msg)) {
      return 1;
    }
  } catch (...) {
    // Nothing may unwind through the system's menu loop.
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The tracking period of one drop-down: the current bar and its hook.
class TrackingScope {
 public:
  explicit TrackingScope(omMenuToolBar* bar) {
    g_currentBar = bar;
    g_filterHook.reset(
        ::SetWindowsHookExA(WH_MSGFILTER, &MenuBarFilterProc, nullptr, ::GetCurrentThreadId()));
  }
  TrackingScope(const TrackingScope&) = delete;
  TrackingScope& operator=(const TrackingScope&) = delete;
  ~TrackingScope() {
    g_filterHook.reset();
    g_currentBar = nullptr;
  }
};

bool IsMnemonicKey(WPARAM key) {
  // Letters and digits; the number pad and function keys share codes with
  // the lower-case letters but are none.
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

POINT ScreenPoint(LPARAM lParam) {
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Where a drop-down opens: under the button's left edge, kept on the
// screens. A button partly or wholly off them (a monitor left of or above
// the first has negative coordinates) still has its drop-down beside it.
POINT DropDownCorner(const RECT& button) {
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), 1) - 1;
  const int bottom = top + std::max(::GetSystemMetrics(SM_CYVIRTUALSCREEN), 1) - 1;
  return {std::clamp<int>(button.left, left, right), std::clamp<int>(button.bottom, top, bottom)};
}

}  // namespace

omMenuToolBar::omMenuToolBar() = default;

omMenuToolBar::~omMenuToolBar() {
  if (g_currentBar == this) g_currentBar = nullptr;
  if (noSkinWindow_ && ::IsWindow(noSkinWindow_)) ::RemovePropA(noSkinWindow_, om::kPropNoSkin);
}

// --- Building ------------------------------------------------------------------------

HWND omMenuToolBar::Create(HMENU menu, HWND parent, const char* toolbarStyle,
                           const char* popupStyle) {
  auto made = std::make_unique<omMenuToolBar>();
  if (toolbarStyle) made->styleName_ = toolbarStyle;
  if (popupStyle) made->popupStyle_ = popupStyle;
  // The attach may reach the host, which can skin the toolbar anew right
  // there and so take the bar off; the guard keeps it until Build is done.
  omMenuToolBar* bar = made.get();
  omObjectGuard guard(bar);
  if (!bar->Build(menu, parent)) return nullptr;
  (void)made.release();  // attached: the toolbar window owns it
  if (!::IsWindow(bar->toolbar_)) {
    // Destroyed by the host meanwhile.
    om::SetLastSkinError(SKERR_MENUBAR);
    return nullptr;
  }
  return bar->toolbar_;
}

// The records as common controls before version 6 know them; the headers
// grow neither, unlike the tooltips' tool record.
static_assert(sizeof(TBBUTTON) == 20);
static_assert(sizeof(TBBUTTONINFOA) == 32);

bool omMenuToolBar::Build(HMENU menu, HWND parent) {
  menu_ = menu;
  owner_ = parent;
  auto create = om::Apis().createToolbarEx;
  HWND made = create && menu ? create(parent, kToolbarStyle, kToolbarId, 0, nullptr, 0, nullptr, 0,
                                      0, 0, 0, 0, sizeof(TBBUTTON))
                             : nullptr;
  if (!made) {
    om::SetLastSkinError(SKERR_MENUBAR);
    return false;
  }
  om::UniqueWindow toolbar(made);
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    std::string text = om::MenuItemText(menu, static_cast<UINT>(position), true);
    if (text.size() > kMaxItemText) text.resize(kMaxItemText);
    TBBUTTON button{};
    button.idCommand = position;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_AUTOSIZE;
    button.iString = -1;
    ::SendMessageA(made, TB_INSERTBUTTONA, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&button));
    TBBUTTONINFOA info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    info.pszText = text.data();
    ::SendMessageA(made, TB_SETBUTTONINFOA, static_cast<WPARAM>(position),
                   reinterpret_cast<LPARAM>(&info));
  }
  if (!Attach(made, nullptr, true, false)) return false;
  toolbar_ = toolbar.release();
  // Taken off already by a host that skinned the toolbar its own way: the
  // toolbar is the host's to paint.
  if (!IsAttached()) return true;
  // The buttons are painted from the parent's reflected custom draw; a bar
  // that could not be made leaves the parent as it was.
  om::HookParentWindow(toolbar_);
  if (!::GetPropA(toolbar_, om::kPropNoSkin)) {
    ::SetPropA(toolbar_, om::kPropNoSkin, toolbar_);
    noSkinWindow_ = toolbar_;
  }
  return true;
}

void omMenuToolBar::OnDetach() {
  if (textFont_ && ::IsWindow(hwnd())) ::SendMessageA(hwnd(), WM_SETFONT, 0, FALSE);
  textFont_.reset();
  omSkinToolbarCtrl::OnDetach();
}

void omMenuToolBar::DeriveFromStyle() {
  omSkinToolbarCtrl::DeriveFromStyle();
  om::SharedFont font;
  if (const omDisplayText* text = displayList_ ? displayList_->FirstText() : nullptr) {
    font = text->font;
  }
  if (font != textFont_) {
    // The new font is set before the old one is let go.
    ::SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(om::FontHandle(font)), TRUE);
    textFont_ = std::move(font);
  }
  ::SendMessageA(hwnd(), TB_AUTOSIZE, 0, 0);
}

// --- Tracking ------------------------------------------------------------------------

int omMenuToolBar::ButtonCount() const {
  return static_cast<int>(::SendMessageA(hwnd(), TB_BUTTONCOUNT, 0, 0));
}

int omMenuToolBar::HitTest(POINT screen) const {
  POINT point = screen;
  ::ScreenToClient(hwnd(), &point);
  const int hit =
      static_cast<int>(::SendMessageA(hwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
  return hit >= 0 && hit < ButtonCount() ? hit : -1;
}

void omMenuToolBar::OpenItem() {
  HMENU dropDown = ::GetSubMenu(menu_, openItem_);
  if (!dropDown || !IsAttached()) return;
  omObjectGuard guard(this);
  HWND toolbar = hwnd();
  // The menu takes the pointer: no button is hot while it is open.
  ::SendMessageA(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
  ::SendMessageA(toolbar, TB_PRESSBUTTON, static_cast<WPARAM>(openItem_), TRUE);
  RECT button{};
  ::SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(openItem_),
                 reinterpret_cast<LPARAM>(&button));
  ::MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
  const POINT corner = DropDownCorner(button);
  // A menu opened by keyboard shows its first item lit: the menu's own loop
  // takes this arrow first.
  if (std::exchange(openedByKey_, false)) ::PostMessageA(toolbar, WM_KEYDOWN, VK_DOWN, 0);
  {
    TrackingScope tracking(this);
    openMenu_ = dropDown;
    om::TrackSkinnedPopup(dropDown, kDropDownFlags, corner.x, corner.y, owner_,
                          popupStyle_.c_str());
    openMenu_ = nullptr;
    // The host may have destroyed the bar meanwhile.
    if (IsAttached()) ReleaseOpenButton();
  }
  if (!IsAttached()) return;
  // The toolbar saw no pointer moves meanwhile: the hot button is the one
  // under the pointer now.
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::SendMessageA(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(HitTest(cursor)), 0);
}

bool omMenuToolBar::OpenByMnemonic(UINT key) {
  if (!IsAttached() || openMenu_) return false;
  const int item = om::FindMnemonicItem(menu_, key);
  if (item < 0) return false;
  openItem_ = item;
  openedByKey_ = true;
  ::PostMessageA(hwnd(), om::SKM_MENUBARSWITCH, 0, 0);
  return true;
}

void omMenuToolBar::ReleaseOpenButton() {
  ::SendMessageA(hwnd(), TB_PRESSBUTTON, static_cast<WPARAM>(openItem_), FALSE);
}

void omMenuToolBar::SwitchTo(int item) {
  ReleaseOpenButton();
  openItem_ = item;
  ::PostMessageA(::GetParent(hwnd()), WM_CANCELMODE, 0, 0);
  ::PostMessageA(hwnd(), om::SKM_MENUBARSWITCH, 0, 0);
}

// --- The filter ------------------------------------------------------------------------

bool omMenuToolBar::SubmenuShowsItsOwn(WPARAM key) const {
  // The arrows open and close the drop-down's submenus before they move
  // along the bar, and Escape closes an open submenu alone.
  if (key != VK_RIGHT) return om::CountOpenPopupMenus() > 1;
  const int count = ::GetMenuItemCount(openMenu_);
  for (int position = 0; position < count; ++position) {
    if (::GetMenuState(openMenu_, static_cast<UINT>(position), MF_BYPOSITION) & MF_HILITE) {
      return ::GetSubMenu(openMenu_, position) != nullptr;
    }
  }
  return false;
}

bool omMenuToolBar::ChooseByMnemonic(UINT key) {
  if (!IsMnemonicKey(key) || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) {
    return false;
  }
  // An open submenu takes its own letters.
  if (om::CountOpenPopupMenus() > 1) return false;
  const int position = om::FindMnemonicItem(openMenu_, key);
  // The letter of a disabled item does nothing, and the drop-down stays.
  if (position < 0) return om::FindMnemonicItem(openMenu_, key, true) >= 0;
  // An item that opens a submenu is left to the menu, which opens it.
  if (::GetSubMenu(openMenu_, position)) return false;
  HWND parent = ::GetParent(hwnd());
  ::PostMessageA(parent, WM_COMMAND, ::GetMenuItemID(openMenu_, position), 0);
  ReleaseOpenButton();
  ::PostMessageA(parent, WM_CANCELMODE, 0, 0);
  return true;
}

bool omMenuToolBar::FilterMessage(const MSG& msg) {
  HWND parent = ::GetParent(hwnd());
  switch (msg.message) {
    case WM_KEYDOWN:
      switch (msg.wParam) {
        case VK_LEFT:
        case VK_RIGHT:
          if (SubmenuShowsItsOwn(msg.wParam)) return false;
          openedByKey_ = true;
          SwitchTo(openItem_ + (msg.wParam == VK_LEFT ? -1 : 1));
          return true;
        case VK_ESCAPE:
          if (SubmenuShowsItsOwn(msg.wParam)) return false;
          ::PostMessageA(parent, WM_CANCELMODE, 0, 0);
          return true;
      }
      return ChooseByMnemonic(static_cast<UINT>(msg.wParam));
    case WM_MOUSEMOVE: {
      POINT point = ScreenPoint(msg.lParam);
      ::ScreenToClient(hwnd(), &point);
      if (point.x == lastPointer_.x && point.y == lastPointer_.y) return true;
      lastPointer_ = point;
      const int hit = HitTest(ScreenPoint(msg.lParam));
      if (hit < 0 || hit == openItem_) return false;
      ReleaseOpenButton();
      // Sent: the drop-down is ending before the switch is posted.
      ::SendMessageA(parent, WM_CANCELMODE, 0, 0);
      openItem_ = hit;
      if (IsAttached()) ::PostMessageA(hwnd(), om::SKM_MENUBARSWITCH, 0, 0);
      return true;
    }
    case WM_LBUTTONDOWN:
      if (HitTest(ScreenPoint(msg.lParam)) != openItem_) return false;
      ::PostMessageA(parent, WM_CANCELMODE, 0, 0);
      return true;
    case WM_MENUSELECT:
      ::SendMessageA(parent, WM_MENUSELECT, msg.wParam, msg.lParam);
      return true;
  }
  return false;
}

// --- Messages ------------------------------------------------------------------------

LRESULT omMenuToolBar::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A quick second click opens the item again, as the first did.
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ClientToScreen(hwnd(), &point);
      const int hit = HitTest(point);
      if (hit < 0) return 0;
      openItem_ = hit;
      OpenItem();
      return 1;
    }
    case om::SKM_MENUBARSWITCH: {
      // Never inside a tracking: each switch is posted after its drop-down
      // was told to close.
      if (openMenu_) return 0;
      if (openItem_ < 0) openItem_ = ButtonCount() - 1;
      if (openItem_ >= ButtonCount()) openItem_ = 0;
      OpenItem();
      return 0;
    }
  }
  return omSkinToolbarCtrl::OnMessage(msg, wParam, lParam);
}
