// Custom scroll bars of skinned windows: a real rich edit whose own
// scroll-bar calls reach the engine and paint from the skin's picture, its
// frame from the skin, a reload that brings a new picture and new sizes or
// gives the system's bars back, the scrolled dialog, and an edit that keeps
// its empty bars under a tree view's skin.
#include <windows.h>
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scroll_picture.h"

namespace ormelle::test {
namespace {

constexpr char kEngineProperty[] = "ormel_scrollbar_state";
constexpr int kEdge = 2;  // WS_EX_CLIENTEDGE

class ScrollWindowTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    ::LoadLibraryA("msftedit.dll");
    WriteScrollSkin(folder);
    ASSERT_TRUE(LoadSkinFolder(folder));
    host_ = CreateHost(260, 220);
    // The pointer rests on the host, clear of the bars: a pointer left where
    // a bar opens would make a part hot.
    MovePointerUntil(host_, 240, 200, [] { return true; });
  }

  // A rich edit of 200 x 150 with a hundred lines, skinned as a scrolled
  // window.
  HWND MakeRichEdit() {
    HWND edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "RICHEDIT50W", "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 10, 200,
                                  150, host_, nullptr, nullptr, nullptr);
    EXPECT_EQ(omSkinWindow(edit, SK_SCROLLWINDOW, nullptr, FALSE), 1);
    std::string text;
    for (int line = 0; line < 100; ++line) text += "line " + std::to_string(line) + "\r\n";
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::UpdateWindow(edit);
    return edit;
  }

  static int ClientWidth(HWND hwnd) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    return client.right;
  }

  HWND host_ = nullptr;
};

TEST_F(ScrollWindowTest, RichEditScrollsThroughTheEngineAndPaintsFromThePicture) {
  HWND edit = MakeRichEdit();
  ASSERT_NE(::GetPropA(edit, kEngineProperty), nullptr);
  EXPECT_EQ(ClientWidth(edit), 200 - 2 * kEdge - kCell);
  SCROLLINFO info{sizeof info, SIF_ALL};
  ASSERT_TRUE(::GetScrollInfo(edit, SB_VERT, &info));
  EXPECT_GT(info.nMax, 0) << "the edit's own SetScrollInfo reached the engine";

  const int x = 200 - kEdge - kCell / 2;
  const int bottom = 150 - kEdge;
  EXPECT_EQ(PixelAt(edit, x, kEdge + 4), CellColor(kUp, kNormal));
  EXPECT_EQ(PixelAt(edit, x, bottom - 4), CellColor(kDown, kNormal));
  EXPECT_EQ(PixelAt(edit, x, kEdge + kCell + 1), CellColor(kVThumb, kNormal));
  EXPECT_EQ(PixelAt(edit, x, bottom - kCell - 2), CellColor(kVTrack, kNormal));
  EXPECT_EQ(PixelAt(edit, 0, 60), kBorderColor) << "the frame comes from the skin";

  // The edit moves its own bar when it scrolls.
  ::SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(PixelAt(edit, x, bottom - kCell - 2), CellColor(kVThumb, kNormal));
  EXPECT_EQ(PixelAt(edit, x, kEdge + kCell + 1), CellColor(kVTrack, kNormal));

  // And a click on the skin's arrow scrolls the edit.
  ::SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
  ASSERT_EQ(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  ASSERT_TRUE(MovePointerUntil(edit, x, bottom - 4, [] { return true; }));
  SendLeftButton(true);
  SendLeftButton(false);
  EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }));
}

