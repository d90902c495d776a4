// Group boxes and list-view headers: the group box's caption place, frame
// and parent's picture, never over its siblings; the header's column looks
// for the normal, hot and pressed columns, its sort arrow and separators,
// driven by the real pointer.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include "skin_fixture.h"
#include "skins/controls/skin_group_box.h"
#include "skins/lists/skin_header_ctrl.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kHostColor = RGB(0, 0, 160);
constexpr COLORREF kFrame = RGB(255, 0, 0);
constexpr COLORREF kCaption = RGB(255, 255, 0);
constexpr COLORREF kNormal = RGB(0, 0, 200);
constexpr COLORREF kHot = RGB(0, 200, 0);
constexpr COLORREF kPressed = RGB(200, 0, 0);
constexpr COLORREF kAscend = RGB(0, 255, 255);
constexpr COLORREF kDescend = RGB(255, 255, 0);
constexpr COLORREF kSeparator = RGB(255, 0, 255);
constexpr int kColumn = 60;

#define SOLID(c) "fillcolor=\"" c "\" bordercolor=\"" c "\""

constexpr char kWindows[] =
    "<window name=\"host\"><property bkcolor=\"rgb(0,0,160)\"/></window>"
    "<window name=\"groupbox\">"
    "  <rect id=\"groupbox.rect\" left=\"0\" top=\"0\" style=\"hole\" "
    "        bordercolor=\"rgb(255,0,0)\"/>"
    "  <text id=\"groupbox.text\" left=\"2\" top=\"0\" textcolor=\"rgb(255,255,0)\" "
    "        bsingleline=\"true\"/>"
    "</window>"
    "<window name=\"listctrl\"><property bkcolor=\"rgb(255,255,255)\"/></window>"
    "<window name=\"headerctrl\">"
    "  <rect id=\"header.bk.nor\" left=\"0\" top=\"0\" " SOLID("rgb(0,0,200)") "/>"
    "  <rect id=\"header.bk.over\" left=\"0\" top=\"0\" " SOLID("rgb(0,200,0)") "/>"
    "  <rect id=\"header.bk.down\" left=\"0\" top=\"0\" " SOLID("rgb(200,0,0)") "/>"
    "  <rect id=\"header.sort.arrow.ascend\" left=\"0\" top=\"0\" width=\"8\" height=\"4\" "
    SOLID("rgb(0,255,255)") "/>"
    "  <rect id=\"header.sort.arrow.descend\" left=\"0\" top=\"0\" width=\"8\" height=\"4\" "
    SOLID("rgb(255,255,0)") "/>"
    "  <rect id=\"header.separator\" left=\"0\" top=\"0\" width=\"2\" height=\"4\" "
    SOLID("rgb(255,0,255)") "/>"
    "  <text id=\"header.text\" left=\"0\" top=\"0\" textcolor=\"rgb(255,255,255)\" "
    "        bsingleline=\"true\"/>"
    "</window>";

TEST(GroupBoxCaption, SitsByTheAlignmentBitsAndIsAsWideAsItsTextAndAPad) {
  struct Case {
    LONG style;
    int offsetX;
    RECT expected;
  };
  const RECT client{0, 0, 200, 100};
  const SIZE text{50, 13};
  const Case cases[] = {
      {BS_GROUPBOX, 5, {5, 2, 59, 15}},
      {BS_GROUPBOX | BS_LEFT, 8, {8, 2, 62, 15}},
      // Right aligned: the caption ends offset x before the right edge.
      {BS_GROUPBOX | BS_RIGHT, 5, {141, 2, 195, 15}},
      {BS_GROUPBOX | BS_CENTER, 5, {75, 2, 129, 15}},
  };
  for (const Case& c : cases) {
    const RECT rect = omSkinGroupBox::CaptionRect(client, text, c.offsetX, 2, c.style);
    EXPECT_TRUE(::EqualRect(&rect, &c.expected)) << c.style << ": " << rect.left << "," << rect.top
                                                 << "," << rect.right << "," << rect.bottom;
  }
}

