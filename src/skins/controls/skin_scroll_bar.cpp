/*
 * Runs a scroll bar control in the skin's look: layout, drawing, mouse tracking and auto-repeat
 * happen here, while the control's own procedure still keeps the range, page and position. Value
 * messages go to that procedure first, then FollowControlValues reads the result back, lays the
 * bar out again and redraws if asked. A press goes from OnLButtonDown through timer steps or thumb
 * moves to EndPress, with pressedPart_ or dragging_ telling which kind is under way. Notify sends
 * to the parent, whose handler may take off the skin or the capture, so its result is tested
 * before the press continues.
 */
#include "skins/controls/skin_scroll_bar.h"

#include <windowsx.h>

#include "drawing/styles/style.h"
#include "platform/numbers.h"
#include "runtime/optional_apis.h"

namespace {

// The first four numbers equal SB_LINEUP, SB_LINEDOWN, SB_PAGEUP and SB_PAGEDOWN, because a
// pressed part is passed to Notify as the scroll code itself. Renumbering them would send the
// parent wrong commands.
constexpr int kPartFirstArrow = 0;
constexpr int kPartSecondArrow = 1;
constexpr int kPartPageBefore = 2;
constexpr int kPartPageAfter = 3;
constexpr int kPartThumb = 5;
constexpr int kNoPart = -1;
constexpr int kNoTrackPos = -1;

bool IsArrow(int part) {
  return part == kPartFirstArrow || part == kPartSecondArrow;
}

POINT PointOf(LPARAM lParam) {
  // These macros keep the sign. With the mouse captured, a pointer left of or above the bar gives
  // negative coordinates, which LOWORD and HIWORD would turn into large positive ones.
  return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

omSkinScrollBar::omSkinScrollBar() {
  styleName_ = "scrollbar";
  info_.nTrackPos = kNoTrackPos;
}

omSkinScrollBar::~omSkinScrollBar() = default;

bool omSkinScrollBar::vertical() const {
  return (::GetWindowLongA(targetWindow(), GWL_STYLE) & SBS_VERT) != 0;
}

bool omSkinScrollBar::servesBar() const {
  // The style is read from the window at each call, so size boxes and size grips stay with the
  // control's own procedure even when the skin has a grid.
  const LONG style = ::GetWindowLongA(targetWindow(), GWL_STYLE);
  return picture_.hasGrid() && !(style & (SBS_SIZEBOX | SBS_SIZEGRIP));
}

// --- Attaching and the style -----------------------------------------------------

void omSkinScrollBar::ApplyStyle() {
  omSkinBase::ApplyStyle();
  picture_.Load(style_.get());
  if (picture_.hasGrid()) {
    width_ = picture_.sizes().partWidth;
    height_ = picture_.sizes().partHeight;
  }
}

void omSkinScrollBar::OnAttach() {
  // The values come first because FitToStyle lays out the thumb from them.
  TakeValuesFromControl();
  if (servesBar()) FitToStyle();
}

void omSkinScrollBar::OnStyleReleasing() {
  // The press ends while the window and picture are still there, so no timer or capture of an old
  // press lives on into the next style.
  EndPressForGood();
  picture_.Clear();
  omSkinBase::OnStyleReleasing();
}

void omSkinScrollBar::OnStyleApplied() {
  omSkinBase::OnStyleApplied();
  if (!IsAttached() || !servesBar()) return;
  // The control kept the values while the skin did not run it.
  TakeValuesFromControl();
  FitToStyle();
}

// Drops a press without telling the parent and without drawing, unlike EndPress, because the style
// or the skin itself is going away.
void omSkinScrollBar::EndPressForGood() {
  if (HWND window = GetSafeHwnd()) {
    ::KillTimer(window, kDelayTimer);
    ::KillTimer(window, kRepeatTimer);
    // The capture is given back only if a press of this bar holds it; a capture taken for another
    // reason is left alone.
    if (::GetCapture() == window && (dragging_ || pressedPart_ != kNoPart)) {
      // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The flag keeps that message from
      // running EndPress, which would notify the parent.
      releasing_ = true;
      ::ReleaseCapture();
      releasing_ = false;
    }
  }
  dragging_ = false;
  pressedPart_ = kNoPart;
  repeating_ = false;
  hotPart_ = kNoPart;
  info_.nTrackPos = kNoTrackPos;
}

void omSkinScrollBar::OnDetach() {
  EndPressForGood();
  buffer_.reset();
  picture_.Clear();
  omSkinBase::OnDetach();
}

bool omSkinScrollBar::ReleaseBuffer() {
  buffer_.reset();
  return true;
}

void omSkinScrollBar::FitToStyle() {
  HWND window = hwnd();
  RECT rect{};
  ::GetWindowRect(window, &rect);
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child relative to its
  // parent's client area, so both corners are mapped.
  if (HWND parent = ::GetParent(window)) {
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  }
  // The bar is made the style's thickness in both orientations.
  if (vertical()) {
    rect.right = om::AddClamped(rect.left, width_);
  } else {
    // Only the thickness changes: a horizontal bar with its top at 100 and a width_ of 17 gets its
    // bottom at 117 and keeps its length.
    rect.bottom = om::AddClamped(rect.top, width_);
  }
  ::MoveWindow(window, rect.left, rect.top, om::RectWidth(rect), om::RectHeight(rect), TRUE);
  // The move can run other code through its size messages, so the skin may be gone. If the size
  // stayed the same no WM_SIZE came, so the layout and buffer are made here in either case.
  if (!IsAttached()) return;
  Relayout();
  MakeBuffer();
}

void omSkinScrollBar::MakeBuffer() {
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  // The size is noted even if no buffer can be made. The drawing methods then find buffer_ null
  // and do nothing.
  lastWidth_ = client.right;
  lastHeight_ = client.bottom;
  buffer_.reset();
  om::FullWindowDc dc(hwnd());
  if (!dc) return;
  auto made = std::make_unique<omMemDC>(dc.get(), RECT{0, 0, client.right, client.bottom},
                                        omMemDC::CopyBack::kNever);
  if (*made) buffer_ = std::move(made);
}

void omSkinScrollBar::TakeValuesFromControl() {
  SCROLLINFO info{sizeof info, SIF_ALL};
  // The control's procedure is called directly, since a message sent to the window would be
  // answered by OnGetScrollInfo from these same fields. nTrackPos is left out of the copy, so a
  // drag under way keeps its position, and a failed call changes nothing.
  if (!CallOriginalProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info))) return;
  info_.nMin = info.nMin;
  info_.nMax = info.nMax;
  info_.nPage = info.nPage;
  info_.nPos = info.nPos;
}

