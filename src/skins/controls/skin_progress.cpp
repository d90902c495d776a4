/*
 * Paints a progress bar whole from the skin's images while the control itself keeps the range and
 * position. A message that changes a value runs the control's procedure first; Refresh then reads
 * the numbers back and writes the percentage as window text, which returns through OnMessage as
 * WM_SETTEXT and reaches the style. Paint turns the percentage and the padded bar rectangle into
 * the filled part. The image and item pointers point into the style's display list, so ApplyStyle
 * looks them up and OnStyleReleasing drops them before the base class lets the style go.
 */
#include "skins/controls/skin_progress.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "drawing/items/display_list.h"
#include "drawing/items/shape_items.h"
#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "platform/numbers.h"

omSkinProgress::omSkinProgress() {
  styleName_ = "progress";
}

// --- Arithmetic ------------------------------------------------------------------

int omSkinProgress::Percent(int low, int high, int position) {
  // The subtraction is done in 64 bits because two int limits can lie further apart than an int
  // holds. With limits -50 and 50, position 0 gives 50 * (100 / 100) = 50. The result is not held
  // to 0 to 100.
  long long span = std::llabs(static_cast<long long>(high) - low);
  if (span == 0) span = 1;
  const double offset = static_cast<double>(position) - low;
  return om::TruncateClamped(offset * (100.0 / static_cast<double>(span)));
}

RECT omSkinProgress::FilledRect(const RECT& bar, int percent, bool vertical) {
  if (vertical) {
    // A vertical bar fills from the bottom up: with top 0, bottom 200 and 25 percent the length is
    // 50, so the filled part runs from 150 to 200.
    const float length = static_cast<float>(om::RectHeight(bar)) / 100.0f * percent;
    int top = om::TruncateClamped(static_cast<double>(bar.bottom) - std::trunc(length));
    if (top < bar.top) top = om::AddClamped(bar.top, 1);
    return {bar.left, top, bar.right, bar.bottom};
  }
  const float length = static_cast<float>(om::RectWidth(bar)) / 100.0f * percent;
  // Fractions of a pixel are dropped: a bar 50 wide at 33 percent gives 16.5, so 16 pixels are
  // filled from the left edge.
  int right = om::TruncateClamped(static_cast<double>(bar.left) + std::trunc(length));
  if (right > bar.right) right = om::SubtractClamped(bar.right, 1);
  return {bar.left, bar.top, right, bar.bottom};
}

std::string omSkinProgress::PercentText(int percent) {
  char text[256];
  std::snprintf(text, sizeof(text), "%d%%", percent);
  return text;
}

// --- Attaching ---------------------------------------------------------------------

void omSkinProgress::ApplyStyle() {
  omSkinBase::ApplyStyle();
  // Cleared before the lookup, so that a style without a display list leaves no pointer into the
  // previous one.
  background_ = step_ = nullptr;
  text_ = nullptr;
  if (!displayList_) return;
  background_ = displayList_->FindImage("progress.bk");
  step_ = displayList_->FindImage("progress.step");
  text_ = displayList_->FindItem("progress.text");
}

void omSkinProgress::OnStyleReleasing() {
  background_ = step_ = nullptr;
  text_ = nullptr;
  omSkinBase::OnStyleReleasing();
}

void omSkinProgress::OnAttach() {
  Refresh();
  if (IsAttached()) DeriveFromStyle();
}

void omSkinProgress::OnStyleApplied() {
  DeriveFromStyle();
}

void omSkinProgress::OnDetach() {
  transparency_.Detach();
  omSkinBase::OnDetach();
}

void omSkinProgress::DeriveFromStyle() {
  leftPad_ = topPad_ = 0;
  if (style_ && style_->progressinfo) {
    leftPad_ = style_->progressinfo->leftPad;
    topPad_ = style_->progressinfo->topPad;
  }
  // The paddings must be set first, since the bar rectangle is computed from them.
  UpdateBarRect();
  transparency_.FollowStyle(hwnd(), style_.get());
}

