#include "skins/controls/skin_button.h"

#include <windowsx.h>

#include <set>

#include "drawing/styles/style.h"
#include "platform/numbers.h"
#include "runtime/messages.h"
#include "runtime/optional_apis.h"
#include "theme/skin_admin.h"

namespace {

bool HasCheckedLook(unsigned state) {
  return state == om::STATE_CHECKED || state == om::STATE_CHECKEDOVER;
}

unsigned DisabledState(unsigned state) {
  return HasCheckedLook(state) ? om::STATE_CHECKEDDISABLE : om::STATE_DISABLE;
}

// A window of the system's button class, or of a class that the skin lists
// as a kind of button.
bool IsButtonClass(HWND window) {
  switch (omSkinAdmin::GetInstance().FindWindowClassKind(window)) {
    case SK_BUTTON:
    case SK_CHECKBUTTON:
    case SK_RADIOBUTTON:
    case SK_SPLITBUTTON:
      return true;
  }
  return false;
}

}  // namespace

omSkinButton::omSkinButton() {
  styleName_ = "button";
}

// --- Attaching -----------------------------------------------------------------

void omSkinButton::ReadButtonSettings() {
  HWND window = targetWindow();
  const LONG type = ::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
  default_ = type == BS_DEFPUSHBUTTON;
  if (kind_ == SK_BUTTON && default_) default_ = displayList_ && displayList_->HasDefaultItem();
  // A new skin's style decides anew: without a buttoninfo block, no focus
  // rectangle.
  drawFocus_ = style_ && style_->buttoninfo && style_->buttoninfo->drawFocus;
}

void omSkinButton::PreSubclass() {
  HWND window = targetWindow();
  // The display list is the style's own; the default test needs it before
  // the core applies the style below.
  if (style_) displayList_ = &style_->items;
  ReadButtonSettings();
  if (kind_ == SK_CHECKBUTTON || kind_ == SK_RADIOBUTTON) allowedStates_ = om::kCheckableStates;
  // Asked while the control still keeps it, and kept also when the control
  // is disabled, where SetCheck changes nothing.
  const LRESULT check = ::SendMessageA(window, BM_GETCHECK, 0, 0);
  if (IsCheckable()) checked_ = check == BST_CHECKED;
  SetCheck(static_cast<WPARAM>(check));
  if (!stateLocked_) buttonState_ = NormalState();
  if (!::IsWindowEnabled(window)) buttonState_ = DisabledState(buttonState_);

  // Owner draw is a button type of its own: it replaces the type rather than
  // being ORed into it. Those bits mean something else to other controls (a
  // list view's are its view), which keep them.
  const LONG style = ::GetWindowLongA(window, GWL_STYLE);
  if ((style & BS_TYPEMASK) != BS_OWNERDRAW && IsButtonClass(window)) {
    originalType_ = style & BS_TYPEMASK;
    om::ModifyWindowStyle(BS_TYPEMASK, window, BS_OWNERDRAW);
  }
  omSkinControl::ApplyStyle();
}

void omSkinButton::OnAttach() {
  EnableEventItems(true);
  omSkinControl::OnAttach();
}

void omSkinButton::OnDetach() {
  // A button that goes on without its skin draws itself again, in the state
  // the skin kept for it.
  if (HWND window = GetSafeHwnd(); window && originalType_ >= 0) {
    om::ModifyWindowStyle(BS_TYPEMASK, window, static_cast<DWORD>(originalType_));
    if (IsCheckable()) ::SendMessageA(window, BM_SETCHECK, checked_ ? BST_CHECKED : 0, 0);
    originalType_ = -1;
  }
  omSkinControl::OnDetach();
}

void omSkinButton::OnStyleApplied() {
  omSkinControl::OnStyleApplied();
  ReadButtonSettings();
  // A new skin changes the look, not whether the button can be used.
  if (::IsWindowEnabled(targetWindow())) {
    RestoreNormalState();
  } else {
    SetButtonState(DisabledState(NormalState()));
  }
}

// --- The button state ------------------------------------------------------

unsigned omSkinButton::NormalState() const {
  if (IsCheckable()) return checked_ ? om::STATE_CHECKED : om::STATE_NORMAL;
  return default_ ? om::STATE_DEFAULT : om::STATE_NORMAL;
}

void omSkinButton::RestoreNormalState() {
  if (stateLocked_) return;
  const unsigned state = NormalState();
  if (state == buttonState_) return;
  buttonState_ = state;
  MarkDirty();
  Invalidate(nullptr, true);
}

