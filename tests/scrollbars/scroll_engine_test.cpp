// The engine without the pointer: attaching, the frame, the scroll-bar
// functions, custom draw, and windows that go away under it.
#include "scrollbars/scroll_engine.h"

#include <climits>
#include <set>
#include <utility>

#include "scroll_fixture.h"
#include "scrollbars/scroll_api.h"
#include "scrollbars/scroll_skin_parts.h"

namespace ormelle::test {
namespace {

class ScrollEngineTest : public HostTest {
 protected:
  void TearDown() override {
    target.reset();
    HostTest::TearDown();
  }
  ScrollTarget& Make(int width = 200, int height = 150, DWORD style = WS_HSCROLL | WS_VSCROLL,
                     DWORD exStyle = 0) {
    target = std::make_unique<ScrollTarget>(kBesideOrigin.x, kBesideOrigin.y, width, height, style,
                                            nullptr, exStyle);
    return *target;
  }
  std::unique_ptr<ScrollTarget> target;
};

RECT ClientOf(HWND hwnd) {
  RECT rect{};
  ::GetClientRect(hwnd, &rect);
  return rect;
}

TEST_F(ScrollEngineTest, AttachReservesTheBarsAndDetachGivesThemBack) {
  ScrollTarget& t = Make(200, 150, WS_HSCROLL | WS_VSCROLL);
  const auto systemProc = ::GetWindowLongPtrA(t.hwnd(), GWLP_WNDPROC);
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  EXPECT_EQ(om::CsbAttach(t.hwnd()), 0) << "a second attach keeps the first state";
  EXPECT_NE(::GetPropA(t.hwnd(), om::PROP_CSB_STATE), nullptr);
  ASSERT_EQ(om::CsbSetSizes(t.hwnd(), 18, 20), 1);
  EXPECT_EQ(ClientOf(t.hwnd()).right, 200 - 20);
  EXPECT_EQ(ClientOf(t.hwnd()).bottom, 150 - 20);
  EXPECT_EQ(om::CsbSetSizes(t.hwnd(), 18, 0), 0);
  EXPECT_EQ(om::CsbSetSizes(t.hwnd(), 18, 300), 0);

  EXPECT_EQ(om::CsbDetach(t.hwnd()), S_OK);
  EXPECT_EQ(om::CsbDetach(t.hwnd()), E_FAIL);
  EXPECT_EQ(::GetPropA(t.hwnd(), om::PROP_CSB_STATE), nullptr);
  EXPECT_EQ(::GetWindowLongPtrA(t.hwnd(), GWLP_WNDPROC), systemProc);
}

TEST_F(ScrollEngineTest, ABarIsShownOnlyWhereItFits) {
  // No border: the client height equals the thickness for the horizontal
  // bar, which is then not shown; a width equal to it still shows the
  // vertical one.
  ScrollTarget& t = Make(20, 20, WS_HSCROLL | WS_VSCROLL);
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  om::CsbSetSizes(t.hwnd(), 18, 20);
  auto state = om::CsbFindState(t.hwnd());
  EXPECT_FALSE(state->horz.shownNow);
  EXPECT_TRUE(state->vert.shownNow);
  EXPECT_EQ(ClientOf(t.hwnd()).right, 0);
}

TEST_F(ScrollEngineTest, LeftScrollBarPutsTheVerticalBarLeft) {
  ScrollTarget& t = Make(200, 150, WS_HSCROLL | WS_VSCROLL, WS_EX_LEFTSCROLLBAR);
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  om::CsbSetSizes(t.hwnd(), 18, 20);
  const RECT vert = t.ScreenBarRect(om::CSB_VERT);
  const RECT horz = t.ScreenBarRect(om::CSB_HORZ);
  RECT window{};
  ::GetWindowRect(t.hwnd(), &window);
  EXPECT_EQ(vert.left, window.left);
  EXPECT_EQ(horz.left, window.left + 20);
  EXPECT_EQ(horz.right, window.right);
}

TEST_F(ScrollEngineTest, SetScrollInfoSwitchesTheBarAndLimitsThePosition) {
  ScrollTarget& t = Make();
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  auto state = om::CsbFindState(t.hwnd());
  struct Case {
    SCROLLINFO info;
    bool on;
    int pos;
  };
  const Case cases[] = {
      {MakeInfo(0, 99, 100, 0), false, 0},  {MakeInfo(0, 99, 50, 0), true, 0},
      {MakeInfo(0, 99, 0, 0), false, 0},    {MakeInfo(0, 99, 10, 500), true, 90},
      {MakeInfo(0, 99, 0, 500), false, 99}, {MakeInfo(10, 109, 10, 0), true, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &c.info, TRUE), c.pos);
    EXPECT_EQ(state->vert.on(), c.on) << c.info.nPage;
    EXPECT_EQ((::GetWindowLongA(t.hwnd(), GWL_STYLE) & WS_VSCROLL) != 0, c.on);
  }
  EXPECT_EQ(om::CsbSetScrollInfo(t.hwnd(), SB_VERT, nullptr, TRUE), 0);
}

// The engine's limits are the system's: the same calls on a window that the
// system keeps and on one that the engine keeps give the same values.
TEST_F(ScrollEngineTest, ValuesAreLimitedAsTheSystemLimitsThem) {
  ScrollTarget& t = Make();
  HWND system = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  struct Step {
    UINT mask;
    int min, max;
    UINT page;
    int pos;
  };
  const Step steps[] = {
      {SIF_ALL, 0, 99, 10, 500},   {SIF_ALL, 0, 99, 200, 50},
      {SIF_ALL, 50, 10, 5, 30},    {SIF_ALL, 10, 1000000010, 0, -5},
      {SIF_ALL, -100, -10, 20, 0}, {SIF_ALL, 0, 100, 0xFFFFFFF0u, 5},
      {SIF_ALL, 0, 100, 10, 80},   {SIF_RANGE, 0, 20, 0, 0},  // the position follows the new range
      {SIF_POS, 0, 0, 0, -7},      {SIF_PAGE, 0, 0, 30, 0},
  };
  for (const Step& s : steps) {
    const SCROLLINFO info{sizeof info, s.mask, s.min, s.max, s.page, s.pos, 0};
    const int expectedResult = ::SetScrollInfo(system, SB_VERT, &info, FALSE);
    EXPECT_EQ(om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &info, FALSE), expectedResult);
    SCROLLINFO expected{sizeof expected, SIF_ALL};
    SCROLLINFO actual{sizeof actual, SIF_ALL};
    ::GetScrollInfo(system, SB_VERT, &expected);
    om::CsbGetScrollInfo(t.hwnd(), SB_VERT, &actual);
    EXPECT_EQ(actual.nMin, expected.nMin) << s.min << ".." << s.max;
    EXPECT_EQ(actual.nMax, expected.nMax) << s.min << ".." << s.max;
    EXPECT_EQ(actual.nPage, expected.nPage) << s.min << ".." << s.max;
    EXPECT_EQ(actual.nPos, expected.nPos) << s.min << ".." << s.max;
  }
  // SetScrollPos and SetScrollRange take the same limits.
  EXPECT_EQ(om::CsbSetScrollPos(t.hwnd(), SB_VERT, 1000, FALSE),
            ::SetScrollPos(system, SB_VERT, 1000, FALSE));
  EXPECT_EQ(om::CsbGetScrollPos(t.hwnd(), SB_VERT), ::GetScrollPos(system, SB_VERT));
  ::SetScrollRange(system, SB_VERT, 50, 20, FALSE);
  om::CsbSetScrollRange(t.hwnd(), SB_VERT, 50, 20, FALSE);
  int minimum = -1, maximum = -1;
  om::CsbGetScrollRange(t.hwnd(), SB_VERT, &minimum, &maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 0);
  EXPECT_EQ(om::CsbGetScrollRange(t.hwnd(), SB_VERT, nullptr, &maximum), FALSE);

