// The row skins through the public interface: a skinned list box, list view
// or tree view still behaves as the control it is, paints every row from its
// own copy of an item style, keeps what the host put into a row with that
// row, and survives a host that deletes rows inside a notification.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kRowHeight = 16;

#define SOLID(c) "fillcolor=\"" c "\" bordercolor=\"" c "\""

// Rows paint a blue band with a square at (2, 2): green for "default",
// magenta for "other"; a red button at (30, 2) is an event item.
#define ROW_TEMPLATES(green, other) \
  "<drawitem id=\"default\">"                                                        \
  "  <rect id=\"mark\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\" " \
  SOLID(green) "/>"                                                                  \
  "  <eventitem id=\"button\" left=\"30\" top=\"2\" width=\"10\" height=\"10\" "     \
  "             state=\"all\" sendparent=\"true\">"                                   \
  "    <rect left=\"0\" top=\"0\" state=\"all\" " SOLID("rgb(255,0,0)") "/>"         \
  "  </eventitem>"                                                                   \
  "</drawitem>"                                                                      \
  "<drawitem id=\"other\">"                                                          \
  "  <rect left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\" " SOLID(other) "/>" \
  "</drawitem>"                                                                      \
  "<drawitem id=\"col_1\">"                                                          \
  "  <rect left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\" " SOLID(other) "/>" \
  "</drawitem>"

#define LIST_WINDOWS(green, other) \
  "<window name=\"listbox\"><property bkcolor=\"rgb(0,0,255)\"/>"                           \
  "  <listboxinfo>" ROW_TEMPLATES(green, other) "</listboxinfo></window>"                    \
  "<window name=\"listctrl\"><property bkcolor=\"rgb(0,0,255)\"/>"                          \
  "  <listctrlinfo itemheight=\"16\">" ROW_TEMPLATES(green, other) "</listctrlinfo></window>" \
  "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"                          \
  "  <treectrlinfo itemheight=\"16\">" ROW_TEMPLATES(green, other) "</treectrlinfo></window>"

constexpr char kWindows[] = LIST_WINDOWS("rgb(0,255,0)", "rgb(255,0,255)");
constexpr char kReloaded[] = LIST_WINDOWS("rgb(0,255,0)", "rgb(0,255,255)");
// A list box with a button of its own along its right side, beside the
// rows' buttons.
constexpr char kOwnButton[] =
    "<window name=\"listbox\"><property bkcolor=\"rgb(0,0,255)\"/>"
    "  <eventitem id=\"own\" left=\"120\" top=\"0\" width=\"20\" height=\"100\" "
    "             state=\"all\" sendparent=\"true\"/>"
    "  <listboxinfo>" ROW_TEMPLATES("rgb(0,255,0)", "rgb(255,0,255)") "</listboxinfo></window>";
// A list box over a picture of its own, which it scrolls by repainting.
constexpr char kPictured[] =
    "<window name=\"pictured\"><property bkcolor=\"rgb(0,0,255)\"/>"
    "  <rect id=\"background\" left=\"0\" top=\"0\" state=\"all\" " SOLID("rgb(0,255,255)") "/>"
    "  <listboxinfo>" ROW_TEMPLATES("rgb(0,255,0)", "rgb(255,0,255)") "</listboxinfo></window>";

class ListsTest : public SkinTest {
 public:
  // The system controls keep some GDI objects for the process from their
  // first use on: make them before any test counts.
  static void SetUpTestSuite() {
    HWND host = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
    for (const std::string name : {"listbox", WC_LISTVIEWA, WC_TREEVIEWA}) {
      HWND control = ::CreateWindowExA(
          0, name.c_str(), "",
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LVS_REPORT | TVS_HASBUTTONS, 0,
          0, 200, 150, host, nullptr, nullptr, nullptr);
      ::SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
      ::SendMessageA(control, LB_SETCURSEL, 0, 0);
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 50;
      if (name == WC_LISTVIEWA) {
        ::SendMessageA(control, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      }
      ::SetFocus(control);
      ::SendMessageA(control, WM_KEYDOWN, VK_DOWN, 0);
      ::UpdateWindow(control);
      PumpMessages();
      ::DestroyWindow(control);
    }
    ::DestroyWindow(host);
    PumpMessages();
  }

 protected:
  HWND CreateListBox(HWND host, DWORD extra = 0, int id = 1, int x = 0) {
    HWND list = CreateChild(
        host, "listbox",
        WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | extra,
        {x, 0, x + 150, 100}, id);
    ::SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowHeight);
    return list;
  }
  static void Add(HWND list, const char* text) {
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // One column of that width and the rows "row" in a report view.
  static void AddColumnAndRows(HWND view, int width, int rows) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = width;
    ::SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    for (int row = 0; row < rows; ++row) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = const_cast<char*>("row");
      ::SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  static HTREEITEM InsertNode(HWND tree, HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA request{};
    request.hParent = parent;
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT;
    request.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&request)));
  }
  void Reload(const char* windows) {
    TempFolder other;
    other.Write("skin.xml", Theme(windows));
    other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
    ASSERT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1);
  }
  // The colour of the square of a list-box row.
  COLORREF RowMark(HWND list, int row) { return PixelAt(list, 4, row * kRowHeight + 4); }
};

