// The tree widget through its exported class, without the pointer: items,
// order, heights, expansion, sorting, scrolling, painting and a host that
// changes the tree from inside the widget's calls.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <random>
#include <string>
#include <vector>

#include "scroll_picture.h"
#include "tree_fixture.h"

namespace ormelle::test {
namespace {

std::string TextOf(omTreeControl& tree, HTREEITEM item) {
  char buffer[256] = {};
  return tree.GetItemText(item, buffer, sizeof buffer) ? buffer : "<none>";
}

// The texts of the children of parent (null: the top level), in order.
std::string Children(omTreeControl& tree, HTREEITEM parent) {
  std::string texts;
  for (HTREEITEM at = tree.GetChildItem(parent, 0); at; at = tree.GetNextSiblingItem(at)) {
    texts += TextOf(tree, at) + " ";
  }
  return texts;
}

int Top(const RECT& rect) {
  return rect.top;
}
int Height(const RECT& rect) {
  return rect.bottom - rect.top;
}

struct SortContext {
  omTreeControl* tree;
  std::mt19937 random{7};
  int calls = 0;
};

int CALLBACK AlwaysAfter(LPARAM, LPARAM, LPARAM) {
  return 1;
}

// Answers at random, after checking that it got two of the tree's items.
int CALLBACK AtRandom(LPARAM one, LPARAM two, LPARAM data) {
  auto* context = reinterpret_cast<SortContext*>(data);
  ++context->calls;
  char buffer[16];
  if (!context->tree->GetItemText(reinterpret_cast<HTREEITEM>(one), buffer, sizeof buffer) ||
      !context->tree->GetItemText(reinterpret_cast<HTREEITEM>(two), buffer, sizeof buffer)) {
    return 0;
  }
  return static_cast<int>(context->random() % 3) - 1;
}

int CALLBACK EmptyingTheTree(LPARAM, LPARAM, LPARAM data) {
  reinterpret_cast<SortContext*>(data)->tree->DeleteAllItems();
  return -1;
}

class TreeModelTest : public TreeTest {};

TEST_F(TreeModelTest, CreationNeedsTheStyleAndHandlesShareTheWidget) {
  LoadTreeSkin();
  CreateTree(200, "missing");
  EXPECT_EQ(tree(), nullptr);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_NOT_FOUND);
  ::DestroyWindow(parentWindow);

  CreateTree();
  ASSERT_NE(tree(), nullptr);
  // A copy is a second handle of the same widget; deleting one leaves the
  // widget working for the other.
  auto* copy = new omTreeControl(*tree());
  HTREEITEM a = copy->InsertItem("a", nullptr, nullptr, nullptr);
  delete copy;
  EXPECT_EQ(tree()->GetRootItem(), a);
  // A style without a tree block, or a template it lacks, inserts nothing.
  EXPECT_EQ(tree()->InsertItem("x", "missing", nullptr, nullptr), nullptr);
  EXPECT_EQ(tree()->GetChildrenCount(nullptr), 1);

