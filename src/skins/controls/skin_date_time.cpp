#include "skins/controls/skin_date_time.h"

#include <commctrl.h>

#include <memory>

#include "drawing/items/display_list.h"
#include "platform/handles.h"
#include "skins/controls/skin_spin_button.h"

namespace {

// The control draws inside a ring of this width, above a band at the
// bottom; a date picker also leaves the drop button's strip to the skin.
constexpr int kRing = 2;
constexpr int kBottomBand = 4;
constexpr int kDropStrip = 20;
// The WM_SETCURSOR messages in a row after which the ring is painted again.
constexpr int kCursorRepaints = 3;
constexpr UINT kDropTimerMs = 100;
constexpr DWORD kTimeFormatBits = 0x9;

}  // namespace

omSkinDateTimeCtrl::omSkinDateTimeCtrl() {
  styleName_ = "datetimectrl";
}

bool omSkinDateTimeCtrl::IsTimePicker() const {
  return (::GetWindowLongA(hwnd(), GWL_STYLE) & kTimeFormatBits) == DTS_TIMEFORMAT;
}

void omSkinDateTimeCtrl::OnAttach() {
  if (!IsTimePicker()) return;
  HWND child = ::GetWindow(hwnd(), GW_CHILD);
  if (!child) return;
  auto spin = std::make_unique<omSkinSpinButton>();
  if (spin->Attach(child, "spinbutton", true, false)) spin.release();
}

void omSkinDateTimeCtrl::OnDetach() {
  if (HWND window = GetSafeHwnd()) ::KillTimer(window, timerId_);
  dropped_ = false;
  omSkinBase::OnDetach();
}

RECT omSkinDateTimeCtrl::InnerRect(int width, int height, bool timePicker) {
  return {kRing, kRing, width - (timePicker ? kRing : kDropStrip), height - kBottomBand};
}

void omSkinDateTimeCtrl::PaintFrame() {
  HWND window = hwnd();
  const RECT area = LayoutRect();
  om::FullWindowDc dc(window);
  if (!dc) return;
  const RECT inner = InnerRect(area.right, area.bottom, IsTimePicker());
  ::ExcludeClipRect(dc.get(), inner.left, inner.top, inner.right, inner.bottom);
  if (!displayList_) return;
  displayList_->Layout(area);
  displayList_->Paint(dc.get(), om::STATE_PLAIN);
}

void omSkinDateTimeCtrl::OnSetCursor() {
  if (repaintCount_ < kCursorRepaints) {
    Invalidate(nullptr, false);
    ++repaintCount_;
  } else {
    repaintCount_ = 0;
  }
}

LRESULT omSkinDateTimeCtrl::OnReflectedNotify(ReflectedMessage*, NMHDR* header) {
  if (!header || header->hwndFrom != hwnd()) return 0;
  switch (header->code) {
    case DTN_DROPDOWN:
      dropped_ = true;
      PaintFrame();
      repaintCount_ = 0;
      ::SetTimer(hwnd(), timerId_, kDropTimerMs, nullptr);
      break;
    case DTN_CLOSEUP:
      dropped_ = false;
      ::KillTimer(hwnd(), timerId_);
      Invalidate(nullptr, true);
      break;
  }
  // Unhandled: the parent sees both as well.
  return 0;
}

LRESULT omSkinDateTimeCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      omSubclassWnd::OnMessage(msg, wParam, lParam);
      if (IsAttached()) PaintFrame();
      return 1;
    case WM_ERASEBKGND:
      CallOriginalProc(msg, wParam, lParam);
      return 1;
    case WM_NCPAINT:
      PaintFrame();
      return 1;
    case WM_SETCURSOR:
      OnSetCursor();
      break;
    case WM_TIMER:
      if (wParam != timerId_) break;  // the control's own timers
      if (dropped_) {
        PaintFrame();
      } else {
        ::KillTimer(hwnd(), timerId_);
      }
      return 1;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}
