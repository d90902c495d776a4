// The arithmetic and small records of the skin objects: the mouse-state
// tracker, the shared scratch buffer, region shapes, frame geometry and the
// kinds the child walk gives.
#include <windows.h>
#include <ormelle.h>

#include <vector>

#include "drawing/styles/settings.h"
#include "host_test.h"
#include "runtime/messages.h"
#include "skins/attach.h"
#include "skins/core/mouse_state_tracker.h"
#include "skins/core/scratch_buffer.h"
#include "skins/core/skin_control.h"
#include "skins/core/window_region.h"
#include "skins/frames/frame_geometry.h"
#include "theme/skin_admin.h"

namespace ormelle::test {
namespace {

// --- The tracker ---------------------------------------------------------------

std::vector<std::pair<WPARAM, LPARAM>>* g_changes = nullptr;
// The window procedure is a plain function with no fixture to reach, so it reports through
// globals.
int g_enters = 0;

// For SKM_STATECHANGED, wParam holds the old state and lParam the new one, except when Lock makes
// the change.
LRESULT CALLBACK AnnounceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == om::SKM_STATECHANGED && g_changes) g_changes->emplace_back(wParam, lParam);
  if (msg == om::SKM_MOUSEENTER) ++g_enters;
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

class TrackerTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = AnnounceProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    // Nothing here unregisters the class, so a second registration in the same process fails and
    // that test's window is made from the first one.
    wc.lpszClassName = "OrmelleTrackerTest";
    ::RegisterClassA(&wc);
    tracker.window = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, wc.hInstance, nullptr);
    // Recording starts once the window exists, so messages sent during its creation do not count.
    g_changes = &changes;
    g_enters = 0;
  }
  void TearDown() override {
    ::DestroyWindow(tracker.window);
    // The vector dies with the fixture, so the pointer must not outlive the test.
    g_changes = nullptr;
    HostTest::TearDown();
  }
  omMouseStateTracker tracker;
  std::vector<std::pair<WPARAM, LPARAM>> changes;
};

TEST_F(TrackerTest, MessagesMoveTheStateAndAnnounceEveryChange) {
  struct Step {
    UINT msg;
    WPARAM wParam;
    unsigned state;
  };
  // No tracking function is loaded here, so leave tracking is never armed.
  const Step steps[] = {
      {WM_MOUSEMOVE, 0, om::STATE_OVER},     {WM_LBUTTONDOWN, 0, om::STATE_DOWN},
      {WM_LBUTTONUP, 0, om::STATE_NORMAL},   {WM_ENABLE, FALSE, om::STATE_DISABLE},
      {WM_MOUSELEAVE, 0, om::STATE_DISABLE}, {WM_ENABLE, TRUE, om::STATE_NORMAL},
      {WM_KEYDOWN, 0, om::STATE_NORMAL},
  };
  unsigned previous = om::STATE_NORMAL;
  std::vector<std::pair<WPARAM, LPARAM>> expected;
  // Two steps are easy to get wrong: releasing the button gives NORMAL, not OVER, though the
  // pointer has not left, and WM_MOUSELEAVE does not bring a disabled control out of DISABLE.
  for (const Step& step : steps) {
    tracker.HandleMessage(step.msg, step.wParam);
    EXPECT_EQ(tracker.state, step.state) << "after message 0x" << std::hex << step.msg;
    // A step that keeps the state must announce nothing, so the seven steps give five pairs. No
    // message loop runs here, so the pairs have to arrive before HandleMessage returns.
    if (step.state != previous) expected.emplace_back(previous, step.state);
    previous = step.state;
  }
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(g_enters, 1);
}

