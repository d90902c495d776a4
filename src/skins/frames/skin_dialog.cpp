#include "skins/frames/skin_dialog.h"

#include <windowsx.h>

#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "runtime/optional_apis.h"
#include "skins/frames/frame_geometry.h"
#include "skins/menus/skin_menu.h"
#include "theme/skin_admin.h"

namespace {

// Messages after which the system would draw its own frame.
constexpr UINT kFrameRedrawMessages[] = {WM_NCPAINT,       WM_SYNCPAINT,     0xAE, 0xAF,
                                         WM_CHANGEUISTATE, WM_UPDATEUISTATE, 0x8C3};

int ButtonOfHitCode(WPARAM code) {
  switch (code) {
    case HTMINBUTTON:
      return omSkinDialog::kMinimize;
    case HTMAXBUTTON:
      return omSkinDialog::kMaximize;
    case HTCLOSE:
      return omSkinDialog::kClose;
  }
  return -1;
}

bool IsPrimaryMonitor(HWND hwnd) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  return ::GetMonitorInfoA(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info) &&
         (info.dwFlags & MONITORINFOF_PRIMARY);
}

}  // namespace

omSkinDialog::omSkinDialog() {
  kind_ = SK_DIALOG;
  styleName_ = "dialog";
  frameBorders_ = {::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME),
                   ::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
  captionHeight_ = ::GetSystemMetrics(SM_CYCAPTION);
}

omSkinDialog::~omSkinDialog() = default;

// --- Attaching -----------------------------------------------------------------

void omSkinDialog::ReadFrameSettings() {
  captionHeight_ = ::GetSystemMetrics(SM_CYCAPTION);
  minWidth_ = minHeight_ = maxWidth_ = maxHeight_ = om::kUnset;
  if (style_ && style_->dialoginfo && style_->dialoginfo->captionHeight != om::kUnset) {
    const StyleDialogInfo& info = *style_->dialoginfo;
    // The frame grows by it: a height no window can have is brought into range.
    captionHeight_ = om::ClampToWindowRange(info.captionHeight);
    // The limits count only together with a caption height.
    minWidth_ = info.minWidth;
    minHeight_ = info.minHeight;
    maxWidth_ = info.maxWidth;
    maxHeight_ = info.maxHeight;
  }
  for (SystemButton& button : buttons_) button = SystemButton{};
  if (style_ && style_->sysmenu) {
    const StyleSysMenu& menu = *style_->sysmenu;
    for (int index = kMinimize; index <= kClose; ++index) {
      const SysButton* entry = om::FindSysButton(menu, om::kCaptionButtonRoles[index]);
      if (!entry) continue;
      buttons_[index].present = true;
      buttons_[index].rect = entry->rect;
      buttons_[index].style = omSkinAdmin::GetInstance().GetStyle(entry->label);
    }
    HMENU systemMenu = ::GetSystemMenu(hwnd(), FALSE);
    const UINT close = systemMenu ? ::GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND) : 0;
    if (close != static_cast<UINT>(-1) && (close & (MF_GRAYED | MF_DISABLED))) {
      buttons_[kClose].present = false;
    }
    if (style_->dialoginfo) {
      buttons_[kIcon].present = true;
      buttons_[kIcon].rect = style_->dialoginfo->iconRect;
    }
  }
  UpdateButtonStates();
}