TEST_F(ListsTest, SkinnedListBoxTellsTheHostWhatAPlainOneTells) {
  // The system list box keeps objects of its own after a click and a key
  // (an unskinned one alone leaves 11 behind here).
  allowedGdiGrowth = 12;
  LoadTheme(kWindows);
  HWND host = CreateHost(320, 120);
  HWND plain = CreateListBox(host, 0, 1, 0);
  HWND skinned = CreateListBox(host, 0, 2, 160);
  for (HWND list : {plain, skinned}) {
    for (const char* text : {"one", "two", "three", "four", "five", "six", "seven", "eight"}) {
      Add(list, text);
    }
  }
  ASSERT_EQ(omSkinWindow(skinned, SK_LISTBOX, nullptr, FALSE), 1);
  EXPECT_EQ(RowMark(skinned, 0), kGreen);
  EXPECT_EQ(PixelAt(skinned, 20, 4), kBlue);

  struct Seen {
    std::vector<int> codes;
    LRESULT selection;
  };
  auto drive = [&](HWND list) {
    ::SetFocus(list);
    PumpMessages();
    events.clear();
    ClickAt(list, 60, kRowHeight + 5);
    ::SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(list, WM_KEYUP, VK_DOWN, 0);
    PumpMessages();
    Seen seen{{}, ::SendMessageA(list, LB_GETCURSEL, 0, 0)};
    for (const HostEvent& event : events) {
      if (event.msg == WM_COMMAND && event.from == list) seen.codes.push_back(event.code);
    }
    return seen;
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_EQ(a.selection, 2);
  EXPECT_EQ(a.selection, b.selection);
  EXPECT_EQ(a.codes, b.codes);
  // The selected row shows its state; the skin paints it from the row copy.
  EXPECT_EQ(RowMark(skinned, 2), kGreen);
}

int CALLBACK ByItemData(LPARAM a, LPARAM b, LPARAM) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// What a host sees of a control: the notifications it sent, in order. How
// often a control asks for the cursor depends on when the pointer's moves
// arrive, not on the control, so those requests are left out.
std::vector<int> NotificationsFrom(const std::vector<HostEvent>& events, HWND control) {
  std::vector<int> codes;
  for (const HostEvent& event : events) {
    const bool cursorRequest =
        event.msg == WM_NOTIFY && event.code == static_cast<int>(NM_SETCURSOR);
    if ((event.msg == WM_NOTIFY || event.msg == WM_COMMAND) && event.from == control &&
        !cursorRequest) {
      codes.push_back(event.code);
    }
  }
  return codes;
}

// What a host saw of a scrolled control after the same input: the
// notifications, the selected row and the first visible row after a wheel
// turn and after a line scroll.
struct ScrolledSeen {
  std::vector<int> codes;
  LRESULT selection, afterWheel, afterScroll;
};

// The skinned control told the host what the plain one told, which chose
// the expected row, scrolled, and sent the notification named.
void ExpectTheSame(const ScrolledSeen& plain, const ScrolledSeen& skinned, LRESULT selection,
                   UINT mustSend) {
  EXPECT_EQ(plain.selection, selection);
  EXPECT_GT(plain.afterWheel, 0);
  EXPECT_EQ(plain.selection, skinned.selection);
  EXPECT_EQ(plain.afterWheel, skinned.afterWheel);
  EXPECT_EQ(plain.afterScroll, skinned.afterScroll);
  EXPECT_EQ(plain.codes, skinned.codes);
  EXPECT_NE(std::find(skinned.codes.begin(), skinned.codes.end(), static_cast<int>(mustSend)),
            skinned.codes.end());
}

TEST_F(ListsTest, SkinnedListViewTellsTheHostWhatAPlainOneTells) {
  allowedGdiGrowth = 12;
  LoadTheme(kWindows);
  HWND host = CreateHost(420, 160);
  auto create = [&](int x, int id) {
    HWND view = CreateChild(host, WC_LISTVIEWA,
                            WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                            {x, 0, x + 200, 150}, id);
    for (int column = 0; column < 2; ++column) {
      LVCOLUMNA info{};
      info.mask = LVCF_WIDTH | LVCF_TEXT;
      info.cx = 80;
      info.pszText = const_cast<char*>(column ? "Size" : "Name");
      ::SendMessageA(view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&info));
    }
    for (int row = 0; row < 30; ++row) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = const_cast<char*>("file");
      ::SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    return view;
  };
  HWND plain = create(0, 1);
  HWND skinned = create(210, 2);
  ASSERT_EQ(omSkinWindow(skinned, SK_LISTCTRL, nullptr, FALSE), 1);

  using Seen = ScrolledSeen;
  auto drive = [&](HWND view) {
    // Each starts with the pointer in the gap between the two.
    MoveTo(host, 205, 5);
    ::SetFocus(view);
    PumpMessages();
    events.clear();
    RECT row{};
    row.left = LVIR_BOUNDS;
    ::SendMessageA(view, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    ClickAt(view, 100, row.top + 3);
    ::SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(view, WM_KEYUP, VK_DOWN, 0);
    PumpMessages();
    Seen seen{};
    seen.selection = ::SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    ::SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(0, 0));
    PumpMessages();
    seen.afterWheel = ::SendMessageA(view, LVM_GETTOPINDEX, 0, 0);
    ::SendMessageA(view, WM_VSCROLL, SB_LINEDOWN, 0);
    PumpMessages();
    seen.afterScroll = ::SendMessageA(view, LVM_GETTOPINDEX, 0, 0);
    // A click on the second column's header.
    HWND header = reinterpret_cast<HWND>(::SendMessageA(view, LVM_GETHEADER, 0, 0));
    RECT column{};
    ::SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&column));
    ClickAt(view, column.left + 20, column.top + 4);
    seen.codes = NotificationsFrom(events, view);
    return seen;
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  ExpectTheSame(a, b, 2, LVN_COLUMNCLICK);
}

// A window skinned as a list view may be the parent of a list or tree view,
// whose key-down records are packed and may lie at any address.
TEST_F(ListsTest, ASkinnedListViewReadsAPackedNotificationAtAnyAddress) {
  LoadTheme(kWindows);
  HWND host = CreateHost(220, 160);
  HWND view = CreateChild(host, WC_LISTVIEWA, LVS_REPORT, {0, 0, 200, 150});
  ASSERT_EQ(omSkinWindow(view, SK_LISTCTRL, nullptr, FALSE), 1);
  alignas(8) unsigned char record[sizeof(NMLVKEYDOWN) + 1] = {};
  NMLVKEYDOWN key{};
  key.hdr.hwndFrom = host;
  key.hdr.code = LVN_KEYDOWN;
  key.wVKey = VK_DOWN;
  std::memcpy(record + 1, &key, sizeof(key));
  EXPECT_EQ(::SendMessageA(view, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(record + 1)), 0);
}

