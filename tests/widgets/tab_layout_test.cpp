// The tab strip's arithmetic: tab lengths when they share the strip, where
// the tabs go, how far the strip scrolls to show one, which tab a scroll
// step brings into view and what part of a tab the strip shows, for the
// values a host passes and for values no host should.
#include "widgets/tab_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PrintTo(const RECT& rect, std::ostream* out) {
  *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

namespace om {
namespace {

TEST(TabLayoutTest, AutomaticLength) {
  struct Case {
    const char* name;
    int count, defaultLength, gap, available, minimum;
    int length;
  } cases[] = {
      {"five of 100 share 300", 5, 100, 0, 300, 10, 60},
      {"the minimum wins over the share", 5, 100, 0, 300, 80, 80},
      {"all fit: the default length", 3, 100, 0, 300, 10, 100},
      {"gaps count between the tabs", 3, 100, 10, 300, 10, 93},
      {"the share is truncated", 3, 100, 0, 200, 10, 66},
      {"no room at all: the minimum", 4, 100, 0, -50, 10, 10},
      {"huge values do not overflow", 2, INT_MAX, INT_MAX, INT_MAX, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutomaticLength(c.count, c.defaultLength, c.gap, c.available, c.minimum), c.length)
        << c.name;
  }
}

TEST(TabLayoutTest, TabsFollowOneAnotherAndTakeTheDefaultSize) {
  std::vector<TabBox> tabs(3);
  tabs[1].width = 40;
  tabs[1].height = 20;
  tabs[2].width = 0;  // 0 in either gives the default size, both ways
  tabs[2].height = 50;
  std::vector<TabBox*> boxes{&tabs[0], &tabs[1], &tabs[2]};

  TabMetrics row;
  row.start = {7, 3};
  row.gap = 5;
  EXPECT_EQ(LayoutTabs(boxes, row, 1000), 250);
  EXPECT_EQ(tabs[0].rect, (RECT{0, 3, 100, 33}));
  EXPECT_EQ(tabs[1].rect, (RECT{105, 3, 145, 23}));
  EXPECT_EQ(tabs[2].rect, (RECT{150, 3, 250, 33}));
  // The default size stays with the tab.
  row.defaultWidth = 70;
  LayoutTabs(boxes, row, 1000);
  EXPECT_EQ(tabs[0].rect, (RECT{0, 3, 100, 33}));

  TabMetrics column = row;
  column.horizontal = false;
  column.autoSize = true;
  column.defaultHeight = 30;
  EXPECT_EQ(LayoutTabs(boxes, column, 80), 79);
  EXPECT_EQ(tabs[0].rect, (RECT{7, 0, 107, 23}));
  EXPECT_EQ(tabs[1].rect, (RECT{7, 28, 47, 51}));
  EXPECT_EQ(tabs[2].rect, (RECT{7, 56, 107, 79}));
  EXPECT_EQ(LayoutTabs({}, row, 100), 0);
}

TEST(TabLayoutTest, SizesNoHostShouldPassSaturate) {
  std::vector<TabBox> tabs(2);
  tabs[0].width = INT_MAX;
  tabs[0].height = 1;
  tabs[1].width = INT_MAX;
  tabs[1].height = 1;
  std::vector<TabBox*> boxes{&tabs[0], &tabs[1]};
  TabMetrics metrics;
  metrics.gap = INT_MAX;
  EXPECT_EQ(LayoutTabs(boxes, metrics, 300), INT_MAX);
  EXPECT_EQ(tabs[1].rect.left, INT_MAX);
  EXPECT_EQ(TabOnScreen({INT_MIN, 0, INT_MAX, 1}, true, INT_MIN, INT_MAX).left, INT_MIN);
}

TEST(TabLayoutTest, OffsetToShow) {
  // A strip from 20 to 280 (buttons of 20 at both ends of 300).
  const StripSpan strip{20, 280};
  struct Case {
    const char* name;
    int nearEdge, farEdge;
    bool first;
    int offset;
    std::optional<int> shown;
  } cases[] = {
      {"the last of five ends one pixel before the end", 400, 500, false, 0, 241},
      {"a tab in view stays", 100, 200, false, 0, std::nullopt},
      {"a tab before the start begins one pixel after it", 100, 200, false, 241, 99},
      {"the first tab begins at the start itself", 0, 100, true, 241, 0},
      {"a tab that just fits stays", 160, 260, false, 0, std::nullopt},
      {"a tab one pixel too long scrolls by two", 161, 261, false, 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffsetToShow(c.nearEdge, c.farEdge, c.first, c.offset, strip), c.shown) << c.name;
  }
}

TEST(TabLayoutTest, ScrollTarget) {
  const std::vector<TabSpan> spans{{0, 100}, {100, 200}, {200, 300}, {300, 400}, {400, 500}};
  const StripSpan strip{20, 280};
  // Towards the end: the first tab that ends beyond the strip.
  EXPECT_EQ(ScrollTarget(spans, false, 0, strip), 2);
  EXPECT_EQ(ScrollTarget(spans, false, 241, strip), -1);
  // Towards the start: the last tab that begins before it.
  EXPECT_EQ(ScrollTarget(spans, true, 0, strip), -1);
  EXPECT_EQ(ScrollTarget(spans, true, 241, strip), 2);
  EXPECT_EQ(ScrollTarget(spans, true, 199, strip), 1);
  EXPECT_EQ(ScrollTarget({}, true, 50, strip), -1);
}

TEST(TabLayoutTest, ClipToStrip) {
  const StripSpan strip{20, 280};
  EXPECT_EQ(ClipToStrip({220, 0, 320, 30}, true, strip), (RECT{220, 0, 280, 30}));
  EXPECT_EQ(ClipToStrip({-21, 0, 79, 30}, true, strip), (RECT{20, 0, 79, 30}));
  EXPECT_EQ(ClipToStrip({0, 10, 30, 130}, false, strip), (RECT{0, 20, 30, 130}));
  // Wholly outside: the tab keeps its rectangle.
  EXPECT_EQ(ClipToStrip({300, 0, 400, 30}, true, strip), (RECT{300, 0, 400, 30}));
  EXPECT_EQ(TabOnScreen({400, 0, 500, 30}, true, 20, 241), (RECT{179, 0, 279, 30}));
}

}  // namespace
}  // namespace om
