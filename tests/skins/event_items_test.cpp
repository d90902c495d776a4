// Event items on a real window, driven by the real pointer: hover, press,
// the press loop, clicks and double clicks reach the host as SKM_EVENTITEM.
#include <ormelle.h>

#include <algorithm>

#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kOver = RGB(0, 200, 0);
constexpr COLORREF kDown = RGB(0, 0, 200);

// Two event items side by side in a child dialog: "a" at x 10-49, "b" at
// 50-89, both 10-49 high, each red, green or blue by its state.
constexpr char kItemLooks[] = R"xml(
  <rect left="0" top="0" state="normal" fillcolor="rgb(200,0,0)" bordercolor="rgb(200,0,0)"/>
  <rect left="0" top="0" state="over" fillcolor="rgb(0,200,0)" bordercolor="rgb(0,200,0)"/>
  <rect left="0" top="0" state="down" fillcolor="rgb(0,0,200)" bordercolor="rgb(0,0,200)"/>)xml";

std::string Windows() {
  return std::string(R"xml(<window name="childdialog"><property bkcolor="rgb(255,255,255)"/>)xml") +
         R"xml(<eventitem id="a" left="10" top="10" width="40" height="40">)xml" + kItemLooks +
         R"xml(</eventitem><eventitem id="b" left="50" top="10" width="40" height="40" )xml" +
         R"xml(sendparent="true">)xml" + kItemLooks + "</eventitem></window>";
}

class EventItemsTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    LoadTheme(Windows());
    host = CreateHost(220, 150);
    // The pointer starts outside, so that nothing is hot before a test moves.
    MoveTo(host, 150, 130);
    dialog = CreateChild(host, kHostClass, 0, {0, 0, 200, 100});
    ASSERT_EQ(omSkinWindow(dialog, SK_CHILDDIALOG, nullptr, FALSE), 1);
    // The dialog's own notifications reach the host through the chain.
    PumpMessages();
    events.clear();
  }
  // The event codes that reached the host for an item, in order.
  std::vector<int> Codes(const char* id) const {
    std::vector<int> codes;
    for (const HostEvent& event : events) {
      if (event.msg == SKM_EVENTITEM && event.itemId == id) codes.push_back(event.code);
    }
    return codes;
  }
  HWND host = nullptr;
  HWND dialog = nullptr;
};

TEST_F(EventItemsTest, HoverAndPressChangeTheLookAndAClickNotifiesTheParent) {
  EXPECT_EQ(PixelAt(dialog, 20, 20), kNormal);
  MoveTo(dialog, 60, 20);
  EXPECT_EQ(PixelAt(dialog, 60, 20), kOver);
  // "b" sends to the parent: the host window received it.
  EXPECT_EQ(Codes("b"), (std::vector<int>{EVENT_MOUSEENTER}));

  ClickAt(dialog, 60, 20);
  EXPECT_TRUE(WaitFor([&] { return Codes("b").size() == 2; }));
  EXPECT_EQ(Codes("b"), (std::vector<int>{EVENT_MOUSEENTER, EVENT_CLICK}));
  EXPECT_EQ(PixelAt(dialog, 60, 20), kOver);
}

TEST_F(EventItemsTest, MovingAcrossItemsLeavesTheFirstBeforeEnteringTheSecond) {
  MoveTo(dialog, 20, 20);
  MoveTo(dialog, 60, 20);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].itemId, "a");
  EXPECT_EQ(events[0].code, EVENT_MOUSEENTER);
  EXPECT_EQ(events[1].itemId, "a");
  EXPECT_EQ(events[1].code, EVENT_MOUSELEAVE);
  EXPECT_EQ(events[2].itemId, "b");
  EXPECT_EQ(events[2].code, EVENT_MOUSEENTER);
  EXPECT_EQ(PixelAt(dialog, 20, 20), kNormal);
}

TEST_F(EventItemsTest, ReleasingOutsideIsNoClickAndReenteringWhileHeldShowsThePressAgain) {
  std::vector<COLORREF> looks;
  const auto look = [&] {
    // No message may be pumped here: the press loop is dispatching.
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW);
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    HDC screen = ::GetDC(nullptr);
    looks.push_back(::GetPixel(screen, rect.left + 20, rect.top + 20));
    ::ReleaseDC(nullptr, screen);
  };
  const auto step = [&](auto&& build) { return [&, build] { build(Pointer()).Queue(); }; };
  RunScript({step([&](Pointer p) { return p.Move(dialog, 20, 20); }),
             step([&](Pointer p) { return p.Down(); }), look,
             step([&](Pointer p) { return p.Move(dialog, 120, 80); }), look,
             step([&](Pointer p) { return p.Move(dialog, 25, 25); }), look,
             step([&](Pointer p) { return p.Move(dialog, 120, 80); }),
             step([&](Pointer p) { return p.Up(); })});
  EXPECT_EQ(looks, (std::vector<COLORREF>{kDown, kNormal, kDown}));
  // The display may echo a move more than once; what counts is that the
  // item was entered, left, and never clicked.
  const std::vector<int> held = Codes("a");
  ASSERT_GE(held.size(), 2u);
  EXPECT_EQ(held.front(), EVENT_MOUSEENTER);
  EXPECT_EQ(std::count(held.begin(), held.end(), EVENT_CLICK), 0);
  EXPECT_GE(std::count(held.begin(), held.end(), EVENT_MOUSELEAVE), 1);

  // Pressed, out and back in, released inside: a click.
  events.clear();
  RunScript({step([&](Pointer p) { return p.Move(dialog, 20, 20); }),
             step([&](Pointer p) { return p.Down(); }),
             step([&](Pointer p) { return p.Move(dialog, 120, 80); }),
             step([&](Pointer p) { return p.Move(dialog, 25, 25); }),
             step([&](Pointer p) { return p.Up(); })});
  // Coming back while held tells the host nothing: it hears of the leave,
  // then of the click. The item still looks entered.
  const std::vector<int> codes = Codes("a");
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()),
            (std::vector<int>{EVENT_MOUSELEAVE, EVENT_CLICK}));
  EXPECT_EQ(PixelAt(dialog, 20, 20), kOver);
}

