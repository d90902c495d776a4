// The tree widget under the real pointer, as a host sees it through the DLL:
// hover, clicks, event items inside rows, and dragging items with the drag
// image, the cursors and auto-scrolling, with a host that deletes what is
// dragged or destroys the window meanwhile.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <chrono>
#include <vector>

#include "scroll_picture.h"
#include "tree_fixture.h"

namespace ormelle::test {
namespace {

class TreeInputTest : public TreeTest {
 public:
  // The system keeps the pictures of a shared cursor from its first load
  // on: load the drag cursors before any test counts.
  static void SetUpTestSuite() {
    ::LoadCursorA(nullptr, IDC_NO);
    ::LoadCursorA(nullptr, IDC_ARROW);
  }

 protected:
  // Two groups with two contacts each, the first group open; contacts may
  // be dragged, groups accept drops.
  void CreateContacts() {
    LoadTreeSkin();
    CreateTree(200);
    omTreeControl& t = *tree();
    friends = Add("Friends");
    alice = Add("Alice", friends);
    bob = Add("Bob", friends);
    work = Add("Work");
    carol = Add("Carol", work);
    dave = Add("Dave", work);
    t.Expand(friends, TVE_EXPAND);
    for (HTREEITEM contact : {alice, bob, carol, dave}) t.SetItemDrag(contact, OMTREE_DRAGSOURCE);
    for (HTREEITEM group : {friends, work}) t.SetItemDrag(group, OMTREE_DROPTARGET);
    t.EnableDragDrop(TRUE, SKM_TREEDRAGDROP, FALSE);
  }
  // Moves the real pointer to a point of the tree window until the window
  // saw it there (a late copy of an earlier move would otherwise land after
  // it), then lets the move settle.
  void Hover(POINT point) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      Pointer().Move(treeWindow, point.x, point.y).Queue();
      const auto seen = [&] { return lastMove.x == point.x && lastMove.y == point.y; };
      if (!WaitFor(seen, std::chrono::milliseconds(500))) continue;
      ::Sleep(30);
      PumpMessages();
      if (seen()) return;
    }
    ADD_FAILURE() << "the tree never saw the pointer at " << point.x << ", " << point.y;
  }
  void Hover(int x, int y) { Hover(POINT{x, y}); }
  // A press that is never the second of a double click.
  void Press(POINT point) {
    Hover(point);
    const DWORD since = ::GetTickCount() - lastPress_;
    if (since <= ::GetDoubleClickTime()) ::Sleep(::GetDoubleClickTime() + 20 - since);
    Pointer().Down().Send();
    lastPress_ = ::GetTickCount();
  }
  void Click(POINT point) {
    Hover(point);
    Pointer().Down().Up().Send();
  }
  void Release(POINT point) {
    Hover(point);
    Pointer().Up().Send();
  }
  // A point of a row, in the tree window's coordinates.
  POINT In(HTREEITEM item, int x = 60) {
    const RECT rect = Rect(item);
    return {x, rect.top + 5};
  }
  std::vector<TreeMessage> Drops() const { return Received(SKM_TREEDRAGDROP); }

  DWORD lastPress_ = 0;
  HTREEITEM friends = nullptr, alice = nullptr, bob = nullptr;
  HTREEITEM work = nullptr, carol = nullptr, dave = nullptr;
};

TEST_F(TreeInputTest, HoverMakesTheRowHotAndLeavingEndsIt) {
  CreateContacts();
  omTreeControl& t = *tree();
  const POINT bobPoint = In(bob);
  Hover(bobPoint);
  EXPECT_EQ(t.GetItemState(bob), OMTREE_HOT);
  EXPECT_EQ(::GetCapture(), treeWindow);
  EXPECT_EQ(Pixel(100, bobPoint.y), kHotRow);
  EXPECT_EQ(Pixel(100, In(alice).y), kNormalRow);
  // Below the rows, then outside the window: nothing is hot and the
  // capture goes.
  Hover(60, 190);
  EXPECT_EQ(t.GetItemState(bob), OMTREE_NORMAL);
  EXPECT_EQ(::GetCapture(), nullptr);
  Hover(bobPoint);
  MoveTo(parentWindow, 230, 10);
  EXPECT_EQ(t.GetItemState(bob), OMTREE_NORMAL);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(Pixel(100, bobPoint.y), kNormalRow);
}

