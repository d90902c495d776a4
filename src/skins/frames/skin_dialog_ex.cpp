#include "skins/frames/skin_dialog_ex.h"

#include <windowsx.h>

#include <memory>
#include <vector>

#include "drawing/draw_utils.h"
#include "drawing/styles/style.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "runtime/optional_apis.h"
#include "skins/controls/skin_button.h"
#include "skins/core/skin_types.h"
#include "skins/menus/menu_tool_bar.h"
#include "skins/menus/skin_menu.h"

namespace {

constexpr int kDefaultCaptionHeight = 26;
// captionheight -1: the whole window drags.
constexpr int kWholeWindowCaption = 10000;
// The caption-button control ids, by button index.
constexpr int kButtonIds[] = {65502, 65501, 65500};
// The maximise button shows items 1-3 while the frame is restored and 4-6
// while it is maximised.
constexpr int kRestoredItemsFirst = 1, kRestoredItemsLast = 3;
constexpr int kMaximizedItemsFirst = 4, kMaximizedItemsLast = 6;
// The caption bits a frame drawn in its client area takes away.
constexpr DWORD kCaptionStyles = WS_CAPTION | DS_MODALFRAME | DS_FIXEDSYS | DS_3DLOOK;
constexpr DWORD kCaptionExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr DWORD kRestoredStyles = WS_CAPTION | DS_MODALFRAME | DS_3DLOOK;
// The version classification's value for Windows 7, whose maximised frames
// are placed by a rule of their own.
constexpr int kWindows7 = 9;
// The menu bar sits this far inside the frame, below the caption.
constexpr int kMenuBarInset = 5;

RECT WindowRectAtOrigin(HWND hwnd) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  return {0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

bool IsCloseGreyed(HWND hwnd) {
  HMENU menu = ::GetSystemMenu(hwnd, FALSE);
  if (!menu) return false;
  const UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED));
}

void MoveWindowBy(HWND child, HWND parent, int delta) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  om::ScreenToClientRect(&rect, parent);
  ::MoveWindow(child, rect.left, rect.top + delta, rect.right - rect.left, rect.bottom - rect.top,
               TRUE);
}

}  // namespace

omSkinDialogEx::omSkinDialogEx(bool layered) : layered_(layered) {
  kind_ = SK_DIALOGEX;
  styleName_ = "dialog";
}

omSkinDialogEx::~omSkinDialogEx() = default;

// --- Attaching -----------------------------------------------------------------

void omSkinDialogEx::ReadFrameSettings() {
  thickFrame_ = ::GetWindowLongA(hwnd(), GWL_STYLE) & WS_THICKFRAME;
  borders_ = {};
  captionHitHeight_ = kDefaultCaptionHeight;
  clientStartY_ = kDefaultCaptionHeight;
  minWidth_ = minHeight_ = maxWidth_ = maxHeight_ = om::kUnset;
  sendSysCmdMsg_ = false;
  if (style_ && style_->dialoginfo) {
    const StyleDialogInfo& info = *style_->dialoginfo;
    // The children are moved by these and back again: they are brought
    // into the range a window can have, so that both moves stay exact.
    borders_ = {om::ClampToWindowRange(info.borderLeft), om::ClampToWindowRange(info.borderTop),
                om::ClampToWindowRange(info.borderRight),
                om::ClampToWindowRange(info.borderBottom)};
    sendSysCmdMsg_ = info.sendSysCommand;
    if (info.captionHeight != om::kUnset) {
      captionHitHeight_ = info.captionHeight == -1 ? kWholeWindowCaption
                                                   : om::ClampToWindowRange(info.captionHeight);
    }
    if (info.clientStartY != om::kUnset) clientStartY_ = om::ClampToWindowRange(info.clientStartY);
    minWidth_ = info.minWidth;
    minHeight_ = info.minHeight;
    maxWidth_ = info.maxWidth;
    maxHeight_ = info.maxHeight;
  }
  buttonRects_ = {};
  buttonInSkin_ = {};
  if (!style_ || !style_->sysmenu) return;
  for (int index = 0; index < kSystemButtonCount; ++index) {
    if (const SysButton* entry =
            om::FindSysButton(*style_->sysmenu, om::kCaptionButtonRoles[index])) {
      buttonRects_[index] = entry->rect;
      buttonInSkin_[index] = true;
    }
  }
}

