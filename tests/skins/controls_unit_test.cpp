// The arithmetic of the light control skins: the slider's fill and thumb
// look, the spin button's halves, the progress bar's percentage and filled
// part, the tab control's tab and arrow rectangles and the picker's ring.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <climits>

#include "drawing/items/display_item.h"
#include "skins/controls/skin_date_time.h"
#include "skins/controls/skin_progress.h"
#include "skins/controls/skin_slider.h"
#include "skins/controls/skin_spin_button.h"
#include "skins/controls/skin_tab_ctrl.h"

namespace ormelle::test {
namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult IsRect(const RECT& actual, const RECT& expected) {
  // An AssertionResult lets EXPECT_TRUE print both rectangles when they differ, where a plain bool
  // would say no more than "false".
  if (Same(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top << ", "
         << expected.right << ", " << expected.bottom << ")";
}

TEST(SliderArithmetic, TheFillRunsFromEightToSevenPastTheThumbsLeadingEdge) {
  const RECT client{0, 0, 200, 30};
  // The fill takes the client's full thickness and ignores the thumb's own: it starts at 0 + 8 and
  // ends at the thumb's left edge, 50 + 7 = 57. Upright, the same sums run down the other axis,
  // from 8 to 90 + 7 = 97.
  EXPECT_TRUE(IsRect(omSkinSliderCtrl::FillRect(client, {50, 4, 61, 26}, false), {8, 0, 57, 30}));
  EXPECT_TRUE(
      IsRect(omSkinSliderCtrl::FillRect({0, 0, 30, 200}, {4, 90, 26, 101}, true), {0, 8, 30, 97}));
}

TEST(SliderArithmetic, OnlyAPlainPressOrHoverChangesTheThumbsLook) {
  struct Case {
    UINT itemState;
    unsigned look;
  };
  // ThumbState has to compare the whole item state, not test single bits: CDIS_SELECTED alone
  // gives the pressed look, but together with CDIS_FOCUS it gives the normal one.
  const Case cases[] = {{0, om::STATE_NORMAL},
                        {CDIS_SELECTED, om::STATE_DOWN},
                        {CDIS_HOT, om::STATE_OVER},
                        {CDIS_SELECTED | CDIS_HOT, om::STATE_NORMAL},
                        {CDIS_FOCUS, om::STATE_NORMAL},
                        {CDIS_SELECTED | CDIS_FOCUS, om::STATE_NORMAL},
                        {CDIS_DISABLED, om::STATE_NORMAL}};
  for (const Case& c : cases) {
    EXPECT_EQ(omSkinSliderCtrl::ThumbState(c.itemState), c.look) << std::hex << c.itemState;
  }
}

TEST(SpinArithmetic, HalvesAndTheItemsOfEachState) {
  using Spin = omSkinSpinButton;
  const RECT client{0, 0, 16, 30};
  RECT first{}, second{};
  Spin::SplitHalves(client, true, &first, &second);
  EXPECT_TRUE(IsRect(first, {0, 0, 16, 15}));
  EXPECT_TRUE(IsRect(second, {0, 15, 16, 30}));
  // An odd length rounds down for the first half: 31 gives it 15 and leaves 16 for the second.
  // Both halves name the coordinate 15 because a RECT's right and bottom edges lie outside it.
  Spin::SplitHalves({0, 0, 31, 10}, false, &first, &second);
  EXPECT_TRUE(IsRect(first, {0, 0, 15, 10}));
  EXPECT_TRUE(IsRect(second, {15, 0, 31, 10}));

  // HalfAt has to agree with SplitHalves: y 14 is the last row of the first half and y 15 the
  // first row of the second.
  EXPECT_EQ(Spin::HalfAt(client, true, {5, 14}), Spin::Half::kFirst);
  EXPECT_EQ(Spin::HalfAt(client, true, {5, 15}), Spin::Half::kSecond);
  // The far edges belong to neither half.
  EXPECT_EQ(Spin::HalfAt(client, true, {5, 30}), Spin::Half::kNone);
  EXPECT_EQ(Spin::HalfAt(client, true, {16, 5}), Spin::Half::kNone);

  struct Case {
    unsigned state;
    Spin::Half half;
    Spin::Item first, second;
  };
  // The rows with Half::kNone are the easy ones to break. A hover with no half known lights the
  // first half, while a press with no half known yields kNoItem for both. STATE_DISABLE changes
  // both halves at once.
  const Case cases[] = {
      {om::STATE_NORMAL, Spin::Half::kSecond, Spin::kUpNormal, Spin::kDownNormal},
      {om::STATE_OVER, Spin::Half::kFirst, Spin::kUpOver, Spin::kDownNormal},
      {om::STATE_OVER, Spin::Half::kNone, Spin::kUpOver, Spin::kDownNormal},
      {om::STATE_OVER, Spin::Half::kSecond, Spin::kUpNormal, Spin::kDownOver},
      {om::STATE_DOWN, Spin::Half::kFirst, Spin::kUpDown, Spin::kDownNormal},
      {om::STATE_DOWN, Spin::Half::kSecond, Spin::kUpNormal, Spin::kDownDown},
      {om::STATE_DOWN, Spin::Half::kNone, Spin::kNoItem, Spin::kNoItem},
      {om::STATE_DISABLE, Spin::Half::kFirst, Spin::kUpDisabled, Spin::kDownDisabled},
      {om::STATE_CHECKED, Spin::Half::kFirst, Spin::kNoItem, Spin::kNoItem},
  };
  for (const Case& c : cases) {
    const Spin::HalfItems items = Spin::ItemsFor(c.state, c.half);
    EXPECT_EQ(items.first, c.first) << c.state << " " << static_cast<int>(c.half);
    EXPECT_EQ(items.second, c.second) << c.state << " " << static_cast<int>(c.half);
  }
}

TEST(ProgressArithmetic, PercentageInWholeStepsForAnyRange) {
  struct Case {
    int low, high, position, percent;
  };
  // The result is the offset from low times 100, divided by the width, with the fraction dropped:
  // 101 in 0..200 is 10100 / 200 = 50. The width counts by its size, so 100..0 at 50 gives -50 *
  // 100 / 100 = -50. The width of INT_MIN..INT_MAX does not fit in an int, and a result beyond int
  // stops at its ends.
  const Case cases[] = {
      {0, 200, 101, 50},        {0, 100, 100, 100},
      {0, 100, 0, 0},           {10, 10, 10, 0},
      {10, 10, 11, 100},  // zero width counts as one
      {0, 200, -10, -5},        {0, 200, 300, 150},
      {100, 0, 50, -50},        {0, 3, 1, 33},
      {-50, 50, 0, 50},         {INT_MIN, INT_MAX, INT_MAX, 100},
      {0, 1, INT_MAX, INT_MAX}, {0, 1, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(omSkinProgress::Percent(c.low, c.high, c.position), c.percent)
        << c.low << ".." << c.high << " at " << c.position;
  }
  EXPECT_EQ(omSkinProgress::PercentText(50), "50%");
  EXPECT_EQ(omSkinProgress::PercentText(-5), "-5%");
}

TEST(ProgressArithmetic, TheFilledPartStopsShortOfTheFarEdge) {
  const RECT bar{2, 2, 198, 18};
  // The bar is 196 wide, so 50 percent fills 98 and ends at 2 + 98 = 100.
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(bar, 50, false), {2, 2, 100, 18}));
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(bar, 100, false), {2, 2, 198, 18}));
  // Exactly 100 percent reaches the edge at 198, but anything that would pass it stops one pixel
  // short: 150 percent would end at 2 + 294 = 296 and is set to 197.
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(bar, 150, false), {2, 2, 197, 18}));
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(bar, 0, false), {2, 2, 2, 18}));
  // The near edge does not clamp: 196 * -5 / 100 is -9.8, cut to -9, so right becomes 2 - 9 = -7
  // and the rectangle is reversed.
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(bar, -5, false), {2, 2, -7, 18}));
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(bar, INT_MAX, false), {2, 2, 197, 18}));
  const RECT tall{0, 10, 20, 110};
  // An upright bar fills from the bottom, so the top moves: 110 - 25 = 85. At 200 percent it would
  // be -90 and stops at 10 + 1 = 11.
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(tall, 25, true), {0, 85, 20, 110}));
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(tall, 200, true), {0, 11, 20, 110}));
  EXPECT_TRUE(IsRect(omSkinProgress::FilledRect(tall, INT_MIN, true), {0, INT_MAX, 20, 110}));
}

