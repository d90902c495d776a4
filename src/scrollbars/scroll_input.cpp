// Mouse input on the bars: presses with auto-repeat, thumb dragging with
// snap-back, hot tracking, and the scroll messages they send.
//
// Every scroll message and custom-draw record reaches the window's code,
// which may destroy the window, detach the engine or start a press of its
// own. After each one the code asks whether its window is still attached and
// whether its press is still the one under way, and stops otherwise.
#include <windows.h>
#include <windowsx.h>

#include "platform/window_area_dc.h"
#include "scrollbars/engine_internal.h"

namespace om {

namespace {

// How far the pointer may leave a dragged thumb's bar before the thumb snaps
// back: along the bar, and across it.
constexpr int kSnapZoneAlong = 48;
constexpr int kSnapZoneAcross = 24;

// A press in progress, as taken at its start.
struct PressTicket {
  HWND hwnd;
  unsigned serial;
};

bool StillPressing(const CsbWindowState& state, const PressTicket& ticket) {
  const CsbInteraction& in = Interaction();
  return StillAttached(state) && in.window == ticket.hwnd && in.serial == ticket.serial &&
         in.pressedPart != CSB_NONE;
}

// Sends a scroll message to the window itself; false when the window or the
// press did not survive it.
bool SendScroll(CsbWindowState& state, UINT message, int code, int pos) {
  const PressTicket ticket{state.hwnd, Interaction().serial};
  ::SendMessageA(state.hwnd, message, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
  return StillPressing(state, ticket);
}

POINT CursorPos() {
  POINT point{};
  ::GetCursorPos(&point);
  return point;
}

POINT MessagePos() {
  const DWORD pos = ::GetMessagePos();
  return POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

bool LeftButtonDown() {
  const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

void KillRepeatTimers(HWND hwnd) {
  ::KillTimer(hwnd, CSB_TIMER_FIRST_REPEAT);
  ::KillTimer(hwnd, CSB_TIMER_REPEAT);
}

void ClearPress(CsbInteraction& in) {
  in.pressedPart = CSB_NONE;
  in.partShownPressed = CSB_NONE;
  in.clickedBar = -1;
  in.repeatTimer = 0;
  in.scrollMessage = 0;
  in.captured = false;
  ++in.serial;
}

// Ends the press of this window: the scroll messages of a release, then the
// bar repainted with nothing pressed.
LRESULT EndPress(CsbWindowState& state, bool releaseCapture) {
  CsbInteraction& in = Interaction();
  const int part = in.pressedPart;
  const int barType = in.clickedBar;
  const UINT message = in.scrollMessage;
  const bool captured = in.captured;
  const bool dragged = state.tracking;
  const int lastPos = in.lastReportedPos;
  // The press is over before anything reaches the window, so that a
  // SetScrollInfo or SetScrollRange in its answer is not taken for one
  // arriving during a drag, and the capture change below finds no press.
  ClearPress(in);
  state.tracking = false;
  KillRepeatTimers(state.hwnd);
  if (releaseCapture && captured && ::GetCapture() == state.hwnd) ::ReleaseCapture();
  if (!StillAttached(state)) return 0;

  if (dragged) {
    ::SendMessageA(state.hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(lastPos)),
                   0);
    if (!StillAttached(state)) return 0;
  }
  ::SendMessageA(state.hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  if (!StillAttached(state)) return 0;
  if (part != CSB_NONE) RepaintBar(state, barType, CSB_NONE);
  return 0;
}

void CapturePointer(CsbWindowState& state) {
  if (!state.useCapture) return;
  ::SetCapture(state.hwnd);
  Interaction().captured = true;
}

void TrackThumb(CsbWindowState& state, POINT point) {
  CsbInteraction& in = Interaction();
  const bool vertical = in.clickedBar == CSB_VERT;
  CsbBarState& bar = state.bar(in.clickedBar);
  // The vertical bar is handled in horizontal shape, coordinates swapped.
  const RECT drag = vertical ? RotateRect(in.dragRect) : in.dragRect;
  const int along = vertical ? point.y : point.x;
  const int across = vertical ? point.x : point.y;
  const int arrow = bar.ResolvedArrowLength();

  const RECT zone{drag.left - kSnapZoneAlong, drag.top - kSnapZoneAcross,
                  drag.right + kSnapZoneAlong, drag.bottom + kSnapZoneAcross};
  const int trackStart = drag.left + arrow;
  const int trackEnd = drag.right - arrow;
  int thumbStart = in.startThumbPos;
  if (along >= zone.left && along < zone.right && across >= zone.top && across < zone.bottom) {
    thumbStart = std::max(along - in.grabOffset, trackStart);
    thumbStart = std::min(thumbStart, trackEnd - in.thumbSize);
  }

  {
    WindowAreaDc dc(state.hwnd, true);
    if (!dc) return;
    RECT window{};
    ::GetWindowRect(state.hwnd, &window);
    // The track in window coordinates, horizontal shape.
    RECT track = drag;
    ::OffsetRect(&track, -(vertical ? window.top : window.left),
                 -(vertical ? window.left : window.top));
    track.left += arrow;
    track.right -= arrow;
    const int offset = vertical ? window.top : window.left;
    PaintDragFrame(state, bar, dc.get(), track, thumbStart - offset, in.thumbSize);
  }
  if (!StillAttached(state)) return;

  in.dragThumbOffset = thumbStart - trackStart;
  const int pos = CsbTrackPosition(bar.info, thumbStart, in.thumbSize, trackStart, trackEnd);
  if (pos != in.lastReportedPos) {
    bar.info.nTrackPos = pos;
    in.lastReportedPos = pos;
    SendScroll(state, in.scrollMessage, SB_THUMBTRACK, pos);
  }
}

// The hit test and pressed look of a press while the pointer moves.
void FollowPress(CsbWindowState& state, POINT point) {
  CsbInteraction& in = Interaction();
  const CsbBarState& bar = state.bar(in.clickedBar);
  const CsbPart hit = CsbHitTestBar(bar, BarRect(state.hwnd, state, in.clickedBar), point);
  in.partShownPressed = hit == in.pressedPart ? in.pressedPart : CSB_NONE;
  if (hit != in.lastHitPart) RepaintBar(state, in.clickedBar, in.partShownPressed);
  in.lastHitPart = hit;
}

}  // namespace

CsbInteraction& Interaction() {
  static CsbInteraction interaction;
  return interaction;
}

void ForgetInteraction(HWND hwnd) {
  CsbInteraction& in = Interaction();
  if (in.window != hwnd) return;
  const bool captured = in.captured && in.pressedPart != CSB_NONE;
  ::KillTimer(hwnd, CSB_TIMER_FIRST_REPEAT);
  ::KillTimer(hwnd, CSB_TIMER_REPEAT);
  ::KillTimer(hwnd, CSB_TIMER_HOVER);
  const unsigned serial = in.serial + 1;
  in = CsbInteraction{};
  in.serial = serial;
  if (captured && ::GetCapture() == hwnd) ::ReleaseCapture();
}

LRESULT CsbOnNcLButtonDown(CsbWindowState& state, WPARAM hit, POINT screen) {
  CsbInteraction& in = Interaction();
  HWND hwnd = state.hwnd;
  in.window = hwnd;
  int barType;
  UINT message;
  if (hit == HTHSCROLL) {
    barType = CSB_HORZ;
    message = WM_HSCROLL;
  } else if (hit == HTVSCROLL) {
    barType = CSB_VERT;
    message = WM_VSCROLL;
  } else {
    in.pressedPart = CSB_NONE;
    return CallPrevious(state, WM_NCLBUTTONDOWN, hit, MAKELPARAM(screen.x, screen.y));
  }
  CsbBarState& bar = state.bar(barType);
  const RECT barRect = BarRect(hwnd, state, barType);
  const CsbPart part = CsbHitTestBar(bar, barRect, screen);
  if (part == CSB_NONE) {
    return CallPrevious(state, WM_NCLBUTTONDOWN, hit, MAKELPARAM(screen.x, screen.y));
  }
  if ((part == CSB_ARROW1 && (bar.flags & ESB_DISABLE_LTUP)) ||
      (part == CSB_ARROW2 && (bar.flags & ESB_DISABLE_RTDN))) {
    return 0;
  }
  const bool usable = CsbIsThumbVisible(bar);
  if (part == CSB_THUMB && !usable) return 0;

  ClearPress(in);
  in.clickedBar = barType;
  in.scrollMessage = message;
  in.pressedPart = part;
  in.lastHitPart = part;

  if (part == CSB_THUMB) {
    const bool vertical = barType == CSB_VERT;
    const CsbThumb thumb =
        CsbCalcThumb(vertical ? RotateRect(barRect) : barRect, bar.info, bar.Metrics());
    in.thumbSize = thumb.size;
    in.thumbStart = thumb.start;
    in.dragRect = barRect;
    state.tracking = true;
    bar.info.nTrackPos = bar.info.nPos;
    in.grabOffset = (vertical ? screen.y : screen.x) - thumb.start;
    in.startThumbPos = thumb.start;
    in.dragThumbOffset =
        thumb.start - ((vertical ? barRect.top : barRect.left) + bar.ResolvedArrowLength());
    in.lastReportedPos = bar.info.nPos;
    in.partShownPressed = CSB_THUMB;
    RepaintBar(state, barType, CSB_THUMB);
    if (!StillAttached(state)) return 0;
    CapturePointer(state);
    return 0;
  }

  // The capture comes first: the window's answer to the first scroll message
  // may take long, and the release must still come to us.
  CapturePointer(state);
  if (usable) {
    if (!SendScroll(state, message, part, 0)) return 0;
    in.partShownPressed = in.pressedPart;
    RepaintBar(state, barType, in.partShownPressed);
    if (!StillAttached(state)) return 0;
    in.repeatTimer = ::SetTimer(hwnd, CSB_TIMER_FIRST_REPEAT, kFirstRepeatDelayMs, nullptr);
  }
  return 0;
}

LRESULT CsbOnMouseMove(CsbWindowState& state, WPARAM wParam, LPARAM lParam) {
  CsbInteraction& in = Interaction();
  if (state.tracking && in.window == state.hwnd && in.pressedPart == CSB_THUMB) {
    TrackThumb(state, MessagePos());
    return 0;
  }
  if (!in.Pressing(state.hwnd)) return CallPrevious(state, WM_MOUSEMOVE, wParam, lParam);
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ClientToScreen(state.hwnd, &point);
  FollowPress(state, point);
  return 0;
}

LRESULT CsbOnLButtonUp(CsbWindowState& state, WPARAM wParam, LPARAM lParam) {
  if (!Interaction().Pressing(state.hwnd)) return CallPrevious(state, WM_LBUTTONUP, wParam, lParam);
  return EndPress(state, true);
}

void CsbOnCaptureChanged(CsbWindowState& state, HWND newCapture) {
  // Whoever took the capture gets the release; without this the press, and
  // its repetition, would never end.
  if (newCapture == state.hwnd || !Interaction().Pressing(state.hwnd)) return;
  if (!Interaction().captured) return;
  EndPress(state, false);
}

LRESULT CsbOnNcMouseMove(CsbWindowState& state, WPARAM wParam, LPARAM lParam) {
  CsbInteraction& in = Interaction();
  HWND hwnd = state.hwnd;
  if (in.window != hwnd && in.window && in.hoverTimer) {
    // The hover of another window ends where this one begins.
    ::KillTimer(in.window, CSB_TIMER_HOVER);
    in.hoverTimer = 0;
    in.hotBar = -1;
  }
  in.window = hwnd;
  int barType = -1;
  if (wParam == HTHSCROLL && in.hotBar != CSB_HORZ) barType = CSB_HORZ;
  if (wParam == HTVSCROLL && in.hotBar != CSB_VERT) barType = CSB_VERT;
  if (barType != -1) {
    in.hotPart = CSB_NONE;
    in.previousHotPart = CSB_NONE;
    in.hotRect = BarRect(hwnd, state, barType);
    in.hotBar = barType;
    in.hoverTimer = ::SetTimer(hwnd, CSB_TIMER_HOVER, kHoverPollMs, nullptr);
    CsbOnNcPaint(1, state, hwnd);
    if (!StillAttached(state)) return 0;
  }
  return CallPrevious(state, WM_NCMOUSEMOVE, wParam, lParam);
}

LRESULT CsbOnTimer(CsbWindowState& state, WPARAM wParam, LPARAM lParam) {
  CsbInteraction& in = Interaction();
  HWND hwnd = state.hwnd;
  const bool ours = in.window == hwnd;
  switch (wParam) {
    case CSB_TIMER_HOVER: {
      if (!ours || !in.hoverTimer) break;
      if (state.tracking) return 0;
      const POINT cursor = CursorPos();
      if (!::PtInRect(&in.hotRect, cursor)) {
        ::KillTimer(hwnd, CSB_TIMER_HOVER);
        in.hotBar = -1;
        in.hotPart = CSB_NONE;
        in.previousHotPart = CSB_NONE;
        in.hoverTimer = 0;
        CsbOnNcPaint(1, state, hwnd);
        return 0;
      }
      in.hotPart = CsbHitTestBar(state.bar(in.hotBar), in.hotRect, cursor);
      if (in.hotPart != in.previousHotPart) {
        in.previousHotPart = in.hotPart;
        RepaintBar(state, in.hotBar, CSB_NONE);
      }
      return 0;
    }
    case CSB_TIMER_FIRST_REPEAT:
      if (!ours || !in.repeatTimer) break;
      ::KillTimer(hwnd, CSB_TIMER_FIRST_REPEAT);
      in.repeatTimer = ::SetTimer(hwnd, CSB_TIMER_REPEAT, kRepeatIntervalMs, nullptr);
      return 0;
    case CSB_TIMER_REPEAT: {
      if (!ours || !in.repeatTimer) break;
      if (!in.Pressing(hwnd)) {
        KillRepeatTimers(hwnd);
        in.repeatTimer = 0;
        return 0;
      }
      // A release that never reached us (no capture, or a lost one) ends
      // the press here rather than letting it repeat on.
      if (!LeftButtonDown()) return EndPress(state, true);
      const PressTicket ticket{hwnd, in.serial};
      FollowPress(state, CursorPos());
      if (!StillPressing(state, ticket)) return 0;
      if (in.partShownPressed != CSB_NONE) {
        SendScroll(state, in.scrollMessage, in.partShownPressed, 0);
      }
      return 0;
    }
  }
  return CallPrevious(state, WM_TIMER, wParam, lParam);
}

}  // namespace om