TEST_F(ScrollWindowTest, ReloadBringsTheNewPictureOrTheSystemBars) {
  HWND edit = MakeRichEdit();
  const int x = 200 - kEdge - 10;

  TempFolder larger;
  WriteScrollSkin(larger, 20, 50);
  ASSERT_TRUE(LoadSkinFolder(larger));
  EXPECT_EQ(ClientWidth(edit), 200 - 2 * kEdge - 20);
  EXPECT_EQ(PixelAt(edit, x, kEdge + 4), CellColor(kUp, kNormal, 50));

  TempFolder gridless;
  WriteScrollSkin(gridless, kCell, 0, false);
  ASSERT_TRUE(LoadSkinFolder(gridless));
  EXPECT_EQ(::GetPropA(edit, kEngineProperty), nullptr);
  EXPECT_EQ(ClientWidth(edit), 200 - 2 * kEdge - ::GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_NE(PixelAt(edit, x, kEdge + 4), CellColor(kUp, kNormal, 50));

  // The next skin with a grid takes the bars over again.
  ASSERT_TRUE(LoadSkinFolder(folder));
  EXPECT_NE(::GetPropA(edit, kEngineProperty), nullptr);
  EXPECT_EQ(PixelAt(edit, 200 - kEdge - kCell / 2, 150 - kEdge - kCell - 2),
            CellColor(kVTrack, kNormal));
}

// A long text in a skinned multi-line edit: the thumb keeps room for its
// end caps and grip, and follows a drag as the text does, although the edit
// tells its bar the new position only when the drag ends.
TEST_F(ScrollWindowTest, AnEditsThumbKeepsItsLookAndFollowsADrag) {
  HWND edit = CreateChild(host_, "edit", ES_MULTILINE | WS_VSCROLL, {10, 10, 210, 160});
  ASSERT_EQ(omSkinWindow(edit, SK_EDIT, "scrolllist", FALSE), 1);
  ASSERT_NE(::GetPropA(edit, kEngineProperty), nullptr);
  std::string text;
  for (int line = 0; line < 2000; ++line) text += "line " + std::to_string(line) + "\r\n";
  ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));

  const int x = 200 - kCell / 2;
  // The thumb's pixels down the bar, in one look or any.
  auto thumbRows = [&](int column) {
    std::vector<int> rows;
    for (int y = kCell; y < 150 - kCell; ++y) {
      const COLORREF seen = PixelAt(edit, x, y);
      // The grip sits on the thumb and counts as part of it.
      if (seen == CellColor(kVThumb, column) || seen == CellColor(kVGrip, column)) {
        rows.push_back(y);
      }
    }
    return rows;
  };
  const std::vector<int> before = thumbRows(kNormal);
  ASSERT_FALSE(before.empty());
  // Two end caps of 3 pixels and the 16-pixel grip.
  EXPECT_GE(before.size(), 22u);
  EXPECT_TRUE(std::find(before.begin(), before.end(), kCell) != before.end());

  ASSERT_TRUE(MovePointerUntil(edit, x, before.front() + 4, [] { return true; }));
  SendLeftButton(true);
  ASSERT_TRUE(MovePointerUntil(
      edit, x, 75, [&] { return ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }));
  const LRESULT topLine = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  // The edit repaints its frame while the text scrolls.
  ::RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  const std::vector<int> held = thumbRows(kPressed);
  ASSERT_FALSE(held.empty());
  EXPECT_LE(held.front(), 75 - 4 + 1);
  EXPECT_GE(held.back(), 75);
  EXPECT_EQ(PixelAt(edit, x, before.front() + 1), CellColor(kVTrack, kNormal));
  SendLeftButton(false);
  EXPECT_EQ(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), topLine);
  // Released where it was held: the thumb stays there.
  MovePointerUntil(host_, 240, 200, [] { return true; });
  const std::vector<int> after = thumbRows(kNormal);
  ASSERT_FALSE(after.empty());
  EXPECT_LE(std::abs(after.front() - held.front()), 1);
  ::DestroyWindow(edit);
}