TEST(TabArithmetic, TabsAreSpacedFromTheControlsRectangles) {
  // The first tab starts at the margin; every tab loses half the spacing on
  // each side it shares with another, and grows upwards by the top margin.
  EXPECT_TRUE(IsRect(omSkinTabCtrl::TabRect({2, 2, 50, 22}, true, 5, 3, 4), {5, -2, 48, 20}));
  // The last three arguments are the margin, the top margin and the spacing. Spacing 4 takes 2
  // from each side, giving 52 and 88. The top rises by the top margin and one more, 2 - 3 - 1 =
  // -2, and the bottom rises by 2.
  EXPECT_TRUE(IsRect(omSkinTabCtrl::TabRect({50, 2, 90, 22}, false, 5, 3, 4), {52, -2, 88, 20}));
  EXPECT_TRUE(IsRect(omSkinTabCtrl::TabRect({50, 2, 90, 22}, false, 0, 0, 5), {52, 1, 88, 20}));
  // Settings from a skin may be anything: the edges stop at the ends of int.
  EXPECT_TRUE(IsRect(omSkinTabCtrl::TabRect({50, 2, 90, 22}, false, 0, INT_MIN, INT_MIN),
                     {50 - 1073741824, INT_MAX, 90 + 1073741824, 20}));
  // Nothing is clamped in this row, since 2 - INT_MAX - 1 still fits in an int. In the row before
  // it, 2 - INT_MIN - 1 does not.
  EXPECT_TRUE(IsRect(omSkinTabCtrl::TabRect({50, 2, 90, 22}, false, 0, INT_MAX, INT_MAX),
                     {50 + 1073741823, 2 - INT_MAX - 1, 90 - 1073741823, 20}));
}