TEST_F(TreeInputTest, ClicksSelectExpandAndReachEventItems) {
  CreateContacts();
  omTreeControl& t = *tree();
  t.EnableDragDrop(FALSE, SKM_TREEDRAGDROP, FALSE);
  // A leaf: selected, nothing sent.
  POINT point = In(bob);
  Click(point);
  EXPECT_EQ(t.GetSelectedItem(), bob);
  EXPECT_EQ(::GetFocus(), treeWindow);
  EXPECT_TRUE(Received(SKM_WIDGETITEMEVENT).empty());
  EXPECT_EQ(Pixel(100, Rect(bob).top + 40), kSelectedRow);

  // A group: the press toggles it, the double click toggles it back.
  point = In(work);
  Click(point);
  EXPECT_EQ(t.IsItemExpanded(work), 1);
  EXPECT_NE(Rect(dave).bottom, 0);
  Pointer().Down().Up().Send();
  EXPECT_EQ(t.IsItemExpanded(work), 0);

  // The button of a group row: a notification, the expansion stays.
  received.clear();
  point = In(work, kButtonX);
  Click(point);
  std::vector<TreeMessage> events = Received(SKM_WIDGETITEMEVENT);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].to, treeWindow);
  EXPECT_EQ(events[0].wParam, reinterpret_cast<WPARAM>(work));
  EXPECT_EQ(events[0].text, "button");
  EXPECT_EQ(t.IsItemExpanded(work), 0);

  // A disabled button is part of the row again.
  t.EnableEventItem(work, "button", FALSE, TRUE);
  received.clear();
  Click(point);
  EXPECT_TRUE(Received(SKM_WIDGETITEMEVENT).empty());
  EXPECT_EQ(t.IsItemExpanded(work), 1);

  // The host deletes the row from inside the notification.
  onMessage = [&](const TreeMessage& message) {
    if (message.msg == SKM_WIDGETITEMEVENT)
      t.DeleteItem(reinterpret_cast<HTREEITEM>(message.wParam));
  };
  point = In(friends, kButtonX);
  Click(point);
  EXPECT_EQ(t.GetRootItem(), work);
  EXPECT_EQ(t.GetSelectedItem(), nullptr);
  // Or destroys the window.
  onMessage = [&](const TreeMessage& message) {
    if (message.msg == SKM_WIDGETITEMEVENT) ::DestroyWindow(treeWindow);
  };
  point = In(carol, kButtonX + kIndent);
  Click(point);
  EXPECT_FALSE(::IsWindow(treeWindow));
}

TEST_F(TreeInputTest, DraggingAContactOntoAGroupReportsBoth) {
  CreateContacts();
  omTreeControl& t = *tree();
  t.SelectItem(alice);
  const POINT from = In(bob);
  Press(from);
  // Past the threshold: every group collapses, the selection goes up to
  // the group, the drag image and the refused cursor show.
  Hover(from.x + 10, from.y + 10);
  EXPECT_EQ(t.IsItemExpanded(friends), 0);
  EXPECT_EQ(t.GetSelectedItem(), friends);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_NO));
  EXPECT_EQ(::GetCapture(), treeWindow);
  const POINT to = In(work);
  Hover(to);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_TRUE(Drops().empty());
  Pointer().Up().Send();
  std::vector<TreeMessage> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].to, treeWindow);
  EXPECT_EQ(drops[0].wParam, reinterpret_cast<WPARAM>(bob));
  EXPECT_EQ(drops[0].lParam, reinterpret_cast<LPARAM>(work));
  // The widget moved nothing; the host does.
  EXPECT_EQ(t.GetParentItem(bob), friends);
  EXPECT_EQ(t.MoveItem(bob, work), 1);
  EXPECT_EQ(t.GetChildItem(work), bob);

  // A release over a contact or outside every row is the same message
  // with that contact or no target; to the parent when asked.
  t.EnableDragDrop(TRUE, WM_APP, TRUE);
  received.clear();
  t.Expand(work, TVE_EXPAND);
  const POINT carolPoint = In(carol);
  Press(carolPoint);
  EXPECT_EQ(t.GetSelectedItem(), carol);
  Hover(carolPoint.x + 20, carolPoint.y);
  EXPECT_EQ(t.GetSelectedItem(), work);
  // Below every row.
  Release({60, 190});
  drops = Received(WM_APP);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].to, parentWindow);
  EXPECT_EQ(drops[0].wParam, reinterpret_cast<WPARAM>(carol));
  EXPECT_EQ(drops[0].lParam, 0);
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TreeInputTest, ARefusedDropLeavesNeitherTheImageNorAHotRowBehind) {
  CreateContacts();
  const POINT from = In(bob);
  Press(from);
  Hover(from.x + 20, from.y);
  // Over the group, which a repaint meanwhile shows hot, then below every
  // row, where the drop is refused.
  Hover(In(work));
  tree()->RedrawWindow();
  EXPECT_EQ(Pixel(145, In(work).y), kHotRow);
  Hover(60, 190);
  Pointer().Up().Send();
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0].lParam, 0);
  // Right of the text: the selected group, the other group in its plain
  // look, and the background where the image was and below the rows.
  const int x = 145;
  const int rows = Rect(work).bottom;
  ASSERT_GT(rows, 0);
  for (int y = 0; y < 200; y += 4) {
    const COLORREF expected = y < Rect(friends).bottom ? kSelectedRow
                              : y < rows               ? kNormalRow
                                                       : kBackground;
    EXPECT_EQ(Pixel(x, y), expected) << "at y " << y;
  }
}