TEST_F(ListsTest, SkinnedTreeViewTellsTheHostWhatAPlainOneTells) {
  allowedGdiGrowth = 12;
  LoadTheme(kWindows);
  HWND host = CreateHost(420, 160);
  auto create = [&](int x, int id) {
    HWND tree = CreateChild(
        host, WC_TREEVIEWA,
        WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
        {x, 0, x + 200, 150}, id);
    for (int folder = 0; folder < 12; ++folder) {
      TVINSERTSTRUCTA request{};
      request.hParent = TVI_ROOT;
      request.hInsertAfter = TVI_LAST;
      request.item.mask = TVIF_TEXT;
      request.item.pszText = const_cast<char*>("Folder");
      HTREEITEM parent = reinterpret_cast<HTREEITEM>(
          ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&request)));
      request.hParent = parent;
      request.item.pszText = const_cast<char*>("File");
      for (int file = 0; file < 3; ++file) {
        ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&request));
      }
    }
    return tree;
  };
  HWND plain = create(0, 1);
  HWND skinned = create(210, 2);
  ASSERT_EQ(omSkinWindow(skinned, SK_TREECTRL, nullptr, FALSE), 1);

  // The position of an item among the rows the tree shows, counted from
  // the first root: the rows above the window too.
  auto rowOf = [](HWND tree, HTREEITEM wanted) {
    int row = 0;
    for (auto item =
             reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item && item != wanted; ++row) {
      item = reinterpret_cast<HTREEITEM>(
          ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    }
    return row;
  };
  auto itemAt = [](HWND tree, WPARAM which) {
    return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, which, 0));
  };
  using Seen = ScrolledSeen;
  auto drive = [&](HWND tree) {
    // Each starts with the pointer in the gap between the two.
    MoveTo(host, 205, 5);
    ::SetFocus(tree);
    PumpMessages();
    events.clear();
    HTREEITEM second = reinterpret_cast<HTREEITEM>(::SendMessageA(
        tree, TVM_GETNEXTITEM, TVGN_NEXT, ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    RECT row{};
    std::memcpy(&row, &second, sizeof(second));
    ::SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&row));
    ClickAt(tree, row.left + 5, row.top + 3);
    // Opens the folder, then walks into it.
    for (WPARAM key : {VK_RIGHT, VK_DOWN}) {
      ::SendMessageA(tree, WM_KEYDOWN, key, 0);
      ::SendMessageA(tree, WM_KEYUP, key, 0);
    }
    PumpMessages();
    Seen seen{};
    seen.selection = rowOf(tree, itemAt(tree, TVGN_CARET));
    ::SendMessageA(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(0, 0));
    PumpMessages();
    seen.afterWheel = rowOf(tree, itemAt(tree, TVGN_FIRSTVISIBLE));
    ::SendMessageA(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    PumpMessages();
    seen.afterScroll = rowOf(tree, itemAt(tree, TVGN_FIRSTVISIBLE));
    seen.codes = NotificationsFrom(events, tree);
    return seen;
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  ExpectTheSame(a, b, 2, TVN_ITEMEXPANDEDA);
}

TEST_F(ListsTest, RowsStayWithTheirItems) {
  LoadTheme(kOwnButton);
  HWND host = CreateHost();
  HWND list = CreateListBox(host, LBS_SORT);
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, nullptr, FALSE), 1);
  Add(list, "b");
  Add(list, "c");
  ASSERT_EQ(omSetItemStyle(list, 1, 0, "other", TRUE), 1);
  EXPECT_EQ(RowMark(list, 1), kMagenta);

  // "a" is filed first: "c" and its row style move down together.
  Add(list, "a");
  EXPECT_EQ(RowMark(list, 2), kMagenta);
  EXPECT_EQ(RowMark(list, 1), kGreen);
  // A refused deletion changes nothing; a real one moves the rows up.
  EXPECT_EQ(::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(RowMark(list, 2), kMagenta);
  ::SendMessageA(list, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(RowMark(list, 1), kMagenta);

  // Rows outside the list give 0 and change nothing.
  EXPECT_EQ(omSetItemStyle(list, -1, 0, "other", TRUE), 0);
  EXPECT_EQ(omSetItemStyle(list, 2, 0, "other", TRUE), 0);
  EXPECT_EQ(omSetItemStyle(list, 0, 0, "missing", TRUE), 0);
  EXPECT_EQ(omSetItemStyle(list, 1, 0, "other", TRUE), 1);
  EXPECT_EQ(omGetProgressItemPos(list, 0, 0), 0);

  // A reset list starts its rows from the template again, and keeps the
  // style's own button. (Two clicks in a row may be taken for a double
  // click.)
  const auto ownClicks = [&] {
    events.clear();
    ClickAt(list, 125, 5);
    return std::count_if(events.begin(), events.end(), [](const HostEvent& event) {
      return event.msg == SKM_EVENTITEM &&
             (event.code == EVENT_CLICK || event.code == EVENT_DBLCLICK);
    });
  };
  ASSERT_EQ(ownClicks(), 1);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(ownClicks(), 1);
  Add(list, "x");
  Add(list, "y");
  EXPECT_EQ(RowMark(list, 1), kGreen);
}

// The redraw switches a list box gets after the skin's, as a host that
// subclassed it sees them.
std::vector<WPARAM> redrawSwitches;
WNDPROC skinnedListProc = nullptr;
LRESULT CALLBACK RecordRedraw(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETREDRAW) redrawSwitches.push_back(wParam);
  return ::CallWindowProcA(skinnedListProc, window, msg, wParam, lParam);
}

TEST_F(ListsTest, ScrollingOverAPictureKeepsTheHostsVisibilityAndRedraw) {
  LoadTheme(kPictured);
  HWND host = CreateHost();
  HWND list = CreateListBox(host);
  for (int i = 0; i < 40; ++i) Add(list, "row");
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, "pictured", FALSE), 1);
  skinnedListProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordRedraw)));
  auto top = [&] { return ::SendMessageA(list, LB_GETTOPINDEX, 0, 0); };
  // Each way of scrolling that repaints over the picture moves the list.
  auto scroll = [&] {
    ::SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
    const LRESULT before = top();
    ::SendMessageA(list, WM_VSCROLL, SB_LINEDOWN, 0);
    POINT middle{50, 50};
    ::ClientToScreen(list, &middle);
    ::SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                   MAKELPARAM(middle.x, middle.y));
    EXPECT_GT(top(), before);
  };
  // Whether inserting a row into view invalidates the list box.
  auto insertInvalidates = [&] {
    PumpMessages();
    ::ValidateRect(list, nullptr);
    ::SendMessageA(list, LB_INSERTSTRING, top() + 1, reinterpret_cast<LPARAM>("new"));
    return ::GetUpdateRect(list, nullptr, FALSE) != FALSE;
  };

  // Shown and left alone, the skin pauses redraw around the scroll.
  scroll();
  EXPECT_EQ(redrawSwitches, (std::vector<WPARAM>{FALSE, TRUE, FALSE, TRUE, FALSE, TRUE}));
  ASSERT_TRUE(insertInvalidates());

  // A hidden list box gets no switch, which would show it.
  redrawSwitches.clear();
  ::ShowWindow(list, SW_HIDE);
  scroll();
  EXPECT_FALSE(::GetWindowLongA(list, GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(redrawSwitches.empty());

  // A host that turned redraw off keeps it off.
  ::ShowWindow(list, SW_SHOWNA);
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  redrawSwitches.clear();
  scroll();
  EXPECT_TRUE(redrawSwitches.empty());
  EXPECT_FALSE(insertInvalidates());
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(insertInvalidates());
  ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skinnedListProc));
}

// Where the rows leave room, a list box shows the skin's colour or picture,
// not the system's white, and a recolour reaches the picture under its rows.
TEST_F(ListsTest, AListBoxShowsItsSkinWhereTheRowsLeaveRoom) {
  LoadTheme(std::string(kWindows) + kPictured);
  HWND host = CreateHost(320);
  HWND plain = CreateListBox(host);
  HWND pictured = CreateListBox(host, 0, 2, 160);
  for (HWND list : {plain, pictured}) {
    for (int i = 0; i < 3; ++i) Add(list, "row");
  }
  ASSERT_EQ(omSkinWindow(plain, SK_LISTBOX, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(pictured, SK_LISTBOX, "pictured", FALSE), 1);
  const int below = 3 * kRowHeight + 20;
  EXPECT_EQ(PixelAt(plain, 75, below), kBlue);
  ASSERT_EQ(PixelAt(pictured, 75, below), kCyan);
  ASSERT_EQ(PixelAt(pictured, 75, 8), kCyan);

  omAdjustColor(120, 100, 0);
  const COLORREF shifted = PixelAt(pictured, 75, below);
  EXPECT_NE(shifted, kCyan);
  EXPECT_EQ(PixelAt(pictured, 75, 8), shifted);
  EXPECT_NE(PixelAt(plain, 75, below), kBlue);
  EXPECT_NE(PixelAt(plain, 75, below), RGB(255, 255, 255));
  omAdjustColor(0, 100, 0);
}

TEST_F(ListsTest, ARowEventItemReportsItsRowAndTheHostMayDeleteIt) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND list = CreateListBox(host);
  for (const char* text : {"one", "two", "three"}) Add(list, text);
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, nullptr, FALSE), 1);
  ASSERT_EQ(PixelAt(list, 35, kRowHeight + 5), kRed);

  onEvent = [&](const HostEvent& event) {
    if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) {
      ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(event.index), 0);
    }
  };
  ClickAt(list, 35, kRowHeight + 5);
  std::vector<int> clicked;
  for (const HostEvent& event : events) {
    if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) clicked.push_back(event.index);
  }
  ASSERT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 2);

  // The host may also destroy the control.
  events.clear();
  onEvent = [&](const HostEvent& event) {
    if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) ::DestroyWindow(list);
  };
  ClickAt(list, 35, 5);
  EXPECT_FALSE(::IsWindow(list));
}