  // The widget went with its window: the handle answers failure values.
  omTreeControl& t = *tree();
  HTREEITEM b = t.InsertItem("b", nullptr, a, nullptr);
  t.SelectItem(b);
  ::DestroyWindow(treeWindow);
  EXPECT_EQ(t.GetRootItem(), nullptr);
  EXPECT_EQ(t.GetSelectedItem(), nullptr);
  EXPECT_EQ(t.GetChildItem(a), nullptr);
  EXPECT_EQ(t.GetNextSiblingItem(a), nullptr);
  EXPECT_EQ(t.GetParentItem(b), nullptr);
  EXPECT_EQ(t.ItemHasChildren(a), 0);
  EXPECT_EQ(t.GetItemHeight(b, OMTREE_NORMAL), -1);
  EXPECT_EQ(t.InsertItem("c", nullptr, nullptr, nullptr), nullptr);
  char text[8] = {};
  EXPECT_EQ(t.GetItemText(b, text, sizeof text), 0);
  t.SetItemData(b, 7);
  EXPECT_EQ(t.GetItemData(b), 0u);
  t.SetItemDrag(b, OMTREE_DRAGSOURCE);
  EXPECT_EQ(t.GetItemDrag(b), 0u);
  EXPECT_EQ(t.MoveItem(b, nullptr), 0);
}

TEST_F(TreeModelTest, InsertionPlacesAndNavigationFinds) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM b = Add("b");
  HTREEITEM d = Add("d");
  HTREEITEM a = t.InsertItem("a", nullptr, nullptr, TVI_FIRST);
  HTREEITEM c = t.InsertItem("c", nullptr, nullptr, b);
  // A value that names no child of the parent appends.
  HTREEITEM e = t.InsertItem("e", nullptr, nullptr, TVI_ROOT);
  HTREEITEM x = Add("x", c);
  t.InsertItem("y", nullptr, nullptr, x);  // x is no child of the top level
  EXPECT_EQ(Children(t, nullptr), "a b c d e y ");
  EXPECT_EQ(t.GetRootItem(), a);
  EXPECT_EQ(t.GetNextSiblingItem(b), c);
  EXPECT_EQ(t.GetPrevSiblingItem(c), b);
  EXPECT_EQ(t.GetPrevSiblingItem(a), nullptr);
  EXPECT_EQ(t.GetChildItem(nullptr, 3), d);
  EXPECT_EQ(t.GetChildItem(nullptr, 6), nullptr);
  EXPECT_EQ(t.GetChildItem(nullptr, -1), nullptr);
  EXPECT_EQ(t.GetChildItem(c), x);
  EXPECT_EQ(t.GetParentItem(x), c);
  EXPECT_EQ(t.GetParentItem(c), nullptr);
  EXPECT_EQ(t.GetParentItem(nullptr), nullptr);
  Add("x2", c);
  Add("x3", c);
  EXPECT_EQ(t.ItemHasChildren(c), 3);
  EXPECT_EQ(t.ItemHasChildren(nullptr), 0);
  EXPECT_EQ(t.GetChildrenCount(e), 0);

  t.SetItemData(e, 42);
  EXPECT_EQ(t.GetItemData(e), 42u);
  t.SetItemText(e, nullptr);
  EXPECT_EQ(TextOf(t, e), "");
  EXPECT_EQ(t.GetItemText(nullptr, nullptr, 8), 0);
  // The text is cut to the buffer, which keeps its terminator.
  t.SetItemText(e, "Harbour");
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(t.GetItemText(e, small, 4), 1);
  EXPECT_STREQ(small, "Har");
  EXPECT_EQ(small[4], 'x');
  EXPECT_EQ(t.GetItemText(e, small, 0), 0);
  t.SetItemDrag(e, OMTREE_DRAGSOURCE);
  t.SetItemDrag(e, OMTREE_DROPTARGET);
  EXPECT_EQ(t.GetItemDrag(e), 3u);
  EXPECT_EQ(t.GetItemDrag(nullptr), 0u);

  // Deleting everything keeps the widget: it starts again empty.
  EXPECT_EQ(t.DeleteAllItems(), 1);
  EXPECT_EQ(t.GetRootItem(), nullptr);
  EXPECT_EQ(t.GetChildrenCount(nullptr), 0);
  EXPECT_NE(Add("again"), nullptr);
}

TEST_F(TreeModelTest, MovingPutsTheItemFirstAndNeverUnderItself) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM group = Add("group");
  HTREEITEM g1 = Add("g1", group);
  Add("g2", group);
  HTREEITEM other = Add("other");
  HTREEITEM leaf = Add("leaf", other);
  t.Expand(other, TVE_EXPAND);
  EXPECT_EQ(t.MoveItem(other, group), 1);
  EXPECT_EQ(Children(t, group), "other g1 g2 ");
  EXPECT_EQ(t.GetChildItem(other), leaf);
  EXPECT_EQ(t.IsItemExpanded(other), 1);
  EXPECT_EQ(t.GetParentItem(g1), group);

  EXPECT_EQ(t.MoveItem(group, leaf), 0);
  EXPECT_EQ(t.MoveItem(group, group), 0);
  EXPECT_EQ(t.MoveItem(nullptr, group), 0);
  EXPECT_EQ(Children(t, nullptr), "group ");
  EXPECT_EQ(t.MoveItem(leaf, nullptr), 1);
  EXPECT_EQ(Children(t, nullptr), "leaf group ");
}