void omSkinProgress::UpdateBarRect() {
  // A layout rectangle of 200 by 20 with paddings 3 and 2 gives a bar from (3, 2) to (197, 18):
  // each padding counts on both opposite sides.
  const RECT window = LayoutRect();
  // Paddings come from the skin and may be anything.
  barRect_ = {leftPad_, topPad_, om::SubtractClamped(window.right, leftPad_),
              om::SubtractClamped(window.bottom, topPad_)};
}

void omSkinProgress::Refresh() {
  HWND window = hwnd();
  PBRANGE range{};
  ::SendMessageA(window, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  if (!IsAttached()) return;
  low_ = range.iLow;
  high_ = range.iHigh;
  position_ = static_cast<int>(::SendMessageA(window, PBM_GETPOS, 0, 0));
  // Each message sent to the window can end with the skin taken off, hence the repeated check.
  // Setting the text below re-enters OnMessage, which also asks for the repaint.
  if (!IsAttached()) return;
  ::SetWindowTextA(window, PercentText(percent()).c_str());
}

// --- Painting ----------------------------------------------------------------------

LRESULT omSkinProgress::Paint(bool validate) {
  HWND window = hwnd();
  // The non-client paint draws the same picture but leaves the client
  // area's update region to WM_PAINT.
  std::optional<om::PaintDc> paint;
  // The paint DC is taken even when there is no background to draw, because an update region left
  // unvalidated would keep bringing WM_PAINT.
  if (validate) paint.emplace(window);
  if (!background_) return 0;  // the window stays as it was
  om::FullWindowDc windowDc(window);
  const RECT area = LayoutRect();
  omMemDC buffer(windowDc.get(), area, omMemDC::CopyBack::kNever);
  if (!buffer) return 1;
  HDC dc = buffer.dc();
  if (transparency_.on()) {
    omTransparency::PaintParentBackground(window, dc, nullptr);
    // The parent's painting code may have removed the skin or its style, so the background pointer
    // is tested a second time.
    if (!IsAttached() || !background_) return 1;
  }
  background_->DrawSourceInRect(area, dc);

  const int p = percent();
  const bool vertical = (::GetWindowLongA(window, GWL_STYLE) & PBS_VERTICAL) != 0;
  const RECT filled = FilledRect(barRect_, p, vertical);
  // At 0 percent a vertical bar's filled rectangle has no height but keeps its full width, so the
  // width test alone would not stop the drawing.
  if (step_ && filled.right > filled.left && p != 0) {
    step_->DrawSourceInRect(filled, dc);
  }
  if (text_) {
    text_->Layout(filled);
    text_->Paint(dc);
  }
  buffer.BlitTo(windowDc.get());
  return 1;
}

LRESULT omSkinProgress::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      UpdateBarRect();
      break;
    case WM_PAINT:
      return Paint(true);
    case WM_NCPAINT:
      return Paint(false);
    case WM_ERASEBKGND:
      return 1;
    case PBM_SETRANGE:
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT:
    case PBM_SETRANGE32: {
      // The control must take the new value before Refresh asks for it; the result is kept because
      // the sender expects the control's own answer.
      const LRESULT result = CallOriginalProc(msg, wParam, lParam);
      if (!IsAttached()) return result;
      Refresh();
      Invalidate(nullptr, true);
      return result;
    }
    case PBM_SETSTEP:
      stepSize_ = static_cast<int>(wParam);
      break;
    case WM_SETTEXT: {
      // The percentage, or the host's own text, reaches the items that
      // show the window text.
      const LRESULT result = omSkinBase::OnMessage(msg, wParam, lParam);
      if (!IsAttached()) return result;
      GiveWindowTextToStyle();
      Invalidate(nullptr, true);
      return result;
    }
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}