  // Wider than the largest signed value the system's own arithmetic
  // overflows; the engine takes it as an invalid range.
  const SCROLLINFO widest = MakeInfo(INT_MIN, INT_MAX, 10, 5);
  om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &widest, FALSE);
  SCROLLINFO actual{sizeof actual, SIF_ALL};
  om::CsbGetScrollInfo(t.hwnd(), SB_VERT, &actual);
  EXPECT_EQ(actual.nMin, 0);
  EXPECT_EQ(actual.nMax, 0);
  EXPECT_EQ(actual.nPage, 1u);
  ::DestroyWindow(system);
}

TEST_F(ScrollEngineTest, GetScrollInfoRespectsTheCallersRecord) {
  ScrollTarget& t = Make();
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  struct {
    SCROLLINFO info;
    int guard;
  } shortRecord{};
  shortRecord.info.cbSize = sizeof(SCROLLINFO) - sizeof(int);
  shortRecord.info.fMask = SIF_TRACKPOS;
  shortRecord.guard = 0x12345678;
  EXPECT_FALSE(om::CsbGetScrollInfo(t.hwnd(), SB_VERT, &shortRecord.info));
  EXPECT_EQ(shortRecord.guard, 0x12345678);
  SCROLLINFO bad{1, SIF_ALL};
  EXPECT_FALSE(om::CsbGetScrollInfo(t.hwnd(), SB_VERT, &bad));
}