TEST_F(TreeModelTest, RowsStackByStateAndLevel) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM a = Add("a");
  HTREEITEM b = Add("b");
  HTREEITEM c = Add("c");
  t.SelectItem(a);
  EXPECT_EQ(t.GetSelectedItem(), a);
  EXPECT_EQ(t.GetItemState(a), OMTREE_SELECTED);
  EXPECT_EQ(t.GetItemState(b), OMTREE_NORMAL);
  EXPECT_EQ(Height(Rect(a)), 54);
  EXPECT_EQ(Top(Rect(b)), 54);
  EXPECT_EQ(Top(Rect(c)), 77);
  EXPECT_EQ(Rect(c).right, 200);
  EXPECT_EQ(t.HitTest(10, 60), b);
  EXPECT_EQ(t.HitTest(10, 100), nullptr);
  EXPECT_EQ(t.HitTest(-1, 10), nullptr);
  EXPECT_EQ(t.HitTest(200, 10), nullptr);

  // The level table reaches items inserted from now on.
  HTREEITEM early = Add("early", a);
  t.SetLevelItemHeight(1, OMTREE_SELECTED, 80);
  HTREEITEM late = Add("late", a);
  EXPECT_EQ(t.GetItemHeight(late, OMTREE_NORMAL), 23);
  EXPECT_EQ(t.GetItemHeight(late, OMTREE_HOT), 23);
  EXPECT_EQ(t.GetItemHeight(late, OMTREE_SELECTED), 80);
  EXPECT_EQ(t.GetItemHeight(early, OMTREE_SELECTED), 54);
  EXPECT_EQ(t.GetItemHeight(early, 4), 23);
  EXPECT_EQ(t.GetItemHeight(nullptr, OMTREE_NORMAL), -1);
  t.ResetItemHeight();
  EXPECT_EQ(t.GetItemHeight(early, OMTREE_SELECTED), 80);
  EXPECT_EQ(t.GetItemHeight(a, OMTREE_SELECTED), 54);

  t.SetItemHeight(c, 40, OMTREE_NORMAL | OMTREE_HOT);
  t.RedrawWindow();
  EXPECT_EQ(Height(Rect(c)), 40);
  EXPECT_EQ(t.GetItemHeight(c, OMTREE_SELECTED), 54);
}

TEST_F(TreeModelTest, CollapsingHandsTheSelectionUpAndHidesTheRows) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM top = Add("top");
  HTREEITEM child = Add("child", top);
  // Under a collapsed parent the new child has no row.
  EXPECT_EQ(Height(Rect(child)), 0);
  EXPECT_EQ(t.Expand(top, TVE_EXPAND), 1);
  EXPECT_EQ(Top(Rect(child)), 23);
  HTREEITEM grandchild = Add("grandchild", child);
  t.Expand(child, TVE_EXPAND);
  t.SelectItem(grandchild);
  t.Expand(top, TVE_COLLAPSE);
  EXPECT_EQ(t.GetSelectedItem(), top);
  EXPECT_EQ(Height(Rect(child)), 0);
  // Expanding an expanded item also takes the selection from inside it.
  t.Expand(top, TVE_EXPAND);
  t.SelectItem(grandchild);
  t.Expand(top, TVE_EXPAND);
  EXPECT_EQ(t.GetSelectedItem(), top);
  EXPECT_EQ(t.Expand(top, 4), 1);
  EXPECT_EQ(t.IsItemExpanded(top), 1);
  t.Expand(top, TVE_TOGGLE);
  EXPECT_EQ(t.IsItemExpanded(top), 0);
  // A leaf never counts as expanded, unless the style shows every icon.
  t.Expand(grandchild, TVE_EXPAND);
  EXPECT_EQ(t.IsItemExpanded(grandchild), 0);
}