// --- Geometry --------------------------------------------------------------------

void omSkinScrollBar::Relayout() {
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  const bool isVertical = vertical();
  // During a drag the thumb is laid out at the dragged position, so a parent that sets values
  // meanwhile does not pull it away from the pointer.
  const int position = info_.nTrackPos != kNoTrackPos ? info_.nTrackPos : info_.nPos;
  layout_ = om::LayoutScrollBar(isVertical ? client.bottom : client.right,
                                isVertical ? height_ : width_, info_, position);
  const int arrow = isVertical ? height_ : width_;
  // The track lies between the arrows: an arrow of 17 and a track length of 166 put it from 17 to
  // 183.
  const int trackEnd = om::AddClamped(arrow, layout_.trackLength);
  trackRect_ =
      isVertical ? RECT{0, arrow, client.right, trackEnd} : RECT{arrow, 0, trackEnd, client.bottom};
}

void omSkinScrollBar::SetTrackPos(int position) {
  // Only the thumb's offset moves; info_.nPos keeps following the control, which changes when the
  // parent sets a new position.
  info_.nTrackPos = position;
  layout_.thumbOffset = om::ScrollBarThumbOffset(layout_, info_, position);
}

RECT omSkinScrollBar::PartRect(int part) const {
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  // The extent runs along the bar, from start to end; across it a part takes the whole client
  // width or height.
  const om::Extent extent = om::ScrollBarPartExtent(layout_, part);
  return vertical() ? RECT{0, extent.start, client.right, extent.end}
                    : RECT{extent.start, 0, extent.end, client.bottom};
}

int omSkinScrollBar::HitTest(POINT point) const {
  return om::HitTestScrollBar(layout_, vertical() ? point.y : point.x);
}

// --- Drawing ---------------------------------------------------------------------

void omSkinScrollBar::DrawArrow(int part, int column) {
  // Callers pass whichever part is pressed, page areas included, and those have no pressed look,
  // so anything but an arrow is ignored.
  if (!buffer_ || !IsArrow(part)) return;
  const bool first = part == kPartFirstArrow;
  const int row = vertical() ? (first ? om::kRowUpArrow : om::kRowDownArrow)
                             : (first ? om::kRowLeftArrow : om::kRowRightArrow);
  om::PaintScrollPictureCell(picture_, buffer_->dc(), row, column, PartRect(part));
}