void omSkinDialog::OnAttach() {
  HWND window = hwnd();
  RECT client{};
  ::GetClientRect(window, &client);
  thickFrame_ = ::GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME;
  omSkinControl::OnAttach();
  ReadFrameSettings();
  ApplyCaptionHeight({client.right, client.bottom});
  if (!IsAttached()) return;
  // The window lays its children out from the size it is told: the client
  // area it has now, not none.
  ::GetClientRect(window, &client);
  OnSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void omSkinDialog::ApplyCaptionHeight(SIZE client) {
  HWND window = hwnd();
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsAttached() || ::IsZoomed(window) || ::IsIconic(window)) return;
  // A taller caption than the system's would cut the bottom of a window laid
  // out for the system's: the window grows until its client area is whole.
  RECT now{};
  ::GetClientRect(window, &now);
  const LONG wider = std::max<LONG>(om::SubtractClamped(client.cx, now.right), 0);
  const LONG taller = std::max<LONG>(om::SubtractClamped(client.cy, now.bottom), 0);
  if (!wider && !taller) return;
  grownBy_.cx += wider;
  grownBy_.cy += taller;
  RECT frame{};
  ::GetWindowRect(window, &frame);
  ::SetWindowPos(window, nullptr, 0, 0, om::AddClamped(om::RectWidth(frame), wider),
                 om::AddClamped(om::RectHeight(frame), taller),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void omSkinDialog::OnDetach() {
  HWND window = GetSafeHwnd();
  const SIZE grown = std::exchange(grownBy_, SIZE{});
  if (window) {
    // The window is the system's from here on: the system measures and
    // paints its frame with its own caption again, and the window sheds what
    // the skin's caption made it grow by, so that the next skin finds the
    // client area the window was laid out in.
    detaching_ = true;
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    om::ShrinkWindowBy(window, grown);
  }
  omSkinControl::OnDetach();
}

void omSkinDialog::OnStyleReleasing() {
  for (SystemButton& button : buttons_) button.style.reset();
  omSkinControl::OnStyleReleasing();
}

void omSkinDialog::ReloadStyle() {
  omSkinControl::ReloadStyle();
  if (!IsAttached() || style_) return;
  // A skin without the frame's style: the system measures and draws its own
  // frame again, unshaped, until a skin brings the style back.
  HWND window = hwnd();
  ::SetWindowRgn(window, nullptr, TRUE);
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void omSkinDialog::OnStyleApplied() {
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  omSkinControl::OnStyleApplied();
  ReadFrameSettings();
  // A new caption height moves the client area.
  ApplyCaptionHeight({client.right, client.bottom});
}

// --- Buttons -------------------------------------------------------------------

RECT omSkinDialog::ButtonRect(int index) const {
  RECT window{};
  ::GetWindowRect(hwnd(), &window);
  return om::ResolveButtonRect(buttons_[index].rect, om::RectWidth(window), om::RectHeight(window),
                               false);
}

bool omSkinDialog::Shows(int index) const {
  const LONG style = ::GetWindowLongA(hwnd(), GWL_STYLE);
  switch (index) {
    case kMinimize:
      return style & WS_MINIMIZEBOX;
    case kMaximize:
      return style & WS_MAXIMIZEBOX;
    default:
      return style & WS_SYSMENU;
  }
}

bool omSkinDialog::UpdateButtonStates() {
  bool changed = false;
  for (int index = 0; index < kButtonCount; ++index) {
    unsigned state = om::STATE_NORMAL;
    if (!buttons_[index].present) {
      state = om::STATE_DISABLE;
    } else if (index == hotButton_) {
      state = index == pressedButton_ ? om::STATE_DOWN : om::STATE_OVER;
    }
    changed = changed || state != buttons_[index].state;
    buttons_[index].state = state;
  }
  return changed;
}

void omSkinDialog::PaintOverlay() {
  if (!buffer_) return;
  // The icon is never painted by the skin.
  for (int index = kMinimize; index <= kClose; ++index) {
    SystemButton& button = buttons_[index];
    if (!button.style || !Shows(index)) continue;
    button.style->items.Layout(ButtonRect(index));
    button.style->items.Paint(buffer_->dc(), button.state);
  }
}

bool omSkinDialog::HasMenuBar() const {
  HWND window = hwnd();
  return !(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) && ::GetMenu(window);
}

RECT omSkinDialog::MenuBarRect() const {
  HWND window = hwnd();
  if (!HasMenuBar()) return {};
  MENUBARINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetMenuBarInfo(window, OBJID_MENU, 0, &info)) return {};
  RECT frame{};
  ::GetWindowRect(window, &frame);
  ::OffsetRect(&info.rcBar, -frame.left, -frame.top);
  return info.rcBar;
}

void omSkinDialog::PaintMenuBar() {
  RECT bar = MenuBarRect();
  if (::IsRectEmpty(&bar)) return;
  // The system paints its frame only where it is asked to: here, the bar.
  RECT frame{};
  ::GetWindowRect(hwnd(), &frame);
  ::OffsetRect(&bar, frame.left, frame.top);
  om::UniqueRegion region(::CreateRectRgnIndirect(&bar));
  if (region) CallOriginalProc(WM_NCPAINT, reinterpret_cast<WPARAM>(region.get()), 0);
}

void omSkinDialog::ClipPaintArea(HDC dc) {
  omSkinControl::ClipPaintArea(dc);
  // The buffer covers the whole window, but the menu bar is the system's.
  const RECT bar = MenuBarRect();
  if (!::IsRectEmpty(&bar)) ::ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
}

void omSkinDialog::RepaintNonClient() {
  HWND window = hwnd();
  om::FullWindowDc dc(window);
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::OffsetRect(&rect, -rect.left, -rect.top);
  // The client area, as the system measured it: under a menu bar its top
  // lies lower than the skin's caption.
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  RECT screen{};
  ::GetWindowRect(window, &screen);
  RECT client{};
  ::GetClientRect(window, &client);
  ::OffsetRect(&client, origin.x - screen.left, origin.y - screen.top);
  if (::IsRectEmpty(&client)) {
    client = {om::AddClamped(rect.left, frameBorders_.left),
              om::AddClamped(rect.top, frameBorders_.top, captionHeight_),
              om::SubtractClamped(rect.right, frameBorders_.right),
              om::SubtractClamped(rect.bottom, frameBorders_.bottom)};
  }
  ::ExcludeClipRect(dc.get(), client.left, client.top, client.right, client.bottom);
  const RECT bar = MenuBarRect();
  if (!::IsRectEmpty(&bar)) ::ExcludeClipRect(dc.get(), bar.left, bar.top, bar.right, bar.bottom);
  PaintOverlay();
  BlitBuffer(dc.get());
}

// --- Hit testing -----------------------------------------------------------------

LRESULT omSkinDialog::HitTest(POINT point) const {
  // A minimised frame is a caption alone, as the system has it: the style's
  // buttons would lie in it unseen, and a click would close the window.
  if (::IsIconic(hwnd())) return HTCAPTION;
  RECT window{};
  ::GetWindowRect(hwnd(), &window);
  const POINT relative{point.x - window.left, point.y - window.top};
  constexpr LRESULT kCodes[] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTSYSMENU};
  for (int index = 0; index < kButtonCount; ++index) {
    if (!buttons_[index].present || !Shows(index)) continue;
    const RECT rect = ButtonRect(index);
    if (::PtInRect(&rect, relative)) return kCodes[index];
  }
  if (thickFrame_ && !::IsZoomed(hwnd())) {
    const int corner = ::GetSystemMetrics(SM_CXSIZE);
    if (point.x >= window.right - corner && point.y >= window.bottom - corner) {
      return HTBOTTOMRIGHT;
    }
    const om::FrameBorders borders{frameBorders_.left, frameBorders_.top, frameBorders_.right,
                                   frameBorders_.bottom};
    if (const auto edge = om::HitTestResizeEdges(point, window, borders)) return *edge;
  }
  // The system's menu bar keeps its place under the caption.
  if (const RECT bar = MenuBarRect(); ::PtInRect(&bar, relative)) return HTMENU;
  if (point.y < om::AddClamped(window.top, captionHeight_)) return HTCAPTION;
  const RECT client{om::AddClamped(window.left, frameBorders_.left),
                    om::AddClamped(window.top, captionHeight_),
                    om::SubtractClamped(window.right, frameBorders_.right),
                    om::SubtractClamped(window.bottom, frameBorders_.bottom)};
  return ::PtInRect(&client, point) ? HTCLIENT : HTBORDER;
}

// --- Messages ------------------------------------------------------------------

LRESULT omSkinDialog::OnSize(WPARAM wParam, LPARAM lParam) {
  HWND window = hwnd();
  if (::IsIconic(window)) return 0;
  if (::IsZoomed(window) && IsPrimaryMonitor(window)) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(window, nullptr, work.left, work.top, work.right - work.left,
                   work.bottom - work.top, 0);
    if (!IsAttached()) return 0;
  }
  CallOriginalProc(WM_SIZE, wParam, lParam);
  if (!IsAttached() || wParam == SIZE_MINIMIZED) return 0;
  LayoutItems();
  PaintBuffer(true);
  if (!IsAttached()) return 0;
  Invalidate(nullptr, true);
  // The system repaints only the part of the frame that a resize uncovered,
  // which leaves a wider menu bar's new part bare: the frame is painted
  // whole, the bar by the system.
  if (HasMenuBar()) ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return 1;
}