TEST_F(TreeModelTest, LockedInsertionsLayOutOnceWhenUnlocked) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  t.LockUpdate(TRUE);
  HTREEITEM a = Add("a");
  HTREEITEM b = Add("b");
  EXPECT_EQ(Height(Rect(b)), 0);
  t.LockUpdate(FALSE);
  EXPECT_EQ(Top(Rect(b)), 23);
  EXPECT_EQ(Pixel(50, 30), kNormalRow);
  EXPECT_EQ(Pixel(50, 60), kBackground);
  (void)a;
}

TEST_F(TreeModelTest, SortingIsStableByteOrderAndSurvivesAnyComparison) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM first = Add("b");
  Add("B");
  Add("a");
  HTREEITEM second = Add("b");
  t.SetItemData(first, 1);
  t.SetItemData(second, 2);
  EXPECT_EQ(t.SortChildren(nullptr), 1);
  EXPECT_EQ(Children(t, nullptr), "B a b b ");
  EXPECT_EQ(t.GetItemData(t.GetChildItem(nullptr, 2)), 1u);
  EXPECT_EQ(t.GetItemData(t.GetChildItem(nullptr, 3)), 2u);
  EXPECT_EQ(Top(Rect(t.GetChildItem(nullptr, 1))), 23);

  // The comparison gets the handles; one that says "after" for every pair
  // leaves the order.
  TVSORTCB sort{};
  sort.lpfnCompare = AlwaysAfter;
  EXPECT_EQ(t.SortChildrenCB(&sort), 1);
  EXPECT_EQ(Children(t, nullptr), "B a b b ");

  SortContext context{&t};
  sort.lParam = reinterpret_cast<LPARAM>(&context);
  sort.lpfnCompare = AtRandom;
  for (int i = 0; i < 500; ++i) Add(std::to_string(i).c_str());
  EXPECT_EQ(t.SortChildrenCB(&sort), 1);
  EXPECT_GT(context.calls, 500);
  EXPECT_EQ(t.GetChildrenCount(nullptr), 504);

  // A comparison that empties the tree ends the sort with the tree empty.
  sort.lpfnCompare = EmptyingTheTree;
  EXPECT_EQ(t.SortChildrenCB(&sort), 1);
  EXPECT_EQ(t.GetChildrenCount(nullptr), 0);
}