TEST_F(TrackerTest, LockForcesThePressedLookAndFreezesIt) {
  tracker.Lock(true);
  tracker.Lock(true);  // a second lock does nothing
  tracker.HandleMessage(WM_MOUSEMOVE, 0);
  tracker.HandleMessage(WM_ENABLE, FALSE);
  EXPECT_EQ(tracker.state, om::STATE_DOWN);
  EXPECT_EQ(g_enters, 1) << "moves still announce the pointer while locked";
  tracker.Lock(false);
  // The WM_ENABLE that came while locked is not remembered: unlocking gives NORMAL, not DISABLE.
  EXPECT_EQ(tracker.state, om::STATE_NORMAL);
  // Lock sends the new state in both parameters. That there are just two pairs shows that the
  // second lock and the messages in between announced no change.
  const std::vector<std::pair<WPARAM, LPARAM>> expected{{om::STATE_DOWN, om::STATE_DOWN},
                                                        {om::STATE_NORMAL, om::STATE_NORMAL}};
  EXPECT_EQ(changes, expected);
}

TEST_F(TrackerTest, StatesOutsideTheAllowedMaskAreNotEntered) {
  // OVER and DOWN are missing from the mask, so the move and the press leave the state alone and
  // announce no change. The enter message does not depend on the mask.
  tracker.allowedStates = om::STATE_NORMAL | om::STATE_DISABLE;
  tracker.HandleMessage(WM_MOUSEMOVE, 0);
  tracker.HandleMessage(WM_LBUTTONDOWN, 0);
  EXPECT_EQ(tracker.state, om::STATE_NORMAL);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(g_enters, 1);
}

// --- The scratch buffer ------------------------------------------------------

// --- A static's text ----------------------------------------------------------------

