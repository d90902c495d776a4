// Layout rules, relative placement and the display-list operations.
#include <gtest/gtest.h>

#include "drawing/items/display_list.h"
#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"

namespace ormelle::test {
namespace {

constexpr int U = om::kUnset;

std::unique_ptr<omDisplayRect> Item(int left, int top, int right, int bottom, int width = U,
                                    int height = U) {
  auto item = std::make_unique<omDisplayRect>();
  item->left = left, item->top = top, item->right = right, item->bottom = bottom;
  item->width = width, item->height = height;
  return item;
}

TEST(LayoutTest, OffsetsAgainstTheParent) {
  struct Case {
    int left, right, width;
    RECT parent;
    int x, w;
  } cases[] = {
      {-50, -10, U, {0, 0, 200, 100}, 150, 40},
      {10, 50, U, {100, 0, 300, 50}, 110, -60},  // a right edge is a coordinate
      {0, U, 500, {0, 0, 200, 100}, 0, 200},     // width at most the parent's
      {U, U, U, {5, 0, 25, 10}, 5, 20},
      {U, -5, U, {0, 0, 30, 10}, 0, 25},
      {20, U, 7, {10, 0, 100, 10}, 30, 7},
      // Extreme offsets neither overflow nor wrap.
      {INT_MAX - 1, U, U, {100, 0, 200, 10}, INT_MAX, 101 - INT_MAX},
      {INT_MIN, INT_MAX - 1, U, {0, 0, 200, 10}, INT_MIN + 200, INT_MAX},
  };
  for (const Case& c : cases) {
    auto item = Item(c.left, 0, c.right, U, c.width);
    item->Layout(c.parent);
    EXPECT_EQ(item->x, c.x) << c.left << " " << c.right;
    EXPECT_EQ(item->w, c.w) << c.left << " " << c.right;
    EXPECT_EQ(item->y, c.parent.top);
    const RECT rect = item->rect();  // no overflow in the sums either
    (void)rect;
  }
  auto vertical = Item(0, -30, U, -10);
  vertical->Layout({0, 0, 50, 100});
  EXPECT_EQ(vertical->y, 70);
  EXPECT_EQ(vertical->h, 20);
}

TEST(LayoutTest, RelativePlacementFollowsTheAnchor) {
  omDisplayList source;
  auto anchor = Item(20, 0, U, U, 80);
  anchor->id = "anchor";
  auto follower = Item(5, 0, U, U, 150);
  follower->id = "follower";
  follower->relativeTo = "anchor";
  follower->relation = om::RELATIVE_RIGHT;
  source.Append(std::move(anchor));
  source.Append(std::move(follower));
  EXPECT_EQ(source.FindItem("follower")->anchor, nullptr);  // lists read from skins have none
  omDisplayList copy = source;
  copy.Layout({0, 0, 400, 20});
  omDisplayItem* moved = copy.FindItem("follower");
  ASSERT_EQ(moved->anchor, copy.FindItem("anchor"));
  EXPECT_EQ(copy.FindItem("anchor")->dependent, moved);
  EXPECT_EQ(moved->x, 5);
  moved->ApplyRelativePlacement();
  EXPECT_EQ(moved->x, 105);
  EXPECT_EQ(moved->w, 50);
}

TEST(LayoutTest, AnchorCyclesEnd) {
  omDisplayList source;
  for (const char* id : {"a", "b", "c"}) {
    auto item = Item(1, 0, U, U, 10);
    item->id = id;
    item->relation = om::RELATIVE_RIGHT;
    source.Append(std::move(item));
  }
  source.at(0)->relativeTo = "b";
  source.at(1)->relativeTo = "c";
  source.at(2)->relativeTo = "a";
  omDisplayList copy = source;
  copy.Layout({0, 0, 100, 10});
  for (const auto& item : copy) item->ApplyRelativePlacement();  // returns
  auto self = Item(1, 0, U, U, 10);
  self->id = "self";
  self->relativeTo = "self";
  self->relation = om::RELATIVE_RIGHT;
  omDisplayList alone;
  alone.Append(std::move(self));
  omDisplayList aloneCopy = alone;
  aloneCopy.Layout({0, 0, 100, 10});
  aloneCopy.at(0)->ApplyRelativePlacement();
  EXPECT_EQ(aloneCopy.at(0)->x, 1);
}

TEST(LayoutTest, ListOperationsByIdAndIndex) {
  omDisplayList list;
  for (int i = 0; i < 6; ++i) {
    auto item = Item(i * 10, 0, U, U, 10, 10);
    item->index = i;
    item->id = i < 2 ? "twin" : "other";
    list.Append(std::move(item));
  }
  list.Layout({0, 0, 100, 100});
  list.at(4)->visible = false;
  RECT rect{};
  EXPECT_TRUE(list.GetItemRect("twin", &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_FALSE(list.GetItemRect("none", &rect));
  const RECT changed = list.SetItemsVisibleByIndex(3, 5, false);
  EXPECT_EQ(changed.left, 30);
  EXPECT_EQ(changed.right, 60);
  EXPECT_EQ(list.FindItem("twin"), list.at(0));
  list.SetItemVisible("twin", false);
  EXPECT_FALSE(list.at(0)->visible);
  EXPECT_FALSE(list.at(1)->visible);
  RECT none = omDisplayList().SetItemsVisibleByIndex(0, 9, true);
  EXPECT_TRUE(::IsRectEmpty(&none));
  EXPECT_FALSE(list.HasDefaultItem());
  list.at(2)->stateMask = om::STATE_DEFAULT;
  EXPECT_TRUE(list.HasDefaultItem());
}

TEST(LayoutTest, StableSortAndTexts) {
  omDisplayList list;
  for (int i = 0; i < 4; ++i) {
    auto text = std::make_unique<omDisplayText>();
    text->index = i % 2 ? 0 : 1;
    text->id = std::to_string(i);
    text->useDefaultContent = i != 3;
    list.Append(std::move(text));
  }
  list.SortByIndex();
  EXPECT_EQ(list.at(0)->id, "1");
  EXPECT_EQ(list.at(1)->id, "3");
  EXPECT_EQ(list.at(2)->id, "0");
  list.SetText(nullptr, "window text");
  EXPECT_EQ(static_cast<omDisplayText*>(list.at(1))->text, "");
  EXPECT_EQ(static_cast<omDisplayText*>(list.at(0))->text, "window text");
  EXPECT_TRUE(list.SetItemValue("3", "mine"));
  EXPECT_EQ(static_cast<omDisplayText*>(list.at(1))->text, "mine");
  EXPECT_FALSE(list.SetItemValue("none", "x"));
  list.EnableTabSplit();
  EXPECT_TRUE(static_cast<omDisplayText*>(list.at(2))->tabSplit);
  omDisplayList copy = list;
  EXPECT_FALSE(static_cast<omDisplayText*>(copy.at(2))->tabSplit);  // not copied
  EXPECT_EQ(static_cast<omDisplayText*>(copy.at(1))->text, "mine");
}

TEST(LayoutTest, OffsetItemsX) {
  omDisplayList list;
  list.Append(Item(U, 0, U, U, 10));
  list.Append(Item(5, 0, U, U, 10));
  list.Layout({0, 0, 100, 10});
  list.OffsetItemsX(40);
  EXPECT_EQ(list.at(0)->x, 40);
  EXPECT_EQ(list.at(1)->x, 45);
}

}  // namespace
}  // namespace ormelle::test