TEST_F(TreeModelTest, ScrollBarWheelAndEnsureVisible) {
  LoadTreeSkin();
  CreateTree(200);
  omTreeControl& t = *tree();
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 40; ++i) items.push_back(Add(("row " + std::to_string(i)).c_str()));
  RECT client{};
  ::GetClientRect(treeWindow, &client);
  ASSERT_EQ(client.bottom, 200);
  // The skinned bar (16 pixels of the picture) takes the right edge.
  EXPECT_EQ(client.right, 200 - 16);
  SCROLLINFO info{sizeof(info), SIF_ALL};
  ASSERT_TRUE(::GetScrollInfo(treeWindow, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 40 * 23 - 1);
  EXPECT_EQ(info.nPage, 200u);

  ::SendMessageA(treeWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(Top(Rect(items[0])), -177);
  EXPECT_EQ(::GetScrollPos(treeWindow, SB_VERT), 177);
  ::SendMessageA(treeWindow, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(Top(Rect(items[0])), -154);
  UINT lines = 3;
  ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ::SendMessageA(treeWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(Top(Rect(items[0])), std::min(0, -154 + static_cast<int>(23 * lines)));
  ::SendMessageA(treeWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
  EXPECT_EQ(Top(Rect(items[0])),
            std::min(0, -154 + static_cast<int>(23 * lines)) - static_cast<int>(2 * 23 * lines));
  ::SendMessageA(treeWindow, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Top(Rect(items[39])), 200 - 23);
  ::SendMessageA(treeWindow, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Top(Rect(items[0])), 0);
  EXPECT_EQ(t.IsItemExpanded(items[0]), 0);

  // An item under two collapsed ancestors: both open, and the row ends at
  // the bottom of the client area.
  HTREEITEM inner = Add("inner", items[30]);
  HTREEITEM deep = Add("deep", inner);
  EXPECT_EQ(Height(Rect(deep)), 0);
  EXPECT_EQ(t.EnsureVisible(deep), 1);
  EXPECT_EQ(t.IsItemExpanded(items[30]), 1);
  EXPECT_EQ(t.IsItemExpanded(inner), 1);
  EXPECT_EQ(Rect(deep).bottom, 200);
  EXPECT_EQ(t.EnsureVisible(items[1]), 1);
  EXPECT_EQ(Top(Rect(items[1])), 0);

  // Deleting rows shrinks the range at the next layout; the position follows.
  ::SendMessageA(treeWindow, WM_VSCROLL, SB_BOTTOM, 0);
  for (int i = 39; i >= 3; --i) t.DeleteItem(items[i]);
  EXPECT_EQ(Top(Rect(items[0])), 0);
  ASSERT_TRUE(::GetScrollInfo(treeWindow, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 3 * 23 - 1);
}

TEST_F(TreeModelTest, RowsPaintTheirStateTemplateIconsAndIndent) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM group = Add("group");
  HTREEITEM child = Add("child", group);
  HTREEITEM other = Add("other", nullptr, "other");
  t.Expand(group, TVE_EXPAND);
  t.SelectItem(other);
  EXPECT_EQ(Pixel(100, 10), kNormalRow);
  EXPECT_EQ(Pixel(kMarkX, kMarkY), kDefaultMark);
  EXPECT_EQ(Pixel(kIconX, kIconY), kExpandIcon);
  EXPECT_EQ(Pixel(kButtonX, kButtonY), kButton);
  // The child's contents move right by one level; its band does not.
  EXPECT_EQ(Pixel(kMarkX + kIndent, 23 + kMarkY), kDefaultMark);
  EXPECT_EQ(Pixel(kMarkX, 23 + kMarkY), kNormalRow);
  // A leaf has no icon.
  EXPECT_EQ(Pixel(kIconX + kIndent, 23 + kIconY), kNormalRow);
  EXPECT_EQ(Pixel(100, 46 + 40), kSelectedRow);
  EXPECT_EQ(Pixel(kMarkX, 46 + kMarkY), kOtherMark);
  EXPECT_EQ(Pixel(100, 46 + 54 + 5), kBackground);

  t.Expand(group, TVE_COLLAPSE);
  EXPECT_EQ(Pixel(kIconX, kIconY), kCollapseIcon);
  EXPECT_EQ(Pixel(kMarkX, 23 + kMarkY), kOtherMark);
  t.SetLevelIndent(FALSE);
  t.Expand(group, TVE_EXPAND);
  EXPECT_EQ(Pixel(kMarkX, 23 + kMarkY), kDefaultMark);

  // The row's own copy takes the host's changes.
  EXPECT_EQ(t.SetDrawItemVisibleEx(child, "mark", FALSE, TRUE), 1);
  EXPECT_EQ(Pixel(kMarkX, 23 + kMarkY), kNormalRow);
  EXPECT_EQ(t.SetDrawItemVisibleEx(nullptr, "mark", FALSE, TRUE), 0);
  EXPECT_EQ(t.EnableEventItem(child, "button", FALSE, TRUE), 1);
  EXPECT_EQ(t.SetToolTipsOfEventItem(child, "button", "Other"), 1);
  EXPECT_EQ(t.SetToolTipsOfEventItem(child, "none", "Other"), 0);
  EXPECT_EQ(t.SetDrawItemValue(child, "missing", "x", TRUE), 0);
  EXPECT_EQ(t.SetDrawItemValueOfEventItem(child, "button", "x", "y", TRUE), 0);
  EXPECT_EQ(t.SetDrawItemVisible(group, 0, 0, FALSE, TRUE), 1);
  EXPECT_EQ(Pixel(kMarkX, kMarkY), kNormalRow);
}

// Whether a band of the tree window shows any light pixel of the white text
// of the "labels" style over its blue background; smoothed glyphs may have
// no pixel of pure white.
bool ShowsText(HWND window, int left, int right) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
  ::GdiFlush();
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  HDC screen = ::GetDC(nullptr);
  bool found = false;
  for (int y = 3; y < 19 && !found; ++y) {
    for (int x = left; x < right && !found; ++x) {
      const COLORREF pixel = ::GetPixel(screen, origin.x + x, origin.y + y);
      found = GetRValue(pixel) > 0x80 && GetGValue(pixel) > 0x80;
    }
  }
  ::ReleaseDC(nullptr, screen);
  return found;
}

// Only the text items with the id "default" show the item's text: another
// text item keeps what the host put there, and a "default" item with a
// content of its own shows the item's text all the same, also after a new
// skin.
TEST_F(TreeModelTest, OnlyTheDefaultTextItemsShowTheItemsText) {
  LoadTreeSkin();
  CreateTree(200, "labels");
  omTreeControl& t = *tree();
  HTREEITEM item = Add("");
  PumpMessages();
  ::Sleep(100);
  PumpMessages();
  EXPECT_FALSE(ShowsText(treeWindow, 10, 70)) << "the item's empty text, not the template's";
  EXPECT_EQ(t.SetDrawItemValue(item, "status", "Busy", TRUE), 1);
  EXPECT_TRUE(WaitFor([&] { return ShowsText(treeWindow, 100, 160); }));
  t.SetItemText(item, "Mail");
  EXPECT_TRUE(WaitFor([&] { return ShowsText(treeWindow, 10, 70); }));
  EXPECT_TRUE(ShowsText(treeWindow, 100, 160)) << "the host's value stays";
  t.SetItemText(item, "");
  EXPECT_TRUE(WaitFor([&] { return !ShowsText(treeWindow, 10, 70); }));
  // A new skin gives the row its new template; the item's (empty) text and
  // the host's value go with it.
  LoadTreeSkin();
  PumpMessages();
  EXPECT_FALSE(ShowsText(treeWindow, 10, 70)) << "the item's empty text, not the template's";
  EXPECT_TRUE(ShowsText(treeWindow, 100, 160)) << "the host's value stays";
}

// A style that names no scroll-bar style gets the bars of the default one;
// every new skin's style says again which bars the tree takes.
TEST_F(TreeModelTest, TheBarsAreOfTheNamedScrollBarStyleElseOfTheDefaultAtEverySkin) {
  WriteGridPicture(folder, "grid.bmp", 16, 0);
  WriteGridPicture(folder, "wide.bmp", 24, 0);
  const auto skin = [](const std::string& property) {
    return R"xml(
      <window name="scrollbar">
        <scrollinfo width="16" height="16" interval="2" splitwidth="3"/>
        <image id="scrollbar.bk.pic" picfile="grid" left="0" top="0" width="1" height="1"/>
      </window>
      <window name="widebar">
        <scrollinfo width="24" height="24" interval="2" splitwidth="3"/>
        <image id="scrollbar.bk.pic" picfile="wide" left="0" top="0" width="1" height="1"/>
      </window>
      <window name="treewidget">
        <property bkcolor="rgb(0,0,255)" )xml" +
           property + R"xml(/>
        <treectrlinfo><drawitem id="default"/></treectrlinfo>
      </window>)xml";
  };
  constexpr char kPictures[] =
      R"xml(<omimage><image id="grid" value="grid.bmp"/><image id="wide" value="wide.bmp"/></omimage>)xml";
  const auto clientWidth = [&] {
    RECT client{};
    ::GetClientRect(treeWindow, &client);
    return client.right;
  };
  LoadTheme(skin(""), kPictures);
  CreateTree(100);
  for (int row = 0; row < 10; ++row) ASSERT_NE(Add("row"), nullptr);
  EXPECT_NE(::GetPropA(treeWindow, "ormel_scrollbar_state"), nullptr);
  EXPECT_EQ(clientWidth(), 200 - 16) << "the default scroll-bar style";
  LoadTheme(skin(R"xml(scrollbar="widebar")xml"), kPictures);
  EXPECT_EQ(clientWidth(), 200 - 24) << "the style the new skin names";
  LoadTheme(skin(""), kPictures);
  EXPECT_EQ(clientWidth(), 200 - 16) << "the default again";
}

TEST_F(TreeModelTest, ANewSkinGivesRowsItsTemplatesAndKeepsTheHostsChanges) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM a = Add("a");
  HTREEITEM b = Add("b");
  t.SetDrawItemVisibleEx(b, "mark", FALSE, TRUE);
  EXPECT_EQ(Pixel(kMarkX, kMarkY), kDefaultMark);

  // The same skin with another colour for the default template's square.
  LoadTreeSkin(kReloadedMark);
  EXPECT_EQ(Pixel(kMarkX, kMarkY), kReloadedMark);
  EXPECT_EQ(Pixel(kMarkX, 23 + kMarkY), kNormalRow);
  EXPECT_EQ(t.GetRootItem(), a);
  EXPECT_NE(Add("c"), nullptr);
}