TEST_F(TreeInputTest, TheThresholdGroupsAndContactsDecideWhetherADragStarts) {
  // The pointer rests on the button long enough for its tooltip to show;
  // the system keeps an object from the first tooltip it shows on.
  allowedGdiGrowth = 1;
  CreateContacts();
  omTreeControl& t = *tree();
  const int cx = ::GetSystemMetrics(SM_CXDRAG);
  const int cy = ::GetSystemMetrics(SM_CYDRAG);
  // Exactly the vertical threshold does not start a drag...
  POINT from = In(alice);
  Press(from);
  Hover(from.x, from.y + cy);
  EXPECT_EQ(t.IsItemExpanded(friends), 1);
  // ...exactly the horizontal one does.
  Hover(from.x + cx, from.y);
  EXPECT_EQ(t.IsItemExpanded(friends), 0);
  Pointer().Up().Send();
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0].wParam, reinterpret_cast<WPARAM>(alice));

  // A press on a group, which may not be dragged, then a move onto a
  // contact drags the contact; dropped onto itself with both flags.
  t.SetItemDrag(dave, OMTREE_DRAGSOURCE | OMTREE_DROPTARGET);
  t.Expand(work, TVE_EXPAND);
  received.clear();
  from = In(work);
  Press(from);
  EXPECT_EQ(t.IsItemExpanded(work), 0);  // the press toggled it
  t.Expand(work, TVE_EXPAND);
  Hover(from.x + 20, from.y);
  EXPECT_EQ(t.IsItemExpanded(work), 1);  // no drag yet
  Hover(In(dave));
  EXPECT_EQ(t.IsItemExpanded(work), 0);
  Pointer().Up().Send();
  // Dave's row went with the collapse: the release is below the rows.
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0].wParam, reinterpret_cast<WPARAM>(dave));

  // A press on an event item never arms a drag.
  received.clear();
  from = In(friends, kButtonX);
  Press(from);
  Pointer().Up().Send();
  EXPECT_EQ(Received(SKM_WIDGETITEMEVENT).size(), 1u);
  Press(from);
  Hover(60, 5);
  Pointer().Up().Send();
  EXPECT_TRUE(Drops().empty());

  // Switched off, no drag starts but the settings stay.
  t.EnableDragDrop(FALSE, WM_APP, TRUE);
  t.Expand(friends, TVE_EXPAND);
  from = In(alice);
  Press(from);
  Release({from.x + 20, from.y});
  EXPECT_EQ(t.IsItemExpanded(friends), 1);
  EXPECT_TRUE(Received(WM_APP).empty());
}

