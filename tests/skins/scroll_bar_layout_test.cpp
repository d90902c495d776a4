// The skinned scroll-bar control's arithmetic: thumb size and place, the
// hit test and drag positions, for the values the system keeps and for
// values no system would keep.
#include "skins/controls/scroll_bar_layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "drawing/styles/style.h"
#include "scrollbars/scroll_bar_helper.h"
#include "scrollbars/scroll_geometry.h"

namespace om {
namespace {

SCROLLINFO Info(int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
}

// A bar 200 long with arrows of 16: a track of 168.
TEST(ScrollBarLayoutTest, ThumbSizeAndPlace) {
  struct Case {
    const char* name;
    SCROLLINFO info;
    int thumbLength, thumbOffset;
  } cases[] = {
      {"a tenth of the range", Info(0, 99, 10, 0), 16, 0},
      {"the last position reaches the end", Info(0, 99, 10, 90), 16, 152},
      {"half way", Info(0, 99, 10, 45), 16, 76},
      {"minimum other than 0, at its start", Info(1000, 1099, 10, 1000), 16, 0},
      {"minimum other than 0, at its end", Info(1000, 1099, 10, 1090), 16, 152},
      {"no page: at least 6, nMax is the end", Info(0, 99, 0, 99), 6, 162},
      {"millions", Info(0, 50'000'000, 1000, 49'999'001), 6, 162},
      {"the whole range", Info(0, 99, 100, 0), 0, 84},
      {"a single position", Info(5, 5, 0, 5), 0, 84},
      {"reversed", Info(10, 0, 0, 3), 0, 84},
      {"a range wider than int", Info(INT_MIN, INT_MAX, 0, 0), 6, 81},
      {"a page wider than the range", Info(0, 9, 4000000000u, 0), 0, 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScrollBarLayout layout = LayoutScrollBar(200, 16, c.info, c.info.nPos);
    EXPECT_EQ(layout.trackLength, 168);
    EXPECT_EQ(layout.thumbLength, c.thumbLength);
    EXPECT_EQ(layout.freeLength, 168 - c.thumbLength);
    EXPECT_EQ(layout.thumbOffset, c.thumbOffset);
  }
}

TEST(ScrollBarLayoutTest, ShortBars) {
  // Shorter than two arrows: each arrow takes half, no track, no thumb.
  ScrollBarLayout layout = LayoutScrollBar(20, 16, Info(0, 99, 10, 0), 0);
  EXPECT_EQ(layout.trackLength, 0);
  EXPECT_EQ(layout.arrowSize, 10);
  EXPECT_EQ(layout.thumbLength, 0);
  EXPECT_EQ(HitTestScrollBar(layout, 9), 0);
  EXPECT_EQ(HitTestScrollBar(layout, 10), 1);
  // A track of 5 has no room for a thumb.
  layout = LayoutScrollBar(37, 16, Info(0, 99, 10, 0), 0);
  EXPECT_EQ(layout.trackLength, 5);
  EXPECT_EQ(layout.thumbLength, 0);
  EXPECT_EQ(LayoutScrollBar(-5, 16, Info(0, 99, 10, 0), 0).trackLength, 0);
}

TEST(ScrollBarLayoutTest, HitTestAndParts) {
  const SCROLLINFO info = Info(0, 99, 10, 45);
  const ScrollBarLayout layout = LayoutScrollBar(200, 16, info, 45);
  // Arrows 0..16 and 184..200, thumb 92..108.
  const struct {
    int along, part;
  } hits[] = {{-1, -1}, {0, 0},   {15, 0},  {16, 2},  {91, 2}, {92, 5},
              {107, 5}, {108, 3}, {183, 3}, {184, 1}, {199, 1}};
  for (const auto& hit : hits)
    EXPECT_EQ(HitTestScrollBar(layout, hit.along), hit.part) << hit.along;
  EXPECT_EQ(ScrollBarPartExtent(layout, 5).start, 92);
  EXPECT_EQ(ScrollBarPartExtent(layout, 5).end, 108);
  EXPECT_EQ(ScrollBarPartExtent(layout, 3).end, 184);
}

// Without a thumb drawn, a press where the thumb would lie is still one on
// the thumb; it never reaches into the second arrow.
TEST(ScrollBarLayoutTest, WithoutADrawnThumbItsPlaceStillHitsTheThumb) {
  const struct {
    const char* name;
    int barLength;
    SCROLLINFO info;
    struct {
      int along, part;
    } hits[4];
  } cases[] = {
      // Thumb place from 16 + 84 for the whole track's length, cut at 184.
      {"the whole range", 200, Info(0, 99, 100, 0), {{99, 2}, {100, 5}, {183, 5}, {184, 1}}},
      {"a single position", 200, Info(5, 5, 0, 5), {{99, 2}, {100, 5}, {105, 5}, {106, 3}}},
      // A track of 5: the thumb's 6 pixels are cut at the second arrow.
      {"a track too short", 37, Info(0, 99, 10, 0), {{15, 0}, {16, 5}, {20, 5}, {21, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScrollBarLayout layout = LayoutScrollBar(c.barLength, 16, c.info, c.info.nPos);
    EXPECT_EQ(layout.thumbLength, 0);
    for (const auto& hit : c.hits) {
      EXPECT_EQ(HitTestScrollBar(layout, hit.along), hit.part) << hit.along;
    }
  }
}

TEST(ScrollBarLayoutTest, DragPositionsStayWithinTheBar) {
  const SCROLLINFO info = Info(1000, 1099, 10, 1000);
  const ScrollBarLayout layout = LayoutScrollBar(200, 16, info, 1000);
  EXPECT_EQ(ScrollBarDragPosition(layout, info, 1000, 76), 1045);
  EXPECT_EQ(ScrollBarDragPosition(layout, info, 1000, 10'000), 1090);
  EXPECT_EQ(ScrollBarDragPosition(layout, info, 1000, -10'000), 1000);
  const SCROLLINFO huge = Info(0, 50'000'000, 0, 0);
  const ScrollBarLayout wide = LayoutScrollBar(200, 16, huge, 0);
  EXPECT_EQ(ScrollBarDragPosition(wide, huge, 0, wide.freeLength), 50'000'000);
  // Nothing to scroll: the drag stays put and never divides by zero.
  const SCROLLINFO none = Info(0, 0, 0, 0);
  EXPECT_EQ(ScrollBarDragPosition(LayoutScrollBar(200, 16, none, 0), none, 0, 50), 0);
  EXPECT_EQ(ScrollBarDragPosition(LayoutScrollBar(20, 16, info, 0), info, 1000, 50), 1000);
}

// The picture's cells follow the block's numbering of its rectangles.
TEST(ScrollBarLayoutTest, PictureCellsAreTheBlocksRectangles) {
  omStyle style;
  style.scrollinfo.emplace();
  style.scrollinfo->ComputePartRects();
  omStyleScrollPicture picture;
  picture.Load(&style);
  ASSERT_TRUE(picture.hasGrid());
  EXPECT_FALSE(picture.hasImage());
  const auto& rects = style.scrollinfo->partRects;
  const struct {
    int row, column;
    size_t rect;
  } cells[] = {{7, 2, 10}, {8, 2, 14}, {2, 3, 31}, {3, 3, 35}, {4, 2, 38},
               {0, 0, 20}, {9, 0, 16}, {5, 1, 1},  {10, 0, 40}};
  for (const auto& cell : cells) {
    const std::optional<RECT> found = picture.Cell(cell.row, cell.column);
    ASSERT_TRUE(found) << cell.row << "," << cell.column;
    EXPECT_TRUE(::EqualRect(&*found, &rects[cell.rect])) << cell.row << "," << cell.column;
  }
  EXPECT_FALSE(picture.Cell(11, 0));
  EXPECT_FALSE(picture.Cell(0, 4));
  picture.Clear();
  EXPECT_FALSE(picture.Cell(0, 0));
}

}  // namespace
}  // namespace om
