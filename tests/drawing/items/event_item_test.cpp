// Event items and their owner, and the frame animation player.
#include <gtest/gtest.h>

#include "drawing/items/event_item.h"
#include "drawing/items/movie.h"
#include "drawing/items/progress_items.h"
#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"
#include "host_test.h"
#include "runtime/messages.h"

namespace ormelle::test {
namespace {

class RecordingOwner final : public omEventItemOwner {
 public:
  HWND EventWindow() const override { return window; }
  int EventOwnerKind() const override { return kind; }
  void MarkDirty() override { ++dirty; }
  int IndexFromPoint(POINT) override { return 7; }
  bool SendEventNotification(EventItemNotification& record, bool toParent) override {
    codes.push_back(record.code);
    ids.push_back(record.itemId);
    lastToParent = toParent;
    lastIndex = record.index;
    return alive;
  }
  void HideToolTip() override { ++hidden; }
  void SetToolTipText(const std::string& text) override { tooltip = text; }
  void ShowToolTip(const std::string& text, int, int) override { shown = text; }

  HWND window = nullptr;
  int kind = 103;
  int dirty = 0, hidden = 0, lastIndex = 0;
  bool alive = true, lastToParent = false;
  std::vector<int> codes;
  std::vector<std::string> ids;
  std::string tooltip, shown;
};

std::unique_ptr<omDisplayEventItem> EventItem(const char* id, int left, int width) {
  auto item = std::make_unique<omDisplayEventItem>();
  item->id = id;
  item->left = left;
  item->top = 0;
  item->width = width;
  item->height = 10;
  return item;
}

EventItemNotification Event(int code) {
  EventItemNotification record{};
  record.code = code;
  record.x = 3;
  record.y = 4;
  return record;
}

class EventItemTest : public HostTest {
 protected:
  void SetUp() override {
    // The system's cursors are made on first use; that is not a leak.
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    HostTest::SetUp();
    window_ = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                nullptr);
    owner_.window = window_;
  }
  void TearDown() override {
    ::DestroyWindow(window_);
    HostTest::TearDown();
  }
  HWND window_ = nullptr;
  RecordingOwner owner_;
};

TEST_F(EventItemTest, EventCodesChangeStateAndNotify) {
  omDisplayEventList list;
  list.Append(EventItem("gear", 0, 10));
  list.SetOwner(&owner_, -1);
  omDisplayEventItem* gear = list.FindItem("gear");
  gear->sendParent = true;
  gear->Layout({0, 0, 50, 50});

  EventItemNotification enter = Event(EVENT_MOUSEENTER);
  EXPECT_TRUE(gear->OnEvent(enter));
  EXPECT_EQ(gear->state, om::STATE_OVER);
  EXPECT_TRUE(gear->hovered);
  EXPECT_EQ(enter.window, window_);
  EXPECT_EQ(owner_.lastIndex, 7);
  EXPECT_TRUE(owner_.lastToParent);
  EventItemNotification down = Event(EVENT_LBUTTONDOWN);
  EXPECT_TRUE(gear->OnEvent(down));
  EXPECT_EQ(gear->state, om::STATE_DOWN);
  EventItemNotification up = Event(EVENT_LBUTTONUP);
  gear->OnEvent(up);
  EXPECT_EQ(gear->state, om::STATE_OVER);
  EventItemNotification click = Event(EVENT_CLICK);
  EXPECT_FALSE(gear->OnEvent(click));
  for (int code : {EVENT_RBUTTONDOWN, EVENT_RBUTTONUP}) {
    EventItemNotification right = Event(code);
    EXPECT_FALSE(gear->OnEvent(right));
  }
  EXPECT_EQ(gear->state, om::STATE_OVER);
  EventItemNotification leave = Event(EVENT_MOUSELEAVE);
  gear->OnEvent(leave);
  EXPECT_EQ(gear->state, om::STATE_NORMAL);
  EXPECT_FALSE(gear->hovered);
  EXPECT_EQ(owner_.codes, (std::vector<int>{EVENT_MOUSEENTER, EVENT_CLICK, EVENT_MOUSELEAVE}));
  EXPECT_EQ(owner_.ids.front(), "gear");
  EXPECT_GE(owner_.dirty, 3);
}

TEST_F(EventItemTest, AnOwnerGoneDuringANotificationStopsTheItem) {
  omDisplayEventList list;
  list.Append(EventItem("gear", 0, 10));
  list.SetOwner(&owner_, -1);
  owner_.alive = false;  // the host destroyed the window meanwhile
  EventItemNotification enter = Event(EVENT_MOUSEENTER);
  EXPECT_TRUE(list.FindItem("gear")->OnEvent(enter));
  EXPECT_EQ(list.FindItem("gear")->state, om::STATE_NORMAL);  // untouched
  EXPECT_EQ(owner_.dirty, 0);
}

TEST_F(EventItemTest, CursorsAndTooltips) {
  omDisplayEventList list;
  list.Append(EventItem("twin", 0, 10));
  list.Append(EventItem("twin", 20, 10));
  list.SetOwner(&owner_, 2);
  EXPECT_TRUE(list.SetToolTip("twin", "first"));
  EXPECT_EQ(list.GetItemAt(0)->tooltip, "first");
  EXPECT_EQ(list.GetItemAt(1)->tooltip, "");
  EXPECT_FALSE(list.SetToolTip("none", "x"));
  list.EnableItem("twin", false);
  EXPECT_EQ(list.GetItemAt(0)->state, om::STATE_DISABLE);
  EXPECT_EQ(list.GetItemAt(1)->state, om::STATE_DISABLE);
  list.EnableItem("twin", true);
  EXPECT_EQ(list.GetItemAt(1)->rowIndex, 2);

  omDisplayEventItem* first = list.GetItemAt(0);
  first->cursor = "nosuch";
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  EventItemNotification enter = Event(EVENT_MOUSEENTER);
  first->OnEvent(enter);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(owner_.tooltip, "first");
}

TEST_F(EventItemTest, HoverTrackingAndHitTests) {
  omDisplayEventList list;
  list.Append(EventItem("a", 0, 10));
  list.Append(EventItem("b", 20, 10));
  list.SetOwner(&owner_, -1);
  for (const auto& item : list) item->Layout({0, 0, 50, 50});
  list.GetItemAt(1)->tooltip = "tip b";
  EXPECT_EQ(list.HitTest({25, 5}), list.GetItemAt(1));
  EXPECT_EQ(list.HitTest({15, 5}), nullptr);
  EXPECT_TRUE(list.TrackHover(25, 5));
  EXPECT_FALSE(list.TrackHover(26, 5));
  EXPECT_EQ(list.GetItemAt(1)->state, om::STATE_OVER);
  EXPECT_EQ(owner_.shown, "tip b");
  EXPECT_TRUE(list.TrackHover(5, 5));
  EXPECT_EQ(list.GetItemAt(1)->state, om::STATE_NORMAL);
  list.ResetHover();
  EXPECT_EQ(list.GetItemAt(0)->state, om::STATE_NORMAL);
  EXPECT_EQ(list.hovered, nullptr);
  list.GetItemAt(0)->visible = false;
  EXPECT_EQ(list.HitTest({5, 5}), nullptr);
}

TEST_F(EventItemTest, CopiesAreIndependentAndAnchoredOnlyWithAList) {
  omDisplayList anchors;
  auto icon = std::make_unique<omDisplayRect>();
  icon->id = "icon";
  icon->left = 10;
  icon->width = 30;
  anchors.Append(std::move(icon));
  omDisplayEventList list;
  auto close = EventItem("close", 2, 10);
  close->relativeTo = "icon";
  close->relation = om::RELATIVE_RIGHT;
  close->children.Append(std::make_unique<omDisplayText>());
  list.Append(std::move(close));
  list.SetOwner(&owner_, 3);

  omDisplayEventList plain = list;  // a window style's copy: no anchors
  EXPECT_EQ(plain.GetItemAt(0)->anchor, nullptr);
  EXPECT_EQ(plain.GetItemAt(0)->owner, nullptr);
  EXPECT_EQ(plain.rowIndex, -1);
  omDisplayList rowItems = anchors;
  omDisplayEventList row;
  list.CopyTo(row, &rowItems);
  ASSERT_EQ(row.GetItemAt(0)->anchor, rowItems.FindItem("icon"));
  rowItems.Layout({0, 0, 100, 10});
  row.GetItemAt(0)->Layout({0, 0, 100, 10});
  EXPECT_EQ(row.GetItemAt(0)->x, 2 + 10 + 30);
  row.SetItemText("close", "changed");
  EXPECT_EQ(static_cast<omDisplayText*>(list.GetItemAt(0)->children.at(0))->text, "");
}

class MovieTest : public EventItemTest {
 protected:
  std::unique_ptr<omDisplayAnimateItem> Animation(int action, int frames, int delay) {
    auto item = std::make_unique<omDisplayAnimateItem>();
    item->action = static_cast<om::AnimateAction>(action);
    item->frameCount = frames;
    item->delay = delay;
    return item;
  }
};

TEST_F(MovieTest, TicksAdvanceByTheDelay) {
  omDisplayList animations;
  animations.Append(Animation(om::ACTION_NONE, 4, 120));
  omMovie movie;
  movie.Start(window_, &animations);
  ASSERT_EQ(movie.current(), animations.at(0));
  EXPECT_EQ(movie.frameCount(), 4);
  movie.OnMessage(om::SKM_ANIMATIONTICK);
  movie.OnMessage(om::SKM_ANIMATIONTICK);
  EXPECT_EQ(movie.frame(), 0);
  movie.OnMessage(om::SKM_ANIMATIONTICK);  // 150 ms
  EXPECT_EQ(movie.frame(), 1);
  for (int i = 0; i < 9; ++i) movie.Tick();
  EXPECT_EQ(movie.frame(), 0);  // wrapped after 3
  movie.SetFrame(9);            // outside the frames
  EXPECT_EQ(movie.frame(), 0);
  EXPECT_FALSE(movie.playing());
}

TEST_F(MovieTest, NonLoopingRunsRestOnTheirLastFrame) {
  omDisplayList animations;
  auto once = Animation(om::ACTION_NONE, 4, 50);
  once->cycle = false;
  animations.Append(std::move(once));
  omMovie movie;
  movie.Start(window_, &animations);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    movie.Tick();
    frames.push_back(movie.frame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 3, 3, 3}));
}

