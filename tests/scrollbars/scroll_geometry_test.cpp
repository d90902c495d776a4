// Thumb geometry, hit testing and drag positions of a bar, as tables.
#include "scrollbars/scroll_geometry.h"

#include <climits>
#include <vector>

#include "host_test.h"

namespace ormelle::test {
namespace {

using om::CsbPart;

// Both ends of the range are inclusive: 0 to 99 is 100 units, and with a page of 10 the last
// position is 90.
SCROLLINFO Info(int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
}

// A horizontal bar 200 pixels long with 18-pixel arrows: a 164-pixel track
// from 18 to 182.
constexpr RECT kBar{0, 0, 200, 18};
// Arrow length first, then the minimum thumb length.
constexpr om::CsbBarMetrics kMetrics{18, 6};

struct ThumbCase {
  const char* what;
  SCROLLINFO info;
  int size;
  int start;
};

// The thumb's length is the track times page over range: 164 * 10 / 100 gives 16. That leaves 148
// pixels of travel, so position 45 of 90 puts the thumb 74 pixels into the track, at 92. The
// widest range spans more than a 32-bit int can hold, so the arithmetic has to be done in
// something wider.
TEST(ScrollGeometryTest, ThumbSitsWhereItShould) {
  const ThumbCase cases[] = {
      {"page 10 of 100 at the start", Info(0, 99, 10, 0), 16, 18},
      {"page 10 of 100 at the end", Info(0, 99, 10, 90), 16, 182 - 16},
      {"page 10 of 100 half way", Info(0, 99, 10, 45), 16, 18 + 74},
      {"a minimum other than 0 gives the same thumb", Info(1000, 1099, 10, 1045), 16, 18 + 74},
      {"a negative range", Info(-100, -1, 10, -55), 16, 18 + 74},
      {"page 0: as long as an arrow, over the whole track", Info(0, 99, 0, 99), 18, 182 - 18},
      {"page 0 at the start", Info(0, 99, 0, 0), 18, 18},
      {"page covers the range: the whole track at offset 0", Info(0, 99, 100, 0), 164, 18},
      {"reversed range with a page: no thumb", Info(50, 10, 5, 30), 0, 18},
      {"reversed range, page 0: an arrow's length", Info(50, 10, 0, 30), 18, 18},
      {"tiny page raised to the minimum thumb", Info(0, 99999, 1, 0), 6, 18},
      {"a range of millions, half way", Info(0, 9999999, 1000000, 4500000), 16, 18 + 74},
      {"a range of millions at the end", Info(0, 9999999, 1000000, 9000000), 16, 182 - 16},
      {"the widest range", Info(INT_MIN + 1, INT_MAX, 0, INT_MAX), 18, 182 - 18},
  };
  for (const ThumbCase& c : cases) {
    const om::CsbThumb thumb = om::CsbCalcThumb(kBar, c.info, kMetrics);
    EXPECT_EQ(thumb.size, c.size) << c.what;
    EXPECT_EQ(thumb.start, c.start) << c.what;
  }
}

// A skin's long minimum thumb holds where the track has room for it; in a
// track too short for it the engine's own minimum takes over, so that the
// bar keeps a thumb and its page areas.
TEST(ScrollGeometryTest, ALongMinimumThumbGivesWayInAShortTrack) {
  // The second value is the preferred minimum thumb, the third the one to fall back on. The
  // 164-pixel track has room for 26, but the 24-pixel track below doesn't, so its thumb is 6 long,
  // from 18 to 24. That puts x = 20 on the thumb and x = 30 on the page area after it.
  constexpr om::CsbBarMetrics skinned{18, 26, 6};
  const SCROLLINFO tinyPage = Info(0, 99999, 1, 0);
  EXPECT_EQ(om::CsbCalcThumb(kBar, tinyPage, skinned).size, 26);
  constexpr RECT shortBar{0, 0, 60, 18};  // a 24-pixel track
  const om::CsbThumb thumb = om::CsbCalcThumb(shortBar, tinyPage, skinned);
  EXPECT_EQ(thumb.size, 6);
  EXPECT_EQ(om::CsbHitTestPart(shortBar, tinyPage, skinned, 20, 5), om::CSB_THUMB);
  EXPECT_EQ(om::CsbHitTestPart(shortBar, tinyPage, skinned, 30, 5), om::CSB_PAGE2);
}

struct HitCase {
  const char* what;
  RECT bar;
  SCROLLINFO info;
  int x;
  CsbPart part;
};

// Each part owns its first pixel but not the one where the next part begins: 17 is still the arrow
// and 18 the page area, 108 is past the thumb, and 200 is off the bar. A bar too short for two
// 18-pixel arrows splits its length between them, which leaves no track.
TEST(ScrollGeometryTest, HitTestFindsTheParts) {
  const SCROLLINFO page10 = Info(0, 99, 10, 45);  // thumb 92..108
  const HitCase cases[] = {
      {"left arrow", kBar, page10, 0, om::CSB_ARROW1},
      {"last pixel of the left arrow", kBar, page10, 17, om::CSB_ARROW1},
      {"page before the thumb", kBar, page10, 18, om::CSB_PAGE1},
      {"thumb", kBar, page10, 92, om::CSB_THUMB},
      {"page after the thumb", kBar, page10, 108, om::CSB_PAGE2},
      {"right arrow", kBar, page10, 182, om::CSB_ARROW2},
      {"past the bar", kBar, page10, 200, om::CSB_NONE},
      {"thumb fills the track: nothing between the arrows", kBar, Info(0, 99, 100, 0), 100,
       om::CSB_NONE},
      {"30-pixel bar: a 15-pixel left arrow", {0, 0, 30, 18}, page10, 14, om::CSB_ARROW1},
      {"30-pixel bar: a 15-pixel right arrow", {0, 0, 30, 18}, page10, 15, om::CSB_ARROW2},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(om::CsbHitTestPart(c.bar, c.info, kMetrics, c.x, 5), c.part) << c.what;
  }
  // The bar is 18 pixels high, so y = 18 is the first row outside it, although x = 100 is over the
  // thumb.
  EXPECT_EQ(om::CsbHitTestPart(kBar, page10, kMetrics, 100, 18), om::CSB_NONE) << "below the bar";
}

// The inverse of the thumb calculation: pixels travelled, divided by the travel, times the number
// of positions. A thumb at 92 has moved 74 of 148 pixels, so a last position of 9000000 gives
// 4500000. With a page, the last position is nMax - page + 1; with page 0 it is nMax itself.
TEST(ScrollGeometryTest, DragPositionsStayWithinTheSystemsLimits) {
  struct Case {
    const char* what;
    SCROLLINFO info;
    int thumbStart;
    int pos;
  };
  // Thumb 16 pixels on a track from 18 to 182: it travels 148 pixels.
  const Case cases[] = {
      {"start of the track", Info(0, 99, 10, 0), 18, 0},
      {"end of the track: the last position, not past it", Info(0, 99, 10, 0), 166, 90},
      {"positions start at the minimum", Info(10, 109, 10, 10), 18, 10},
      {"and end at the last position", Info(10, 109, 10, 10), 166, 100},
      {"page 0 ends at nMax", Info(0, 99, 0, 0), 166, 99},
      {"half way in millions", Info(0, 9999999, 1000000, 0), 92, 4500000},
      {"beyond the end is limited", Info(0, 99, 10, 0), 400, 90},
      {"nothing to scroll", Info(0, 99, 100, 0), 18, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(om::CsbTrackPosition(c.info, c.thumbStart, 16, 18, 182), c.pos) << c.what;
  }
  // A 200-pixel thumb is longer than the 164-pixel track, so there is no distance to divide by and
  // the result is the minimum.
  EXPECT_EQ(om::CsbTrackPosition(Info(0, 99, 10, 0), 18, 200, 18, 182), 0) << "no travel";
}

// A bar scrolls when its last position lies beyond its minimum. From -100 to -10 with a page of 20
// the last position is -29, so an nMax that is negative or 0 doesn't rule out scrolling. A page of
// 100 on 0 to 99 leaves position 0 alone, and a reversed range leaves nothing to scroll.
TEST(ScrollGeometryTest, ScrollableNeedsTwoPositions) {
  EXPECT_TRUE(om::CsbIsScrollable(Info(0, 99, 10, 0)));
  EXPECT_TRUE(om::CsbIsScrollable(Info(-100, -10, 20, -100)));
  EXPECT_TRUE(om::CsbIsScrollable(Info(-100, 0, 20, -100)));
  EXPECT_FALSE(om::CsbIsScrollable(Info(0, 99, 100, 0)));
  EXPECT_FALSE(om::CsbIsScrollable(Info(0, 0, 0, 0)));
  EXPECT_FALSE(om::CsbIsScrollable(Info(50, 10, 0, 0)));
}

}  // namespace
}  // namespace ormelle::test
