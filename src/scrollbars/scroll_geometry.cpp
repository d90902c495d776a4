#include "scrollbars/scroll_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace om {

namespace {

// a * b / c rounded half away from zero, as MulDiv rounds, in 64 bits so that
// ranges of any size fit. c must not be 0.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
  const int64_t product = a * b;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::abs(product) + std::abs(c) / 2) / std::abs(c);
  return negative ? -magnitude : magnitude;
}

int64_t Span(const SCROLLINFO& info) {
  return static_cast<int64_t>(info.nMax) - info.nMin + 1;
}

int ToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

RECT RotateRect(const RECT& rect) {
  return RECT{rect.top, rect.left, rect.bottom, rect.right};
}

int MaxScrollPos(const SCROLLINFO& info) {
  const int64_t last =
      static_cast<int64_t>(info.nMax) - std::max<int64_t>(static_cast<int64_t>(info.nPage) - 1, 0);
  return ToInt(std::max<int64_t>(last, info.nMin));
}

void LimitScrollInfo(SCROLLINFO& info) {
  if (info.nMin > info.nMax || static_cast<int64_t>(info.nMax) - info.nMin > INT_MAX) {
    info.nMin = 0;
    info.nMax = 0;
  }
  // The system reads a page above the largest signed value as negative.
  if (static_cast<int>(info.nPage) < 0) info.nPage = 0;
  info.nPage = static_cast<UINT>(std::min<int64_t>(info.nPage, Span(info)));
  info.nPos = std::clamp(info.nPos, info.nMin, MaxScrollPos(info));
}

bool CsbIsScrollable(const SCROLLINFO& info) {
  return info.nMin < info.nMax && MaxScrollPos(info) > info.nMin;
}

CsbThumb CsbCalcThumb(const RECT& bar, const SCROLLINFO& info, const CsbBarMetrics& metrics) {
  const int64_t arrow = metrics.arrowLength;
  const int64_t track = static_cast<int64_t>(bar.right) - bar.left - 2 * arrow;
  const int64_t span = Span(info);
  int64_t size = 0;
  int64_t offset = 0;
  if (info.nPage == 0) {
    size = arrow;
  } else if (span > 0) {
    int64_t minimum = metrics.minThumb;
    if (minimum >= track && metrics.shortTrackMinThumb > 0) {
      minimum = std::min<int64_t>(minimum, metrics.shortTrackMinThumb);
    }
    size = std::max<int64_t>(MulDiv64(info.nPage, track, span), minimum);
  }
  // The positions the thumb can take; none when the page covers the range.
  const int64_t positions = span - std::max<int64_t>(info.nPage, 1);
  if (span > 0 && positions > 0) {
    offset = MulDiv64(static_cast<int64_t>(info.nPos) - info.nMin, track - size, positions);
    offset = std::clamp<int64_t>(offset, 0, std::max<int64_t>(track - size, 0));
  }
  return CsbThumb{ToInt(size), ToInt(bar.left + arrow + offset)};
}

CsbPart CsbHitTestPart(const RECT& bar, const SCROLLINFO& info, const CsbBarMetrics& metrics, int x,
                       int y) {
  if (y < bar.top || y >= bar.bottom) return CSB_NONE;
  const CsbThumb thumb = CsbCalcThumb(bar, info, metrics);
  const int length = bar.right - bar.left;
  const int arrow = length <= 2 * metrics.arrowLength ? length / 2 : metrics.arrowLength;
  if (x >= bar.left && x < bar.left + arrow) return CSB_ARROW1;
  if (x >= bar.right - arrow && x < bar.right) return CSB_ARROW2;
  if (thumb.size >= length - 2 * metrics.arrowLength) return CSB_NONE;
  if (x >= thumb.start && x < thumb.start + thumb.size) return CSB_THUMB;
  if (x >= bar.left + arrow && x < thumb.start) return CSB_PAGE1;
  if (x >= thumb.start + thumb.size && x < bar.right - arrow) return CSB_PAGE2;
  return CSB_NONE;
}

int CsbTrackPosition(const SCROLLINFO& info, int thumbStart, int thumbSize, int trackStart,
                     int trackEnd) {
  const int64_t travel = static_cast<int64_t>(trackEnd) - thumbSize - trackStart;
  const int64_t positions = static_cast<int64_t>(MaxScrollPos(info)) - info.nMin;
  if (travel <= 0 || positions <= 0) return info.nMin;
  const int64_t moved =
      std::clamp<int64_t>(static_cast<int64_t>(thumbStart) - trackStart, 0, travel);
  return ToInt(info.nMin + MulDiv64(moved, positions, travel));
}

}  // namespace om