TEST_F(ScrollEngineTest, EnableAndShowScrollBar) {
  ScrollTarget& t = Make();
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  EXPECT_EQ(om::CsbEnableScrollBar(t.hwnd(), SB_BOTH, ESB_DISABLE_BOTH), TRUE);
  EXPECT_EQ(om::CsbEnableScrollBar(t.hwnd(), SB_BOTH, ESB_DISABLE_BOTH), FALSE);
  EXPECT_EQ(om::CsbEnableScrollBar(t.hwnd(), SB_VERT, ESB_ENABLE_BOTH), TRUE);

  EXPECT_EQ(om::CsbShowScrollBar(t.hwnd(), SB_BOTH, FALSE), TRUE);
  EXPECT_EQ(::GetWindowLongA(t.hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  om::CsbShowScrollBar(t.hwnd(), SB_VERT, TRUE);
  EXPECT_EQ(::GetWindowLongA(t.hwnd(), GWL_STYLE) & WS_VSCROLL, 0) << "showing alone shows nothing";
  const SCROLLINFO info = MakeInfo(0, 99, 10, 0);
  om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &info, TRUE);
  EXPECT_NE(::GetWindowLongA(t.hwnd(), GWL_STYLE) & WS_VSCROLL, 0);
  om::CsbSetScrollInfo(t.hwnd(), SB_HORZ, &info, TRUE);
  EXPECT_EQ(::GetWindowLongA(t.hwnd(), GWL_STYLE) & WS_HSCROLL, 0) << "hidden stays hidden";
}

// A host's own style change reaches the window; the engine's do not.
TEST_F(ScrollEngineTest, TheHostsStyleChangesReachTheWindow) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  HWND list =
      ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | WS_VISIBLE | LVS_ICON, kBesideOrigin.x,
                        kBesideOrigin.y, 200, 150, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(om::CsbAttach(list), 1);
  ::SetWindowLongA(list, GWL_STYLE,
                   (::GetWindowLongA(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);
  EXPECT_EQ(::SendMessageA(list, LVM_GETVIEW, 0, 0), LV_VIEW_DETAILS);
  ::DestroyWindow(list);
}

TEST_F(ScrollEngineTest, ControlBarRequestsReachTheSystem) {
  HWND bar =
      ::CreateWindowExA(0, "SCROLLBAR", "", WS_POPUP | WS_VISIBLE | SBS_VERT, kBesideOrigin.x,
                        kBesideOrigin.y, 20, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(om::CsbAttach(bar), 1);
  const SCROLLINFO info = MakeInfo(0, 50, 5, 7);
  EXPECT_EQ(om::CsbSetScrollInfo(bar, SB_CTL, &info, FALSE), 7);
  SCROLLINFO back{sizeof back, SIF_ALL};
  ::SendMessageA(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(back.nMax, 50);
  EXPECT_EQ(om::CsbGetScrollPos(bar, SB_CTL), 7);
  ::DestroyWindow(bar);
}

TEST_F(ScrollEngineTest, CustomDrawRecordsComeInOrder) {
  ScrollTarget& t = Make(200, 150);
  t.answerCustomDraw = true;
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  om::CsbSetSizes(t.hwnd(), 18, 18);
  const SCROLLINFO info = MakeInfo(0, 99, 10, 20);
  om::CsbSetScrollInfo(t.hwnd(), SB_HORZ, &info, FALSE);
  om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &info, FALSE);
  t.draws.clear();
  ::RedrawWindow(t.hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

  std::vector<std::pair<int, int>> order;  // bar, part (-1 prepaint, -2 postpaint)
  for (const DrawRecord& d : t.draws) {
    order.emplace_back(d.bar, d.stage == CDDS_PREPAINT    ? -1
                              : d.stage == CDDS_POSTPAINT ? -2
                                                          : d.part);
  }
  const std::vector<std::pair<int, int>> expected = {{0, -1}, {0, 0},  {0, 2},  {0, 3},  {0, 5},
                                                     {0, 1},  {0, -2}, {1, -1}, {1, 0},  {1, 2},
                                                     {1, 3},  {1, 5},  {1, 1},  {1, -2}, {3, 32}};
  EXPECT_EQ(order, expected);
  // Rectangles in the bar's own orientation: 18 pixels across each bar.
  for (const DrawRecord& d : t.draws) {
    if (d.stage != CDDS_ITEMPREPAINT || d.bar == 3) continue;
    const int across = d.bar == 1 ? d.rect.right - d.rect.left : d.rect.bottom - d.rect.top;
    EXPECT_EQ(across, 18) << "bar " << d.bar << " part " << d.part;
  }

  // Both arrows disabled: disabled arrows and one track part.
  om::CsbEnableScrollBar(t.hwnd(), SB_VERT, ESB_DISABLE_BOTH);
  t.draws.clear();
  ::RedrawWindow(t.hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<std::pair<int, UINT>> vertical;
  for (const DrawRecord& d : t.draws) {
    if (d.bar == 1 && d.stage == CDDS_ITEMPREPAINT) vertical.emplace_back(d.part, d.state);
  }
  EXPECT_EQ(vertical, (std::vector<std::pair<int, UINT>>{
                          {0, CDIS_DISABLED}, {3, CDIS_DEFAULT}, {1, CDIS_DISABLED}}));
}

// A pixel of the window as it painted it (window coordinates), whatever
// covers it on the screen.
COLORREF WindowPixel(HWND hwnd, int x, int y) {
  HDC dc = ::GetWindowDC(hwnd);
  const COLORREF color = ::GetPixel(dc, x, y);
  ::ReleaseDC(hwnd, dc);
  return color;
}

TEST_F(ScrollEngineTest, WithoutCustomDrawTheBarsComeInTheSystemsColours) {
  // Two children of one parent: one meets the parent's client corner and
  // gets the size grip there, the other a plain corner.
  // Three windows painted and read through window DCs grow the system's
  // caches of DCs and regions once; a second run in the process leaves
  // nothing.
  static bool first = true;
  if (std::exchange(first, false)) allowedGdiGrowth = 12;
  ScrollTarget parent(kBesideOrigin.x, kBesideOrigin.y, 300, 200, 0);
  ScrollTarget corner(150, 100, 150, 100, WS_HSCROLL | WS_VSCROLL, parent.hwnd());
  ScrollTarget inside(0, 0, 150, 100, WS_HSCROLL | WS_VSCROLL, parent.hwnd());
  const SCROLLINFO info = MakeInfo(0, 99, 10, 0);
  for (const ScrollTarget* t : {&corner, &inside}) {
    ASSERT_EQ(om::CsbAttach(t->hwnd()), 1);
    om::CsbSetSizes(t->hwnd(), 18, 18);
    om::CsbSetScrollInfo(t->hwnd(), SB_HORZ, &info, FALSE);
    om::CsbSetScrollInfo(t->hwnd(), SB_VERT, &info, FALSE);
    ::RedrawWindow(t->hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  PumpMessages();

  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF foreground =
      highlight == ::GetSysColor(COLOR_WINDOW) && highlight != RGB(255, 255, 255) ? face
                                                                                  : highlight;
  // The page area is a checkerboard of these two colours, which some colour
  // schemes make alike. The horizontal bar of the inner child runs along
  // y 82..99, its thumb right after the 18-pixel arrow, the page area after
  // the thumb.
  const std::set<COLORREF> pattern = {foreground, ::GetSysColor(COLOR_SCROLLBAR)};
  HWND hwnd = inside.hwnd();
  for (int x : {80, 81}) EXPECT_EQ(pattern.count(WindowPixel(hwnd, x, 90)), 1u) << x;
  EXPECT_EQ(WindowPixel(hwnd, 24, 91), face) << "the thumb's face";

  // The corner between the bars: the grip only where it sizes the parent.
  int unlike = 0;
  for (int y = 83; y < 99; y += 2) {
    for (int x = 133; x < 149; x += 2) {
      EXPECT_EQ(WindowPixel(inside.hwnd(), x, y), face);
      unlike += WindowPixel(corner.hwnd(), x, y) != face;
    }
  }
  EXPECT_GT(unlike, 0) << "the size grip's lines";
}

TEST_F(ScrollEngineTest, AShortBarHasTwoHalfArrowsAndTheOddPixel) {
  // The vertical bar is 35 pixels long: the window's height, no horizontal bar.
  ScrollTarget& t = Make(100, 35, WS_VSCROLL);
  t.answerCustomDraw = true;
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  om::CsbSetSizes(t.hwnd(), 18, 18);
  t.draws.clear();
  ::RedrawWindow(t.hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<std::pair<int, int>> parts;  // part, length
  for (const DrawRecord& d : t.draws) {
    if (d.stage == CDDS_ITEMPREPAINT) parts.emplace_back(d.part, d.rect.bottom - d.rect.top);
  }
  EXPECT_EQ(parts, (std::vector<std::pair<int, int>>{{0, 17}, {1, 17}, {3, 1}}));
}

TEST_F(ScrollEngineTest, WindowDestroyedOrDetachedInsideCustomDraw) {
  for (DWORD stage : {static_cast<DWORD>(CDDS_PREPAINT), static_cast<DWORD>(CDDS_ITEMPREPAINT),
                      static_cast<DWORD>(CDDS_POSTPAINT)}) {
    for (bool destroy : {true, false}) {
      ScrollTarget& t = Make();
      t.answerCustomDraw = true;
      ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
      const SCROLLINFO info = MakeInfo(0, 99, 10, 0);
      om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &info, FALSE);
      HWND hwnd = t.hwnd();
      t.actionOnStage = stage;
      t.actionInDraw = [hwnd, destroy] {
        if (destroy) {
          ::DestroyWindow(hwnd);
        } else {
          om::CsbDetach(hwnd);
        }
      };
      t.draws.clear();
      ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      PumpMessages();
      EXPECT_FALSE(om::CsbIsAttached(hwnd));
      // Nothing more was asked of the window after it went away.
      ASSERT_FALSE(t.draws.empty());
      EXPECT_EQ(t.draws.back().stage, stage);
      target.reset();
    }
  }
}

// Somebody who subclasses the window after the engine keeps their chain
// when the engine leaves, and the engine can come back on top of them.
WNDPROC g_hostPrevious = nullptr;
int g_hostSeen = 0;
LRESULT CALLBACK HostSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) ++g_hostSeen;
  return ::CallWindowProcA(g_hostPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(ScrollEngineTest, DetachingKeepsALaterSubclass) {
  ScrollTarget& t = Make();
  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  g_hostSeen = 0;
  g_hostPrevious = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(t.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostSubclass)));
  EXPECT_EQ(om::CsbDetach(t.hwnd()), S_OK);
  EXPECT_EQ(::GetWindowLongPtrA(t.hwnd(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&HostSubclass));
  ::SendMessageA(t.hwnd(), WM_USER, 0, 0);
  EXPECT_EQ(g_hostSeen, 1);

  ASSERT_EQ(om::CsbAttach(t.hwnd()), 1);
  ::SendMessageA(t.hwnd(), WM_USER, 0, 0);
  EXPECT_EQ(g_hostSeen, 2);
  const SCROLLINFO info = MakeInfo(0, 99, 10, 0);
  om::CsbSetScrollInfo(t.hwnd(), SB_VERT, &info, TRUE);
  EXPECT_TRUE(om::CsbFindState(t.hwnd())->vert.shownNow);
  ::DestroyWindow(t.hwnd());
  EXPECT_FALSE(om::CsbIsAttached(t.hwnd()));
}

// A picture whose cells are numbered, recording what is painted from where.
class RecordingPicture : public om::omScrollBarPicture {
 public:
  struct Paint {
    RECT source;
    RECT destination;
  };
  std::optional<RECT> Cell(int row, int column) const override {
    return RECT{column * 100, row * 100, column * 100 + 20, row * 100 + 20};
  }
  void PaintPart(HDC, const RECT& source, const RECT& destination) override {
    paints.push_back({source, destination});
  }
  std::vector<Paint> paints;
};

NMCUSTOMDRAW PartRecord(int bar, int part, UINT state, RECT rect) {
  NMCUSTOMDRAW record{};
  record.hdr.code = om::NM_CSBCUSTOMDRAW;
  record.dwDrawStage = CDDS_ITEMPREPAINT;
  record.rc = rect;
  record.dwItemSpec = static_cast<DWORD_PTR>(part);
  record.uItemState = state;
  record.lItemlParam = bar;
  return record;
}

TEST(ScrollSkinPartsTest, PartsComeFromTheirCells) {
  const om::ScrollBarPartSizes sizes{18, 18, 3};
  RecordingPicture picture;
  NMCUSTOMDRAW prepaint{};
  prepaint.dwDrawStage = CDDS_PREPAINT;
  EXPECT_EQ(om::DrawScrollBarSkinPart(prepaint, &picture, sizes), CDRF_SKIPDEFAULT);
  EXPECT_TRUE(picture.paints.empty());

  // A pressed vertical thumb of 60 pixels: caps, middle and grip from row 7
  // and row 8 of the pressed column.
  EXPECT_EQ(om::DrawScrollBarSkinPart(PartRecord(1, 5, CDIS_SELECTED, {0, 100, 18, 160}), &picture,
                                      sizes),
            CDRF_SKIPDEFAULT);
  ASSERT_EQ(picture.paints.size(), 4u);
  EXPECT_EQ(picture.paints[0].source.top, 700);
  EXPECT_EQ(picture.paints[0].source.left, 200);
  EXPECT_EQ(picture.paints[0].destination.bottom - picture.paints[0].destination.top, 3);
  EXPECT_EQ(picture.paints[1].destination.bottom - picture.paints[1].destination.top, 54);
  EXPECT_EQ(picture.paints[2].source.top, 800) << "the grip";
  EXPECT_EQ(picture.paints[2].destination.top, 100 + 3 + 27 - 9);
  EXPECT_EQ(picture.paints[2].destination.bottom - picture.paints[2].destination.top, 18);
  EXPECT_EQ(picture.paints[3].destination.top, 157);

  // A 20-pixel thumb: 3-pixel caps, a 14-pixel middle and no grip.
  picture.paints.clear();
  om::DrawScrollBarSkinPart(PartRecord(1, 5, CDIS_DEFAULT, {0, 0, 18, 20}), &picture, sizes);
  ASSERT_EQ(picture.paints.size(), 3u);
  EXPECT_EQ(picture.paints[1].destination.bottom - picture.paints[1].destination.top, 14);

  struct Case {
    int bar, part;
    UINT state;
    int row, column;
  };
  const Case cases[] = {
      {0, 5, CDIS_DISABLED, 2, 3},  // a disabled horizontal thumb
      {0, 3, CDIS_SELECTED, 4, 2},  // a pressed horizontal track
      {0, 0, CDIS_HOT, 0, 1},       // a hot left arrow
      {1, 1, CDIS_DEFAULT, 6, 0},   // a down arrow
      {1, 2, CDIS_DEFAULT, 9, 0},   // a vertical page
  };
  for (const Case& c : cases) {
    picture.paints.clear();
    om::DrawScrollBarSkinPart(PartRecord(c.bar, c.part, c.state, {0, 0, 40, 40}), &picture, sizes);
    ASSERT_FALSE(picture.paints.empty());
    EXPECT_EQ(picture.paints[0].source.top, c.row * 100) << c.bar << "/" << c.part;
    EXPECT_EQ(picture.paints[0].source.left, c.column * 100) << c.bar << "/" << c.part;
  }

  picture.paints.clear();
  EXPECT_EQ(
      om::DrawScrollBarSkinPart(PartRecord(3, 32, CDIS_DEFAULT, {0, 0, 18, 18}), &picture, sizes),
      0);
  ASSERT_EQ(picture.paints.size(), 1u);
  EXPECT_EQ(picture.paints[0].source.top, 1000);
  // Without a picture the bars are still taken over, and nothing is drawn.
  EXPECT_EQ(
      om::DrawScrollBarSkinPart(PartRecord(0, 0, CDIS_DEFAULT, {0, 0, 18, 18}), nullptr, sizes),
      CDRF_SKIPDEFAULT);
}

}  // namespace
}  // namespace ormelle::test
