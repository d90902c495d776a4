/*
 * Paints both halves of an up-down control from image items and leaves the behaviour to the
 * control. Messages go first to the mouse tracker, which supplies the state; mouse messages then
 * set pointerHalf_, and Paint combines the two through ItemsFor. The item pointers belong to the
 * style copy: ApplyStyle fills them, and OnStyleReleasing clears them before the base class runs.
 */
#include "skins/controls/skin_spin_button.h"

#include <commctrl.h>
#include <cstdio>

#include "drawing/items/display_list.h"
#include "drawing/items/shape_items.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "runtime/messages.h"

namespace {

// The order must match enum Item, since ApplyStyle stores the picture for kItemIds[i] in items_[i]
// and Paint indexes items_ by Item.
constexpr const char* kItemIds[omSkinSpinButton::kItemCount] = {
    "spinbutton.up.normal",   "spinbutton.up.over",   "spinbutton.up.down",   "spinbutton.up.dis",
    "spinbutton.down.normal", "spinbutton.down.over", "spinbutton.down.down", "spinbutton.down.dis",
};

}  // namespace

omSkinSpinButton::omSkinSpinButton() {
  styleName_ = "spinbutton";
}

void omSkinSpinButton::ApplyStyle() {
  omSkinBase::ApplyStyle();
  items_.fill(nullptr);
  if (!displayList_) return;
  // The halves are drawn as pictures; an item of another kind is left out.
  for (size_t i = 0; i < items_.size(); ++i) items_[i] = displayList_->FindImage(kItemIds[i]);
}

void omSkinSpinButton::OnStyleReleasing() {
  items_.fill(nullptr);
  omSkinBase::OnStyleReleasing();
}

void omSkinSpinButton::OnAttach() {
  HWND window = hwnd();
  HWND buddy = reinterpret_cast<HWND>(::SendMessageA(window, UDM_GETBUDDY, 0, 0));
  if (!IsAttached()) return;
  char className[16] = {};
  if (buddy && ::IsWindow(buddy) && ::GetClassNameA(buddy, className, sizeof(className)) &&
      om::EqualsNoCase(className, "edit")) {
    ::SendMessageA(buddy, om::SKM_SETSPINBUDDY, 0, reinterpret_cast<LPARAM>(window));
    if (!IsAttached()) return;
  }
  vertical_ = (::GetWindowLongA(window, GWL_STYLE) & UDS_HORZ) == 0;
  tracker_.Follow(window);
}

// --- Geometry --------------------------------------------------------------------

void omSkinSpinButton::SplitHalves(const RECT& client, bool vertical, RECT* first, RECT* second) {
  *first = *second = client;
  // An odd size gives the extra pixel to the second half: a height of 21 splits into 0 to 10 and
  // 10 to 21.
  if (vertical) {
    first->bottom = second->top = client.top + (client.bottom - client.top) / 2;
  } else {
    first->right = second->left = client.left + (client.right - client.left) / 2;
  }
}

// PtInRect leaves out the right and bottom edges, so with a height of 21 the row y = 10 lies in
// the second half only and y = 21 in neither.
omSkinSpinButton::Half omSkinSpinButton::HalfAt(const RECT& client, bool vertical, POINT point) {
  RECT first{}, second{};
  SplitHalves(client, vertical, &first, &second);
  if (::PtInRect(&second, point)) return Half::kSecond;
  if (::PtInRect(&first, point)) return Half::kFirst;
  return Half::kNone;
}

// A hover with no known half lights the first one, while a press with none draws nothing. The
// normal and disabled looks ignore the half, so a value left over after the pointer has gone does
// not show.
omSkinSpinButton::HalfItems omSkinSpinButton::ItemsFor(unsigned state, Half half) {
  switch (state) {
    case om::STATE_NORMAL:
      return {kUpNormal, kDownNormal};
    case om::STATE_OVER:
      if (half == Half::kSecond) return {kUpNormal, kDownOver};
      return {kUpOver, kDownNormal};
    case om::STATE_DOWN:
      if (half == Half::kFirst) return {kUpDown, kDownNormal};
      if (half == Half::kSecond) return {kUpNormal, kDownDown};
      return {kNoItem, kNoItem};
    case om::STATE_DISABLE:
      return {kUpDisabled, kDownDisabled};
  }
  return {kNoItem, kNoItem};
}

// --- Painting and messages -------------------------------------------------------

void omSkinSpinButton::Paint() {
  HWND window = hwnd();
  RECT client{};
  GetClientRect(&client);
  RECT halves[2]{};
  SplitHalves(client, vertical_, &halves[0], &halves[1]);
  const HalfItems chosen = ItemsFor(tracker_.state, pointerHalf_);

  om::PaintDc paint(window);
  const Item items[2] = {chosen.first, chosen.second};
  for (int i = 0; i < 2; ++i) {
    // kNoItem equals kItemCount, one past the end of items_, so it must be sorted out before the
    // lookup.
    if (items[i] == kNoItem) continue;
    omDisplayImage* image = items_[items[i]];
    if (!image) continue;  // that half keeps its previous picture
    image->DrawSourceInRect(halves[i], paint.get());
  }
}

void omSkinSpinButton::OnPointer(LPARAM lParam) {
  RECT client{};
  GetClientRect(&client);
  // The casts keep the sign: with the mouse captured, a point 3 pixels left of the control arrives
  // as 65533 and must read as -3.
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const Half half = HalfAt(client, vertical_, point);
  if (half == pointerHalf_) return;
  pointerHalf_ = half;
  Invalidate(nullptr, true);
}

LRESULT omSkinSpinButton::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (::IsWindow(tracker_.window)) {
    tracker_.HandleMessage(msg, wParam);
    if (!IsAttached()) return 0;
  }
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    // In a window class with CS_DBLCLKS the second of two quick presses arrives as this message
    // instead of WM_LBUTTONDOWN.
    case WM_LBUTTONDBLCLK:
      OnPointer(lParam);
      // The up-down still sees the pointer: while an arrow is held it stops
      // repeating when the pointer leaves it.
      break;
    case WM_ERASEBKGND:
      return 1;
    case om::SKM_STATECHANGED:
      Invalidate(nullptr, true);
      return 1;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}