LRESULT omSkinDialog::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  const int code = LOWORD(lParam);
  if ((::GetWindowLongA(hwnd(), GWL_STYLE) & WS_THICKFRAME) && code >= HTLEFT &&
      code <= HTBOTTOMRIGHT) {
    LPCSTR cursor = IDC_SIZEWE;
    switch (code) {
      case HTTOP:
      case HTBOTTOM:
        cursor = IDC_SIZENS;
        break;
      case HTTOPLEFT:
      case HTBOTTOMRIGHT:
        cursor = IDC_SIZENWSE;
        break;
      case HTTOPRIGHT:
      case HTBOTTOMLEFT:
        cursor = IDC_SIZENESW;
        break;
    }
    ::SetCursor(::LoadCursorA(nullptr, cursor));
    return 1;
  }
  omSkinControl::OnMessage(WM_SETCURSOR, wParam, lParam);
  return 1;
}

LRESULT omSkinDialog::OnGetMinMaxInfo(WPARAM wParam, MINMAXINFO* info) {
  if (info) {
    if (maxWidth_ != om::kUnset && maxHeight_ != om::kUnset) {
      info->ptMaxSize = {maxWidth_, maxHeight_};
    }
    if (minWidth_ != om::kUnset && minHeight_ != om::kUnset) {
      info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minWidth_);
      info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minHeight_);
    }
  }
  return CallOriginalProc(WM_GETMINMAXINFO, wParam, reinterpret_cast<LPARAM>(info));
}