void omSkinButton::SetButtonState(unsigned requested) {
  if (stateLocked_ || !(requested & allowedStates_)) return;
  if (IsCheckable() && checked_) {
    switch (requested) {
      case om::STATE_NORMAL:
        requested = om::STATE_CHECKED;
        break;
      case om::STATE_OVER:
        requested = om::STATE_CHECKEDOVER;
        break;
      case om::STATE_DOWN:
        requested = om::STATE_CHECKEDDOWN;
        break;
    }
  } else if (!IsCheckable() && default_ && requested == om::STATE_NORMAL) {
    requested = om::STATE_DEFAULT;
  }
  if (requested == buttonState_) return;
  buttonState_ = requested;
  MarkDirty();
  Invalidate(nullptr, true);
}

void omSkinButton::SetCheck(WPARAM check) {
  if (!IsCheckable() || !::IsWindowEnabled(targetWindow()) || check > 1) return;
  checked_ = check == 1;
  if (IsPointerOver()) {
    SetButtonState(checked_ ? om::STATE_CHECKEDOVER : om::STATE_OVER);
  } else {
    SetButtonState(checked_ ? om::STATE_CHECKED : om::STATE_NORMAL);
  }
}

bool omSkinButton::IsPointerOver() const {
  POINT cursor{};
  RECT rect{};
  return ::GetCursorPos(&cursor) && ::GetWindowRect(targetWindow(), &rect) &&
         ::PtInRect(&rect, cursor);
}

void omSkinButton::UncheckRadioGroup() {
  HWND window = hwnd();
  HWND parent = ::GetParent(window);
  if (!parent || !::IsWindowEnabled(window)) return;
  // The walk ends at the button, at null, or at any window met before: a
  // group that never leads back to the button must not loop for ever.
  std::set<HWND> met{window};
  for (HWND other = ::GetNextDlgGroupItem(parent, window, FALSE); other && met.insert(other).second;
       other = ::GetNextDlgGroupItem(parent, other, FALSE)) {
    auto* radio = dynamic_cast<omSkinButton*>(om::FindSkin(other));
    if (radio && radio->kind() == SK_RADIOBUTTON && ::IsWindowEnabled(other)) radio->SetCheck(0);
  }
}

void omSkinButton::LockState(bool lock) {
  stateLocked_ = lock;
  if (lock) return;
  if (leaveTracking_) {
    SetButtonState(om::STATE_OVER);
  } else {
    RestoreNormalState();
  }
}

// --- Painting ------------------------------------------------------------------

void omSkinButton::PaintOverlay() {
  if (!drawFocus_ || !buffer_ || ::GetFocus() != hwnd()) return;
  RECT rect{2, 2, bufferWidth_ - 2, bufferHeight_ - 2};
  ::DrawFocusRect(buffer_->dc(), &rect);
}

LRESULT omSkinButton::OnReflectedMessage(UINT msg, WPARAM, ReflectedMessage* record) {
  if (msg != WM_DRAWITEM || !record) return 0;
  // The skin paints the button; the parent never sees the owner-draw request.
  record->handled = 1;
  return 1;
}

// --- Messages ------------------------------------------------------------------

void omSkinButton::OnPress() {
  pressed_ = true;
  SetButtonState(om::STATE_DOWN);
}

void omSkinButton::Click() {
  if (kind_ == SK_CHECKBUTTON) {
    SetCheck(checked_ ? 0 : 1);
  } else if (kind_ == SK_RADIOBUTTON && !checked_) {
    SetCheck(1);
    UncheckRadioGroup();
  } else {
    SetButtonState(om::STATE_OVER);
  }
}

LRESULT omSkinButton::OnRelease(WPARAM wParam, LPARAM lParam) {
  // The control reports BN_CLICKED when the button comes up inside it, by
  // the mouse or by BM_CLICK: the same test decides the click here.
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (pressed_ && ::PtInRect(&client, point)) Click();
  pressed_ = false;
  if (!::IsWindow(hwnd())) return 1;
  return omSkinControl::OnMessage(WM_LBUTTONUP, wParam, lParam);
}

LRESULT omSkinButton::OnGetDlgCode(WPARAM wParam, LPARAM lParam) {
  LRESULT code = omSubclassWnd::OnMessage(WM_GETDLGCODE, wParam, lParam);
  if (kind_ == SK_RADIOBUTTON) code |= DLGC_RADIOBUTTON;
  const auto* query = reinterpret_cast<const MSG*>(lParam);
  if (kind_ == SK_BUTTON && query && query->message == WM_KEYDOWN && query->wParam == VK_RETURN) {
    code = DLGC_WANTMESSAGE;
  }
  return code;
}

bool omSkinButton::DoubleClickIsPress() const {
  if (::GetWindowLongA(hwnd(), GWL_STYLE) & BS_NOTIFY) return false;
  switch (originalType_) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return true;
  }
  return false;
}

