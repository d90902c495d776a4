#include "skins/controls/scroll_bar_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/numbers.h"
#include "scrollbars/scroll_geometry.h"

namespace om {

namespace {

// The number of steps between the first and the last position.
int64_t Steps(const SCROLLINFO& info) {
  return std::max<int64_t>(static_cast<int64_t>(MaxScrollPos(info)) - info.nMin, 0);
}

}  // namespace

ScrollBarLayout LayoutScrollBar(int barLength, int arrowLength, const SCROLLINFO& info,
                                int position) {
  ScrollBarLayout layout;
  layout.barLength = std::max(barLength, 0);
  const int64_t track = static_cast<int64_t>(layout.barLength) - 2 * int64_t{arrowLength};
  layout.trackLength = Clamp32(std::max<int64_t>(track, 0));
  layout.arrowSize = layout.trackLength == 0 ? layout.barLength / 2 : arrowLength;

  const int64_t span = std::max<int64_t>(static_cast<int64_t>(info.nMax) - info.nMin + 1, 1);
  const int64_t page = std::clamp<int64_t>(info.nPage, 0, span);
  const int64_t proportional = layout.trackLength * page / span;
  const int thumb = Clamp32(std::max<int64_t>(proportional, kMinScrollThumb));
  // Nothing to scroll (the whole range visible, or a single position), or
  // no room: no thumb is drawn.
  const bool noThumb = layout.trackLength < kMinScrollThumb || Steps(info) == 0;
  layout.thumbLength = noThumb ? 0 : std::min(thumb, layout.trackLength);
  layout.freeLength = layout.trackLength - layout.thumbLength;
  layout.thumbOffset = ScrollBarThumbOffset(layout, info, position);
  layout.thumbHitLength =
      std::clamp(thumb, 0, std::max(layout.trackLength - layout.thumbOffset, 0));
  return layout;
}

int ScrollBarThumbOffset(const ScrollBarLayout& layout, const SCROLLINFO& info, int position) {
  const int64_t steps = Steps(info);
  if (steps == 0) return layout.freeLength / 2;
  const int64_t done = std::clamp<int64_t>(static_cast<int64_t>(position) - info.nMin, 0, steps);
  return Clamp32(layout.freeLength * done / steps);
}

int HitTestScrollBar(const ScrollBarLayout& layout, int along) {
  const int64_t c = along;
  const int64_t arrow = layout.arrowSize;
  const int64_t thumbStart = arrow + layout.thumbOffset;
  if (c < 0) return -1;
  if (c < arrow) return 0;
  if (c < thumbStart) return 2;
  if (c < thumbStart + layout.thumbHitLength) return 5;
  if (c < static_cast<int64_t>(layout.barLength) - arrow) return 3;
  return 1;
}

Extent ScrollBarPartExtent(const ScrollBarLayout& layout, int part) {
  const int arrow = layout.arrowSize;
  const int thumbStart = AddClamped(arrow, layout.thumbOffset);
  const int thumbEnd = AddClamped(thumbStart, layout.thumbLength);
  const int secondArrow = SubtractClamped(layout.barLength, arrow);
  switch (part) {
    case 0:
      return {0, arrow};
    case 1:
      return {secondArrow, layout.barLength};
    case 2:
      return {arrow, thumbStart};
    case 3:
      return {thumbEnd, secondArrow};
    case 5:
      return {thumbStart, thumbEnd};
  }
  return {0, 0};
}

int ScrollBarDragPosition(const ScrollBarLayout& layout, const SCROLLINFO& info, int startPosition,
                          int delta) {
  const int64_t steps = Steps(info);
  const int64_t moved = layout.freeLength != 0 ? int64_t{delta} * steps / layout.freeLength : 0;
  const int64_t wanted = static_cast<int64_t>(startPosition) + moved;
  return Clamp32(std::clamp<int64_t>(wanted, info.nMin, info.nMin + steps));
}

}  // namespace om