LRESULT omSkinDialog::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  // A window with a menu bar keeps the system's caption height: the system
  // lays out, draws and hit-tests its bar right under its own caption.
  if (captionHeight_ == ::GetSystemMetrics(SM_CYCAPTION) || !lParam || HasMenuBar()) {
    return omSkinControl::OnMessage(WM_NCCALCSIZE, wParam, lParam);
  }
  // The skin's caption starts at the window's top edge: the top border is
  // not added, unlike the other three sides.
  RECT& rect = *reinterpret_cast<RECT*>(lParam);
  rect.left = om::AddClamped(rect.left, frameBorders_.left);
  rect.top = om::AddClamped(rect.top, captionHeight_);
  rect.right = om::SubtractClamped(rect.right, frameBorders_.right);
  rect.bottom = om::SubtractClamped(rect.bottom, frameBorders_.bottom);
  return 0;
}

LRESULT omSkinDialog::OnNcActivate(bool active) {
  if (displayList_ && buffer_) {
    displayList_->Paint(buffer_->dc(), active ? om::STATE_PLAIN : om::STATE_INACTIVE);
  }
  RepaintNonClient();
  return 1;
}

LRESULT omSkinDialog::OnNcMouseMove(WPARAM wParam, LPARAM lParam) {
  const int over = ButtonOfHitCode(wParam);
  if (pressedButton_ >= 0 && over != pressedButton_) {
    if (!(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) pressedButton_ = -1;
    CallOriginalProc(WM_NCMOUSEMOVE, wParam, lParam);
    if (!IsAttached()) return 0;
    hotButton_ = -1;
  } else if (pressedButton_ < 0 && over < 0) {
    CallOriginalProc(WM_NCMOUSEMOVE, wParam, lParam);
    if (!IsAttached()) return 0;
  }
  hotButton_ = over;
  if (UpdateButtonStates()) RepaintNonClient();
  if (!ncLeaveArmed_) {
    ncLeaveArmed_ = true;
    if (auto track = om::Apis().trackMouseEvent) {
      TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE | TME_NONCLIENT, hwnd(), HOVER_DEFAULT};
      track(&request);
    }
  }
  return 0;
}