LRESULT omSkinButton::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (DispatchToEventItems(msg, lParam)) return 1;
  if (!IsAttached()) return 0;
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (drawFocus_) {
        PaintBuffer(true);
        if (!IsAttached()) return 0;
        Invalidate(nullptr, kind_ == SK_BUTTON);
      }
      break;
    case WM_ENABLE:
      if (wParam) {
        RestoreNormalState();
      } else {
        SetButtonState(DisabledState(buttonState_));
      }
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return OnGetDlgCode(wParam, lParam);
    case BM_GETCHECK:
      return IsCheckable() && checked_ ? BST_CHECKED : 0;
    case BM_SETCHECK:
      SetCheck(wParam);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        if (IsCheckable()) Click();
        HWND window = hwnd();
        const int id = ::GetDlgCtrlID(window);
        ::SendMessageA(::GetParent(window), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(window));
        return 1;
      }
      if (wParam == VK_SPACE) spaceDown_ = true;
      break;
    case WM_KEYUP:
      // The control reports a click when Space comes up after it went down.
      if (wParam == VK_SPACE && std::exchange(spaceDown_, false)) Click();
      break;
    case WM_CAPTURECHANGED:
      // The control forgets a press whose capture it lost and reports no
      // click for it when the button or the key comes up: nor does the skin.
      if (reinterpret_cast<HWND>(lParam) != hwnd()) pressed_ = spaceDown_ = false;
      break;
    case WM_MOUSEMOVE:
      if (!leaveTracking_) {
        SetButtonState(om::STATE_OVER);
        leaveTracking_ = false;
        if (auto track = om::Apis().trackMouseEvent) {
          TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, hwnd(), HOVER_DEFAULT};
          leaveTracking_ = track(&request) != FALSE;
        }
      }
      break;
    case WM_LBUTTONDOWN:
      OnPress();
      break;
    case WM_LBUTTONDBLCLK:
      // Owner draw makes a quick second click a double-click notice; the
      // button that the host made took it for one more press.
      if (DoubleClickIsPress()) return OnMessage(WM_LBUTTONDOWN, wParam, lParam);
      break;
    case WM_LBUTTONUP:
      return OnRelease(wParam, lParam);
    case WM_MOUSELEAVE:
      leaveTracking_ = false;
      if (buttonState_ != om::STATE_DISABLE) RestoreNormalState();
      break;
    case om::SKM_REPAINTBUTTON:
      ::InvalidateRect(hwnd(), nullptr, FALSE);
      ::UpdateWindow(hwnd());
      if (!IsAttached()) return 0;
      break;
  }
  return omSkinControl::OnMessage(msg, wParam, lParam);
}

// --- Split button ----------------------------------------------------------

namespace {
// Display items with these indexes show which part of a split button was
// pressed last.
constexpr int kLeftPartItems = 100;
constexpr int kRightPartItems = 101;
}  // namespace

omSkinSplitButton::omSkinSplitButton() {
  styleName_ = "splitbutton";
  kind_ = SK_SPLITBUTTON;
}

void omSkinSplitButton::OnAttach() {
  omSkinButton::OnAttach();
  TakeSplitOffset();
}

void omSkinSplitButton::OnStyleApplied() {
  omSkinButton::OnStyleApplied();
  TakeSplitOffset();
}

void omSkinSplitButton::TakeSplitOffset() {
  splitOffset_ = kDefaultSplitOffset;
  if (!style_ || !style_->buttoninfo) return;
  splitOffset_ = style_->buttoninfo->splitWidth;
  if (splitOffset_ < 0) {
    RECT rect{};
    ::GetWindowRect(hwnd(), &rect);
    splitOffset_ = om::AddClamped(splitOffset_, om::RectWidth(rect));
  }
}

LRESULT omSkinSplitButton::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  HWND window = hwnd();
  RECT rect{};
  ::GetWindowRect(window, &rect);
  // Where the pointer was when the button went down, which a busy host may
  // handle after the pointer has moved on.
  const DWORD position = ::GetMessagePos();
  const POINT cursor{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  if (::PtInRect(&rect, cursor)) {
    const bool rightPart = cursor.x >= om::AddClamped(rect.left, splitOffset_);
    SetDrawItemVisible(kLeftPartItems, kLeftPartItems, !rightPart);
    SetDrawItemVisible(kRightPartItems, kRightPartItems, rightPart);
    if (rightPart) {
      OnPress();
      // The press goes nowhere else: the control sends no BN_CLICKED for it.
      ::SendMessageA(::GetParent(window), SKM_SPLITCLICK, reinterpret_cast<WPARAM>(window), 0);
      return 1;
    }
  }
  if (DispatchToEventItems(WM_LBUTTONDOWN, lParam)) return 1;
  if (!IsAttached()) return 0;
  OnPress();
  tracker_.HandleMessage(WM_LBUTTONDOWN, wParam);
  if (!IsAttached()) return 0;
  return omSubclassWnd::OnMessage(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT omSkinSplitButton::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN) return OnLButtonDown(wParam, lParam);
  return omSkinButton::OnMessage(msg, wParam, lParam);
}