void omSkinDialogEx::StripCaption() {
  HWND window = hwnd();
  styleChanging_ = true;
  om::ModifyWindowStyle(kCaptionStyles, window, 0);
  om::ModifyWindowStyleEx(kCaptionExStyles, window, 0);
  // The system computes the non-client area again only when told to.
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  styleChanging_ = false;
  ownCaption_ = true;
}

void omSkinDialogEx::RestoreCaption() {
  HWND window = GetSafeHwnd();
  if (!window || !ownCaption_) return;
  ownCaption_ = false;
  styleChanging_ = true;
  om::ModifyWindowStyle(0, window, kRestoredStyles);
  om::ModifyWindowStyleEx(0, window, WS_EX_DLGMODALFRAME);
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  styleChanging_ = false;
}

void omSkinDialogEx::CreateSystemButton(int index, int id) {
  HWND window = hwnd();
  HWND button = ::CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0,
                                  window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  ::GetModuleHandleA(nullptr), nullptr);
  if (!button) return;
  buttons_[index].reset(button);
  om::ModifyWindowStyle(WS_TABSTOP, button, 0);
  std::string label;
  if (style_ && style_->sysmenu) {
    if (const SysButton* entry =
            om::FindSysButton(*style_->sysmenu, om::kCaptionButtonRoles[index])) {
      label = entry->label;
    }
  }
  if (!label.empty()) {
    auto skin = std::make_unique<omSkinButton>();
    if (skin->Attach(button, label.c_str(), true, false)) skin.release();  // owned by the button
  }
  if (!::GetPropA(button, om::kPropNoSkin)) {
    ::SetPropA(button, om::kPropNoSkin, button);
    noSkinTagged_[index] = button;
  }
}

void omSkinDialogEx::CreateSystemButtons() {
  HWND window = hwnd();
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
  if ((style & WS_SYSMENU) && ownCaption_) {
    CreateSystemButton(kClose, kButtonIds[kClose]);
    if (buttons_[kClose] && IsCloseGreyed(window)) ::EnableWindow(buttons_[kClose].get(), FALSE);
  }
  if (style & WS_MAXIMIZEBOX) {
    CreateSystemButton(kMaximize, kButtonIds[kMaximize]);
    ShowMaximizeItems(::IsZoomed(window));
  }
  if (style & WS_MINIMIZEBOX) {
    CreateSystemButton(kMinimize, kButtonIds[kMinimize]);
  }
}

void omSkinDialogEx::OnAttach() {
  EnableEventItems(true);
  omSkinControl::OnAttach();
  // The frame itself never changes its look with the pointer.
  tracker_.allowedStates = 0;
  ReadFrameSettings();

  HWND window = hwnd();
  AdoptTaggedMenuBar();
  if (::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) {
    // The area the window's children were laid out in, under the system's
    // caption: the frame grows so that it stays whole under the skin's.
    RECT client{};
    ::GetClientRect(window, &client);
    contentSize_ = {client.right, client.bottom};
    StripCaption();
    BuildWindowMenuBar();
    if (!IsAttached()) return;
    PlaceMenuBar();
  }
  CreateSystemButtons();
  attached_ = true;
  if (!IsAttached()) return;

  if (ownCaption_) {
    CallOriginalProc(WM_SIZE, 0, 0);
    if (!IsAttached()) return;
    LayoutItems();
    PlaceSystemButtons();
    PaintBuffer(false);
    if (!IsAttached()) return;
    InvalidateSystemButtons();
    MoveChildren(om::AddClamped(clientStartY_, menuBarHeight_), clientStartY_);
    GrowToContent();
  }
  if (layered_) UpdateLayered();
}

