// The arithmetic of a scroll bar, apart from any window: the parts, the
// thumb, the hit test and the limits that the system puts on a bar's values.
// A vertical bar is handled as a horizontal one on a rotated rectangle.
#pragma once

#include <windows.h>

namespace om {

// The parts of a bar. 0 to 3 equal the scroll codes that a press on them sends.
enum CsbPart : int {
  CSB_NONE = -1,
  CSB_ARROW1 = 0,  // left or up arrow
  CSB_ARROW2 = 1,  // right or down arrow
  CSB_PAGE1 = 2,   // page area before the thumb
  CSB_PAGE2 = 3,   // page area after the thumb
  CSB_THUMB = 5,
  CSB_SIZEBOX = 32,  // the corner between two bars, in custom draw only
};

// What the thumb arithmetic needs of a bar besides its rectangle.
struct CsbBarMetrics {
  int arrowLength = 0;  // resolved, in pixels
  int minThumb = 0;
  // The minimum where the track is too short for minThumb: a skin's long
  // minimum gives way to the engine's own rather than leave no thumb.
  int shortTrackMinThumb = 0;
};

struct CsbThumb {
  int size = 0;
  int start = 0;  // along the bar, in the coordinates of its rectangle
};

// Swaps left with top and right with bottom.
RECT RotateRect(const RECT& rect);

// The largest position the system lets a bar take: nMax - max(nPage - 1, 0),
// never below nMin.
int MaxScrollPos(const SCROLLINFO& info);

// The bar's values as the system keeps them: a reversed range or one wider
// than the largest signed value becomes 0..0, the page is at most the range,
// and the position lies between nMin and MaxScrollPos.
void LimitScrollInfo(SCROLLINFO& info);

// There is something to scroll: at least two positions.
bool CsbIsScrollable(const SCROLLINFO& info);

// Thumb size and start for a bar rectangle of horizontal shape.
CsbThumb CsbCalcThumb(const RECT& bar, const SCROLLINFO& info, const CsbBarMetrics& metrics);

// The part under (x, y) in a bar rectangle of horizontal shape.
CsbPart CsbHitTestPart(const RECT& bar, const SCROLLINFO& info, const CsbBarMetrics& metrics, int x,
                       int y);

// The position for a thumb dragged to thumbStart, limited as SetScrollInfo
// limits positions. trackStart and trackEnd bound the track between the arrows.
int CsbTrackPosition(const SCROLLINFO& info, int thumbStart, int thumbSize, int trackStart,
                     int trackEnd);

}  // namespace om