LRESULT omSkinDialog::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  ncRepaintPending_ = true;
  if (const int button = ButtonOfHitCode(wParam); button >= 0) {
    pressedButton_ = hotButton_ = button;
    if (UpdateButtonStates()) RepaintNonClient();
    return 1;  // the system does not track the button
  }
  if (wParam == HTSYSMENU) {
    pressedButton_ = hotButton_ = -1;
    UpdateButtonStates();
  }
  return CallOriginalProc(WM_NCLBUTTONDOWN, wParam, lParam);
}

LRESULT omSkinDialog::OnNcLButtonUp() {
  if (pressedButton_ < 0) return 0;
  HWND window = hwnd();
  if (pressedButton_ == hotButton_) {
    WPARAM command = SC_CLOSE;
    if (pressedButton_ == kMinimize) command = SC_MINIMIZE;
    if (pressedButton_ == kMaximize) command = ::IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
    ::PostMessageA(window, WM_SYSCOMMAND, command, 0);
  }
  pressedButton_ = hotButton_ = -1;
  if (UpdateButtonStates()) RepaintNonClient();
  return 1;
}

LRESULT omSkinDialog::OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam) {
  ncRepaintPending_ = true;
  if (wParam == HTSYSMENU) {
    ::PostMessageA(hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 1;
  }
  CallOriginalProc(WM_NCLBUTTONDBLCLK, wParam, lParam);
  return 0;
}

LRESULT omSkinDialog::OnNcMouseLeave(WPARAM wParam, LPARAM lParam) {
  if (ncLeaveArmed_) {
    ncLeaveArmed_ = false;
    pressedButton_ = hotButton_ = -1;
    if (UpdateButtonStates()) RepaintNonClient();
  }
  return omSkinControl::OnMessage(WM_NCMOUSELEAVE, wParam, lParam);
}

LRESULT omSkinDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (detaching_) return CallOriginalProc(msg, wParam, lParam);
  // Without a style the frame is the system's: nothing of the old skin's
  // picture, buttons or caption height is left to show.
  if (!style_) return omSkinControl::OnMessage(msg, wParam, lParam);
  if (std::exchange(ncRepaintPending_, false)) RepaintNonClient();
  for (UINT redraw : kFrameRedrawMessages) {
    if (msg == redraw) {
      RepaintNonClient();
      if (msg == WM_NCPAINT && IsAttached()) PaintMenuBar();
      return 1;
    }
  }
  switch (msg) {
    case WM_SIZE:
      return regionChanging_ ? 0 : OnSize(wParam, lParam);
    case WM_SYSCOMMAND:
      // Alt and Space: the system would draw the window's icon over the
      // skin's caption; the skinned system menu opens under the caption.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') {
        RECT window{};
        ::GetWindowRect(hwnd(), &window);
        om::TrackSystemMenu(hwnd(), {om::AddClamped(window.left, frameBorders_.left),
                                     om::AddClamped(window.top, captionHeight_)});
        return 0;
      }
      [[fallthrough]];
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_INITMENU: {
      const LRESULT result = CallOriginalProc(msg, wParam, lParam);
      if (IsAttached()) RepaintNonClient();
      return result;
    }
    case WM_SETCURSOR:
      return OnSetCursor(wParam, lParam);
    case WM_GETMINMAXINFO:
      return OnGetMinMaxInfo(wParam, reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_NCCALCSIZE:
      return OnNcCalcSize(wParam, lParam);
    case WM_NCHITTEST:
      return HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCACTIVATE:
      return OnNcActivate(wParam != 0);
    case WM_NCMOUSEMOVE:
      return OnNcMouseMove(wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return OnNcLButtonDown(wParam, lParam);
    case WM_NCLBUTTONUP:
      return OnNcLButtonUp();
    case WM_NCLBUTTONDBLCLK:
      return OnNcLButtonDblClk(wParam, lParam);
    case WM_NCMOUSELEAVE:
      return OnNcMouseLeave(wParam, lParam);
  }
  return omSkinControl::OnMessage(msg, wParam, lParam);
}

bool omSkinDialog::SetWindowRegion(bool) {
  regionChanging_ = true;
  if (::IsZoomed(hwnd())) {
    BuildWindowRegion(true);
    if (IsAttached()) ::SetWindowRgn(hwnd(), nullptr, TRUE);
  } else {
    omSkinControl::SetWindowRegion(false);
  }
  regionChanging_ = false;
  return true;
}