// After a reload or a colour change a row keeps its template and what the
// host put into it, and a row given another template afterwards takes the
// same colours as its neighbours.
TEST_F(ListsTest, AReloadOrRecolourKeepsWhatTheHostPutIntoRows) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND list = CreateListBox(host);
  for (const char* text : {"one", "two"}) Add(list, text);
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, nullptr, FALSE), 1);
  ASSERT_EQ(omSetItemStyle(list, 0, 0, "other", TRUE), 1);
  ASSERT_EQ(omSetDrawItemVisibleEx(list, 1, 0, "mark", FALSE, TRUE), 1);
  EXPECT_EQ(RowMark(list, 1), kBlue);

  Reload(kReloaded);
  EXPECT_EQ(RowMark(list, 0), kCyan);
  EXPECT_EQ(RowMark(list, 1), kBlue);
  EXPECT_EQ(omSetDrawItemVisibleEx(list, 1, 0, "mark", TRUE, TRUE), 1);
  EXPECT_EQ(RowMark(list, 1), kGreen);

  ASSERT_EQ(omAdjustColor(120, 80, 10), 1);
  ::UpdateWindow(list);
  const COLORREF recoloured = RowMark(list, 0);
  ASSERT_NE(recoloured, kCyan);
  ASSERT_EQ(omSetItemStyle(list, 1, 0, "other", TRUE), 1);
  EXPECT_EQ(RowMark(list, 1), recoloured);
}

TEST_F(ListsTest, ListViewCellsFollowRowsAndColumns) {
  LoadTheme(kWindows);
  HWND host = CreateHost(300, 150);
  HWND view = CreateChild(host, WC_LISTVIEWA,
                          WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER,
                          {0, 0, 300, 150});
  for (int column = 0; column < 2; ++column) {
    LVCOLUMNA info{};
    info.mask = LVCF_WIDTH;
    info.cx = 60;
    ::SendMessageA(view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&info));
  }
  ASSERT_EQ(omSkinWindow(view, SK_LISTCTRL, nullptr, FALSE), 1);
  for (int row = 0; row < 3; ++row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = 100;  // beyond the rows: appended
    item.pszText = const_cast<char*>("row");
    ::SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  auto mark = [&](int row, int column) {
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_LABEL;
    ::SendMessageA(view, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&cell));
    return PixelAt(view, cell.left + 4, cell.top + 4);
  };
  // Column 1 has a template of its own.
  EXPECT_EQ(mark(0, 0), kGreen);
  EXPECT_EQ(mark(0, 1), kMagenta);
  ASSERT_EQ(omSetDrawItemVisibleEx(view, 2, 0, "mark", FALSE, TRUE), 1);
  EXPECT_EQ(mark(2, 0), kBlue);

  // A column inserted in front moves every cell's value with it.
  LVCOLUMNA info{};
  info.mask = LVCF_WIDTH;
  info.cx = 60;
  ::SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&info));
  ::InvalidateRect(view, nullptr, TRUE);
  EXPECT_EQ(mark(2, 1), kBlue);
  EXPECT_EQ(mark(2, 2), kMagenta);

  // Cells outside the rows and columns give 0.
  EXPECT_EQ(omSetDrawItemVisibleEx(view, 0, -1, "mark", FALSE, TRUE), 0);
  EXPECT_EQ(omSetDrawItemVisibleEx(view, 0, 3, "mark", FALSE, TRUE), 0);
  EXPECT_EQ(omSetDrawItemVisibleEx(view, -1, 0, "mark", FALSE, TRUE), 0);
  EXPECT_EQ(omSetDrawItemVisibleEx(view, 3, 0, "mark", FALSE, TRUE), 0);

  // A click on a cell's button names its column and row, also in a column
  // that starts right of the window's edge.
  for (int column : {0, 1}) {
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_LABEL;
    ::SendMessageA(view, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    events.clear();
    ClickAt(view, cell.left + 35, cell.top + 5);
    std::vector<int> clicked;
    for (const HostEvent& event : events) {
      if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) clicked.push_back(event.index);
    }
    EXPECT_EQ(clicked, std::vector<int>{MAKELONG(column, 1)}) << "column " << column;
  }

  // A sort takes the cells along with their rows: the rows come in reverse.
  for (int row = 0; row < 3; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = 3 - row;
    ::SendMessageA(view, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  ASSERT_TRUE(::SendMessageA(view, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(ByItemData)));
  EXPECT_EQ(mark(0, 1), kBlue);
  EXPECT_EQ(mark(2, 1), kGreen);
  ::SendMessageA(view, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(omSetDrawItemVisibleEx(view, 0, 0, "mark", FALSE, TRUE), 0);
}

// The list view measured its rows when it was made, before the skin could
// answer; the style's row height holds from the attach on, and a reload
// with another height changes it again.
TEST_F(ListsTest, ListViewRowsTakeTheStylesHeight) {
  const auto windows = [](int height) {
    return "<window name=\"listctrl\"><property bkcolor=\"rgb(0,0,255)\"/><listctrlinfo "
           "itemheight=\"" +
           std::to_string(height) +
           "\">" ROW_TEMPLATES("rgb(0,255,0)", "rgb(255,0,255)") "</listctrlinfo></window>";
  };
  LoadTheme(windows(30));
  HWND host = CreateHost(300, 200);
  HWND view = CreateChild(host, WC_LISTVIEWA, WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                          {0, 0, 300, 200});
  AddColumnAndRows(view, 100, 2);
  const auto rowTop = [&](int row) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    ::SendMessageA(view, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&rect));
    return rect.top;
  };
  ASSERT_EQ(omSkinWindow(view, SK_LISTCTRL, nullptr, FALSE), 1);
  // The marks are painted where the rows now are, the first row's band
  // below its mark where a row of the old height would have its own mark;
  // below the rows the list view shows the skin's colour, not its own.
  const auto expectRows = [&](int height) {
    EXPECT_EQ(rowTop(1) - rowTop(0), height);
    EXPECT_EQ(PixelAt(view, 4, rowTop(1) + 4), kGreen);
    EXPECT_EQ(PixelAt(view, 4, rowTop(0) + 20), kBlue);
    EXPECT_EQ(PixelAt(view, 150, 190), kBlue);
  };
  expectRows(30);
  Reload(windows(40).c_str());
  expectRows(40);
}