void omSkinScrollBar::DrawTrack() {
  if (!buffer_) return;
  const int row = vertical() ? om::kRowVertTrack : om::kRowHorzTrack;
  om::PaintScrollPictureCell(picture_, buffer_->dc(), row, om::kColumnNormal, trackRect_);
}

void omSkinScrollBar::DrawThumb(int column) {
  const RECT thumb = PartRect(kPartThumb);
  if (!buffer_ || ::IsRectEmpty(&thumb)) return;
  om::PaintScrollThumb(picture_, buffer_->dc(), thumb, vertical(), column, picture_.sizes());
}

void omSkinScrollBar::ShowBuffer() {
  if (!buffer_) return;
  om::WindowDc dc(hwnd());
  if (dc) buffer_->BlitTo(dc.get());
}

LRESULT omSkinScrollBar::OnPaint() {
  // The paint DC is made even without a buffer, so that the update region is validated. The parts
  // are drawn into the buffer and reach the screen in one copy, without flicker.
  om::PaintDc paint(hwnd());
  DrawArrow(kPartFirstArrow, om::kColumnNormal);
  DrawArrow(kPartSecondArrow, om::kColumnNormal);
  DrawTrack();
  DrawThumb(om::kColumnNormal);
  if (buffer_ && paint.get()) buffer_->BlitTo(paint.get());
  return 1;
}

// --- Messages --------------------------------------------------------------------

LRESULT omSkinScrollBar::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without a grid there is nothing to cut the parts from: the control
  // draws and runs itself until a skin gives one.
  if (!servesBar()) return omSkinBase::OnMessage(msg, wParam, lParam);
  switch (msg) {
    case WM_SIZE:
      return OnSize(wParam, lParam);
    case WM_PAINT:
      return OnPaint();
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole bar
    case SBM_SETSCROLLINFO:
      return OnSetScrollInfo(wParam, lParam);
    case SBM_GETSCROLLINFO:
      return OnGetScrollInfo(lParam);
    case SBM_SETPOS:
      // The sender's redraw wish is in lParam. The control gets FALSE instead, because it would
      // otherwise paint its own look over the skin; the skin does the redraw.
      return OnValueMessage(msg, wParam, FALSE, lParam != 0);
    case SBM_SETRANGE:
      return OnValueMessage(msg, wParam, lParam, false);
    case SBM_SETRANGEREDRAW:
      // Passed on as the plain SBM_SETRANGE, which does not draw, for the same reason.
      return OnValueMessage(SBM_SETRANGE, wParam, lParam, true);
    case WM_TIMER:
      OnTimer(wParam);
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam), false);
      return 1;
    case WM_LBUTTONDOWN:
      OnLButtonDown(PointOf(lParam));
      return 1;
    case WM_LBUTTONUP:
      OnLButtonUp(PointOf(lParam));
      return 1;
    case WM_LBUTTONDBLCLK:
      return 1;
    case WM_CAPTURECHANGED:
      // Another window took the pointer: the press ends here rather than
      // repeating until the next release.
      if (!releasing_ && reinterpret_cast<HWND>(lParam) != hwnd() &&
          (dragging_ || pressedPart_ != kNoPart)) {
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(hwnd(), &point);
        EndPress(point);
        if (!IsAttached()) return 0;
      }
      break;
    case WM_MOUSELEAVE:
      // The leave was asked for by the skin; the control's own procedure
      // would paint its own look over the skin's.
      leaveArmed_ = false;
      // A leave during a drag is no position: the dragged thumb follows the
      // pointer's moves alone, and (-1, -1) would throw it to one end.
      if (dragging_) return 0;
      // The point lies outside the client area, so a hot part goes back to its normal look. The
      // flag keeps this call from asking for another leave message.
      OnMouseMove(POINT{-1, -1}, true);
      if (IsAttached()) OnPointerLeft();
      return 0;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinScrollBar::OnSize(WPARAM wParam, LPARAM lParam) {
  Relayout();
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  // A WM_SIZE that changes nothing keeps the buffer with its picture.
  if (client.right != lastWidth_ || client.bottom != lastHeight_) {
    lastWidth_ = client.right;
    lastHeight_ = client.bottom;
    if (buffer_) MakeBuffer();
  }
  return omSkinBase::OnMessage(WM_SIZE, wParam, lParam);
}

