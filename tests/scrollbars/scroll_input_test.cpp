// The engine driven by the real pointer: presses with repetition, thumb
// drags with snap-back, hover, and windows that go away under a press.
#include <windows.h>

#include "scroll_fixture.h"

namespace ormelle::test {
namespace {

using namespace std::chrono_literals;

// Drives an attached 300x300 window with real pointer input and judges the engine by the scroll
// messages and draw records the window collects. SetUp attaches the engine, sets the sizes and
// range, then stores the bar's screen rectangle, from which the helpers work out where to press.
// Tests move the pointer, press, and wait on conditions, because repetition and tracking arrive
// over time. The pointer and its button are shared by the whole desktop, so each test has to begin
// clear of the bar and end with the button up.
class ScrollInputTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    target = std::make_unique<ScrollTarget>(100, 100, 300, 300, WS_VSCROLL);
    ::SetForegroundWindow(target->hwnd());
    ASSERT_EQ(om::CsbAttach(target->hwnd()), 1);
    om::CsbSetSizes(target->hwnd(), 18, 20);
    SetRange(0, 99, 10, 0);
    bar = target->ScreenBarRect(om::CSB_VERT);
    // The pointer rests on the window, clear of the bar: a pointer left on
    // the bar by an earlier test would make it hot.
    MovePointer({bar.left - 200, bar.top + 50});
  }
  void TearDown() override {
    // Comes first, while the window still exists: a test that stops at a failed ASSERT may leave
    // the real button down for the next one.
    SendLeftButton(false);
    target.reset();
    HostTest::TearDown();
  }
  void SetRange(int min, int max, UINT page, int pos) {
    const SCROLLINFO info = MakeInfo(min, max, page, pos);
    om::CsbSetScrollInfo(target->hwnd(), SB_VERT, &info, TRUE);
  }
  int Pos() const { return om::CsbGetScrollPos(target->hwnd(), SB_VERT); }
  // Half of the 20 and the 18 given to CsbSetSizes: the middle of the arrow at the bar's lower
  // end.
  POINT DownArrow() const { return {bar.left + 10, bar.bottom - 9}; }
  // The thumb's middle, for the current position.
  POINT Thumb() const {
    // The window must be attached, and the result is only good until the range or position
    // changes, so call this after SetRange.
    auto state = om::CsbFindState(target->hwnd());
    const om::CsbThumb thumb =
        om::CsbCalcThumb(om::RotateRect(bar), state->vert.info, state->vert.Metrics());
    return {bar.left + 10, thumb.start + thumb.size / 2};
  }
  // Searches from the newest message back. With no track message yet it gives -1, so a wait for a
  // value above the starting position cannot pass early.
  int LastTrack() const {
    for (auto m = target->scrolls.rbegin(); m != target->scrolls.rend(); ++m) {
      if (m->code == SB_THUMBTRACK) return m->pos;
    }
    return -1;
  }

  std::unique_ptr<ScrollTarget> target;
  RECT bar{};
};

TEST_F(ScrollInputTest, HoldingAnArrowRepeatsWhileThePointerStaysOnIt) {
  MovePointer(DownArrow());
  SendLeftButton(true);
  EXPECT_EQ(target->Count(SB_LINEDOWN), 1) << "one step at once";
  ASSERT_TRUE(WaitFor([&] { return target->Count(SB_LINEDOWN) >= 4; }));

  MovePointer({bar.left - 100, bar.top + 100});
  const int stopped = target->Count(SB_LINEDOWN);
  // One step more is allowed, as it may already be under way when the count is read.
  EXPECT_FALSE(WaitFor([&] { return target->Count(SB_LINEDOWN) > stopped + 1; }, 300ms));
  MovePointer(DownArrow());
  // With 4 steps at the stop, 5 are tolerated while away and 7 needed here, so at least two come
  // after the return.
  EXPECT_TRUE(WaitFor([&] { return target->Count(SB_LINEDOWN) > stopped + 2; }));

  SendLeftButton(false);
  EXPECT_EQ(target->scrolls.back().code, SB_ENDSCROLL);
  const int released = target->Count(SB_LINEDOWN);
  EXPECT_FALSE(WaitFor([&] { return target->Count(SB_LINEDOWN) > released; }, 200ms));
}

TEST_F(ScrollInputTest, LosingTheCaptureEndsThePress) {
  MovePointer(DownArrow());
  SendLeftButton(true);
  ASSERT_TRUE(WaitFor([&] { return target->Count(SB_LINEDOWN) >= 2; }));
  ScrollTarget other(500, 100, 100, 100, 0);
  ::SetCapture(other.hwnd());
  // No wait is needed: SetCapture sends WM_CAPTURECHANGED to the window losing the capture before
  // it returns.
  EXPECT_EQ(target->scrolls.back().code, SB_ENDSCROLL);
  const int ended = target->Count(SB_LINEDOWN);
  EXPECT_FALSE(WaitFor([&] { return target->Count(SB_LINEDOWN) > ended; }, 300ms));
  ::ReleaseCapture();
}