TEST(TabArithmetic, SpinSizeKeepsTheArrowsBottomRightCorner) {
  const RECT spin{260, 2, 300, 22};
  // The size counts back from the fixed right and bottom edges: 300 - 16 = 284. A size of 0 keeps
  // the control's own, so the top stays at 2.
  EXPECT_TRUE(IsRect(omSkinTabCtrl::SizedSpinRect(spin, 16, 0), {284, 2, 300, 22}));
  EXPECT_TRUE(IsRect(omSkinTabCtrl::SizedSpinRect(spin, 0, 0), spin));
  EXPECT_TRUE(IsRect(omSkinTabCtrl::SizedSpinRect(spin, 40, 12), {260, 10, 300, 22}));
  // A negative size is not treated like 0: 300 - INT_MIN passes the largest int and stops there.
  EXPECT_TRUE(
      IsRect(omSkinTabCtrl::SizedSpinRect(spin, INT_MIN, INT_MIN), {INT_MAX, INT_MAX, 300, 22}));
  EXPECT_TRUE(IsRect(omSkinTabCtrl::SizedSpinRect(spin, INT_MAX, INT_MAX),
                     {300 - INT_MAX, 22 - INT_MAX, 300, 22}));
}

TEST(PickerArithmetic, TheControlKeepsTheInsideOfTheRing) {
  // Left and top move in by 2 and the bottom ends at 24 - 4 = 20 either way. The flag changes the
  // right edge alone, from 100 - 20 = 80 to 100 - 2 = 98.
  EXPECT_TRUE(IsRect(omSkinDateTimeCtrl::InnerRect(100, 24, false), {2, 2, 80, 20}));
  EXPECT_TRUE(IsRect(omSkinDateTimeCtrl::InnerRect(100, 24, true), {2, 2, 98, 20}));
}

}  // namespace
}  // namespace ormelle::test