TEST_F(TreeInputTest, HoldingThePointerAboveTheTreeScrollsItUp) {
  LoadTreeSkin();
  CreateTree(200);
  omTreeControl& t = *tree();
  std::vector<HTREEITEM> rows;
  for (int i = 0; i < 30; ++i) {
    rows.push_back(Add(("contact " + std::to_string(i)).c_str()));
    t.SetItemDrag(rows.back(), OMTREE_DRAGSOURCE);
  }
  t.EnableDragDrop(TRUE, SKM_TREEDRAGDROP, FALSE);
  // The parent leaves room above the tree for the pointer.
  ::SetWindowPos(treeWindow, nullptr, 0, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::SetWindowPos(parentWindow, nullptr, 0, 0, 240, 260, SWP_NOMOVE | SWP_NOZORDER);
  ::SendMessageA(treeWindow, WM_VSCROLL, SB_BOTTOM, 0);
  const int bottom = 30 * 23 - 200;
  ASSERT_EQ(Rect(rows[0]).top, -bottom);
  // The press selects the last row, which grows to the selected height.
  const int end = bottom + 54 - 23;

  const POINT from = In(rows[29]);
  Press(from);
  Hover(from.x, from.y - 20);
  // 30 pixels above: outside the zone, nothing moves.
  Hover(from.x, -30);
  ::Sleep(400);
  PumpMessages();
  EXPECT_EQ(Rect(rows[0]).top, -bottom);
  // 10 pixels above: 50 pixels every 300 ms.
  Hover(from.x, -10);

  EXPECT_TRUE(WaitFor([&] { return Rect(rows[0]).top == -bottom + 50; }));
  EXPECT_TRUE(WaitFor([&] { return Rect(rows[0]).top == -bottom + 100; }));
  // Back over a row, it stops.
  Hover(from.x, 100);
  const int stopped = Rect(rows[0]).top;
  ::Sleep(400);
  PumpMessages();
  EXPECT_EQ(Rect(rows[0]).top, stopped);

  // Below the bottom edge it runs the other way, and stops at the end.
  Hover(from.x, 200 + 29);
  EXPECT_TRUE(WaitFor([&] { return Rect(rows[0]).top == -end; }));
  ::Sleep(400);
  PumpMessages();
  EXPECT_EQ(Rect(rows[0]).top, -end);
  // The screen shows the rows where they scrolled to: the selected one
  // came back into view.
  const RECT last = Rect(rows[29]);
  EXPECT_EQ(Pixel(145, last.top + 2), kSelectedRow);
  EXPECT_EQ(Pixel(145, last.top - 3), kNormalRow);
  Pointer().Up().Send();
  EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(TreeInputTest, TheSkinnedScrollBarScrollsTheRows) {
  LoadTreeSkin();
  CreateTree(200);
  HTREEITEM first = Add("first");
  for (int i = 1; i < 40; ++i) Add("more");
  // The bar is cut from the skin's picture; its down arrow ends the column.
  const int arrowX = 200 - kCell / 2, arrowY = 200 - kCell / 2;
  EXPECT_EQ(PixelAt(treeWindow, arrowX, arrowY), CellColor(kDown, kNormal));
  Pointer().Move(treeWindow, arrowX, arrowY).Send();
  Pointer().Down().Up().Send();
  EXPECT_TRUE(WaitFor([&] { return Rect(first).top <= -23; }));
  EXPECT_EQ(Rect(first).top % 23, 0);
  EXPECT_EQ(::GetScrollPos(treeWindow, SB_VERT), -Rect(first).top);
  EXPECT_EQ(Pixel(100, 5), kNormalRow);
}

TEST_F(TreeInputTest, ADragEndsQuietlyWhenItsItemOrItsWindowGoes) {
  CreateContacts();
  omTreeControl& t = *tree();
  // The host deletes the dragged contact while it is dragged.
  POINT from = In(alice);
  Press(from);
  Hover(from.x + 20, from.y);
  t.DeleteItem(alice);
  Release({60, In(work).y});
  EXPECT_TRUE(Drops().empty());
  EXPECT_EQ(t.GetChildrenCount(friends), 1);

  // Somebody else takes the capture: the drag ends, nothing is reported.
  t.Expand(friends, TVE_EXPAND);
  from = In(bob);
  Press(from);
  Hover(from.x + 20, from.y);
  ::SetCapture(parentWindow);
  ::ReleaseCapture();
  Release({60, In(work).y});
  EXPECT_TRUE(Drops().empty());

  // The target goes: the release reports no target.
  t.Expand(work, TVE_EXPAND);
  from = In(carol);
  Press(from);
  Hover(from.x + 20, from.y);
  Hover(In(friends));
  t.DeleteItem(friends);
  Pointer().Up().Send();
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0].wParam, reinterpret_cast<WPARAM>(carol));
  EXPECT_EQ(Drops()[0].lParam, 0);

  // The host destroys the window when the drop arrives.
  received.clear();
  onMessage = [&](const TreeMessage& message) {
    if (message.msg == SKM_TREEDRAGDROP) ::DestroyWindow(treeWindow);
  };
  t.Expand(work, TVE_EXPAND);
  from = In(dave);
  Press(from);
  Hover(from.x + 20, from.y);
  Release({60, 5});
  EXPECT_FALSE(::IsWindow(treeWindow));
  EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
}  // namespace ormelle::test