TEST_F(EventItemsTest, DoubleClicksOnItemsAreConsumedAndDisabledItemsAreNeverHit) {
  ::SetClassLongPtrA(dialog, GCL_STYLE, ::GetClassLongPtrA(dialog, GCL_STYLE) | CS_DBLCLKS);
  ClickAt(host, 150, 130);  // no click of an earlier test pairs up with these
  Pointer().Move(dialog, 20, 20).Down().Up().Down().Up().Send();
  EXPECT_TRUE(WaitFor([&] {
    for (int code : Codes("a")) {
      if (code == EVENT_DBLCLICK) return true;
    }
    return false;
  }));

  ASSERT_EQ(omEnableEventItem(dialog, "a", FALSE, TRUE), 1);
  MoveTo(host, 150, 130);
  events.clear();
  MoveTo(dialog, 20, 20);
  ClickAt(dialog, 20, 20);
  EXPECT_TRUE(Codes("a").empty());
  // Hidden items are not hit either.
  ASSERT_EQ(omSetEventItemVisible2(dialog, "b", FALSE, TRUE), 1);
  ClickAt(dialog, 60, 20);
  EXPECT_TRUE(Codes("b").empty());
  EXPECT_EQ(PixelAt(dialog, 60, 20), RGB(255, 255, 255));
}

// While an item is held, the host's own loop waits outside the press loop:
// what the press loop fetches but does not own must still reach the host.
// The host's acts run from a thread timer, which the press loop dispatches:
// it waits until the item is held, and gives up after two seconds.
struct PressLoopAct {
  HWND item = nullptr;
  HWND thief = nullptr;
  bool stealCapture = false;
  bool ranWhileHeld = false;
  int ticks = 0;
};
PressLoopAct g_act;

void CALLBACK ActWhileHeld(HWND, UINT, UINT_PTR timer, DWORD) {
  g_act.ranWhileHeld = ::GetCapture() == g_act.item;
  if (!g_act.ranWhileHeld && ++g_act.ticks < 100) return;
  ::KillTimer(nullptr, timer);
  if (!g_act.stealCapture) {
    ::PostQuitMessage(42);
    return;
  }
  ::SetCapture(g_act.thief);
  ::PostMessageA(g_act.thief, WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), 0);
}

TEST_F(EventItemsTest, ThePressLoopHandsBackAQuitAndAMessageFetchedAfterLosingTheCapture) {
  g_act = {dialog, host};
  MoveTo(dialog, 20, 20);

  // The host quits with its own code while the item is held.
  Pointer().Down().Queue();
  ::SetTimer(nullptr, 0, 20, &ActWhileHeld);
  MSG msg{};
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
  EXPECT_TRUE(g_act.ranWhileHeld) << "the quit came outside the press";
  EXPECT_EQ(msg.wParam, 42u);
  Pointer().Up().Send();
  const std::vector<int> codes = Codes("a");
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EVENT_CLICK), 0) << "a quit is no click";

  // Another window takes the capture and is posted a message at once: the
  // press loop fetches it first and must not drop it.
  g_act = {dialog, host, true};
  ClickAt(host, 150, 130);  // so that the next press is no double click
  MoveTo(dialog, 20, 20);
  Pointer().Down().Queue();
  ::SetTimer(nullptr, 0, 20, &ActWhileHeld);
  EXPECT_TRUE(WaitFor([&] {
    return std::any_of(events.begin(), events.end(), [](const HostEvent& event) {
      return event.msg == WM_COMMAND && event.id == 77;
    });
  }));
  ::ReleaseCapture();
  Pointer().Up().Send();
  EXPECT_TRUE(g_act.ranWhileHeld) << "the capture was taken outside the press";
}

TEST_F(EventItemsTest, EventExportsServeOnlyTheirKinds) {
  EXPECT_EQ(omSetEventItemVisible(dialog, 0, 10, TRUE, TRUE), 1);
  EXPECT_EQ(omSetEventItemText(dialog, "a", "text", FALSE), 1);
  EXPECT_EQ(omSetEventItemImage(dialog, "a", "none", FALSE), 1);
  EXPECT_EQ(omSetEventItemValue(dialog, "a", "x", "y", FALSE), 1);
  EXPECT_EQ(omEnableEventItem(host, "a", TRUE, TRUE), 0) << "the host is not skinned";
  // Ids that match nothing change nothing and do not fail.
  EXPECT_EQ(omSetEventItemVisible2(dialog, "nothing", FALSE, TRUE), 1);
}

}  // namespace
}  // namespace ormelle::test