TEST(StaticTextFormatTest, TheStaticsRulesApplyWhereTheSkinGivesNone) {
  // DT_VCENTER works only together with DT_SINGLELINE, so a text that is broken into lines has to
  // lose both.
  constexpr UINT kOneLine = DT_EDITCONTROL | DT_VCENTER | DT_SINGLELINE;
  constexpr UINT kBroken = DT_WORDBREAK | DT_EXPANDTABS;
  struct Case {
    UINT item;
    // DT_LEFT is 0, so the format bits cannot tell an item that asks for left from one that says
    // nothing. When this is false the static's alignment wins, even over a DT_RIGHT in the item.
    bool alignGiven;
    LONG style;
    bool fits;
    UINT expected;
  };
  // A static's type is a number in the low bits of its style, not a set of flags: SS_ICON is 3,
  // which contains the bits of SS_CENTER (1) and SS_RIGHT (2). The type has to be masked out and
  // compared whole, or an icon would pass for a right-aligned text.
  const Case cases[] = {
      // A text that fits keeps the skin's one line, with the static's alignment.
      {kOneLine, false, SS_LEFT, true, kOneLine},
      {kOneLine, false, SS_RIGHT, true, kOneLine | DT_RIGHT},
      {kOneLine, false, SS_CENTER, true, kOneLine | DT_CENTER},
      {kOneLine | DT_CENTER, true, SS_RIGHT, true, kOneLine | DT_CENTER},
      {kOneLine | DT_RIGHT, false, SS_LEFT, true, kOneLine},
      {kOneLine, false, SS_LEFT | SS_NOPREFIX, true, kOneLine | DT_NOPREFIX},
      // One that does not breaks as the static breaks it, from the top.
      {kOneLine, false, SS_LEFT, false, kBroken},
      {kOneLine, false, SS_RIGHT, false, kBroken | DT_RIGHT},
      {kOneLine, false, SS_LEFTNOWORDWRAP, false, DT_EXPANDTABS},
      {kOneLine, false, SS_LEFT | SS_EDITCONTROL, false, kBroken | DT_EDITCONTROL},
      // Unless the static or the skin's item keeps it to one line.
      {kOneLine, false, SS_SIMPLE, false, kOneLine},
      {kOneLine, false, SS_LEFT | SS_CENTERIMAGE, false, kOneLine},
      {kOneLine, false, SS_LEFT | SS_ENDELLIPSIS, false, kOneLine},
      {kOneLine | DT_END_ELLIPSIS, false, SS_LEFT, false, kOneLine | DT_END_ELLIPSIS},
      // Other types draw no text of theirs: the skin's format stands.
      {kOneLine | DT_RIGHT, false, SS_ICON, false, kOneLine | DT_RIGHT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(om::StaticTextFormat(c.item, c.alignGiven, c.style, c.fits), c.expected)
        << std::hex << c.item << " " << c.style << " " << c.fits;
  }
}

TEST(ScratchBufferTest, GrowsInEachDimensionSeparately) {
  // The buffer is shared by the whole process and may have grown before this test, so the checks
  // accept sizes larger than the table's.
  omScratchBuffer& scratch = omScratchBuffer::GetInstance();
  HDC screen = ::GetDC(nullptr);
  struct Case {
    int w, h, expectWidth, expectHeight;
  };
  // A dimension grows on demand and does not shrink. After 50x40, a request for 100x20 widens the
  // buffer to 100 and keeps the height 40, 80x30 changes nothing, and 50x60 raises the height to
  // 60.
  const Case cases[] = {{50, 40, 50, 40}, {100, 20, 100, 40}, {80, 30, 100, 40}, {50, 60, 100, 60}};
  HDC first = nullptr;
  for (const Case& c : cases) {
    HDC dc = scratch.Acquire(c.w, c.h, screen);
    ASSERT_NE(dc, nullptr);
    if (!first) first = dc;
    EXPECT_EQ(dc, first) << "one DC for the life of the process";
    EXPECT_GE(scratch.width(), c.expectWidth);
    EXPECT_EQ(scratch.width(), std::max(c.expectWidth, scratch.width()));
    EXPECT_EQ(scratch.height(), std::max(c.expectHeight, scratch.height()));
    // rect() is the size asked for, not the size of the buffer: 80x30 while the buffer is at least
    // 100x40. The braced list lives until the end of the statement, so its address is valid during
    // the call.
    EXPECT_TRUE(::EqualRect(&scratch.rect(), std::data({RECT{0, 0, c.w, c.h}})));
  }
  // A clip region left by a user is gone at the next request.
  HRGN clip = ::CreateRectRgn(0, 0, 1, 1);
  ::SelectClipRgn(first, clip);
  ::DeleteObject(clip);
  HDC again = scratch.Acquire(10, 10, screen);
  HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 0 when the DC has no clip region and 1 when it has one. SelectClipRgn works
  // on a copy, so deleting clip beforehand did not remove the clipping.
  EXPECT_EQ(::GetClipRgn(again, probe), 0);
  ::DeleteObject(probe);
  ::ReleaseDC(nullptr, screen);
}

// --- Region shapes -------------------------------------------------------------

RegionShape Shape(om::ShapeType type, int left, int top, int width, int height,
                  int combine = RGN_AND) {
  // The right and bottom fields keep their defaults, so the far edges come from width and height.
  RegionShape shape;
  shape.shapeType = type;
  shape.left = left;
  shape.top = top;
  shape.width = width;
  shape.height = height;
  shape.combine = combine;
  return shape;
}

TEST(RegionShapeTest, PlacementFollowsTheOffsets) {
  const RECT reference{0, 0, 101, 51};
  struct Case {
    RegionShape shape;
    RECT expected;
  };
  RegionShape fromRight = Shape(om::SHAPE_RECTANGLE, -21, 0, 20, 10);
  RegionShape edges;
  edges.left = 5;
  edges.right = -5;
  edges.bottom = 30;
  RegionShape huge = Shape(om::SHAPE_RECTANGLE, 2147483000, 0, 2147483000, 5);
  // A negative offset counts from the reference's far edge: left -21 gives 101 - 21 = 80 and, with
  // width 20, right 100. In edges, right -5 gives 96 and the untouched top gives 0. The huge shape
  // is not cut to the reference, but its right edge stops at the largest int instead of
  // overflowing.
  const Case cases[] = {
      {Shape(om::SHAPE_RECTANGLE, om::kUnset, om::kUnset, om::kUnset, om::kUnset), {0, 0, 101, 51}},
      {fromRight, {80, 0, 100, 10}},
      {edges, {5, 0, 96, 30}},
      {huge, {2147483000, 0, 2147483647, 5}},
  };
  for (const Case& c : cases) {
    const RECT placed = om::PlaceRegionShape(c.shape, reference);
    EXPECT_TRUE(::EqualRect(&placed, &c.expected))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
  }
}

bool InRegion(HRGN region, int x, int y) {
  return ::PtInRegion(region, x, y) != FALSE;
}

TEST(RegionShapeTest, ShapesCombineInOrderWithTheirModes) {
  // A rectangle on the left half, then an ellipse over the whole.
  std::vector<RegionShape> diff{Shape(om::SHAPE_RECTANGLE, 0, 0, 50, 100),
                                Shape(om::SHAPE_ELLIPSE, 0, 0, 100, 100, RGN_DIFF)};
  // The new shape is the first operand and the region gathered so far the second, so RGN_DIFF
  // leaves the ellipse without the rectangle. The first shape is taken as it stands: if its
  // RGN_AND met an empty region, nothing would be left to subtract and the point 25,50 would be
  // inside.
  om::UniqueRegion region = om::CombineRegionShapes(diff, {0, 0, 101, 101});
  ASSERT_TRUE(region);
  EXPECT_FALSE(InRegion(region.get(), 25, 50)) << "the ellipse minus the rectangle";
  EXPECT_TRUE(InRegion(region.get(), 75, 50));
  EXPECT_FALSE(InRegion(region.get(), 99, 1)) << "outside the ellipse";

  std::vector<RegionShape> copy{Shape(om::SHAPE_RECTANGLE, 0, 0, 50, 100),
                                Shape(om::SHAPE_RECTANGLE, 60, 0, 10, 10, RGN_COPY)};
  region = om::CombineRegionShapes(copy, {0, 0, 101, 101});
  ASSERT_TRUE(region);
  EXPECT_FALSE(InRegion(region.get(), 25, 50)) << "copy keeps only the last shape";
  EXPECT_TRUE(InRegion(region.get(), 65, 5));
  // Combining also writes the placed rectangle back into the caller's list, here with the right
  // edge at 60 + 10 = 70.
  EXPECT_TRUE(::EqualRect(&copy[1].placedRect, std::data({RECT{60, 0, 70, 10}})));

  std::vector<RegionShape> none;
  EXPECT_FALSE(om::CombineRegionShapes(none, {0, 0, 10, 10}));
}

// --- Frame geometry --------------------------------------------------------------

TEST(FrameGeometryTest, ButtonRectanglesCountNegativeEdgesFromTheFarEdge) {
  struct Case {
    RECT rect;
    // A right edge of 0 has no sign to say which side it counts from. This flag decides: 200 when
    // set, 0 when not.
    bool zeroRightIsFar;
    RECT expected;
  };
  const Case cases[] = {
      {{-30, 4, -10, 20}, false, {170, 4, 190, 20}},
      {{-30, 4, 0, 20}, true, {170, 4, 200, 20}},
      {{-30, 4, 0, 20}, false, {170, 4, 0, 20}},
      {{5, -20, 25, -4}, false, {5, 80, 25, 96}},
      {{INT_MIN, 0, 10, 10}, false, {INT_MIN + 200, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    // With a size of 200 by 100, -30 becomes 170 across and -20 becomes 80 down. Adding the size
    // to a negative edge cannot overflow, even for INT_MIN.
    const RECT resolved = om::ResolveButtonRect(c.rect, 200, 100, c.zeroRightIsFar);
    EXPECT_TRUE(::EqualRect(&resolved, &c.expected)) << resolved.left << "," << resolved.right;
  }
}

TEST(FrameGeometryTest, ResizeEdgesTakeCornersFirst) {
  const RECT window{100, 100, 300, 200};
  // The widths are left, top, right and bottom. They cover x 100 to 103, y 100 to 102, x 295 to
  // 299 and y 194 to 199, so {104, 103} is just inside the top left corner and hits nothing.
  const om::FrameBorders borders{4, 3, 5, 6};
  struct Case {
    POINT point;
    int expected;  // 0: none
  };
  const Case cases[] = {
      {{100, 100}, HTTOPLEFT},  {{100, 150}, HTLEFT},   {{103, 199}, HTBOTTOMLEFT},
      {{299, 100}, HTTOPRIGHT}, {{295, 150}, HTRIGHT},  {{299, 194}, HTBOTTOMRIGHT},
      {{200, 102}, HTTOP},      {{200, 194}, HTBOTTOM}, {{200, 150}, 0},
      {{104, 103}, 0},
  };
  for (const Case& c : cases) {
    const auto hit = om::HitTestResizeEdges(c.point, window, borders);
    EXPECT_EQ(hit.value_or(0), c.expected) << c.point.x << "," << c.point.y;
  }
  // Widths from the skin can be anything.
  const om::FrameBorders huge{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  // This point lies in all four borders at once, and top left wins. The sum 100 + INT_MAX does not
  // fit in an int, so the test must not form it in one.
  EXPECT_EQ(om::HitTestResizeEdges({200, 150}, window, huge).value_or(0), HTTOPLEFT);
}

TEST(FrameGeometryTest, AMaximisedFrameLeavesNoPartOfTheWorkAreaBare) {
  const RECT work{0, 0, 1280, 1000};
  struct Case {
    POINT proposedPosition;
    POINT proposedSize;
    bool windows7;
    RECT expected;
  };
  // On Windows 7, -8 + 5 = -3 and 1296 - 7 = 1289 put the right edge at 1286. From -5 and 1287
  // comes exactly 0 to 1280, the least that still covers. In the last row the right edge would be
  // -3 + 1281 = 1278, short of 1280, and that one edge is enough to drop the whole result for the
  // work area plus 2.
  const Case cases[] = {
      // Anywhere but on Windows 7: the work area and 2 pixels around it.
      {{-8, -8}, {1296, 1016}, false, {-2, -2, 1282, 1002}},
      // Windows 7 behind an 8-pixel sizing border: 5 inside, 7 smaller.
      {{-8, -8}, {1296, 1016}, true, {-3, -3, 1286, 1006}},
      {{-5, -5}, {1287, 1007}, true, {0, 0, 1280, 1000}},
      // A thinner border, or none, would leave a strip bare.
      {{-3, -3}, {1286, 1006}, true, {-2, -2, 1282, 1002}},
      {{0, 0}, {1280, 1000}, true, {-2, -2, 1282, 1002}},
      {{-8, -8}, {1288, 1016}, true, {-2, -2, 1282, 1002}},
  };
  for (const Case& c : cases) {
    MINMAXINFO info{};
    info.ptMaxPosition = c.proposedPosition;
    info.ptMaxSize = c.proposedSize;
    om::PlaceMaximizedFrame(info, work, c.windows7);
    const RECT place{info.ptMaxPosition.x, info.ptMaxPosition.y,
                     info.ptMaxPosition.x + info.ptMaxSize.x,
                     info.ptMaxPosition.y + info.ptMaxSize.y};
    EXPECT_TRUE(::EqualRect(&place, &c.expected))
        << c.proposedPosition.x << " " << c.windows7 << ": " << place.left << "," << place.top
        << " - " << place.right << "," << place.bottom;
  }
  // The work area need not start at the screen's corner.
  MINMAXINFO info{};
  om::PlaceMaximizedFrame(info, {40, 30, 1280, 1000}, true);
  // The zeroed proposal covers nothing, so the 2-pixel rule applies: 40 - 2 = 38 for the position
  // and 1280 - 40 + 4 = 1244 for the width.
  EXPECT_EQ(info.ptMaxPosition.x, 38);
  EXPECT_EQ(info.ptMaxPosition.y, 28);
  EXPECT_EQ(info.ptMaxSize.x, 1244);
  EXPECT_EQ(info.ptMaxSize.y, 974);
}

TEST(FrameGeometryTest, CaptionButtonsTakeTheFirstEntryOfTheirName) {
  StyleSysMenu menu;
  menu.count = 2;
  // Case does not count in names, so both entries match "close" and their order decides.
  menu.buttons[0] = {{1, 1, 2, 2}, "Close", "close.a"};
  menu.buttons[1] = {{3, 3, 4, 4}, "close", "close.b"};
  // Past the count: what the reader did not fill counts for nothing.
  menu.buttons[2] = {{5, 5, 6, 6}, "minimise", "min"};
  const SysButton* close = om::FindSysButton(menu, "close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->label, "close.a");
  EXPECT_EQ(om::FindSysButton(menu, "minimise"), nullptr);
  // The larger count brings the third entry into the search, which shows that the count alone kept
  // it out before.
  menu.count = 99;
  EXPECT_NE(om::FindSysButton(menu, "MINIMISE"), nullptr);
}

// --- The child walk's kinds ------------------------------------------------------

TEST(AttachKindsTest, ButtonStylesRefineTheButtonKind) {
  // The class table belongs to a singleton and outlives the test, so it is reset before and after.
  omSkinAdmin::GetInstance().ResetControlClasses();
  omSkinAdmin::GetInstance().AddControlClass("MyButton", 104);
  struct Case {
    const char* className;
    LONG style;
    int kind;
  };
  // The button type is a number in the low bits: BS_CHECKBOX | BS_LEFTTEXT is 0x22 and must be
  // masked to 2 before it is compared. The added class keeps its registered kind: style 0 is
  // BS_PUSHBUTTON, which would make a plain button SK_BUTTON.
  const Case cases[] = {
      {"Button", BS_AUTOCHECKBOX, SK_CHECKBUTTON},
      {"BUTTON", BS_CHECKBOX | BS_LEFTTEXT, SK_CHECKBUTTON},
      {"button", BS_AUTORADIOBUTTON, SK_RADIOBUTTON},
      {"button", BS_RADIOBUTTON, SK_RADIOBUTTON},
      {"button", BS_GROUPBOX, SK_GROUPBOX},
      {"button", BS_OWNERDRAW, SK_BUTTON},
      {"button", BS_DEFPUSHBUTTON, SK_BUTTON},
      {"Static", 0, SK_STATIC},
      {"mybutton", 0, SK_CHECKBUTTON},
      {"NoSuchClass", 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(om::KindOfChild(c.className, c.style), c.kind) << c.className;
  omSkinAdmin::GetInstance().ResetControlClasses();
}

TEST(AttachKindsTest, OnlyAcceptedKindsHaveEntries) {
  for (int kind : {0, 99, 112, 118, 127, 201}) EXPECT_EQ(om::FindKindEntry(kind), nullptr) << kind;
  EXPECT_STREQ(om::FindKindEntry(SK_CHECKBUTTON)->defaultStyle, "checkbutton");
  // A null entry means the kind is not accepted, while an entry with a null defaultStyle is
  // accepted but names no style. Code that looks up a style has to check for both.
  EXPECT_EQ(om::FindKindEntry(SK_CUSTOM)->defaultStyle, nullptr);
  EXPECT_EQ(om::FindKindEntry(SK_ANIMATE)->defaultStyle, nullptr);
}

}  // namespace
}  // namespace ormelle::test