LRESULT omSkinScrollBar::OnSetScrollInfo(WPARAM redraw, LPARAM lParam) {
  if (!lParam) return info_.nPos;
  // The control's own procedure keeps the values too, without drawing, and
  // limits them as the system does; the skin takes them back from it.
  CallOriginalProc(SBM_SETSCROLLINFO, FALSE, lParam);
  if (!IsAttached()) return 0;
  FollowControlValues(redraw != 0);
  return info_.nPos;
}

LRESULT omSkinScrollBar::OnGetScrollInfo(LPARAM lParam) const {
  auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
  if (!info) return FALSE;
  if (info->fMask & SIF_PAGE) info->nPage = info_.nPage;
  if (info->fMask & SIF_POS) info->nPos = info_.nPos;
  // During a drag this is the full position. A parent handling SB_THUMBTRACK can read it here when
  // the 16 bits in the scroll message are too few.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = info_.nTrackPos;
  if (info->fMask & SIF_RANGE) {
    info->nMin = info_.nMin;
    info->nMax = info_.nMax;
  }
  return TRUE;
}

LRESULT omSkinScrollBar::OnValueMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool redraw) {
  const LRESULT result = CallOriginalProc(msg, wParam, lParam);
  if (IsAttached()) FollowControlValues(redraw);
  return result;
}

void omSkinScrollBar::FollowControlValues(bool redraw) {
  TakeValuesFromControl();
  Relayout();
  if (!redraw) return;
  // The track goes first: it paints over the thumb's old place, and the thumb then lands on top. A
  // thumb being dragged keeps its pressed look when the parent sets the position in answer to a
  // notification.
  DrawTrack();
  DrawThumb(dragging_ ? om::kColumnPressed : om::kColumnNormal);
  ShowBuffer();
}

// --- Mouse and timers ------------------------------------------------------------

bool omSkinScrollBar::Notify(int code, int position) {
  HWND window = hwnd();
  const UINT msg = vertical() ? WM_VSCROLL : WM_HSCROLL;
  ::SendMessageA(::GetParent(window), msg, MAKEWPARAM(code, position & 0xFFFF),
                 reinterpret_cast<LPARAM>(window));
  return IsAttached();
}

void omSkinScrollBar::OnLButtonDown(POINT point) {
  ::SetCapture(hwnd());
  const int part = HitTest(point);
  if (part == kPartThumb) {
    dragging_ = true;
    // The start point and start position stay fixed for the whole drag. Each move is worked out
    // from them, so rounding does not add up from move to move.
    dragOrigin_ = point;
    SetTrackPos(info_.nPos);
    dragStartPos_ = info_.nPos;
    return;
  }
  // A click on no part gives the capture straight back, and no press begins.
  if (part < kPartFirstArrow || part > kPartPageAfter) {
    ::ReleaseCapture();
    return;
  }
  pressedPart_ = part;
  outside_ = false;
  // The first step is sent at once, and the timer starts only if the press still stands. A parent
  // that opened a dialog may have taken the capture, and the bar would then repeat without a
  // release to stop it.
  if (!Notify(part) || !PressGoesOn()) return;
  ::SetTimer(hwnd(), kDelayTimer, kDelayMs, nullptr);
  DrawArrow(part, om::kColumnPressed);
  ShowBuffer();
}

void omSkinScrollBar::OnMouseMove(POINT point, bool fromLeave) {
  if (!leaveArmed_ && !fromLeave) {
    // One request brings one WM_MOUSELEAVE, so the flag holds back further requests until that
    // comes. A failed request clears it and the next move tries again; where the function is
    // absent it stays set.
    leaveArmed_ = true;
    if (auto track = om::Apis().trackMouseEvent) {
      TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, hwnd(), 1};
      leaveArmed_ = track(&request) != FALSE;
    }
  }
  if (dragging_) {
    const int delta = vertical() ? point.y - dragOrigin_.y : point.x - dragOrigin_.x;
    const int position = om::ScrollBarDragPosition(layout_, info_, dragStartPos_, delta);
    // Several pointer moves can fall on one scroll position; those draw nothing and send nothing.
    if (position == info_.nTrackPos) return;
    SetTrackPos(position);
    DrawTrack();
    DrawThumb(om::kColumnPressed);
    ShowBuffer();
    if (Notify(SB_THUMBTRACK, info_.nTrackPos)) PressGoesOn();
    return;
  }
  if (pressedPart_ != kNoPart) {
    const RECT pressed = PartRect(pressedPart_);
    // Sliding off the pressed part lifts an arrow and makes RepeatStep skip its steps while the
    // timer runs on. Sliding back resumes them.
    outside_ = !::PtInRect(&pressed, point);
    if (IsArrow(pressedPart_)) {
      DrawArrow(pressedPart_, outside_ ? om::kColumnNormal : om::kColumnPressed);
      ShowBuffer();
    }
    return;
  }
  const int part = HitTest(point);
  if (part == hotPart_) return;
  auto redraw = [this](int which, int column) {
    if (IsArrow(which)) DrawArrow(which, column);
    if (which == kPartThumb) DrawThumb(column);
  };
  // The old part is reset before the new one is lit. Either may be no part or a page area, and
  // then nothing is drawn for it.
  redraw(hotPart_, om::kColumnNormal);
  redraw(part, om::kColumnHot);
  hotPart_ = part;
  ShowBuffer();
}

