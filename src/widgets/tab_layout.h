// The arithmetic of the tab strip, apart from any window: where the tabs go
// along the strip, how long they are when they share it, how far the strip
// scrolls to show a tab, which tab a scroll step brings into view and what
// part of a tab the strip shows.
//
// Tabs are laid out in strip coordinates: the strip axis is x for a row of
// tabs and y for a column, and the first tab starts at 0 on it. On the
// screen the strip is moved along its axis by (strip start - scroll offset).
// The values come from the host and may be anything: sums saturate instead
// of overflowing.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

namespace om {

// One tab's own size (0 in either: the default at the next layout) and its
// place in strip coordinates.
struct TabBox {
  int width = 0;
  int height = 0;
  RECT rect{};
};

struct TabMetrics {
  bool horizontal = true;
  POINT start{};  // the offset of the first tab, across the strip for the other axis
  int gap = 0;
  bool autoSize = false;
  int minimum = 10;
  int defaultWidth = 100;
  int defaultHeight = 30;
};

// The part of the strip axis that shows tabs, in client coordinates.
struct StripSpan {
  int start = 0;
  int end = 0;
};

// a + b, held inside the range of int.
int SaturatedAdd(int a, int b);
int SaturatedSub(int a, int b);

// The near and far edges of a rectangle along the strip axis.
int NearEdge(const RECT& rect, bool horizontal);
int FarEdge(const RECT& rect, bool horizontal);

// The length of every tab when they share the strip: the default length
// while count tabs of it fit into available, else an equal share of it, but
// not less than minimum.
int AutomaticLength(int count, int defaultLength, int gap, int available, int minimum);

// Lays the tabs out one after the other; a tab without a size of its own
// keeps the default size from now on. Returns the far edge of the last tab
// (0 without tabs).
int LayoutTabs(std::span<TabBox* const> tabs, const TabMetrics& metrics, int available);

// The on-screen rectangle of a tab.
RECT TabOnScreen(const RECT& stored, bool horizontal, int stripStart, int offset);

// The part of an on-screen tab that the strip shows: an edge that crosses
// the strip's start or end is moved onto it. A tab wholly outside the
// strip keeps its rectangle.
RECT ClipToStrip(const RECT& onScreen, bool horizontal, StripSpan strip);

// The scroll offset that shows the tab [near, far) inside the strip: it
// begins one pixel after the start (the first tab at the start itself) or
// ends one pixel before the end. Nothing when the offset may stay.
std::optional<int> OffsetToShow(int nearEdge, int farEdge, bool firstTab, int offset,
                                StripSpan strip);

// The largest scroll offset the strip keeps for tabs of that total length:
// scrolled to the end, the last tab ends one pixel before the strip's end,
// as a scroll to it leaves it. Closing tabs or widening the strip brings a
// larger offset back to it, so that no gap opens after the last tab.
int LargestOffset(int total, StripSpan strip);

// The tab that a scroll step brings into view: towards the start the last
// one that begins before the strip, towards the end the first one that ends
// beyond it; -1 when there is none. spans holds each tab's stored near and
// far edges.
struct TabSpan {
  int nearEdge = 0;
  int farEdge = 0;
};
int ScrollTarget(std::span<const TabSpan> spans, bool towardsStart, int offset, StripSpan strip);

}  // namespace om