TEST_F(ListsTest, TreeNodesHaveTheirOwnStylesUntilDeleted) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE | TVS_HASBUTTONS, {0, 0, 200, 150});
  HTREEITEM root = InsertNode(tree, TVI_ROOT, "Documents");
  HTREEITEM child = InsertNode(tree, root, "Letters");
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  EXPECT_EQ(PixelAt(tree, 4, 4), kGreen);
  // Rows are painted down to the next one, whatever height the tree reports.
  EXPECT_EQ(PixelAt(tree, 100, kRowHeight - 1), kBlue);
  // The child row is indented by one level.
  EXPECT_EQ(PixelAt(tree, 16 + 4, kRowHeight + 4), kGreen);

  const int node = static_cast<int>(reinterpret_cast<intptr_t>(child));
  EXPECT_EQ(omSetItemStyle(tree, node, 0, "other", TRUE), 1);
  EXPECT_EQ(PixelAt(tree, 16 + 4, kRowHeight + 4), kMagenta);
  EXPECT_EQ(omSetProgressItemPos(tree, node, 0, 5), 0);  // not for trees
  // Values that never were items of the tree are refused, not read through.
  for (int stranger : {1, 0x73, 0x10000, -1}) {
    EXPECT_EQ(omSetItemStyle(tree, stranger, 0, "other", TRUE), 0);
    EXPECT_EQ(omSetDrawItemValueEx(tree, stranger, 0, "any", "text", TRUE), 0);
  }
  // A node added later can be addressed, and no longer once it is deleted.
  const int later = static_cast<int>(reinterpret_cast<intptr_t>(InsertNode(tree, root, "Drafts")));
  EXPECT_EQ(omSetItemStyle(tree, later, 0, "other", TRUE), 1);
  ::SendMessageA(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(later));
  EXPECT_EQ(omSetItemStyle(tree, later, 0, "other", TRUE), 0);

  ::SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(omSetItemStyle(tree, node, 0, "other", TRUE), 0);
  EXPECT_EQ(PixelAt(tree, 100, 100), kBlue);
}

// The skin's indent step may be any number: rows two levels deep are
// placed at the edge of the coordinates, not past it.
TEST_F(ListsTest, ATreeTakesAnyIndentStep) {
  LoadTheme(
      "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
      "  <treectrlinfo itemheight=\"16\" levelpos=\"2147483647\">" ROW_TEMPLATES(
          "rgb(0,255,0)", "rgb(255,0,255)") "  </treectrlinfo></window>");
  HWND host = CreateHost();
  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE, {0, 0, 200, 150});
  HTREEITEM top = InsertNode(tree, TVI_ROOT, "Top");
  HTREEITEM middle = InsertNode(tree, top, "Middle");
  InsertNode(tree, middle, "Deep");
  for (HTREEITEM node : {top, middle}) {
    ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
  }
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  EXPECT_EQ(PixelAt(tree, 4, 4), kGreen);
  // The pointer over the deep row looks for the row's event items there.
  ::SendMessageA(tree, WM_MOUSEMOVE, 0, MAKELPARAM(35, 2 * kRowHeight + 5));
  EXPECT_EQ(PixelAt(tree, 4, 4), kGreen);
}

// A row's band reaches down to the next row, one line below the height
// that some trees report and repaint: a band that goes, as the selection or
// the pointer moves on, leaves no line of itself behind.
TEST_F(ListsTest, ATreeRowsBandGoesWithItsWholeRow) {
  LoadTheme(
      "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
      "  <rect id=\"item\" left=\"0\" top=\"0\" state=\"checked\" " SOLID("rgb(255,0,0)") "/>"
      "  <rect id=\"item\" left=\"0\" top=\"0\" state=\"over\" " SOLID("rgb(0,255,0)") "/>"
      "  <treectrlinfo itemheight=\"16\" bDrawOver=\"true\">" ROW_TEMPLATES("rgb(0,255,0)",
                                                                             "rgb(255,0,255)")
      "  </treectrlinfo></window>");
  HWND host = CreateHost();
  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE | TVS_SHOWSELALWAYS, {0, 0, 200, 150});
  HTREEITEM first = InsertNode(tree, TVI_ROOT, "First");
  HTREEITEM second = InsertNode(tree, TVI_ROOT, "Second");
  InsertNode(tree, TVI_ROOT, "Third");
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  const int lastLine = 2 * kRowHeight - 1;  // of the second row
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(second));
  ASSERT_EQ(PixelAt(tree, 100, lastLine), kRed);
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(PixelAt(tree, 100, kRowHeight - 1), kRed);
  EXPECT_EQ(PixelAt(tree, 100, lastLine), kBlue);

  MoveTo(tree, 100, kRowHeight + 5);
  ASSERT_EQ(PixelAt(tree, 100, lastLine), kGreen);
  MoveTo(tree, 100, 2 * kRowHeight + 5);
  EXPECT_EQ(PixelAt(tree, 100, lastLine), kBlue);
  EXPECT_EQ(PixelAt(tree, 100, 3 * kRowHeight - 1), kGreen);
}

// The skin draws the whole row: a click anywhere on it, beside the tree's
// own short label too, selects the row as a click on the label does, even
// when the pointer slips a pixel meanwhile; a longer move drags the row, and
// a double click there expands it.
TEST_F(ListsTest, AClickOnADrawnTreeRowSelectsIt) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS,
                          {0, 0, 200, 150});
  HTREEITEM first = InsertNode(tree, TVI_ROOT, "A");
  HTREEITEM second = InsertNode(tree, TVI_ROOT, "B");
  InsertNode(tree, second, "C");
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
  auto selected = [&] {
    return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  };
  auto notified = [&](UINT code) {
    return std::any_of(events.begin(), events.end(), [code](const HostEvent& event) {
      return event.msg == WM_NOTIFY && event.code == static_cast<int>(code);
    });
  };
  events.clear();
  Pointer().Move(tree, 180, kRowHeight + 8).Down().Move(tree, 181, kRowHeight + 9).Up().Send();
  EXPECT_TRUE(WaitFor([&] { return selected() == second; }));
  EXPECT_TRUE(notified(TVN_SELCHANGEDA));
  EXPECT_FALSE(notified(TVN_BEGINDRAGA));
  events.clear();
  Pointer().Move(tree, 150, 8).Down().Move(tree, 160, 8).Up().Send();
  EXPECT_TRUE(WaitFor([&] { return notified(TVN_BEGINDRAGA); }));
  ClickAt(tree, 180, 8);
  EXPECT_TRUE(WaitFor([&] { return selected() == first; }));
  // The row's event item still reports itself and keeps the selection.
  events.clear();
  ClickAt(tree, 34, kRowHeight + 6);
  EXPECT_TRUE(WaitFor([&] {
    return std::any_of(events.begin(), events.end(),
                       [](const HostEvent& event) { return event.msg == SKM_EVENTITEM; });
  }));
  EXPECT_EQ(selected(), first);
  // Below the last row nothing is selected.
  ClickAt(tree, 180, 140);
  EXPECT_EQ(selected(), first);
  Pointer().Move(tree, 180, kRowHeight + 8).Down().Up().Down().Up().Send();
  EXPECT_TRUE(WaitFor([&] {
    return (::SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(second),
                           TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
  }));
}

