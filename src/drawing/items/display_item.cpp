#include "drawing/items/display_item.h"

#include <algorithm>
#include <climits>

#include "platform/numbers.h"

namespace {

using om::Clamp32;

// One axis of the layout rules: the start offset, the end offset and the
// size against the parent's start and end.
void LayoutAxis(int startOffset, int endOffset, int size, long long parentStart,
                long long parentEnd, int* position, int* extent) {
  constexpr int U = om::kUnset;
  long long start;
  if (startOffset == U) {
    start = parentStart;
  } else if (startOffset >= 0) {
    start = parentStart + startOffset;
  } else {
    start = parentEnd + startOffset;
  }
  long long length;
  if (size != U) {
    length = std::min<long long>(size, parentEnd - parentStart);
  } else if (endOffset == U) {
    length = parentEnd - start;
  } else if (endOffset < 0) {
    length = parentEnd + endOffset - start;
  } else {
    length = endOffset - start;  // a coordinate of the parent's space
  }
  *position = Clamp32(start);
  *extent = Clamp32(length);
}

}  // namespace

RECT omDisplayItem::rect() const {
  return {x, y, Clamp32(static_cast<long long>(x) + w), Clamp32(static_cast<long long>(y) + h)};
}

bool omDisplayItem::PaintAlpha(HDC) {
  return false;
}

bool omDisplayItem::AdjustColor(int, int, int) {
  return true;
}

bool omDisplayItem::Layout(const RECT& parent) {
  LayoutAxis(left, right, width, parent.left, parent.right, &x, &w);
  LayoutAxis(top, bottom, height, parent.top, parent.bottom, &y, &h);
  return true;
}

void omDisplayItem::OffsetX(int offsetX) {
  x = left == om::kUnset ? offsetX : Clamp32(static_cast<long long>(offsetX) + x);
}

void omDisplayItem::ApplyRelativePlacement() {
  // placing_ breaks anchor cycles: an item met again while its own chain
  // resolves stays where its layout put it.
  // An item anchored to itself stays where its layout put it.
  if (!anchor || anchor == this || placing_) return;
  placing_ = true;
  anchor->ApplyRelativePlacement();
  if (relation == om::RELATIVE_RIGHT) {
    // An unset left offset means no gap.
    const long long gap = left == om::kUnset ? 0 : left;
    const long long moved = gap + anchor->x + static_cast<long long>(anchor->w);
    if (moved > x) w = Clamp32(static_cast<long long>(w) - (moved - x));
    x = Clamp32(moved);
  }
  placing_ = false;
}