void omSkinDialogEx::OnStyleApplied() {
  omSkinControl::OnStyleApplied();
  const int movedBefore = clientStartY_;
  ReadFrameSettings();
  if (ownCaption_ && clientStartY_ != movedBefore) {
    MoveChildren(om::SubtractClamped(clientStartY_, movedBefore),
                 om::SubtractClamped(clientStartY_, movedBefore));
    GrowToContent();
  }
  PlaceSystemButtons();
  InvalidateSystemButtons();
  if (layered_) UpdateLayered();
}

void omSkinDialogEx::OnDetach() {
  HWND window = GetSafeHwnd();
  for (int index = 0; index < kSystemButtonCount; ++index) {
    if (HWND tagged = std::exchange(noSkinTagged_[index], nullptr); tagged && ::IsWindow(tagged)) {
      ::RemovePropA(tagged, om::kPropNoSkin);
    }
    buttons_[index].reset();
  }
  // A bar the frame made from the window's menu goes with the frame's skin;
  // one the host added stays.
  if (ownMenuBar_.get() == menuBar_) menuBar_ = nullptr;
  ownMenuBar_.reset();
  if (window && (childrenMovedBy_ || menuBarMovedBy_)) {
    MoveChildren(om::NegateClamped(childrenMovedBy_), om::NegateClamped(menuBarMovedBy_));
  }
  menuBar_ = nullptr;
  menuBarHeight_ = 0;
  RestoreCaption();
  ShrinkToOriginal();
  attached_ = false;
  omSkinControl::OnDetach();
}

// --- Caption buttons and children --------------------------------------------

HWND omSkinDialogEx::GetSystemButton(int index) const {
  if (index < 0 || index >= kSystemButtonCount) return nullptr;
  HWND button = buttons_[index].get();
  return button && ::IsWindow(button) ? button : nullptr;
}

void omSkinDialogEx::PlaceSystemButtons() {
  const RECT window = WindowRectAtOrigin(hwnd());
  for (int index = 0; index < kSystemButtonCount; ++index) {
    HWND button = GetSystemButton(index);
    // A button the style places nowhere stays without a size.
    if (!button || !buttonInSkin_[index]) continue;
    const RECT place =
        om::ResolveButtonRect(buttonRects_[index], window.right, window.bottom, true);
    ::MoveWindow(button, place.left, place.top, om::RectWidth(place), om::RectHeight(place), FALSE);
    ::InvalidateRect(button, nullptr, TRUE);
  }
}

void omSkinDialogEx::InvalidateSystemButtons() {
  if (!ownCaption_) return;
  const RECT window = WindowRectAtOrigin(hwnd());
  RECT area{};
  for (int index = 0; index < kSystemButtonCount; ++index) {
    if (!buttonInSkin_[index]) continue;
    const RECT place =
        om::ResolveButtonRect(buttonRects_[index], window.right, window.bottom, true);
    ::UnionRect(&area, &area, &place);
  }
  if (!::IsRectEmpty(&area)) Invalidate(&area, true);
}