// A row template with a part of every kind that the row exports reach: two
// squares (index 1 and 2), an image without a picture, an event item with a
// square (red, grey when disabled), a text and an image inside, and a
// progress bar (grey, its step yellow).
constexpr char kRowParts[] =
    "<window name=\"listbox\"><property bkcolor=\"rgb(0,0,255)\"/><listboxinfo>"
    "<drawitem id=\"default\">"
    "  <rect id=\"mark\" index=\"1\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\" "
    SOLID("rgb(0,255,0)") "/>"
    "  <rect id=\"mark2\" index=\"2\" left=\"10\" top=\"2\" width=\"6\" height=\"6\" "
    "        state=\"all\" " SOLID("rgb(255,0,255)") "/>"
    "  <image id=\"picture\" index=\"3\" left=\"120\" top=\"2\" width=\"4\" height=\"4\" "
    "         state=\"all\"/>"
    "  <eventitem id=\"button\" left=\"20\" top=\"1\" width=\"40\" height=\"14\" state=\"all\">"
    "    <rect left=\"0\" top=\"0\" width=\"10\" state=\"normal\" " SOLID("rgb(255,0,0)") "/>"
    "    <rect left=\"0\" top=\"0\" width=\"10\" state=\"disable\" "
    SOLID("rgb(128,128,128)") "/>"
    "    <text id=\"defaultText\" left=\"10\" top=\"0\" width=\"24\" "
    "          textcolor=\"rgb(255,255,255)\" state=\"all\" bsingleline=\"true\"/>"
    "    <image id=\"defaultImage\" left=\"34\" top=\"0\" width=\"4\" height=\"4\" "
    "           state=\"all\"/>"
    "  </eventitem>"
    "  <progressitem left=\"70\" top=\"2\" width=\"40\" height=\"10\" value=\"50\" "
    "                state=\"all\">"
    "    <rect id=\"progress.bk\" left=\"0\" top=\"0\" state=\"all\" "
    SOLID("rgb(128,128,128)") "/>"
    "    <rect id=\"progress.step\" left=\"0\" top=\"0\" state=\"all\" "
    SOLID("rgb(255,255,0)") "/>"
    "  </progressitem>"
    "</drawitem></listboxinfo></window>";

// A 4 x 4 24-bit bitmap of one colour.
std::string SolidBitmap(COLORREF color) {
  std::string rows;
  for (int pixel = 0; pixel < 16; ++pixel) {
    rows += static_cast<char>(GetBValue(color));
    rows += static_cast<char>(GetGValue(color));
    rows += static_cast<char>(GetRValue(color));
  }
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
  info.biSize = sizeof info;
  info.biWidth = 4;
  info.biHeight = 4;
  info.biPlanes = 1;
  info.biBitCount = 24;
  return std::string(reinterpret_cast<const char*>(&file), sizeof file) +
         std::string(reinterpret_cast<const char*>(&info), sizeof info) + rows;
}

LRESULT CALLBACK RecordSelfPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* seen =
      reinterpret_cast<std::vector<std::pair<DWORD, LPARAM>>*>(::GetPropA(hwnd, "selfpaint.seen"));
  if (msg == WM_DRAWITEM && wParam == 0 && seen) {
    const auto* record = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
    seen->emplace_back(record->dwDrawStage, record->lItemlParam);
  }
  auto previous = reinterpret_cast<WNDPROC>(::GetPropA(hwnd, "selfpaint.previous"));
  return ::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

TEST_F(ListsTest, TheRowExportsChangeOnlyTheirRow) {
  constexpr COLORREF kYellow = RGB(255, 255, 0);
  constexpr COLORREF kGrey = RGB(128, 128, 128);
  folder.Write("cyan.bmp", SolidBitmap(kCyan));
  LoadTheme(kRowParts, R"xml(<omimage><image id="cyan" value="cyan.bmp"/></omimage>)xml");
  HWND host = CreateHost();
  HWND list = CreateListBox(host);
  for (const char* text : {"one", "two"}) Add(list, text);
  // The list box's own procedure, which self-painting announces rows to.
  std::vector<std::pair<DWORD, LPARAM>> announced;
  ::SetPropA(list, "selfpaint.seen", &announced);
  ::SetPropA(list, "selfpaint.previous",
             reinterpret_cast<HANDLE>(::SetWindowLongPtrA(
                 list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordSelfPaint))));
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, nullptr, FALSE), 1);
  const int y = kRowHeight;  // row 1
  ASSERT_EQ(PixelAt(list, 12, y + 4), kMagenta);
  ASSERT_EQ(PixelAt(list, 22, y + 12), kRed);
  ASSERT_EQ(PixelAt(list, 75, y + 4), kYellow);  // the step covers half the bar
  ASSERT_EQ(PixelAt(list, 100, y + 4), kGrey);

  // A value for the row's own image; a square takes none.
  EXPECT_EQ(omSetDrawItemValueEx(list, 1, 0, "picture", "cyan", TRUE), 1);
  EXPECT_EQ(PixelAt(list, 121, y + 3), kCyan);
  EXPECT_EQ(PixelAt(list, 121, 3), kBlue);
  EXPECT_EQ(omSetDrawItemValueEx(list, 1, 0, "mark", "cyan", TRUE), 0);
  EXPECT_EQ(omSetDrawItemValueEx(list, 1, 0, "nothing", "cyan", TRUE), 0);
  EXPECT_EQ(omSetDrawItemValueEx(list, 2, 0, "picture", "cyan", TRUE), 0);

  // Draw items by index and event items by index, then by id.
  EXPECT_EQ(omSetDrawItemVisibleEx2(list, 1, 0, 2, 2, FALSE, TRUE), 1);
  EXPECT_EQ(PixelAt(list, 12, y + 4), kBlue);
  EXPECT_EQ(PixelAt(list, 4, y + 4), kGreen);
  EXPECT_EQ(PixelAt(list, 12, 4), kMagenta) << "row 0 keeps its square";
  EXPECT_EQ(omSetEventItemVisibleEx(list, 1, 0, 0, 0, FALSE, TRUE), 1);
  EXPECT_EQ(PixelAt(list, 22, y + 12), kBlue);
  EXPECT_EQ(omSetEventItemVisibleEx2(list, 1, 0, "button", TRUE, TRUE), 1);
  EXPECT_EQ(PixelAt(list, 22, y + 12), kRed);
  EXPECT_EQ(omEnableEventItemEx(list, 1, 0, "button", FALSE, TRUE), 1);
  EXPECT_EQ(PixelAt(list, 22, y + 12), kGrey);
  EXPECT_EQ(PixelAt(list, 22, 12), kRed);
  EXPECT_EQ(omEnableEventItemEx(list, 1, 0, "button", TRUE, TRUE), 1);
  EXPECT_EQ(PixelAt(list, 22, y + 12), kRed);

  // The progress bar: a wider range halves the step, and it can be hidden.
  EXPECT_EQ(omSetProgressItemRange(list, 1, 0, 0, 200), 1);
  EXPECT_EQ(PixelAt(list, 75, y + 4), kYellow);
  EXPECT_EQ(PixelAt(list, 85, y + 4), kGrey);
  EXPECT_EQ(omGetProgressItemPos(list, 1, 0), 50);
  EXPECT_EQ(omSetProgressItemVisible(list, 1, 0, FALSE, TRUE), 1);
  EXPECT_EQ(PixelAt(list, 75, y + 4), kBlue);
  EXPECT_EQ(PixelAt(list, 75, 4), kYellow);

  // The values inside an event item answer 0 and show only once the host
  // repaints the row.
  EXPECT_EQ(omSetEventItemImageEx(list, 1, 0, "button", "cyan", TRUE), 0);
  EXPECT_EQ(PixelAt(list, 55, y + 2), kBlue);
  EXPECT_EQ(omSetEventItemTextEx(list, 1, 0, "button", "WW", TRUE), 0);
  EXPECT_EQ(omSetEventItemValueEx(list, 0, 0, "button", "defaultImage", "cyan", TRUE), 0);
  EXPECT_EQ(PixelAt(list, 55, 2), kBlue);
  EXPECT_EQ(omInvalidateRect(list, nullptr, FALSE), 1);
  EXPECT_EQ(PixelAt(list, 55, y + 2), kCyan);
  EXPECT_EQ(PixelAt(list, 55, 2), kCyan);
  int white = 0;
  for (int x = 30; x < 54; ++x) {
    for (int row = y + 1; row < y + 15; ++row) white += PixelAt(list, x, row) == RGB(255, 255, 255);
  }
  EXPECT_GT(white, 0) << "the row's text";

  // Self-painting announces each row before and after the skin draws it.
  EXPECT_EQ(omSetDrawItemSelfPaint(host, TRUE), 0) << "the parent is no list";
  EXPECT_EQ(omSetDrawItemSelfPaint(list, TRUE), 1);
  ASSERT_EQ(omInvalidateRect(list, nullptr, FALSE), 1);
  ::UpdateWindow(list);
  const std::vector<std::pair<DWORD, LPARAM>> expected{{1, 0}, {2, 0}, {1, 1}, {2, 1}};
  EXPECT_EQ(announced, expected);
  EXPECT_EQ(omSetDrawItemSelfPaint(list, FALSE), 1);
  announced.clear();
  ASSERT_EQ(omInvalidateRect(list, nullptr, FALSE), 1);
  ::UpdateWindow(list);
  EXPECT_TRUE(announced.empty());
  ::DestroyWindow(list);
}