TEST_F(MovieTest, PointerActionsAndPlainAnimations) {
  omDisplayList animations;
  animations.Append(Animation(om::ACTION_MOUSEENTER, 2, 50));
  animations.Append(Animation(om::ACTION_MOUSELEAVE, 3, 50));
  omMovie movie;
  movie.Start(window_, &animations);
  EXPECT_EQ(movie.current(), nullptr);
  movie.OnMessage(om::SKM_MOUSEENTER);
  EXPECT_EQ(movie.current(), animations.at(0));
  movie.OnMessage(WM_MOUSELEAVE);
  EXPECT_EQ(movie.current(), animations.at(1));
  EXPECT_EQ(movie.frameCount(), 3);

  omDisplayList plain;
  plain.Append(Animation(om::ACTION_NONE, 2, 50));
  plain.Append(Animation(om::ACTION_NONE, 5, 50));
  plain.Append(Animation(om::ACTION_MOUSEENTER, 2, 50));
  omMovie second;
  second.Start(window_, &plain);
  EXPECT_EQ(second.current(), plain.at(1));  // the later plain one
  second.OnMessage(om::SKM_MOUSEENTER);
  EXPECT_EQ(second.current(), plain.at(1));  // plain animations ignore the pointer
  omMovie empty;
  omDisplayList none;
  empty.Start(window_, &none);
  for (int i = 0; i < 5; ++i) empty.Tick();  // no frames: nothing to advance
  EXPECT_EQ(empty.frame(), 0);
}

}  // namespace
}  // namespace ormelle::test