void omSkinScrollBar::OnLButtonUp(POINT point) {
  // With the flag set, the WM_CAPTURECHANGED sent by ReleaseCapture does not end the press, so
  // EndPress runs once, with the point of the release.
  releasing_ = true;
  ::ReleaseCapture();
  releasing_ = false;
  if (!IsAttached()) return;
  EndPress(point);
}

void omSkinScrollBar::EndPress(POINT point) {
  if (dragging_) {
    // Cleared before the parent is told, so that messages arriving during the notification find
    // the drag already over.
    dragging_ = false;
    if (!Notify(SB_THUMBPOSITION, info_.nTrackPos)) return;
    // The track position is dropped only after the notification, so the parent can still read it
    // in full. The layout then returns to nPos: if the parent did not set the new position, the
    // thumb goes back to where it was.
    info_.nTrackPos = kNoTrackPos;
    Relayout();
    const RECT thumb = PartRect(kPartThumb);
    DrawTrack();
    DrawThumb(::PtInRect(&thumb, point) ? om::kColumnHot : om::kColumnNormal);
    ShowBuffer();
    return;
  }
  if (pressedPart_ == kNoPart) return;
  ::KillTimer(hwnd(), repeating_ ? kRepeatTimer : kDelayTimer);
  repeating_ = false;
  DrawArrow(pressedPart_, om::kColumnNormal);
  pressedPart_ = kNoPart;
  ShowBuffer();
}

void omSkinScrollBar::OnTimer(UINT_PTR id) {
  if (id == kDelayTimer) {
    // The delay timer fires once and hands over to the repeat timer. The flag tells EndPress which
    // of the two to kill.
    repeating_ = true;
    ::KillTimer(hwnd(), kDelayTimer);
    ::SetTimer(hwnd(), kRepeatTimer, kRepeatMs, nullptr);
    RepeatStep();
  } else if (id == kRepeatTimer) {
    RepeatStep();
  }
}

void omSkinScrollBar::RepeatStep() {
  if (outside_ || pressedPart_ < kPartFirstArrow || pressedPart_ > kPartPageAfter) return;
  switch (pressedPart_) {
    case kPartFirstArrow:
      // At the lower limit another step would change nothing, so the timer stops; the press itself
      // lasts until the button is released.
      if (info_.nPos == info_.nMin) {
        ::KillTimer(hwnd(), kRepeatTimer);
        return;
      }
      break;
    case kPartSecondArrow:
      if (info_.nPos == info_.nMax) {
        ::KillTimer(hwnd(), kRepeatTimer);
        return;
      }
      break;
    default: {
      // A page press stops once the thumb has reached the pointer.
      POINT point{};
      ::GetCursorPos(&point);
      ::ScreenToClient(hwnd(), &point);
      // The rectangle is current, because each position the parent sets lays the bar out again.
      // With the pointer at 100 and the thumb at 40 to 60, steps go on until the thumb covers 100.
      const RECT thumb = PartRect(kPartThumb);
      if (::PtInRect(&thumb, point)) {
        ::KillTimer(hwnd(), kRepeatTimer);
        return;
      }
      break;
    }
  }
  if (Notify(pressedPart_)) PressGoesOn();
}

bool omSkinScrollBar::PressGoesOn() {
  // The press may have ended while the parent handled the message, and then there is nothing left
  // to continue or to end.
  if (!dragging_ && pressedPart_ == kNoPart) return false;
  if (::GetCapture() == hwnd()) return true;
  // The capture went while the parent handled the message; the capture
  // change, if one came, found the press not yet under way.
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(hwnd(), &point);
  // For a drag this also sends the closing SB_THUMBPOSITION, so the parent learns the last
  // position although no button release reached the bar.
  EndPress(point);
  return false;
}
