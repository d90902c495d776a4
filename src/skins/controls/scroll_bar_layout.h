// The arithmetic of the skinned scroll-bar control, apart from its window:
// where the arrows, the page areas and the thumb lie along the bar, which
// part a point falls on, and the position a thumb drag gives. Lengths are
// measured along the bar (y of a vertical bar, x of a horizontal one).
//
// The values are those the system's control keeps (a range is never
// reversed, the page never exceeds it, the position lies between nMin and
// the last position), but the arithmetic holds for any values: it never
// divides by zero and stays in 64 bits for ranges of any size.
#pragma once

#include <windows.h>

namespace om {

inline constexpr int kMinScrollThumb = 6;

struct ScrollBarLayout {
  int barLength = 0;
  int arrowSize = 0;    // half the bar when there is no room for a track
  int trackLength = 0;  // between the arrows, never below 0
  int thumbLength = 0;  // drawn length; 0: no thumb
  // The length a press takes for the thumb: the thumb's own, and where no
  // thumb is drawn, the length it would have had, so that a press there
  // still drags. It ends at the second arrow.
  int thumbHitLength = 0;
  int freeLength = 0;   // the distance the thumb can travel
  int thumbOffset = 0;  // start of the thumb after the first arrow
};

// arrowLength: the style's arrow size along the bar. position: the thumb's
// position (the track position during a drag).
ScrollBarLayout LayoutScrollBar(int barLength, int arrowLength, const SCROLLINFO& info,
                                int position);

// The thumb offset for a position.
int ScrollBarThumbOffset(const ScrollBarLayout& layout, const SCROLLINFO& info, int position);

// Part numbers as the engine's: 0 first arrow, 1 second arrow, 2 page before
// the thumb, 3 page after it, 5 thumb, -1 none.
int HitTestScrollBar(const ScrollBarLayout& layout, int along);

// Start and end along the bar of a part.
struct Extent {
  int start;
  int end;
};
Extent ScrollBarPartExtent(const ScrollBarLayout& layout, int part);

// The position for a thumb dragged by delta pixels from where a drag started
// at startPosition, limited to the bar's positions.
int ScrollBarDragPosition(const ScrollBarLayout& layout, const SCROLLINFO& info, int startPosition,
                          int delta);

}  // namespace om