TEST_F(ScrollInputTest, DraggingTheThumbReportsPositionsAndSnapsBack) {
  // The last position is 109 - 10 + 1 = 100, and the minimum of 10 keeps the start distinct from
  // zero.
  SetRange(10, 109, 10, 10);
  const POINT start = Thumb();
  MovePointer(start);
  SendLeftButton(true);
  EXPECT_EQ(target->Count(SB_THUMBTRACK), 0) << "nothing is sent at the press";

  ASSERT_TRUE(MovePointer({start.x, start.y + 60}, [&] { return LastTrack() > 10; }));
  const int dragged = LastTrack();
  SCROLLINFO track{sizeof track, SIF_TRACKPOS};
  om::CsbGetScrollInfo(target->hwnd(), SB_VERT, &track);
  EXPECT_EQ(track.nTrackPos, dragged);
  // The range is refused during a drag.
  EXPECT_EQ(om::CsbSetScrollRange(target->hwnd(), SB_VERT, 0, 5, TRUE), 10);
  int minimum = 0, maximum = 0;
  om::CsbGetScrollRange(target->hwnd(), SB_VERT, &minimum, &maximum);
  EXPECT_EQ(maximum, 109);

  // Far beside the bar the thumb snaps back to where the drag began.
  EXPECT_TRUE(MovePointer({start.x - 80, start.y + 60}, [&] { return LastTrack() == 10; }));
  // The button was never released, so coming back to the same height resumes the same drag.
  EXPECT_TRUE(MovePointer({start.x, start.y + 60}, [&] { return LastTrack() == dragged; }));
  // And past the end: the last position, never beyond it.
  EXPECT_TRUE(MovePointer({start.x, bar.bottom + 30}, [&] { return LastTrack() == 100; }));

  SendLeftButton(false);
  // Guards the size() - 2 below, which would wrap round on a shorter list.
  ASSERT_GE(target->scrolls.size(), 2u);
  const ScrollMessage position = target->scrolls[target->scrolls.size() - 2];
  EXPECT_EQ(position.code, SB_THUMBPOSITION);
  EXPECT_EQ(position.pos, 100);
  EXPECT_EQ(target->scrolls.back().code, SB_ENDSCROLL);
}

TEST_F(ScrollInputTest, PressAndReleaseOfTheThumbWithoutMoving) {
  SetRange(0, 99, 10, 30);
  MovePointer(Thumb());
  SendLeftButton(true);
  SendLeftButton(false);
  // Exactly two messages, so no SB_THUMBTRACK is sent for a thumb that never moved.
  ASSERT_EQ(target->scrolls.size(), 2u);
  EXPECT_EQ(target->scrolls[0].code, SB_THUMBPOSITION);
  EXPECT_EQ(target->scrolls[0].pos, 30);
  EXPECT_EQ(target->scrolls[1].code, SB_ENDSCROLL);
}

TEST_F(ScrollInputTest, WindowDestroyedOrDetachedInsideAScrollMessage) {
  for (bool destroy : {true, false}) {
    // The first pass uses SetUp's window, the second the fresh one made at the end of the first.
    HWND hwnd = target->hwnd();
    target->actionOnScrollCode = SB_LINEDOWN;
    target->actionInScroll = [hwnd, destroy] {
      if (destroy) {
        ::DestroyWindow(hwnd);
      } else {
        om::CsbDetach(hwnd);
      }
    };
    MovePointer(DownArrow());
    SendLeftButton(true);
    EXPECT_FALSE(om::CsbIsAttached(hwnd));
    const size_t sent = target->scrolls.size();
    EXPECT_FALSE(WaitFor([&] { return target->scrolls.size() > sent; }, 400ms))
        << "no repetition after the engine left";
    SendLeftButton(false);
    EXPECT_NE(::GetCapture(), hwnd);
    // A fresh window presses as usual: no stale press is left behind.
    target = std::make_unique<ScrollTarget>(100, 100, 300, 300, WS_VSCROLL);
    // SetUp prepared only the first window. The new one has the same place and sizes, so the
    // stored bar rectangle still holds.
    ASSERT_EQ(om::CsbAttach(target->hwnd()), 1);
    om::CsbSetSizes(target->hwnd(), 18, 20);
    SetRange(0, 99, 10, 0);
    MovePointer(DownArrow());
    SendLeftButton(true);
    SendLeftButton(false);
    EXPECT_EQ(target->Count(SB_LINEDOWN), 1);
    EXPECT_EQ(target->scrolls.back().code, SB_ENDSCROLL);
    target->scrolls.clear();
  }
}

TEST_F(ScrollInputTest, HoverMakesAPartHot) {
  om::CsbSetHotTrackStyle(target->hwnd());
  target->answerCustomDraw = true;
  auto hotDownArrow = [&] {
    for (const DrawRecord& d : target->draws) {
      if (d.stage == CDDS_ITEMPREPAINT && d.part == om::CSB_ARROW2 && d.state == CDIS_HOT) {
        return true;
      }
    }
    return false;
  };
  MovePointer(DownArrow());
  EXPECT_TRUE(WaitFor(hotDownArrow));
  MovePointer({bar.left - 100, bar.top + 100});
  EXPECT_TRUE(WaitFor([&] {
    // Emptied on each try, so that only this repaint is judged; the check for an empty list keeps
    // a repaint that drew nothing from passing.
    target->draws.clear();
    ::RedrawWindow(target->hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return !target->draws.empty() && !hotDownArrow();
  }));
}

}  // namespace
}  // namespace ormelle::test
