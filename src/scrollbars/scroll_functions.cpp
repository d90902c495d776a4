// The engine's versions of the scroll-bar functions. They keep each bar's
// values in its state, limited as the system limits them, and switch bars on
// and off; requests for any other bar, or for a window without the engine,
// reach the system.
#include "scrollbars/engine_internal.h"
#include "scrollbars/scroll_api.h"

namespace om {

namespace {

bool IsOwnBar(int bar) {
  return bar == SB_HORZ || bar == SB_VERT;
}

// The bars that SB_HORZ, SB_VERT or SB_BOTH address.
template <typename F>
void ForEachAddressedBar(CsbWindowState& state, int bars, F&& visit) {
  if (bars == SB_HORZ || bars == SB_BOTH) visit(state.horz, WS_HSCROLL);
  if (bars == SB_VERT || bars == SB_BOTH) visit(state.vert, WS_VSCROLL);
}

bool IsValidSize(UINT size) {
  // The record with or without its last field, nTrackPos.
  return size == sizeof(SCROLLINFO) || size == sizeof(SCROLLINFO) - sizeof(int);
}

void RepaintFrame(HWND hwnd) {
  ::SendMessageA(hwnd, WM_NCPAINT, 1, 0);
}

}  // namespace

int CsbSetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  std::shared_ptr<CsbWindowState> state = IsOwnBar(bar) ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().setScrollInfo(hwnd, bar, info, redraw);
  if (!info || !IsValidSize(info->cbSize)) return 0;
  CsbBarState& target = state->bar(bar);
  SCROLLINFO& values = target.info;
  if (info->fMask & SIF_RANGE) {
    values.nMin = info->nMin;
    values.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) values.nPage = info->nPage;
  if (info->fMask & SIF_POS) values.nPos = info->nPos;
  LimitScrollInfo(values);

  // A bar whose page is 0 is switched off whatever its range: it is what a
  // window reports that never had one. SIF_DISABLENOSCROLL keeps a bar that
  // is on, disabled; it does not switch on one that the window lacks (a
  // list that asks it of both its bars and has only one).
  target.keptWhenEmpty = (info->fMask & SIF_DISABLENOSCROLL) != 0;
  const bool scrollable = values.nPage != 0 && CsbIsScrollable(values);
  const bool shouldShow = scrollable || (target.keptWhenEmpty && target.on());
  bool switched = false;
  if (target.requestedVisible && shouldShow != target.on()) {
    CsbSetBarVisible(hwnd, bar, shouldShow);
    switched = true;
  }
  const int pos = values.nPos;
  if (redraw && !state->tracking && StillAttached(*state)) {
    if (switched) {
      RecalcFrame(hwnd);
    } else {
      RepaintFrame(hwnd);
    }
  }
  return pos;
}

BOOL CsbGetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  std::shared_ptr<CsbWindowState> state = IsOwnBar(bar) ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().getScrollInfo(hwnd, bar, info);
  if (!info || !IsValidSize(info->cbSize)) return FALSE;
  const SCROLLINFO& values = state->bar(bar).info;
  bool copied = false;
  if (info->fMask & SIF_PAGE) {
    info->nPage = values.nPage;
    copied = true;
  }
  if (info->fMask & SIF_POS) {
    info->nPos = values.nPos;
    copied = true;
  }
  // A caller's record without nTrackPos has no room for it.
  if ((info->fMask & SIF_TRACKPOS) && info->cbSize == sizeof(SCROLLINFO)) {
    info->nTrackPos = values.nTrackPos;
    copied = true;
  }
  if (info->fMask & SIF_RANGE) {
    info->nMin = values.nMin;
    info->nMax = values.nMax;
    copied = true;
  }
  return copied;
}

int CsbSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  std::shared_ptr<CsbWindowState> state = IsOwnBar(bar) ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().setScrollPos(hwnd, bar, pos, redraw);
  SCROLLINFO& values = state->bar(bar).info;
  const int old = values.nPos;
  values.nPos = pos;
  LimitScrollInfo(values);
  if (redraw && !state->tracking) RepaintFrame(hwnd);
  return old;
}

int CsbGetScrollPos(HWND hwnd, int bar) {
  std::shared_ptr<CsbWindowState> state = IsOwnBar(bar) ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().getScrollPos(hwnd, bar);
  return state->bar(bar).info.nPos;
}

BOOL CsbSetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
  std::shared_ptr<CsbWindowState> state = IsOwnBar(bar) ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().setScrollRange(hwnd, bar, minimum, maximum, redraw);
  SCROLLINFO& values = state->bar(bar).info;
  if (state->tracking) return values.nPos;
  values.nMin = minimum;
  values.nMax = maximum;
  // The system takes page and position into the new range as well.
  LimitScrollInfo(values);
  if (redraw) RepaintFrame(hwnd);
  return TRUE;
}

BOOL CsbGetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
  std::shared_ptr<CsbWindowState> state = IsOwnBar(bar) ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().getScrollRange(hwnd, bar, minimum, maximum);
  if (!minimum || !maximum) return FALSE;
  *minimum = state->bar(bar).info.nMin;
  *maximum = state->bar(bar).info.nMax;
  return TRUE;
}

BOOL CsbEnableScrollBar(HWND hwnd, UINT bars, UINT arrows) {
  const int which = static_cast<int>(bars);
  std::shared_ptr<CsbWindowState> state =
      IsOwnBar(which) || which == SB_BOTH ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().enableScrollBar(hwnd, bars, arrows);
  constexpr UINT kArrowBits = ESB_DISABLE_LTUP | ESB_DISABLE_RTDN;
  bool allChanged = true;
  ForEachAddressedBar(*state, which, [&](CsbBarState& bar, DWORD) {
    const UINT flags = (bar.flags & ~kArrowBits) | (arrows & kArrowBits);
    if (flags == bar.flags) allChanged = false;
    bar.flags = flags;
  });
  return allChanged;
}

BOOL CsbShowScrollBar(HWND hwnd, int bars, BOOL show) {
  std::shared_ptr<CsbWindowState> state =
      IsOwnBar(bars) || bars == SB_BOTH ? CsbFindState(hwnd) : nullptr;
  if (!state) return ScrollApi().showScrollBar(hwnd, bars, show);
  bool switchedOff = false;
  ForEachAddressedBar(*state, bars, [&](CsbBarState& bar, DWORD styleBit) {
    bar.requestedVisible = show != FALSE;
    if (!show && bar.on()) {
      bar.flags &= ~kCsbBarOn;
      ChangeOwnStyle(*state, styleBit, 0);
      switchedOff = true;
    }
  });
  if (switchedOff && !state->tracking && StillAttached(*state)) RecalcFrame(hwnd);
  return TRUE;
}

BOOL CsbSetBarVisible(HWND hwnd, int bars, BOOL show) {
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state || !(IsOwnBar(bars) || bars == SB_BOTH)) return FALSE;
  ForEachAddressedBar(*state, bars, [&](CsbBarState& bar, DWORD styleBit) {
    if (show) {
      bar.flags |= kCsbBarOn;
      ChangeOwnStyle(*state, 0, styleBit);
    } else {
      bar.flags &= ~kCsbBarOn;
      ChangeOwnStyle(*state, styleBit, 0);
    }
  });
  if (StillAttached(*state)) RecalcFrame(hwnd);
  return TRUE;
}

}  // namespace om