void omSkinDialogEx::GrowToContent() {
  HWND window = hwnd();
  if (!ownCaption_ || ::IsZoomed(window) || ::IsIconic(window)) return;
  const RECT frame = WindowRectAtOrigin(window);
  // The children lie as far below the top as they were moved.
  const SIZE size = om::FrameSizeForContent({frame.right, frame.bottom}, contentSize_,
                                            childrenMovedBy_, borders_);
  if (size.cx == frame.right && size.cy == frame.bottom) return;
  grownBy_.cx += size.cx - frame.right;
  grownBy_.cy += size.cy - frame.bottom;
  ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void omSkinDialogEx::ShrinkToOriginal() {
  om::ShrinkWindowBy(GetSafeHwnd(), std::exchange(grownBy_, SIZE{}));
}

void omSkinDialogEx::MoveChildren(int delta, int barDelta) {
  HWND window = hwnd();
  HWND bar = menuBar();
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  for (HWND child : children) {
    bool isButton = false;
    for (int index = 0; index < kSystemButtonCount; ++index) {
      isButton = isButton || child == buttons_[index].get();
    }
    if (isButton || !::IsWindow(child)) continue;
    MoveWindowBy(child, window, child == bar ? barDelta : delta);
    if (!IsAttached()) return;  // a child's procedure destroyed the frame
  }
  childrenMovedBy_ = om::AddClamped(childrenMovedBy_, delta);
  if (bar) menuBarMovedBy_ = om::AddClamped(menuBarMovedBy_, barDelta);
}

// --- The menu bar ------------------------------------------------------------------

HWND omSkinDialogEx::menuBar() const {
  return menuBar_ && ::IsWindow(menuBar_) ? menuBar_ : nullptr;
}

omMenuToolBar* omSkinDialogEx::skinnedMenuBar() const {
  return dynamic_cast<omMenuToolBar*>(om::FindSkin(menuBar()));
}

void omSkinDialogEx::AdoptTaggedMenuBar() {
  // The last tagged child in z-order wins.
  for (HWND child = ::GetWindow(hwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetPropA(child, om::kPropMainToolbar)) menuBar_ = child;
  }
}

void omSkinDialogEx::BuildWindowMenuBar() {
  HMENU menu = ::GetMenu(hwnd());
  if (!menu || menuBar()) return;
  // Without a bar the frame goes on without one.
  HWND made = omMenuToolBar::Create(menu, hwnd(), nullptr, nullptr);
  if (!made) return;
  // The window keeps its menu, so that the host's GetMenu, CheckMenuItem
  // and EnableMenuItem go on working and the bar's drop-downs show their
  // states. The system never lays the menu out, since the whole window is
  // client area; the keys that would have it track the menu come here
  // (TakesKeyboardMenu).
  menuBar_ = made;
  ownMenuBar_.reset(made);
}

bool omSkinDialogEx::TakesKeyboardMenu(LPARAM key) const {
  if (!ownCaption_) return false;
  return key == ' ' || skinnedMenuBar() != nullptr;
}

void omSkinDialogEx::PlaceMenuBar() {
  HWND bar = menuBar();
  if (!bar) return;
  // The frame places the bar from now on: a toolbar aligned to its parent
  // would go back to the top at its next resize, under the caption.
  om::ModifyWindowStyle(0, bar, CCS_NORESIZE | CCS_NOPARENTALIGN);
  RECT rect{};
  ::GetWindowRect(bar, &rect);
  om::ScreenToClientRect(&rect, hwnd());
  menuBarHeight_ = rect.bottom - rect.top;
  ::MoveWindow(bar, rect.left + kMenuBarInset, rect.top + kMenuBarInset, rect.right - rect.left,
               menuBarHeight_, TRUE);
  FitMenuBarWidth();
}

void omSkinDialogEx::FitMenuBarWidth() {
  // The bar spans the frame, inside its right border, at every size.
  HWND bar = menuBar();
  if (!bar) return;
  RECT rect{};
  ::GetWindowRect(bar, &rect);
  om::ScreenToClientRect(&rect, hwnd());
  const int width = std::max<int>(WindowRectAtOrigin(hwnd()).right - kMenuBarInset - rect.left, 0);
  ::SetWindowPos(bar, nullptr, 0, 0, width, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void omSkinDialogEx::SetMenuBar(HWND bar) {
  menuBar_ = bar;
  PlaceMenuBar();
  if (!IsAttached()) return;
  MoveChildren(om::AddClamped(clientStartY_, menuBarHeight_), clientStartY_);
  GrowToContent();
}

void omSkinDialogEx::ShowMaximizeItems(bool maximized) {
  HWND button = GetSystemButton(kMaximize);
  if (!button) return;
  om::SetDrawItemVisibleForWindow(button, kRestoredItemsFirst, kRestoredItemsLast, !maximized,
                                  true);
  om::SetDrawItemVisibleForWindow(button, kMaximizedItemsFirst, kMaximizedItemsLast, maximized,
                                  true);
}

// --- Layered frames ------------------------------------------------------------

void omSkinDialogEx::UpdateLayered() {
  HWND window = hwnd();
  auto update = om::Apis().updateLayeredWindow;
  if (!window || !update) return;
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;

  om::WindowDc screen(nullptr);
  om::UniqueMemoryDc dc(::CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  void* bits = nullptr;
  om::UniqueBitmap bitmap(
      ::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dc || !bitmap) return;
  om::ScopedSelect select(dc.get(), bitmap.get());
  if (displayList_) {
    displayList_->Layout({0, 0, width, height});
    displayList_->PaintAlpha(dc.get());
  }
  POINT destination{rect.left, rect.top};
  SIZE size{width, height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  update(window, nullptr, &destination, &size, dc.get(), &source, 0xFFFFFFFF, &blend, ULW_ALPHA);
}

void omSkinDialogEx::AdjustColor(int hue, int saturation, int lightness) {
  if (!layered_) {
    omSkinControl::AdjustColor(hue, saturation, lightness);
    return;
  }
  // Nothing paints a layered frame later, hidden or shown: the system shows
  // the picture it was last handed.
  ApplyColorAdjust(hue, saturation, lightness, false);
  UpdateLayered();
}

int omSkinDialogEx::SetDrawItemValue(const char* id, const char* value, bool redraw) {
  if (!layered_ || !id || std::string_view(id) != "layer.image") {
    return omSkinControl::SetDrawItemValue(id, value, redraw);
  }
  if (displayList_) displayList_->SetItemValue(id, value ? value : "");
  UpdateLayered();
  return 1;
}

// --- Geometry ------------------------------------------------------------------

void omSkinDialogEx::GetSkinClientRect(RECT* rect) const {
  const RECT window = WindowRectAtOrigin(hwnd());
  if (!ownCaption_) {
    *rect = window;
    return;
  }
  const int top = om::AddClamped(clientStartY_, menuBar() ? menuBarHeight_ : 0);
  *rect = {borders_.left, top, window.right - borders_.right, window.bottom - borders_.bottom};
}

bool omSkinDialogEx::SetWindowRegion(bool remove) {
  if (!::IsZoomed(hwnd())) return omSkinControl::SetWindowRegion(false);
  (void)remove;
  // A maximised frame has no shape: the clip-by-colour corners are painted
  // over with the background instead.
  styleChanging_ = true;
  BuildWindowRegion(true);
  if (IsAttached()) ::SetWindowRgn(hwnd(), nullptr, TRUE);
  styleChanging_ = false;
  return true;
}

// --- Messages ------------------------------------------------------------------

bool omSkinDialogEx::IsOwnResizeEdge(POINT screen) const {
  HWND window = GetSafeHwnd();
  if (!window || !thickFrame_ || ::IsZoomed(window)) return false;
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return om::HitTestResizeEdges(screen, rect, borders_).has_value();
}

LRESULT omSkinDialogEx::OnHitTest(LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT window{};
  ::GetWindowRect(hwnd(), &window);
  if (thickFrame_ && !::IsZoomed(hwnd())) {
    if (const auto edge = om::HitTestResizeEdges(point, window, borders_)) return *edge;
  }
  const POINT relative{point.x - window.left, point.y - window.top};
  if (HitTestEventItem(relative)) return HTCLIENT;
  if (int64_t{point.y} < int64_t{window.top} + captionHitHeight_) return HTCAPTION;
  return ::PtInRect(&window, point) ? HTCLIENT : HTBORDER;
}

LRESULT omSkinDialogEx::OnGetMinMaxInfo(WPARAM wParam, MINMAXINFO* info) {
  if (info) {
    if (maxWidth_ != om::kUnset && maxHeight_ != om::kUnset) {
      info->ptMaxSize = {maxWidth_, maxHeight_};
    } else {
      RECT work{};
      ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
      om::PlaceMaximizedFrame(*info, work, om::GetWindowsVersion() == kWindows7);
    }
    if (minWidth_ != om::kUnset && minHeight_ != om::kUnset) {
      info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minWidth_);
      info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minHeight_);
    }
  }
  return CallOriginalProc(WM_GETMINMAXINFO, wParam, reinterpret_cast<LPARAM>(info));
}

bool omSkinDialogEx::AskHost(WPARAM command) {
  if (!sendSysCmdMsg_) return true;
  // The host may veto by clearing the int that lParam points to.
  int allow = 1;
  omSubclassWnd::OnMessage(WM_SYSCOMMAND, command, reinterpret_cast<LPARAM>(&allow));
  return IsAttached() && allow != 0;
}

void omSkinDialogEx::ToggleMaximize(WPARAM command) {
  HWND window = hwnd();
  if (::IsZoomed(window) || command == SC_RESTORE || !::IsWindowVisible(window)) {
    ShowMaximizeItems(false);
    ::ShowWindow(window, SW_RESTORE);
    return;
  }
  ShowMaximizeItems(true);
  if (sendSysCmdMsg_) {
    omSubclassWnd::OnMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);  // a notice, no veto
    if (!IsAttached()) return;
  }
  ::ShowWindow(window, SW_SHOWMAXIMIZED);
}

LRESULT omSkinDialogEx::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  // Caption double clicks arrive as these two codes.
  constexpr WPARAM kCaptionMaximize = 0xF032;
  constexpr WPARAM kCaptionRestore = 0xF122;
  switch (wParam) {
    case SC_MINIMIZE:
    case SC_RESTORE:
      if (!AskHost(wParam)) return 1;
      if (wParam == SC_MINIMIZE) {
        ::ShowWindow(hwnd(), SW_MINIMIZE);
      } else {
        ToggleMaximize(wParam);
      }
      return 1;
    case SC_MAXIMIZE:
    case kCaptionMaximize:
    case kCaptionRestore:
      ToggleMaximize(wParam);
      return 1;
  }
  if ((wParam & 0xFFF0) == SC_KEYMENU) {
    // Alt and Space: the system would draw the window's icon where its
    // caption was, over the skin's.
    if (lParam == ' ' && ownCaption_) {
      RECT window{};
      ::GetWindowRect(hwnd(), &window);
      om::TrackSystemMenu(hwnd(), {window.left + borders_.left, window.top + clientStartY_});
      return 0;
    }
    // Alt and a letter open the menu bar's item.
    if (auto* bar = skinnedMenuBar(); bar && lParam != ' ') {
      bar->OpenByMnemonic(static_cast<UINT>(lParam));
      return 0;
    }
  }
  return omSubclassWnd::OnMessage(WM_SYSCOMMAND, wParam, lParam);
}

LRESULT omSkinDialogEx::OnMenuChar(WPARAM wParam, LPARAM lParam) {
  // Alt and a letter typed while a child without a skin has the focus go to
  // that child, and the system tracks a frame without a menu of its own
  // (a bar from omAddMenuBar) by its system menu. It asks the frame about a
  // letter that menu lacks: the bar's letters are answered here, and the
  // system's tracking ends before the bar's drop-down opens.
  if (HIWORD(wParam) & MF_SYSMENU) {
    if (auto* bar = skinnedMenuBar(); bar && bar->OpenByMnemonic(LOWORD(wParam))) {
      return MAKELRESULT(0, MNC_CLOSE);
    }
  }
  return omSubclassWnd::OnMessage(WM_MENUCHAR, wParam, lParam);
}

LRESULT omSkinDialogEx::OnSize(WPARAM wParam, LPARAM lParam) {
  if (styleChanging_) return 0;
  if (!attached_) return CallOriginalProc(WM_SIZE, wParam, lParam);
  CallOriginalProc(WM_SIZE, wParam, lParam);
  if (!IsAttached() || wParam == SIZE_MINIMIZED) return 0;
  // Also when the host maximises or restores the frame itself, not through
  // its maximise button: that button shows the size the frame has.
  if (wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED) {
    ShowMaximizeItems(wParam == SIZE_MAXIMIZED);
  }
  LayoutItems();
  PlaceSystemButtons();
  FitMenuBarWidth();
  // The new size forces a paint and a new region.
  PaintBuffer(false);
  if (!IsAttached()) return 0;
  InvalidateSystemButtons();
  if (layered_) UpdateLayered();
  return 0;
}

void omSkinDialogEx::PaintNonClient() {
  HWND window = hwnd();
  om::FullWindowDc dc(window);
  RECT client{};
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT frame{};
  ::GetWindowRect(window, &frame);
  ::OffsetRect(&client, -frame.left, -frame.top);
  ::ExcludeClipRect(dc.get(), client.left, client.top, client.right, client.bottom);
  BlitBuffer(dc.get());
}

LRESULT omSkinDialogEx::OnNcActivate(bool active) {
  if (displayList_ && buffer_) {
    displayList_->Paint(buffer_->dc(), om::STATE_PLAIN);
    if (!active) displayList_->Paint(buffer_->dc(), om::STATE_INACTIVE);
    PaintEventItems(buffer_->dc());
  }
  OnNcPaint();
  return 1;
}

LRESULT omSkinDialogEx::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      return OnSize(wParam, lParam);
    case WM_SETTEXT: {
      const RECT window = WindowRectAtOrigin(hwnd());
      const RECT caption{0, 0, window.right, std::min<LONG>(captionHitHeight_, window.bottom)};
      return OnSetText(wParam, lParam, &caption);
    }
    case WM_PAINT:
    case WM_ERASEBKGND:
      if (layered_) return omSkinBase::OnMessage(msg, wParam, lParam);
      break;
    case WM_GETMINMAXINFO:
      return OnGetMinMaxInfo(wParam, reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_NCCALCSIZE:
      // The whole window is client area: the proposed rectangle stays.
      if (ownCaption_) return 0;
      break;
    case WM_NCHITTEST:
      return OnHitTest(lParam);
    case WM_NCPAINT:
      PaintNonClient();
      return 1;
    case WM_NCACTIVATE:
      return OnNcActivate(wParam != 0);
    case WM_COMMAND:
      if (ownCaption_ && HIWORD(wParam) == BN_CLICKED && lParam) {
        HWND from = reinterpret_cast<HWND>(lParam);
        if (from == GetSystemButton(kMinimize)) {
          ::PostMessageA(hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
          return 1;
        }
        if (from == GetSystemButton(kMaximize)) {
          ToggleMaximize(SC_MAXIMIZE);
          return 1;
        }
        if (from == GetSystemButton(kClose)) {
          ::PostMessageA(hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
          return 1;
        }
      }
      break;
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam, lParam);
    case WM_MENUCHAR:
      return OnMenuChar(wParam, lParam);
  }
  return omSkinControl::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinDialogEx::OnReflectedNotify(ReflectedMessage*, NMHDR* header) {
  return header && header->code == TCN_SELCHANGE ? 1 : 0;
}

namespace om {

bool GetClientRectForWindow(HWND hwnd, RECT* rect) {
  if (!rect || !::IsWindow(hwnd)) return false;
  if (auto* frame = dynamic_cast<omSkinDialogEx*>(FindSkin(hwnd))) {
    frame->GetSkinClientRect(rect);
    return true;
  }
  return ::GetClientRect(hwnd, rect) != FALSE;
}

}  // namespace om