TEST(HeaderColumn, PlacesTheSortArrowByTheAlignmentAndGivesWayWhenNarrow) {
  struct Case {
    const char* name;
    int align;
    int textWidth;
    bool sorted;
    RECT text;
    RECT arrow;
    bool shown;
  };
  // A column 100 wide and 20 high; the arrow is 8 by 4 and stands on the
  // middle line.
  const RECT col{100, 0, 200, 20};
  const SIZE arrow{8, 4};
  const Case cases[] = {
      {"unsorted", HDF_LEFT, 30, false, {110, 0, 195, 20}, {}, false},
      {"left", HDF_LEFT, 30, true, {105, 0, 140, 20}, {140, 6, 148, 10}, true},
      {"left, narrow", HDF_LEFT, 90, true, {105, 0, 187, 20}, {187, 6, 195, 10}, true},
      {"centre", HDF_CENTER, 30, true, {110, 0, 182, 20}, {161, 6, 169, 10}, true},
      {"centre, narrow", HDF_CENTER, 90, true, {105, 0, 187, 20}, {187, 6, 195, 10}, true},
      {"right", HDF_RIGHT, 30, true, {110, 0, 182, 20}, {182, 6, 190, 10}, true},
      {"right, narrow", HDF_RIGHT, 90, true, {105, 0, 187, 20}, {187, 6, 195, 10}, true},
  };
  for (const Case& c : cases) {
    const auto places = omSkinHeaderCtrl::PlaceColumn(
        col, c.textWidth, c.sorted ? arrow : SIZE{2, 0}, c.align, c.sorted);
    EXPECT_TRUE(::EqualRect(&places.text, &c.text))
        << c.name << ": text " << places.text.left << ".." << places.text.right;
    EXPECT_EQ(places.arrowShown, c.shown) << c.name;
    if (c.shown) {
      EXPECT_TRUE(::EqualRect(&places.arrow, &c.arrow))
          << c.name << ": arrow " << places.arrow.left << "," << places.arrow.top << ".."
          << places.arrow.right << "," << places.arrow.bottom;
    }
  }
  // A column narrower than the arrow and its gap shows no arrow.
  const RECT thin{100, 0, 110, 20};
  EXPECT_FALSE(omSkinHeaderCtrl::PlaceColumn(thin, 0, arrow, HDF_LEFT, true).arrowShown);
}

class GroupHeaderTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    LoadTheme(kWindows);
    host = CreateHost(420, 300);
    // A child dialog without event items leaves the pointer's leave
    // tracking to its children: the system tracks one window at a time.
    ASSERT_EQ(omSkinWindow(host, SK_CHILDDIALOG, "host", FALSE), 1);
    MoveTo(host, 410, 290);
  }

  // The first row of the column x that shows the frame colour; -1 when none.
  int FirstFrameRow(HWND window, int x, int height) {
    for (int y = 0; y < height; ++y) {
      if (PixelAt(window, x, y) == kFrame) return y;
    }
    return -1;
  }

  HWND host = nullptr;
};

// --- Group box -------------------------------------------------------------------

TEST_F(GroupHeaderTest, GroupBoxFramesItsAreaOverTheParentAndLeavesSiblingsAlone) {
  HWND group = CreateChild(host, "button", BS_GROUPBOX, {10, 10, 210, 110}, 1, "Caption");
  HWND inside = CreateChild(host, "static", SS_BLACKRECT, {60, 50, 100, 70}, 2);
  ASSERT_EQ(omSkinWindow(group, SK_GROUPBOX, nullptr, FALSE), 1);

  EXPECT_EQ(PixelAt(group, 0, 60), kFrame);
  EXPECT_EQ(PixelAt(group, 1, 60), kHostColor);
  EXPECT_EQ(PixelAt(group, 100, 99), kFrame);
  EXPECT_EQ(PixelAt(group, 100, 60), kHostColor) << "the parent's picture shows through";
  // The top line runs behind the caption but is not drawn there.
  const int line = FirstFrameRow(group, 150, 20);
  ASSERT_GT(line, 0);
  EXPECT_NE(PixelAt(group, 8, line), kFrame);
  bool captionShown = false;
  for (int x = 5; x < 60 && !captionShown; ++x) {
    for (int y = 0; y < 2 * line + 2 && !captionShown; ++y) {
      captionShown = PixelAt(group, x, y) == kCaption;
    }
  }
  EXPECT_TRUE(captionShown);

  // Painting the group box alone keeps its sibling's pixels.
  const COLORREF sibling = PixelAt(inside, 10, 10);
  ASSERT_NE(sibling, kHostColor);
  ::InvalidateRect(group, nullptr, TRUE);
  EXPECT_EQ(PixelAt(group, 70, 50), sibling);
  // So does the parent's repaint, which asks the group box to refresh.
  ::RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(PixelAt(group, 70, 50), sibling);
  EXPECT_EQ(PixelAt(group, 0, 60), kFrame);

  // Without a caption the frame runs unbroken along the top.
  ::SetWindowTextA(group, "");
  const int top = FirstFrameRow(group, 150, 20);
  EXPECT_EQ(FirstFrameRow(group, 8, 20), top);
  // Right aligned, the gap moves to the right.
  ::SetWindowTextA(group, "Caption");
  ::SetWindowLongA(group, GWL_STYLE, ::GetWindowLongA(group, GWL_STYLE) | BS_RIGHT);
  ::InvalidateRect(group, nullptr, TRUE);
  EXPECT_EQ(PixelAt(group, 8, line), kFrame);
  EXPECT_NE(PixelAt(group, 200 - 8, line), kFrame);
}

// --- List-view header ------------------------------------------------------------