// A node shows the expand or the collapse icon while it has children, as it
// is open or closed, and an event item of a node, indented or not, reports
// that node.
TEST_F(ListsTest, TreeNodesShowTheirIconsAndTheirEventItemsReportThem) {
  LoadTheme(
      "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
      "  <treectrlinfo itemheight=\"16\"><drawitem id=\"default\">"
      "    <rect id=\"expandicon\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" "
      "          state=\"disable\" " SOLID("rgb(0,255,0)") "/>"
      "    <rect id=\"collapseicon\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" "
      "          state=\"disable\" " SOLID("rgb(255,0,255)") "/>"
      "    <eventitem id=\"button\" left=\"30\" top=\"2\" width=\"10\" height=\"10\" "
      "               state=\"all\" sendparent=\"true\">"
      "      <rect left=\"0\" top=\"0\" state=\"all\" " SOLID("rgb(255,0,0)") "/>"
      "    </eventitem>"
      "  </drawitem></treectrlinfo></window>");
  HWND host = CreateHost();
  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE | TVS_HASBUTTONS, {0, 0, 200, 150});
  auto insert = [&](HTREEITEM parent, const char* text) { return InsertNode(tree, parent, text); };
  HTREEITEM open = insert(TVI_ROOT, "Open");
  HTREEITEM inside = insert(open, "Inside");
  insert(insert(TVI_ROOT, "Closed"), "Hidden");
  insert(TVI_ROOT, "Leaf");
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(open));
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  const int top = 4;
  EXPECT_EQ(PixelAt(tree, 4, top), kGreen);                     // Open
  EXPECT_EQ(PixelAt(tree, 16 + 4, kRowHeight + top), kBlue);    // Inside, a leaf
  EXPECT_EQ(PixelAt(tree, 4, 2 * kRowHeight + top), kMagenta);  // Closed
  EXPECT_EQ(PixelAt(tree, 4, 3 * kRowHeight + top), kBlue);     // Leaf
  ::SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(open));
  EXPECT_EQ(PixelAt(tree, 4, top), kMagenta);
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(open));

  ClickAt(tree, 16 + 35, kRowHeight + 5);
  ClickAt(tree, 35, 5);
  std::vector<int> clicked;
  for (const HostEvent& event : events) {
    if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) clicked.push_back(event.index);
  }
  const auto key = [](HTREEITEM item) {
    return static_cast<int>(reinterpret_cast<intptr_t>(item));
  };
  EXPECT_EQ(clicked, (std::vector<int>{key(inside), key(open)}));
}

// Rows whose button holds a picture the host names; a leaf shows the
// collapse icon too when the tree says so (the icons are painted apart
// from the row's own look, which the state "disable" keeps them out of).
#define PICTURE_ROW \
  "<drawitem id=\"default\">"                                                             \
  "  <rect id=\"collapseicon\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" "            \
  "        state=\"disable\" " SOLID("rgb(255,0,255)") "/>"                                \
  "  <eventitem id=\"button\" left=\"30\" top=\"2\" width=\"10\" height=\"10\" "          \
  "             state=\"all\">"                                                           \
  "    <image id=\"defaultImage\" left=\"0\" top=\"0\" width=\"4\" height=\"4\" "         \
  "           state=\"all\"/>"                                                            \
  "  </eventitem>"                                                                        \
  "</drawitem>"

constexpr char kPictureRows[] =
    "<window name=\"listctrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
    "  <listctrlinfo itemheight=\"16\">" PICTURE_ROW
    "</listctrlinfo></window>"
    "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
    "  <treectrlinfo itemheight=\"16\" alwaysShowIcon=\"true\">" PICTURE_ROW
    "</treectrlinfo></window>";

// What the host puts into a node or a cell before it is first painted shows
// when it is.
TEST_F(ListsTest, ValuesGivenBeforeTheFirstPaintShowWhenTheRowDoes) {
  folder.Write("cyan.bmp", SolidBitmap(kCyan));
  LoadTheme(kPictureRows, R"xml(<omimage><image id="cyan" value="cyan.bmp"/></omimage>)xml");
  HWND host = CreateHost(300, 200);

  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE | TVS_HASBUTTONS, {0, 0, 200, 150});
  HTREEITEM root = InsertNode(tree, TVI_ROOT, "Documents");
  HTREEITEM leaf = InsertNode(tree, root, "Letters");
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  ::UpdateWindow(tree);
  const int node = static_cast<int>(reinterpret_cast<intptr_t>(leaf));
  EXPECT_EQ(omSetEventItemImageEx(tree, node, 0, "button", "cyan", FALSE), 0);
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  ::UpdateWindow(tree);
  EXPECT_EQ(PixelAt(tree, 16 + 31, kRowHeight + 3), kCyan);
  EXPECT_EQ(PixelAt(tree, 31, 3), kBlue) << "only the node addressed";
  EXPECT_EQ(PixelAt(tree, 16 + 4, kRowHeight + 4), kMagenta) << "the leaf's icon";
  ::DestroyWindow(tree);

  HWND view = CreateChild(host, WC_LISTVIEWA,
                          WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
                          {0, 0, 200, 80});
  AddColumnAndRows(view, 100, 20);
  ASSERT_EQ(omSkinWindow(view, SK_LISTCTRL, nullptr, FALSE), 1);
  ::UpdateWindow(view);
  EXPECT_EQ(omSetEventItemImageEx(view, 15, 0, "button", "cyan", FALSE), 0);
  ::SendMessageA(view, LVM_ENSUREVISIBLE, 15, FALSE);
  ::UpdateWindow(view);
  RECT cell{};
  cell.left = LVIR_LABEL;
  ASSERT_TRUE(::SendMessageA(view, LVM_GETSUBITEMRECT, 15, reinterpret_cast<LPARAM>(&cell)));
  EXPECT_EQ(PixelAt(view, cell.left + 31, cell.top + 3), kCyan);
}