TEST_F(TreeModelTest, ATenThousandLevelTreeIsWalkedAndDestroyed) {
  constexpr int kDepth = 10000;
  LoadTreeSkin();
  // Rows of an empty template: the test's heap gives every block pages.
  CreateTree(200, "bare");
  omTreeControl& t = *tree();
  t.LockUpdate(TRUE);
  HTREEITEM parent = nullptr;
  for (int depth = 0; depth < kDepth; ++depth) {
    parent = Add("level", parent);
    ASSERT_NE(parent, nullptr) << depth;
  }
  t.LockUpdate(FALSE);
  EXPECT_EQ(t.EnsureVisible(parent), 1);
  EXPECT_EQ(Rect(parent).bottom, 200);
  t.SetLevelItemHeight(kDepth - 1, OMTREE_NORMAL, 30);
  t.ResetItemHeight();
  EXPECT_EQ(Height(Rect(parent)), 30);
  t.Expand(t.GetRootItem(), TVE_COLLAPSE);
  EXPECT_EQ(t.GetItemRect(parent, nullptr), 0);
  ::DestroyWindow(parentWindow);
  PumpMessages();
}

// Last of the suite: after a window destroyed inside its own WM_PAINT, the
// system keeps one object more once the next window is made.
TEST_F(TreeModelTest, SelfPaintingAnnouncesRowsAndMayEmptyTheTree) {
  LoadTreeSkin();
  CreateTree();
  omTreeControl& t = *tree();
  HTREEITEM a = Add("a");
  HTREEITEM b = Add("b");
  t.SelectItem(b);
  ASSERT_EQ(omSetSelfPaint(treeWindow, TRUE), 1);
  received.clear();
  Pixel(1, 1);
  std::vector<TreeMessage> draws = Received(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].stage, 1u);
  EXPECT_EQ(draws[0].lParam, reinterpret_cast<LPARAM>(a));
  EXPECT_EQ(draws[0].itemState, static_cast<UINT>(CDIS_DEFAULT));
  EXPECT_EQ(draws[1].stage, 2u);
  EXPECT_EQ(draws[3].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(draws[3].itemState, static_cast<UINT>(CDIS_CHECKED));

  // The host empties the tree while the first row paints: nothing more is
  // drawn from the rows that went.
  onMessage = [&](const TreeMessage& message) {
    if (message.msg == WM_DRAWITEM) t.DeleteAllItems();
  };
  received.clear();
  ::InvalidateRect(treeWindow, nullptr, FALSE);
  Pixel(1, 1);
  EXPECT_EQ(Received(WM_DRAWITEM).size(), 1u);
  onMessage = nullptr;
  EXPECT_EQ(t.GetRootItem(), nullptr);

  // Or destroys the window.
  Add("c");
  t.RedrawWindow();
  onMessage = [&](const TreeMessage& message) {
    if (message.msg == WM_DRAWITEM) ::DestroyWindow(treeWindow);
  };
  ::UpdateWindow(treeWindow);
  PumpMessages();
  EXPECT_FALSE(::IsWindow(treeWindow));
}

}  // namespace
}  // namespace ormelle::test
