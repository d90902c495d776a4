/*
 * Offers each message to the scroll-bar helper first; what the helper leaves unanswered goes to
 * the dialog's own painting or to omSkinControl. The helper is hosted after the base class has
 * attached and let go after it has detached. Painting fills the base class's buffer, then copies
 * it to the window with the strip beside the client area clipped out.
 */
#include "skins/controls/skin_scroll_dialog.h"

#include <utility>

#include "platform/handles.h"

omSkinScrollDialog::omSkinScrollDialog() {
  styleName_ = "scrollwindow";
}

omSkinScrollDialog::~omSkinScrollDialog() = default;

void omSkinScrollDialog::OnAttach() {
  omSkinControl::OnAttach();
  tracker_.allowedStates = 0;
  if (IsAttached()) scrollBars_.Host(hwnd(), style());
}

void omSkinScrollDialog::OnDetach() {
  omSkinControl::OnDetach();
  scrollBars_.Unhost();
}

void omSkinScrollDialog::ReloadStyle() {
  omSkinControl::ReloadStyle();
  if (IsAttached()) scrollBars_.Rehost(style());
}

void omSkinScrollDialog::AdjustColor(int hue, int saturation, int lightness) {
  omSkinControl::AdjustColor(hue, saturation, lightness);
  if (IsAttached()) scrollBars_.RepaintBars();
}

LRESULT omSkinScrollDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (std::optional<LRESULT> answer = scrollBars_.HandleMessage(msg, wParam, lParam)) {
    return *answer;
  }
  switch (msg) {
    case WM_NCPAINT:
      // The engine has painted the bars; the dialog draws no frame.
      if (scrollBars_.attached()) return 1;
      return omSkinBase::OnMessage(msg, wParam, lParam);
    case WM_PAINT:
      if (style_) return Paint();
      break;
  }
  return omSkinControl::OnMessage(msg, wParam, lParam);
}

// dirty_ is cleared before PaintBuffer runs, so a change marked during the painting is kept for
// the next one.
LRESULT omSkinScrollDialog::Paint() {
  // The copy goes to the client area only: the non-client area holds the bars.
  PaintBuffer(std::exchange(dirty_, false));
  if (!IsAttached()) return 1;
  om::PaintDc paint(hwnd());
  ClipPaintArea(paint.get());
  BlitBuffer(paint.get());
  return 1;
}

void omSkinScrollDialog::ClipPaintArea(HDC dc) {
  omSkinControl::ClipPaintArea(dc);
  HWND window = hwnd();
  if (!scrollBars_.attached() || !(::GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL)) return;
  RECT outer{};
  RECT client{};
  ::GetWindowRect(window, &outer);
  ::GetClientRect(window, &client);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Equal widths leave no strip to exclude. With a window of 200 by 100 and a client area of 183
  // by 100, the part taken out runs from 184, 1 to 199, 99.
  if (width == client.right - client.left) return;
  ::ExcludeClipRect(dc, client.right + 1, client.top + 1, width - 1, height - 1);
}