class HeaderTest : public GroupHeaderTest {
 protected:
  HWND ListView(DWORD extra) {
    HWND list = CreateChild(host, WC_LISTVIEWA, LVS_REPORT | extra, {10, 10, 400, 200}, 1);
    const char* names[] = {"Name", "Size", "Type", "Date"};
    for (int i = 0; i < 4; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_FMT;
      column.fmt = LVCFMT_RIGHT;
      column.cx = kColumn;
      column.pszText = const_cast<char*>(names[i]);
      ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    EXPECT_EQ(omSkinWindow(list, SK_LISTCTRL, nullptr, FALSE), 1);
    header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT rect{};
    ::GetClientRect(header, &rect);
    middle = rect.bottom / 2;
    return list;
  }
  // The sort arrow of a right-aligned column ends 10 pixels before its edge.
  COLORREF Arrow(int column) { return PixelAt(header, (column + 1) * kColumn - 14, middle - 2); }
  COLORREF Background(int column) { return PixelAt(header, column * kColumn + 3, 1); }
  COLORREF Separator(int column) { return PixelAt(header, (column + 1) * kColumn - 1, middle); }

  HWND header = nullptr;
  int middle = 0;
};

TEST_F(HeaderTest, ColumnsShowHotPressedAndTheSortArrowOfTheirClicks) {
  // The system's list view keeps objects of its own after these clicks (an
  // unskinned one alone leaves 7 behind here).
  allowedGdiGrowth = 7;
  ListView(0);
  EXPECT_EQ(Background(0), kNormal);
  EXPECT_EQ(Arrow(0), kDescend) << "column 0 sorts descending before any click";
  EXPECT_NE(Arrow(1), kDescend);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(Separator(column), kSeparator);

  MoveTo(header, kColumn + 20, middle);
  EXPECT_TRUE(WaitFor([&] { return Background(1) == kHot; }));
  EXPECT_EQ(Separator(1), kHot) << "no separator on the hot column";
  EXPECT_EQ(Background(0), kNormal);

  Pointer().Move(header, 2 * kColumn + 20, middle).Down().Send();
  EXPECT_TRUE(WaitFor([&] { return Background(2) == kPressed; }));
  EXPECT_EQ(Separator(2), kPressed);
  Pointer().Up().Send();
  EXPECT_TRUE(WaitFor([&] { return Background(2) == kHot; })) << "released over it: hot";
  EXPECT_EQ(Arrow(2), kAscend);
  EXPECT_NE(Arrow(0), kDescend) << "one sort column";

  // A second click within the double-click time would be a double click,
  // which the header does not report as a click.
  const auto apart = [] {
    const DWORD start = ::GetTickCount();
    WaitFor([&] { return ::GetTickCount() - start > ::GetDoubleClickTime() + 50; });
  };
  apart();
  ClickAt(header, 2 * kColumn + 20, middle);
  EXPECT_TRUE(WaitFor([&] { return Arrow(2) == kDescend; }));
  apart();
  ClickAt(header, 3 * kColumn + 20, middle);
  EXPECT_TRUE(WaitFor([&] { return Arrow(3) == kAscend; }));
  EXPECT_NE(Arrow(2), kDescend);

  // The pointer leaving clears the hot column.
  MoveTo(host, 410, 290);
  EXPECT_TRUE(WaitFor([&] { return Background(3) == kNormal; }));
}

TEST_F(HeaderTest, NoSortHeaderFollowsThePointerButNeverPressesOrSorts) {
  ListView(LVS_NOSORTHEADER);
  EXPECT_NE(Arrow(0), kDescend);
  MoveTo(header, kColumn + 20, middle);
  EXPECT_TRUE(WaitFor([&] { return Background(1) == kHot; }));
  // Without the tracker the hot column stays when the pointer leaves.
  MoveTo(host, 410, 290);
  PumpMessages();
  EXPECT_EQ(Background(1), kHot);
  Pointer().Move(header, 2 * kColumn + 20, middle).Down().Send();
  EXPECT_TRUE(WaitFor([&] { return Background(2) == kHot; }));
  EXPECT_NE(Background(2), kPressed);
  Pointer().Up().Send();
  EXPECT_NE(Arrow(2), kAscend);
}

// A reload whose list-view style names another header style gives the
// header that style.
TEST_F(HeaderTest, AReloadGivesTheHeaderTheStyleTheNewSkinNames) {
  ListView(0);
  ASSERT_EQ(Background(0), kNormal);
  TempFolder other;
  other.Write("skin.xml",
              Theme("<window name=\"listctrl\"><property bkcolor=\"rgb(255,255,255)\" "
                    "headerctrl=\"flat\"/></window>"
                    "<window name=\"flat\"><rect id=\"header.bk.nor\" left=\"0\" top=\"0\" " SOLID(
                        "rgb(0,200,0)") "/></window>"));
  other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1);
  ::UpdateWindow(header);
  EXPECT_EQ(Background(0), kHot);
}

}  // namespace
}  // namespace ormelle::test
