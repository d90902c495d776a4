#include "widgets/tab_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace om {

namespace {

int Clamp(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

int SaturatedAdd(int a, int b) {
  return Clamp(int64_t{a} + b);
}

int SaturatedSub(int a, int b) {
  return Clamp(int64_t{a} - b);
}

int NearEdge(const RECT& rect, bool horizontal) {
  return horizontal ? rect.left : rect.top;
}

int FarEdge(const RECT& rect, bool horizontal) {
  return horizontal ? rect.right : rect.bottom;
}

int AutomaticLength(int count, int defaultLength, int gap, int available, int minimum) {
  if (count < 1) return defaultLength;
  if ((int64_t{defaultLength} + gap) * count <= available) return defaultLength;
  const int64_t share = (int64_t{available} - int64_t{gap} * (count - 1)) / count;
  return Clamp(std::max<int64_t>(share, minimum));
}

int LayoutTabs(std::span<TabBox* const> tabs, const TabMetrics& metrics, int available) {
  const bool horizontal = metrics.horizontal;
  const int count = static_cast<int>(std::min<size_t>(tabs.size(), INT_MAX));
  const int length =
      metrics.autoSize
          ? AutomaticLength(count, horizontal ? metrics.defaultWidth : metrics.defaultHeight,
                            metrics.gap, available, metrics.minimum)
          : 0;
  int x = horizontal ? 0 : metrics.start.x;
  int y = horizontal ? metrics.start.y : 0;
  int total = 0;
  for (TabBox* tab : tabs) {
    if (tab->width == 0 || tab->height == 0) {
      tab->width = metrics.defaultWidth;
      tab->height = metrics.defaultHeight;
    }
    int width = tab->width;
    int height = tab->height;
    if (metrics.autoSize) (horizontal ? width : height) = length;
    tab->rect = {x, y, SaturatedAdd(x, width), SaturatedAdd(y, height)};
    total = FarEdge(tab->rect, horizontal);
    if (horizontal) {
      x = SaturatedAdd(tab->rect.right, metrics.gap);
    } else {
      y = SaturatedAdd(tab->rect.bottom, metrics.gap);
    }
  }
  return total;
}

RECT TabOnScreen(const RECT& stored, bool horizontal, int stripStart, int offset) {
  const int shift = SaturatedSub(stripStart, offset);
  RECT rect = stored;
  if (horizontal) {
    rect.left = SaturatedAdd(rect.left, shift);
    rect.right = SaturatedAdd(rect.right, shift);
  } else {
    rect.top = SaturatedAdd(rect.top, shift);
    rect.bottom = SaturatedAdd(rect.bottom, shift);
  }
  return rect;
}

RECT ClipToStrip(const RECT& onScreen, bool horizontal, StripSpan strip) {
  RECT rect = onScreen;
  LONG& nearEdge = horizontal ? rect.left : rect.top;
  LONG& farEdge = horizontal ? rect.right : rect.bottom;
  if (nearEdge < strip.start && strip.start < farEdge) nearEdge = strip.start;
  if (farEdge > strip.end && strip.end > nearEdge) farEdge = strip.end;
  return rect;
}

std::optional<int> OffsetToShow(int nearEdge, int farEdge, bool firstTab, int offset,
                                StripSpan strip) {
  if (nearEdge < offset) return firstTab ? nearEdge : SaturatedSub(nearEdge, 1);
  const int64_t room = int64_t{strip.end} - strip.start;
  if (int64_t{farEdge} - offset > room) {
    const int64_t beyond = int64_t{farEdge} - room;
    return Clamp((beyond < 0 ? -beyond : beyond) + 1);
  }
  return std::nullopt;
}

int LargestOffset(int total, StripSpan strip) {
  const int64_t room = int64_t{strip.end} - strip.start;
  return Clamp(std::max<int64_t>(int64_t{total} - room + 1, 0));
}

int ScrollTarget(std::span<const TabSpan> spans, bool towardsStart, int offset, StripSpan strip) {
  const int count = static_cast<int>(std::min<size_t>(spans.size(), INT_MAX));
  if (towardsStart) {
    for (int i = count - 1; i >= 0; --i) {
      if (int64_t{spans[i].nearEdge} - offset < 0) return i;
    }
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    if (int64_t{spans[i].farEdge} - offset + strip.start > strip.end) return i;
  }
  return -1;
}

}  // namespace om
