/*
 * Lets the trackbar paint itself and answers its custom-draw questions with drawing from the
 * style. A message passes FollowPointer first, which keeps the pressed and hover flags that
 * ThumbLook reads, and then as a rule goes on to the control. After a message that may move the
 * thumb, FollowThumb compares its place with the last one followed and invalidates the window if
 * they differ. The questions arrive at OnReflectedNotify, which hands them to OnCustomDraw.
 */
#include "skins/controls/skin_slider.h"

#include <windowsx.h>

#include "drawing/items/display_list.h"
#include "drawing/styles/style.h"
#include "runtime/messages.h"
#include "runtime/optional_apis.h"

namespace {

// The fill starts this far into the channel and ends this far past the
// thumb's leading edge.
constexpr int kFillStart = 8;
constexpr int kFillPastThumb = 7;
// Newer headers name it; the control has answered it since version 6.
constexpr UINT kSetPosNotify = WM_USER + 34;

// Messages after which the thumb may stand elsewhere.
bool MayMoveThumb(UINT msg) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_TIMER:
    case WM_CAPTURECHANGED:
    case WM_SIZE:
    case WM_STYLECHANGED:
    case TBM_SETPOS:
    case kSetPosNotify:
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
    case TBM_SETTHUMBLENGTH:
      return true;
  }
  return false;
}

}  // namespace

omSkinSliderCtrl::omSkinSliderCtrl() {
  styleName_ = "sliderctrl";
}

void omSkinSliderCtrl::OnAttach() {
  DeriveFromStyle();
  followedThumb_ = CurrentThumb();
}

void omSkinSliderCtrl::OnDetach() {
  transparency_.Detach();
  omSkinBase::OnDetach();
}

void omSkinSliderCtrl::DeriveFromStyle() {
  transparency_.FollowStyle(hwnd(), style_.get());
}

// Sends to the skin's own window, so callers ask IsAttached again before they go on.
// TBM_GETTHUMBRECT is not in MayMoveThumb, so the question does not lead back into FollowThumb.
RECT omSkinSliderCtrl::CurrentThumb() const {
  RECT thumb{};
  ::SendMessageA(hwnd(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  return thumb;
}

void omSkinSliderCtrl::FollowThumb() {
  const RECT thumb = CurrentThumb();
  if (!IsAttached() || ::EqualRect(&thumb, &followedThumb_)) return;
  followedThumb_ = thumb;
  Invalidate(nullptr, false);
}

void omSkinSliderCtrl::FollowPointer(UINT msg, LPARAM lParam) {
  const bool wasPressed = thumbPressed_, wasHot = thumbHot_;
  // The macros keep the sign: in a drag beyond the left edge a low word of 0xFFFB is x = -5. For
  // messages without a position the point goes unused.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_MOUSEMOVE: {
      const RECT thumb = CurrentThumb();
      if (!IsAttached()) return;
      thumbHot_ = ::PtInRect(&thumb, point) != FALSE;
      // One WM_MOUSELEAVE uses up the request, so it is made anew after a leave but not on each
      // move. If it fails, leaveArmed_ stays false and the next move tries again.
      if (!leaveArmed_) {
        if (auto track = om::Apis().trackMouseEvent) {
          TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, hwnd(), HOVER_DEFAULT};
          leaveArmed_ = track(&request) != FALSE;
        }
      }
      break;
    }
    case WM_MOUSELEAVE:
      leaveArmed_ = false;
      thumbHot_ = false;
      break;
    case WM_LBUTTONDOWN: {
      const RECT thumb = CurrentThumb();
      if (!IsAttached()) return;
      thumbPressed_ = ::PtInRect(&thumb, point) != FALSE;
      break;
    }
    case WM_LBUTTONUP:
    // The capture can go without a button release, and the down look must not outlast the drag.
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      thumbPressed_ = false;
      break;
    default:
      return;
  }
  if (thumbPressed_ != wasPressed || thumbHot_ != wasHot) {
    const RECT thumb = CurrentThumb();
    if (IsAttached()) Invalidate(&thumb, false);
  }
}

