// Painting the bars and the size box in the non-client area, either part by
// part through custom-draw records that the window answers, or in the
// system's colours.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <optional>

#include "platform/handles.h"
#include "platform/window_area_dc.h"
#include "scrollbars/engine_internal.h"

namespace om {

namespace {

struct PageColors {
  COLORREF foreground;
  COLORREF background;
};

PageColors NormalPageColors() {
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool plain = highlight == ::GetSysColor(COLOR_WINDOW) && highlight != RGB(255, 255, 255);
  return {plain ? ::GetSysColor(COLOR_BTNFACE) : highlight, ::GetSysColor(COLOR_SCROLLBAR)};
}

PageColors PressedPageColors() {
  const PageColors normal = NormalPageColors();
  return {~normal.foreground & 0xFFFFFF, ~normal.background & 0xFFFFFF};
}

void CsbFillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const COLORREF old = ::SetBkColor(dc, color);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

void CsbDrawPageArea(HDC dc, const RECT& rect, const PageColors& colors) {
  // A one-pixel checkerboard, as the system's page areas.
  static constexpr std::array<WORD, 8> kPattern = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  UniqueBitmap pattern(::CreateBitmap(8, 8, 1, 1, kPattern.data()));
  UniqueBrush brush(::CreatePatternBrush(pattern.get()));
  if (!brush) return;
  POINT oldOrigin{};
  ::SetBrushOrgEx(dc, rect.left, rect.top, &oldOrigin);
  const COLORREF oldText = ::SetTextColor(dc, colors.foreground);
  const COLORREF oldBack = ::SetBkColor(dc, colors.background);
  {
    ScopedSelect select(dc, brush.get());
    ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  }
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
  ::SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

void CsbDrawThumbFace(HDC dc, RECT rect, CsbStyle style) {
  UINT flags = BF_RECT | BF_ADJUST;
  if (style != CSB_STYLE_NORMAL) flags |= BF_FLAT;
  ::DrawEdge(dc, &rect, EDGE_RAISED, flags);
  CsbFillSolid(dc, rect, ::GetSysColor(COLOR_BTNFACE));
}

// The flat arrow of the hot-tracked style: pressed and hot arrows show the
// glyph in white on a shadow colour.
void DrawFlatArrow(HDC dc, const RECT& rect, UINT flags, bool pressed, bool hot) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  const UINT flat = (flags & ~DFCS_PUSHED) | DFCS_FLAT;
  UniqueMemoryDc colorDc(::CreateCompatibleDC(dc));
  UniqueBitmap color(::CreateCompatibleBitmap(dc, width, height));
  if (!colorDc || !color) return;
  ScopedSelect selectColor(colorDc.get(), color.get());
  RECT local{0, 0, width, height};
  ::DrawFrameControl(colorDc.get(), &local, DFC_SCROLL, flat);
  if (pressed || hot) {
    UniqueMemoryDc maskDc(::CreateCompatibleDC(dc));
    UniqueBitmap mask(::CreateBitmap(width, height, 1, 1, nullptr));
    if (maskDc && mask) {
      ScopedSelect selectMask(maskDc.get(), mask.get());
      // Pixels of the glyph's colour become 1 in the mask.
      ::SetBkColor(colorDc.get(), ::GetSysColor(COLOR_BTNTEXT));
      ::BitBlt(maskDc.get(), 0, 0, width, height, colorDc.get(), 0, 0, SRCCOPY);
      CsbFillSolid(colorDc.get(), local,
                   ::GetSysColor(pressed ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
      // A monochrome source paints its 0 bits in the text colour and its 1
      // bits in the background colour: black OR'd leaves the fill, white
      // OR'd gives a white glyph.
      ::SetTextColor(colorDc.get(), RGB(0, 0, 0));
      ::SetBkColor(colorDc.get(), RGB(255, 255, 255));
      ::BitBlt(colorDc.get(), 0, 0, width, height, maskDc.get(), 0, 0, SRCPAINT);
    }
  }
  ::BitBlt(dc, rect.left, rect.top, width, height, colorDc.get(), 0, 0, SRCCOPY);
}

void CsbDrawArrow(HDC dc, RECT rect, CsbBarType barType, bool first, bool inactive, bool pressed,
                  bool hot, CsbStyle style) {
  UINT flags = barType == CSB_VERT ? (first ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                   : (first ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
  if (inactive) flags |= DFCS_INACTIVE;
  if (pressed) flags |= DFCS_PUSHED | DFCS_FLAT;
  if (style == CSB_STYLE_NORMAL) {
    ::DrawFrameControl(dc, &rect, DFC_SCROLL, flags);
  } else {
    DrawFlatArrow(dc, rect, flags, pressed, hot);
  }
}

UINT PartState(bool pressed, bool hot, bool disabled) {
  if (pressed) return CDIS_SELECTED;
  if (hot) return CDIS_HOT;
  if (disabled) return CDIS_DISABLED;
  return CDIS_DEFAULT;
}

// A custom-draw record of one stage; everything it does not name is zero.
NMCUSTOMDRAW CustomDrawRecord(HWND hwnd, HDC dc, int barType, DWORD stage) {
  NMCUSTOMDRAW record{};
  record.hdr.hwndFrom = hwnd;
  record.hdr.idFrom = static_cast<UINT_PTR>(::GetWindowLongPtrA(hwnd, GWLP_ID));
  record.hdr.code = NM_CSBCUSTOMDRAW;
  record.dwDrawStage = stage;
  record.hdc = dc;
  record.lItemlParam = barType;
  return record;
}

void CsbNotifyPartDraw(bool disabled, const RECT& rect, HWND hwnd, HDC dc, int barType, int part,
                       bool pressed, bool hot) {
  NMCUSTOMDRAW record = CustomDrawRecord(hwnd, dc, barType, CDDS_ITEMPREPAINT);
  record.rc = rect;
  record.dwItemSpec = static_cast<DWORD_PTR>(part);
  record.uItemState = PartState(pressed, hot, disabled);
  ::SendMessageA(hwnd, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

// Paints one bar. Rectangles arrive in horizontal shape and are rotated back
// for a vertical bar before they are drawn or sent.
class BarPainter {
 public:
  BarPainter(CsbWindowState& state, const CsbBarState& bar, HDC dc, bool custom)
      : state_(state), bar_(bar), dc_(dc), custom_(custom) {}

  bool alive() const { return StillAttached(state_); }

  // A part; false when the window did not survive its record.
  bool Part(RECT rect, int part, bool pressed, bool hot, bool disabled) {
    if (bar_.barType == CSB_VERT) rect = RotateRect(rect);
    if (custom_) {
      CsbNotifyPartDraw(disabled, rect, state_.hwnd, dc_, bar_.barType, part, pressed, hot);
      return alive();
    }
    switch (part) {
      case CSB_ARROW1:
      case CSB_ARROW2:
        CsbDrawArrow(dc_, rect, bar_.barType, part == CSB_ARROW1, disabled, pressed, hot,
                     bar_.style);
        break;
      case CSB_PAGE1:
      case CSB_PAGE2:
        CsbDrawPageArea(dc_, rect, pressed ? PressedPageColors() : NormalPageColors());
        break;
      case CSB_THUMB:
        if (bar_.style != CSB_STYLE_NORMAL && Interaction().window == state_.hwnd &&
            (pressed || hot)) {
          CsbFillSolid(dc_, rect, ::GetSysColor(COLOR_BTNSHADOW));
        } else {
          CsbDrawThumbFace(dc_, rect, bar_.style);
        }
        break;
    }
    return true;
  }

 private:
  CsbWindowState& state_;
  const CsbBarState& bar_;
  HDC dc_;
  bool custom_;
};

// Paints a bar; returns whether the window took it over, or nullopt when the
// window did not survive painting it.
std::optional<bool> CsbPaintBar(CsbWindowState& state, const CsbBarState& bar, HDC dc,
                                const RECT& r, int partShownPressed) {
  HWND hwnd = state.hwnd;
  const int arrow = bar.ResolvedArrowLength();
  const int length = r.right - r.left;
  if (length <= 0) return false;
  const CsbInteraction& in = Interaction();
  const bool interactive = in.window == hwnd;
  if (!interactive) partShownPressed = CSB_NONE;

  CsbThumb thumb = CsbCalcThumb(r, bar.info, bar.Metrics());
  if (state.tracking && interactive && in.pressedPart == CSB_THUMB &&
      in.clickedBar == bar.barType) {
    // A window may repaint its frame during a drag, and some tell their bar
    // the new position only when the drag ends: the thumb stays where the
    // pointer holds it.
    thumb.size = in.thumbSize;
    thumb.start = r.left + arrow + in.dragThumbOffset;
  }
  const bool scrollable = CsbIsScrollable(bar.info);
  const bool firstInactive = (bar.flags & ESB_DISABLE_LTUP) || !scrollable;
  const bool secondInactive = (bar.flags & ESB_DISABLE_RTDN) || !scrollable;
  const bool hotBar = interactive && in.hotBar == bar.barType && bar.style == CSB_STYLE_HOTTRACK;
  const bool firstHot = in.hotPart == CSB_ARROW1 && hotBar && !firstInactive;
  const bool secondHot = !firstHot && in.hotPart == CSB_ARROW2 && hotBar && !secondInactive;
  const bool thumbHot = in.hotPart == CSB_THUMB && hotBar;

  const bool custom = CsbQueryCustomDraw(hwnd, dc, bar.barType, CDDS_PREPAINT) == CDRF_SKIPDEFAULT;
  if (!StillAttached(state)) return std::nullopt;
  BarPainter painter(state, bar, dc, custom);
  const int top = r.top;
  const int bottom = r.bottom;

  auto paint = [&]() -> bool {
    if (2 * arrow < length) {
      const int track = length - 2 * arrow;
      const bool bothDisabled = (bar.flags & (ESB_DISABLE_LTUP | ESB_DISABLE_RTDN)) ==
                                (ESB_DISABLE_LTUP | ESB_DISABLE_RTDN);
      if (!painter.Part({r.left, top, r.left + arrow, bottom}, CSB_ARROW1,
                        partShownPressed == CSB_ARROW1, firstHot, firstInactive)) {
        return false;
      }
      if (thumb.size > 0 && track >= thumb.size && scrollable && !bothDisabled) {
        if (!painter.Part({r.left + arrow, top, thumb.start, bottom}, CSB_PAGE1,
                          partShownPressed == CSB_PAGE1, false, false) ||
            !painter.Part({thumb.start + thumb.size, top, r.right - arrow, bottom}, CSB_PAGE2,
                          partShownPressed == CSB_PAGE2, false, false) ||
            !painter.Part({thumb.start, top, thumb.start + thumb.size, bottom}, CSB_THUMB,
                          partShownPressed == CSB_THUMB, thumbHot, false)) {
          return false;
        }
      } else if (!painter.Part({r.left + arrow, top, r.right - arrow, bottom}, CSB_PAGE2, false,
                               false, false)) {
        return false;
      }
      return painter.Part({r.right - arrow, top, r.right, bottom}, CSB_ARROW2,
                          partShownPressed == CSB_ARROW2, secondHot, secondInactive);
    }
    // Too short for two full arrows: two halves, and the odd pixel between.
    const int half = length / 2;
    if (!painter.Part({r.left, top, r.left + half, bottom}, CSB_ARROW1,
                      partShownPressed == CSB_ARROW1, firstHot, firstInactive) ||
        !painter.Part({r.right - half, top, r.right, bottom}, CSB_ARROW2,
                      partShownPressed == CSB_ARROW2, secondHot, secondInactive)) {
      return false;
    }
    if (length % 2) {
      return painter.Part({r.left + half, top, r.right - half, bottom}, CSB_PAGE2, false, false,
                          false);
    }
    return true;
  };
  if (!paint()) return std::nullopt;
  CsbQueryCustomDraw(hwnd, dc, bar.barType, CDDS_POSTPAINT);
  if (!StillAttached(state)) return std::nullopt;
  return custom;
}

// The bar's rectangle in window coordinates and horizontal shape.
RECT WindowBarRect(CsbWindowState& state, int barType) {
  RECT window{};
  ::GetWindowRect(state.hwnd, &window);
  RECT rect = BarRect(state.hwnd, state, barType);
  ::OffsetRect(&rect, -window.left, -window.top);
  return barType == CSB_VERT ? RotateRect(rect) : rect;
}

int PressedPartOf(int barType) {
  const CsbInteraction& in = Interaction();
  return in.clickedBar == barType ? in.partShownPressed : CSB_NONE;
}

// The bars into a DC; nullopt when the window did not survive.
std::optional<bool> PaintBars(CsbWindowState& state, HDC dc) {
  bool custom = false;
  for (CsbBarState* bar : {&state.horz, &state.vert}) {
    if (!bar->shownNow) continue;
    const std::optional<bool> result = CsbPaintBar(
        state, *bar, dc, WindowBarRect(state, bar->barType), PressedPartOf(bar->barType));
    if (!result) return std::nullopt;
    custom = custom || *result;
  }
  return custom;
}

// The parent's client corner meets the window's corner, so that a size grip
// there sizes the parent.
bool MeetsParentCorner(const CsbWindowState& state, const RECT& box) {
  HWND hwnd = state.hwnd;
  if (!(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) return false;
  HWND parent = ::GetParent(hwnd);
  RECT client{};
  if (!parent || !::GetClientRect(parent, &client)) return false;
  ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const RECT& border = state.borders;
  if (box.bottom + border.bottom != client.bottom) return false;
  return state.leftScrollBar ? box.left - border.left == client.left
                             : box.right + border.right == client.right;
}

void PaintSizeBox(CsbWindowState& state, HDC dc, bool custom) {
  RECT box{};
  if (!CsbGetSizeBoxRect(state.hwnd, state, &box)) return;
  RECT window{};
  ::GetWindowRect(state.hwnd, &window);
  RECT local = box;
  ::OffsetRect(&local, -window.left, -window.top);
  if (custom) {
    CsbNotifyPartDraw(false, local, state.hwnd, dc, CSB_SIZEBOX_BAR, CSB_SIZEBOX, false, false);
  } else if (MeetsParentCorner(state, box)) {
    ::DrawFrameControl(dc, &local, DFC_SCROLL,
                       state.leftScrollBar ? DFCS_SCROLLSIZEGRIPRIGHT : DFCS_SCROLLSIZEGRIP);
  } else {
    CsbFillSolid(dc, local, ::GetSysColor(COLOR_BTNFACE));
  }
}

}  // namespace

LRESULT CsbQueryCustomDraw(HWND hwnd, HDC dc, int barType, DWORD stage) {
  NMCUSTOMDRAW record = CustomDrawRecord(hwnd, dc, barType, stage);
  return ::SendMessageA(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
}

LRESULT CsbOnNcPaint(WPARAM region, CsbWindowState& state, HWND hwnd) {
  if (!StillAttached(state)) return 0;
  WindowAreaDc dc(hwnd, true);
  if (!dc) return CallPreviousWithoutScrollStyles(state, WM_NCPAINT, region, 0);
  const std::optional<bool> custom = PaintBars(state, dc.get());
  if (!custom) return 0;
  const LRESULT result = CallPreviousWithoutScrollStyles(state, WM_NCPAINT, region, 0);
  if (StillAttached(state)) PaintSizeBox(state, dc.get(), *custom);
  return result;
}

void CsbPrintBars(CsbWindowState& state, HWND hwnd, HDC dc) {
  if (!StillAttached(state) || state.hwnd != hwnd) return;
  const std::optional<bool> custom = PaintBars(state, dc);
  if (!custom) return;
  CallPreviousWithoutScrollStyles(state, WM_NCPAINT, 0, 0);
  if (StillAttached(state)) PaintSizeBox(state, dc, *custom);
}

void RepaintBar(CsbWindowState& state, int barType, int pressedPart) {
  CsbBarState& bar = state.bar(barType);
  if (!bar.shownNow || !StillAttached(state)) return;
  WindowAreaDc dc(state.hwnd, true);
  if (!dc) return;
  CsbPaintBar(state, bar, dc.get(), WindowBarRect(state, barType), pressedPart);
}

void PaintDragFrame(CsbWindowState& state, const CsbBarState& bar, HDC dc, const RECT& track,
                    int thumbStart, int thumbSize) {
  HWND hwnd = state.hwnd;
  const bool custom = CsbQueryCustomDraw(hwnd, dc, bar.barType, CDDS_PREPAINT) == CDRF_SKIPDEFAULT;
  if (!StillAttached(state)) return;
  BarPainter painter(state, bar, dc, custom);
  const int top = track.top;
  const int bottom = track.bottom;
  if (!painter.Part({track.left, top, thumbStart, bottom}, CSB_PAGE1, false, false, false) ||
      !painter.Part({thumbStart + thumbSize, top, track.right, bottom}, CSB_PAGE2, false, false,
                    false) ||
      !painter.Part({thumbStart, top, thumbStart + thumbSize, bottom}, CSB_THUMB, true, false,
                    false)) {
    return;
  }
  CsbQueryCustomDraw(hwnd, dc, bar.barType, CDDS_POSTPAINT);
}

}  // namespace om