// What a host does inside a self-paint announcement; the list's own
// procedure, subclassed before the skin, hears it.
std::function<void()> whileAnnounced;

LRESULT CALLBACK ActWhileAnnounced(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(::GetPropA(hwnd, "announce.previous"));
  if (msg == WM_DRAWITEM && wParam == 0 && whileAnnounced) {
    // Once: the rows it changes are painted again.
    std::exchange(whileAnnounced, nullptr)();
    return 0;
  }
  return ::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

// The host may delete a row, clear the list or destroy the control while
// a row is announced for self-painting or its button reports a click: the
// control goes on with the rows that are left.
TEST_F(ListsTest, TheHostMayChangeTheRowsInsideARowNotification) {
  enum class Act { kDeleteRow, kClear, kDestroy };
  LoadTheme(kWindows);
  HWND host = CreateHost(300, 160);
  for (const bool view : {false, true}) {
    for (const Act act : {Act::kDeleteRow, Act::kClear, Act::kDestroy}) {
      for (const bool selfPaint : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << (view ? "list view" : "list box") << ", act " << static_cast<int>(act)
                     << (selfPaint ? ", self-paint" : ", click"));
        HWND list = nullptr;
        if (view) {
          list = CreateChild(host, WC_LISTVIEWA,
                             WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
                             {0, 0, 200, 100});
          AddColumnAndRows(list, 100, 3);
        } else {
          list = CreateListBox(host);
          for (const char* text : {"one", "two", "three"}) Add(list, text);
        }
        ::SetPropA(list, "announce.previous",
                   reinterpret_cast<HANDLE>(::SetWindowLongPtrA(
                       list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ActWhileAnnounced))));
        ASSERT_EQ(omSkinWindow(list, view ? SK_LISTCTRL : SK_LISTBOX, nullptr, FALSE), 1);
        ::UpdateWindow(list);
        const auto perform = [&, list] {
          switch (act) {
            case Act::kDeleteRow:
              ::SendMessageA(list, view ? LVM_DELETEITEM : LB_DELETESTRING, 0, 0);
              break;
            case Act::kClear:
              ::SendMessageA(list, view ? LVM_DELETEALLITEMS : LB_RESETCONTENT, 0, 0);
              break;
            case Act::kDestroy:
              ::DestroyWindow(list);
              break;
          }
        };
        if (selfPaint) {
          ASSERT_EQ(omSetDrawItemSelfPaint(list, TRUE), 1);
          whileAnnounced = perform;
          ::InvalidateRect(list, nullptr, FALSE);
          ::UpdateWindow(list);
          whileAnnounced = nullptr;
        } else {
          onEvent = [&](const HostEvent& event) {
            if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) perform();
          };
          RECT row{};
          row.left = LVIR_BOUNDS;
          ::SendMessageA(list, view ? LVM_GETITEMRECT : LB_GETITEMRECT, 0,
                         reinterpret_cast<LPARAM>(&row));
          ClickAt(list, row.left + 35, row.top + 5);
          onEvent = nullptr;
        }
        PumpMessages();
        if (act == Act::kDestroy) {
          EXPECT_FALSE(::IsWindow(list));
          continue;
        }
        const int left = act == Act::kClear ? 0 : 2;
        EXPECT_EQ(::SendMessageA(list, view ? LVM_GETITEMCOUNT : LB_GETCOUNT, 0, 0), left);
        // The rows left are still skinned and still take the row exports.
        EXPECT_EQ(omSetDrawItemVisibleEx(list, 0, 0, "mark", TRUE, TRUE), left ? 1 : 0);
        EXPECT_EQ(omSetDrawItemVisibleEx(list, 2, 0, "mark", TRUE, TRUE), 0);
        if (left) {
          RECT row{};
          row.left = LVIR_BOUNDS;
          ::SendMessageA(list, view ? LVM_GETITEMRECT : LB_GETITEMRECT, 1,
                         reinterpret_cast<LPARAM>(&row));
          EXPECT_EQ(PixelAt(list, row.left + 4, row.top + 4), kGreen);
        }
        ::DestroyWindow(list);
      }
    }
  }
}

// A click is tested against the row that lies under the pointer now, never
// against the buttons of a row that was painted there before it scrolled.
TEST_F(ListsTest, AClickHitsOnlyTheRowThatIsThereNow) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND list = CreateListBox(host);
  for (int row = 0; row < 12; ++row) Add(list, "row");
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, nullptr, FALSE), 1);
  ::UpdateWindow(list);
  ASSERT_EQ(omSetEventItemVisibleEx2(list, 3, 0, "button", FALSE, TRUE), 1);
  ::SendMessageA(list, LB_SETTOPINDEX, 3, 0);
  ::UpdateWindow(list);
  ASSERT_EQ(::SendMessageA(list, LB_GETTOPINDEX, 0, 0), 3);
  const auto clicked = [&] {
    std::vector<int> rows;
    for (const HostEvent& event : events) {
      if (event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK) rows.push_back(event.index);
    }
    events.clear();
    return rows;
  };
  events.clear();
  ClickAt(list, 35, 5);  // row 3, whose button is hidden
  EXPECT_TRUE(clicked().empty());
  ClickAt(list, 35, kRowHeight + 5);
  EXPECT_EQ(clicked(), std::vector<int>{4});
}

// A tree style with rows but no property block paints its rows over the
// default colour.
TEST_F(ListsTest, ATreeStyleWithoutAPropertyBlockPaintsItsRows) {
  LoadTheme("<window name=\"treectrl\"><treectrlinfo itemheight=\"16\">" ROW_TEMPLATES(
      "rgb(0,255,0)", "rgb(255,0,255)") "</treectrlinfo></window>");
  HWND host = CreateHost();
  HWND tree = CreateChild(host, WC_TREEVIEWA, WS_VISIBLE | TVS_HASBUTTONS, {0, 0, 200, 150});
  InsertNode(tree, TVI_ROOT, "Documents");
  ASSERT_EQ(omSkinWindow(tree, SK_TREECTRL, nullptr, FALSE), 1);
  ::RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(PixelAt(tree, 4, 4), kGreen);
  EXPECT_EQ(PixelAt(tree, 100, 4), RGB(0, 0, 0));
}

}  // namespace
}  // namespace ormelle::test