// A press wins over hover, so a dragged thumb keeps the down look when the pointer slips off it.
// The control's item state counts only when neither flag is set.
unsigned omSkinSliderCtrl::ThumbLook(UINT itemState) const {
  if (thumbPressed_) return om::STATE_DOWN;
  if (thumbHot_) return om::STATE_OVER;
  return ThumbState(itemState);
}

LRESULT omSkinSliderCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  FollowPointer(msg, lParam);
  switch (msg) {
    case WM_PAINT:
      return CallOriginalProc(msg, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;  // the channel covers the client area
    case om::SKM_REFRESH:
      // The parent's picture changed under a transparent slider.
      if (wParam == 0) Invalidate(nullptr, false);
      break;
  }
  const LRESULT result = omSkinBase::OnMessage(msg, wParam, lParam);
  if (IsAttached() && MayMoveThumb(msg)) FollowThumb();
  return result;
}

// --- Custom draw -----------------------------------------------------------------

LRESULT omSkinSliderCtrl::OnReflectedNotify(ReflectedMessage* record, NMHDR* header) {
  if (!record || !header || header->hwndFrom != hwnd() ||
      header->code != static_cast<UINT>(NM_CUSTOMDRAW)) {
    return 0;
  }
  record->handled = 1;
  om::NotifyRecord<NMCUSTOMDRAW> draw(record->lParam);
  return OnCustomDraw(*draw);
}

LRESULT omSkinSliderCtrl::OnCustomDraw(NMCUSTOMDRAW& draw) {
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
      // Without this answer the trackbar would send no item stages and would draw its parts
      // itself.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_PREERASE:
    case CDDS_POSTERASE:
      return CDRF_SKIPDEFAULT;
    case CDDS_ITEMPREPAINT:
      switch (draw.dwItemSpec) {
        case TBCD_THUMB:
          DrawThumb(draw);
          return CDRF_SKIPDEFAULT;
        case TBCD_CHANNEL:
          DrawChannel(draw.hdc);
          return CDRF_SKIPDEFAULT;
        case TBCD_TICS:
          return CDRF_SKIPDEFAULT;
      }
      return CDRF_DODEFAULT;
  }
  return CDRF_DODEFAULT;
}

unsigned omSkinSliderCtrl::ThumbState(UINT itemState) {
  switch (itemState) {
    case CDIS_SELECTED:
      return om::STATE_DOWN;
    case CDIS_HOT:
      return om::STATE_OVER;
  }
  return om::STATE_NORMAL;
}

void omSkinSliderCtrl::DrawThumb(const NMCUSTOMDRAW& draw) {
  if (!displayList_) return;
  displayList_->Layout(draw.rc);
  displayList_->Paint(draw.hdc, ThumbLook(draw.uItemState));
}

// In a client area of 200 by 30 with thumb.left at 50, the horizontal fill is left 8, top 0, right
// 57, bottom 30. A vertical one of 30 by 200 with thumb.top at 50 gives 0, 8, 30, 57.
RECT omSkinSliderCtrl::FillRect(const RECT& client, const RECT& thumb, bool vertical) {
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (vertical) return {0, kFillStart, width, thumb.top + kFillPastThumb};
  return {kFillStart, 0, thumb.left + kFillPastThumb, height};
}

void omSkinSliderCtrl::DrawChannel(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  // The order matters: the parent's background lies under slider.bg, and slider.fg goes over both.
  if (transparency_.on()) {
    omTransparency::PaintParentBackground(hwnd(), dc, nullptr);
    if (!IsAttached()) return;
  }
  if (displayList_) {
    displayList_->Layout(client);
    displayList_->PaintItem(dc, "slider.bg");
  }
  const RECT thumb = CurrentThumb();
  if (!IsAttached() || !displayList_) return;
  const bool vertical = (::GetWindowLongA(hwnd(), GWL_STYLE) & TBS_VERT) != 0;
  const RECT fill = FillRect(client, thumb, vertical);
  displayList_->PaintItemEx(dc, "slider.fg", &fill, 0);
}
