/*
 * Draws a frame around a control that paints its own client area, while an embedded helper runs
 * the scroll bars. Messages go to the helper first; of the rest, non-client painting and printing
 * are treated here, and DrawBorder does the drawing for both. It clips out the inside of the
 * window and paints one display item at full window size. ApplyStyle looks that item up again
 * whenever it runs.
 */
#include "skins/controls/skin_scroll_wnd.h"

#include "drawing/items/display_list.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "platform/window_area_dc.h"
#include "scrollbars/scroll_engine.h"

namespace {

constexpr char kBorderId[] = "scrollwindow.border";

}  // namespace

omSkinScrollWnd::omSkinScrollWnd() {
  styleName_ = "scrollwindow";
}

omSkinScrollWnd::~omSkinScrollWnd() = default;

void omSkinScrollWnd::ApplyStyle() {
  omSkinBase::ApplyStyle();
  borderItem_ = style_ ? style_->items.FindItem(kBorderId) : nullptr;
}

void omSkinScrollWnd::OnStyleReleasing() {
  // Cleared before the base class lets the style go, since the item lives in the style copy and
  // the pointer would dangle.
  borderItem_ = nullptr;
  omSkinBase::OnStyleReleasing();
}

void omSkinScrollWnd::OnAttach() {
  HWND window = hwnd();
  scrollBars_.Host(window, style());
  if (!IsAttached()) return;
  // One set bit in the extended style is enough to count as a border, not just the edge styles.
  hasBorder_ = (::GetWindowLongA(window, GWL_STYLE) & WS_BORDER) != 0 ||
               ::GetWindowLongA(window, GWL_EXSTYLE) != 0;
  PaintBorder();
}

void omSkinScrollWnd::OnDetach() {
  omSkinBase::OnDetach();
  scrollBars_.Unhost();
  // The frame is invalidated only after the skin and its bars have let go, so that the control
  // draws it again without them.
  if (HWND window = GetSafeHwnd()) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
}

void omSkinScrollWnd::ReloadStyle() {
  omSkinBase::ReloadStyle();
  if (!IsAttached()) return;
  scrollBars_.Rehost(style());
  if (IsAttached()) PaintBorder();
}

void omSkinScrollWnd::AdjustColor(int hue, int saturation, int lightness) {
  omSkinBase::AdjustColor(hue, saturation, lightness);
  if (!IsAttached()) return;
  PaintBorder();
  scrollBars_.RepaintBars();
}

LRESULT omSkinScrollWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (std::optional<LRESULT> answer = scrollBars_.HandleMessage(msg, wParam, lParam)) {
    return *answer;
  }
  switch (msg) {
    case WM_NCPAINT:
      if (!hasBorder_) break;
      // Without custom bars the window keeps the system's, which its own
      // frame painting draws; the skin's frame then goes around them.
      if (!scrollBars_.attached()) {
        omSkinBase::OnMessage(msg, wParam, lParam);
        if (!IsAttached()) return 0;
      }
      PaintBorder();
      return 1;
    case WM_PRINT:
      if (lParam & PRF_NONCLIENT) return OnPrint(wParam, lParam);
      break;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinScrollWnd::OnPrint(WPARAM wParam, LPARAM lParam) {
  omSkinBase::OnMessage(WM_PRINT, wParam, lParam);
  if (!IsAttached()) return 0;
  HWND window = hwnd();
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (!dc) return 0;
  DrawBorder(dc);
  // A drop-down list is printed while it animates open: its bars too.
  if (::GetParent(window) == nullptr || ::GetParent(window) == ::GetDesktopWindow()) {
    if (std::shared_ptr<om::CsbWindowState> state = om::CsbFindState(window)) {
      om::CsbPrintBars(*state, window, dc);
    }
  }
  return 0;
}

bool omSkinScrollWnd::PaintBorder() {
  HWND window = hwnd();
  om::FullWindowDc dc(window);
  if (dc) DrawBorder(dc.get());
  return true;
}

void omSkinScrollWnd::DrawBorder(HDC dc) {
  HWND window = hwnd();
  RECT outer{};
  ::GetWindowRect(window, &outer);
  POINT origin{outer.left, outer.top};
  ::ScreenToClient(window, &origin);
  // origin is the window's corner in client coordinates: 0 on a side
  // without a frame.
  if (origin.x == 0 || origin.y == 0 || !borderItem_) return;
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Only the frame: the client area and the bars inside it are the control's
  // and the engine's.
  RECT inner{};
  // Both branches give the inside in window coordinates. The borders are thicknesses: a width of
  // 200 and a right border of 2 put the inner right edge at 198. Otherwise the client rectangle is
  // shifted by the negated origin: a frame of 2 gives an origin of -2 and a shift of +2.
  if (std::shared_ptr<om::CsbWindowState> state = om::CsbFindState(window)) {
    const RECT& frame = state->borders;
    inner = {frame.left, frame.top, width - frame.right, height - frame.bottom};
  } else {
    ::GetClientRect(window, &inner);
    ::OffsetRect(&inner, -origin.x, -origin.y);
  }
  // OnPrint goes on to print the bars into this same DC, so the exclusions made here must not
  // outlast this method.
  om::ScopedDcState saved(dc);
  ::ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  if (!scrollBars_.attached()) om::ExcludeSystemScrollBars(dc, window);
  borderItem_->x = 0;
  borderItem_->y = 0;
  borderItem_->w = width;
  borderItem_->h = height;
  borderItem_->Paint(dc);
}