// A skinned list keeps its values with the same scroll-bar functions; its
// bars come from the picture too, and from each new skin's.
TEST_F(ScrollWindowTest, ListBoxBarsComeFromThePicture) {
  HWND list = CreateChild(host_, "listbox", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, {10, 10, 160, 110});
  for (int row = 0; row < 40; ++row) {
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
  }
  ASSERT_EQ(omSkinWindow(list, SK_LISTBOX, "scrolllist", FALSE), 1);
  ASSERT_NE(::GetPropA(list, kEngineProperty), nullptr);
  // A packed notification record at an odd address is only looked at
  // through a copy of its header.
  alignas(4) unsigned char packed[sizeof(NMHDR) + 1] = {};
  const NMHDR header{list, 1, static_cast<UINT>(LVN_KEYDOWN)};
  std::memcpy(packed + 1, &header, sizeof header);
  ::SendMessageA(list, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(packed + 1));
  EXPECT_EQ(ClientWidth(list), 150 - kCell);
  EXPECT_EQ(PixelAt(list, 150 - kCell / 2, 4), CellColor(kUp, kNormal));
  ::SendMessageA(list, LB_SETTOPINDEX, 39, 0);
  EXPECT_EQ(PixelAt(list, 150 - kCell / 2, 100 - kCell - 2), CellColor(kVThumb, kNormal));

  TempFolder larger;
  WriteScrollSkin(larger, 20, 50);
  ASSERT_TRUE(LoadSkinFolder(larger));
  EXPECT_EQ(ClientWidth(list), 150 - 20);
  EXPECT_EQ(PixelAt(list, 150 - 10, 4), CellColor(kUp, kNormal, 50));

  TempFolder gridless;
  WriteScrollSkin(gridless, kCell, 0, false);
  ASSERT_TRUE(LoadSkinFolder(gridless));
  EXPECT_EQ(::GetPropA(list, kEngineProperty), nullptr);
  EXPECT_EQ(ClientWidth(list), 150 - ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ScrollWindowTest, WithoutAGridAWindowKeepsItsSystemBars) {
  TempFolder gridless;
  WriteScrollSkin(gridless, kCell, 0, false);
  ASSERT_TRUE(LoadSkinFolder(gridless));
  HWND dialog = CreateChild(host_, "static", WS_VSCROLL, {10, 10, 160, 110});
  ASSERT_EQ(omSkinWindow(dialog, SK_SCROLLDIALOG, "scrolldialog", FALSE), 1);
  EXPECT_EQ(::GetPropA(dialog, kEngineProperty), nullptr);
  EXPECT_EQ(ClientWidth(dialog), 150 - ::GetSystemMetrics(SM_CXVSCROLL));
}

// Without custom bars, because the scroll-bar style has no grid or the skin
// has no scroll-bar style at all, a window keeps the system's bars, and the
// skin's frame goes around them, never over them.
TEST_F(ScrollWindowTest, AFrameFromTheSkinLeavesTheSystemBarsShowing) {
  constexpr char kFramedList[] = R"xml(
    <window name="framedlist">
      <property scrollbar="scrollbar"/>
      <rect id="border" left="0" top="0" bordercolor="rgb(255,0,255)" fillcolor="rgb(255,0,255)"/>
    </window>)xml";
  TempFolder gridless;
  WriteScrollSkin(gridless, kCell, 0, false, kFramedList);
  TempFolder barless;
  barless.Write("skin.xml", Theme(R"xml(
    <window name="scrollwindow">
      <rect id="scrollwindow.border" left="0" top="0" bordercolor="rgb(255,0,255)"
            fillcolor="rgb(255,0,255)"/>
    </window>)xml"));
  barless.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  const struct {
    const char* name;
    const TempFolder& skin;
    const char* className;
    DWORD style;
    int kind;
    const char* skinStyle;
  } cases[] = {
      {"rich edit, style without a grid", gridless, "RICHEDIT50W", ES_MULTILINE, SK_SCROLLWINDOW,
       nullptr},
      {"edit, no scroll-bar style", barless, "edit", ES_MULTILINE, SK_SCROLLWINDOW, nullptr},
      {"list box, style without a grid", gridless, "listbox", LBS_NOINTEGRALHEIGHT, SK_LISTBOX,
       "framedlist"},
      {"list view, style without a grid", gridless, WC_LISTVIEWA, LVS_REPORT | LVS_NOCOLUMNHEADER,
       SK_LISTCTRL, "framedlist"},
      {"tree view, style without a grid", gridless, WC_TREEVIEWA, 0, SK_TREECTRL, "framedlist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadSkinFolder(c.skin));
    HWND window = ::CreateWindowExA(WS_EX_CLIENTEDGE, c.className, "",
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | c.style, 10, 10, 200, 150,
                                    host_, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    FillRows(window, 60);
    ASSERT_EQ(omSkinWindow(window, c.kind, c.skinStyle, FALSE), 1);
    EXPECT_EQ(::GetPropA(window, kEngineProperty), nullptr);
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(ClientWidth(window), 200 - 2 * kEdge - bar);
    EXPECT_EQ(PixelAt(window, 0, 60), kBorderColor) << "the frame comes from the skin";
    for (const int y : {kEdge + 2, 75, 150 - kEdge - 3}) {
      EXPECT_NE(PixelAt(window, 200 - kEdge - bar / 2, y), kBorderColor) << "bar at " << y;
    }
    ::DestroyWindow(window);
  }
}

TEST_F(ScrollWindowTest, ScrolledDialogPaintsItsClientAndBarsAndNeverLightsUp) {
  HWND dialog = CreateChild(host_, "static", WS_VSCROLL, {10, 10, 160, 110});
  ASSERT_EQ(omSkinWindow(dialog, SK_SCROLLDIALOG, "scrolldialog", FALSE), 1);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 0};
  ::SetScrollInfo(dialog, SB_VERT, &info, TRUE);
  EXPECT_EQ(ClientWidth(dialog), 150 - kCell);
  EXPECT_EQ(PixelAt(dialog, 20, 20), kDialogColor);
  EXPECT_EQ(PixelAt(dialog, 150 - kCell / 2, 4), CellColor(kUp, kNormal));
  EXPECT_EQ(PixelAt(dialog, 150 - kCell / 2, kCell + 1), CellColor(kVThumb, kNormal));

  // The pointer on the bar lights the arrow; on the dialog it changes nothing.
  EXPECT_TRUE(MovePointerUntil(dialog, 150 - kCell / 2, 4, [&] {
    return PixelAt(dialog, 150 - kCell / 2, 4) == CellColor(kUp, kHot);
  }));
  EXPECT_TRUE(MovePointerUntil(dialog, 20, 20, [&] {
    return PixelAt(dialog, 150 - kCell / 2, 4) == CellColor(kUp, kNormal);
  }));
  SendLeftButton(true);
  EXPECT_EQ(PixelAt(dialog, 20, 20), kDialogColor);
  SendLeftButton(false);
}

// An edit keeps its bars while it has nothing to scroll (SIF_DISABLENOSCROLL);
// a tree view's skin hides empty bars as the window is resized. On an empty
// edit the two switched the horizontal bar off and on, and each switch
// resized the edit anew.
int g_sizes = 0;
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK CountSizes(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) ++g_sizes;
  return ::CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
}

TEST_F(ScrollWindowTest, AnEditUnderATreeSkinKeepsItsEmptyBars) {
  HWND edit = CreateChild(host_, "edit", ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, {10, 10, 110, 70});
  g_editProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountSizes)));
  ASSERT_EQ(omSkinWindow(edit, SK_TREECTRL, "scrolllist", FALSE), 1);
  g_sizes = 0;
  ::SetWindowPos(edit, nullptr, 0, 0, 90, 50, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  EXPECT_LE(g_sizes, 3) << "one resize, and one for each bar switched";
  RECT client{};
  ::GetClientRect(edit, &client);
  EXPECT_EQ(client.right, 90 - kCell);
  EXPECT_EQ(client.bottom, 50 - kCell) << "both bars stay, as the edit asked";
  ::DestroyWindow(edit);
}

}  // namespace
}  // namespace ormelle::test
