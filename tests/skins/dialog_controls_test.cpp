// Controls as dialogs that were not made for the skin hold them: statics of
// every type, simple combo boxes, narrow edits and trees that come and go.
// A skinned control must go on showing and doing what it does unskinned.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "dialog_controls_ids.h"
#include "platform/checked_heap.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr char kTreeWindows[] =
    "<window name=\"dialog\"><property bkcolor=\"rgb(0,0,255)\"/></window>"
    "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
    "  <treectrlinfo itemheight=\"16\"><drawitem id=\"default\">"
    "    <rect left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\" "
    "          fillcolor=\"rgb(0,255,0)\" bordercolor=\"rgb(0,255,0)\"/>"
    "    <text left=\"12\" top=\"0\" content=\"#default\" textcolor=\"rgb(255,255,255)\"/>"
    "  </drawitem></treectrlinfo></window>";

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A blue dialog whose statics take its background and draw their text red
// on one line, as many skins' statics do.
constexpr char kStaticWindows[] =
    "<window name=\"dialog\"><property bkcolor=\"rgb(0,0,255)\"/></window>"
    "<window name=\"static\"><property btransparentbk=\"true\"/>"
    "  <text state=\"all\" left=\"0\" top=\"0\" content=\"#default\" "
    "        textcolor=\"rgb(255,0,0)\" bsingleline=\"true\"/></window>"
    "<window name=\"button\"><property bkcolor=\"rgb(0,0,255)\"/></window>"
    "<window name=\"lively\"><property btransparentbk=\"true\"/>"
    "  <rect state=\"over\" left=\"0\" top=\"0\" width=\"20\" height=\"10\" "
    "bordercolor=\"rgb(0,255,0)\" fillcolor=\"rgb(0,255,0)\"/></window>";

// The rows and columns of a window (window coordinates) in which the
// screen shows a colour.
struct Area {
  int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1: none
  bool empty() const { return left < 0; }
};

Area FindColor(HWND hwnd, COLORREF color) {
  ::RedrawWindow(::GetAncestor(hwnd, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  ::GdiFlush();
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  Area area;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (::GetPixel(memory, x, y) != color) continue;
      if (area.empty()) area = {x, y, x, y};
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y);
    }
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return area;
}

class DialogControlsTest : public SkinTest {
 protected:
  // The dialog of the statics, skinned with its children as a host skins a
  // dialog it did not make: on WM_INITDIALOG.
  static INT_PTR CALLBACK SkinnedProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
      PlainProc(dialog, msg, wParam, lParam);
      omSkinWindow(dialog, SK_DIALOG, nullptr, TRUE);
    }
    if (msg == WM_LBUTTONDOWN) ++clicksOnDialog;
    return FALSE;
  }
  static INT_PTR CALLBACK PlainProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    // The field takes three digits, as a colour dialog's fields do.
    if (msg == WM_INITDIALOG) ::SendDlgItemMessageA(dialog, IDC_NARROW, EM_LIMITTEXT, 3, 0);
    if (msg == WM_LBUTTONDOWN) ++clicksOnDialog;
    return FALSE;
  }
  HWND OpenStatics(bool skinned, int x) {
    HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_STATICS),
                                       nullptr, skinned ? SkinnedProc : PlainProc, 0);
    windows_.push_back(dialog);
    ::SetWindowPos(dialog, HWND_TOP, x, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SendDlgItemMessageA(dialog, IDC_PICTURE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon_),
                          0);
    ::SendDlgItemMessageA(dialog, IDC_BITMAP, STM_SETIMAGE, IMAGE_BITMAP,
                          reinterpret_cast<LPARAM>(bitmap_));
    ::UpdateWindow(dialog);
    PumpMessages();
    return dialog;
  }
  // A solid green icon and bitmap, 16 x 16.
  void MakePictures() {
    HDC screen = ::GetDC(nullptr);
    bitmap_ = ::CreateCompatibleBitmap(screen, 16, 16);
    colour_ = ::CreateCompatibleBitmap(screen, 16, 16);
    ::ReleaseDC(nullptr, screen);
    HDC memory = ::CreateCompatibleDC(nullptr);
    for (HBITMAP target : {bitmap_, colour_}) {
      HGDIOBJ old = ::SelectObject(memory, target);
      RECT all{0, 0, 16, 16};
      HBRUSH green = ::CreateSolidBrush(kGreen);
      ::FillRect(memory, &all, green);
      ::DeleteObject(green);
      ::SelectObject(memory, old);
    }
    ::DeleteDC(memory);
    std::vector<BYTE> zeros(16 * 16 / 8, 0);
    mask_ = ::CreateBitmap(16, 16, 1, 1, zeros.data());
    ICONINFO info{TRUE, 0, 0, mask_, colour_};
    icon_ = ::CreateIconIndirect(&info);
  }
  void TearDown() override { SkinTest::TearDown(); }
  void FreePictures() {
    for (HWND hwnd : windows_) {
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    windows_.clear();
    if (icon_) ::DestroyIcon(icon_);
    for (HBITMAP bitmap : {bitmap_, colour_, mask_}) {
      if (bitmap) ::DeleteObject(bitmap);
    }
    icon_ = nullptr;
    bitmap_ = colour_ = mask_ = nullptr;
  }
  static inline int clicksOnDialog = 0;
  HICON icon_ = nullptr;
  HBITMAP bitmap_ = nullptr, colour_ = nullptr, mask_ = nullptr;

  void SetUp() override {
    // The tree class makes the objects it keeps for every tree on its first
    // use: an unskinned tree, painted and destroyed before counting.
    static bool warm = false;
    if (!std::exchange(warm, true)) {
      HWND frame = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, kBesideOrigin.x,
                                     kBesideOrigin.y, 80, 80, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
      HWND tree =
          ::CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS,
                            0, 0, 60, 40, frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
      HWND tab = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 40, 60, 40,
                                   frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
      TCITEMA page{};
      page.mask = TCIF_TEXT;
      page.pszText = const_cast<char*>("warm");
      ::SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&page));
      HTREEITEM node = InsertNode(tree, TVI_ROOT, "warm");
      for (int i = 0; i < 8; ++i) InsertNode(tree, node, "warm");
      ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
      ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
      ::UpdateWindow(frame);
      ::SendMessageA(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
      ::UpdateWindow(frame);
      ::DestroyWindow(frame);
      // So do the dialog's font and its controls' first painting.
      HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_STATICS),
                                         nullptr, PlainProc, 0);
      ::ShowWindow(dialog, SW_SHOWNA);
      ::UpdateWindow(dialog);
      ::DestroyWindow(dialog);
      PumpMessages();
    }
    SkinTest::SetUp();
  }
  static HTREEITEM InsertNode(HWND tree, HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA request{};
    request.hParent = parent;
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    request.item.pszText = const_cast<char*>(text);
    request.item.cChildren = 1;
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&request)));
  }
};

// A folder browser opened and closed again and again: a frame skinned with
// its children, a tree whose rows were painted, expanded and scrolled.
TEST_F(DialogControlsTest, ATreeOpenedAndClosedManyTimesGivesBackWhatItTook) {
  // The first skinned frame leaves objects of the system's behind; the
  // cycles are counted on their own below.
  allowedGdiGrowth = 3;
  LoadTheme(kTreeWindows);
  // The parent frees what it keeps for each item when the tree tells it the
  // item is gone; the skin must not take that notification for itself.
  int inserted = 0;
  int deleted = 0;
  onEvent = [&](const HostEvent& event) {
    if (event.msg == WM_NOTIFY && (event.code == static_cast<int>(TVN_DELETEITEMA) ||
                                   event.code == static_cast<int>(TVN_DELETEITEMW))) {
      ++deleted;
    }
  };
  auto cycle = [&] {
    HWND host = CreateHost(240, 200);
    HWND tree = CreateChild(host, WC_TREEVIEWA,
                            WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            {4, 4, 230, 190});
    HTREEITEM first = nullptr;
    for (int i = 0; i < 12; ++i) {
      HTREEITEM node = InsertNode(tree, TVI_ROOT, "Folder");
      if (!first) first = node;
      for (int j = 0; j < 3; ++j) InsertNode(tree, node, "Inner folder");
      inserted += 4;
    }
    ASSERT_EQ(omSkinWindow(host, SK_DIALOG, nullptr, TRUE), 1);
    ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first));
    ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    ::UpdateWindow(host);
    ::SendMessageA(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    ::UpdateWindow(tree);
    PumpMessages();
    ::DestroyWindow(host);
    PumpMessages();
    events.clear();
    windows_.clear();
  };
  cycle();
  cycle();
  const om::CheckedHeapUsage before = om::CurrentCheckedHeapUsage();
  const int objects = CountGdiObjects();
  constexpr int kCycles = 40;
  for (int i = 0; i < kCycles; ++i) cycle();
  const om::CheckedHeapUsage after = om::CurrentCheckedHeapUsage();
  EXPECT_EQ(CountGdiObjects(), objects);
  EXPECT_EQ(after.blocks, before.blocks)
      << (after.blocks - before.blocks) / kCycles << " blocks a cycle";
  EXPECT_EQ(after.bytes, before.bytes);
  EXPECT_EQ(deleted, inserted);
}

// Every static goes on showing what its type shows: its text where its own
// alignment and line breaks put it, its picture, rectangle or frame.
TEST_F(DialogControlsTest, StaticsOfEveryTypeShowWhatTheirTypeShows) {
  // The first skinned dialog leaves objects that later ones share (fonts,
  // the system's caches); a second one opened and closed must leave none.
  allowedGdiGrowth = 60;
  LoadTheme(kStaticWindows);
  MakePictures();
  HWND plain = OpenStatics(false, 20);
  HWND skinned = OpenStatics(true, 420);
  auto item = [](HWND dialog, int id) { return ::GetDlgItem(dialog, id); };
  ASSERT_EQ(PixelAt(skinned, 4, 60), kBlue);

  // Pictures, rectangles and frames look as they do unskinned.
  struct Probe {
    int id;
    int x, y;  // -1: the middle
  };
  for (const Probe& probe :
       {Probe{IDC_PICTURE_ICON, 8, 8}, Probe{IDC_BITMAP, 8, 8}, Probe{IDC_WHITERECT, -1, -1},
        Probe{IDC_GRAYRECT, -1, -1}, Probe{IDC_BLACKRECT, -1, -1}, Probe{IDC_BLACKFRAME, 0, -1},
        Probe{IDC_ETCHED, 0, -1}, Probe{IDC_ETCHED, 1, -1}}) {
    RECT rect{};
    ::GetWindowRect(item(plain, probe.id), &rect);
    const int x = probe.x < 0 ? (rect.right - rect.left) / 2 : probe.x;
    const int y = probe.y < 0 ? (rect.bottom - rect.top) / 2 : probe.y;
    EXPECT_EQ(PixelAt(item(skinned, probe.id), x, y), PixelAt(item(plain, probe.id), x, y))
        << "static " << probe.id << " at " << x << ", " << y;
  }
  EXPECT_EQ(PixelAt(item(skinned, IDC_PICTURE_ICON), 8, 8), kGreen);

  // Texts keep their alignment and their lines.
  RECT box{};
  ::GetWindowRect(item(skinned, IDC_RIGHT), &box);
  const int width = box.right - box.left;
  const Area right = FindColor(item(skinned, IDC_RIGHT), kRed);
  ASSERT_FALSE(right.empty());
  EXPECT_GT(right.left, width / 2);
  EXPECT_GE(right.right, width - 3);
  const Area centre = FindColor(item(skinned, IDC_CENTER), kRed);
  ASSERT_FALSE(centre.empty());
  EXPECT_LE(std::abs((centre.left + centre.right) / 2 - width / 2), 3);
  const Area lines = FindColor(item(skinned, IDC_TWO_LINES), kRed);
  ASSERT_FALSE(lines.empty());
  ::GetWindowRect(item(skinned, IDC_TWO_LINES), &box);
  EXPECT_LT(lines.top, (box.bottom - box.top) / 2);
  EXPECT_GT(lines.bottom, (box.bottom - box.top) / 2);
  // "One" on the first line, "Two" below it: no box for the line break.
  const Area one = FindColor(item(plain, IDC_TWO_LINES), ::GetSysColor(COLOR_WINDOWTEXT));
  ASSERT_FALSE(one.empty());
  EXPECT_LE(lines.right - lines.left, (one.right - one.left) * 3 / 2 + 4);
  const int objects = CountGdiObjects();
  ::DestroyWindow(OpenStatics(true, 420));
  PumpMessages();
  EXPECT_EQ(CountGdiObjects(), objects);
  FreePictures();
}

// A label made to fit one line in the dialog's font stays on one line under
// a skin's larger font when its box has no room for a second: broken, the
// words after the first would be cut away.
TEST_F(DialogControlsTest, ALabelThatFitsOneLineUnskinnedKeepsIt) {
  allowedGdiGrowth = 60;  // as for the statics above
  LoadTheme(std::string(kStaticWindows) +
                "<window name=\"large\"><property btransparentbk=\"true\"/>"
                "  <text state=\"all\" left=\"0\" top=\"0\" content=\"#default\" "
                "        font=\"large\" textcolor=\"rgb(255,0,0)\" bsingleline=\"true\"/>"
                "</window>",
            "<font id=\"large\" fontface=\"Liberation Sans\" fontsize=\"18\"/>");
  HWND plain = OpenStatics(false, 20);
  HWND skinned = OpenStatics(true, 420);
  HWND label = ::GetDlgItem(skinned, IDC_SNUG);
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, "large", FALSE), 1);
  RECT box{};
  ::GetWindowRect(label, &box);
  const int width = box.right - box.left;
  // Unskinned, the whole text is on one line.
  const Area own = FindColor(::GetDlgItem(plain, IDC_SNUG), ::GetSysColor(COLOR_WINDOWTEXT));
  ASSERT_FALSE(own.empty());
  ASSERT_GT(own.right, width / 2);
  // Skinned, its first line reaches as far as the box lets it, not just
  // the short first word.
  const Area text = FindColor(label, kRed);
  ASSERT_FALSE(text.empty());
  EXPECT_GT(text.right, width * 3 / 4);
  FreePictures();
}

// A static whose skin does not answer the pointer lets clicks through to
// its dialog, as it did unskinned; one whose skin does takes them.
TEST_F(DialogControlsTest, OnlyStaticsWhoseSkinAnswersThePointerTakeIt) {
  LoadTheme(kStaticWindows);
  HWND dialog = OpenStatics(true, 420);
  HWND swatch = ::GetDlgItem(dialog, IDC_SWATCH);
  EXPECT_EQ(::GetWindowLongA(swatch, GWL_STYLE) & SS_NOTIFY, 0);
  clicksOnDialog = 0;
  ClickAt(swatch, 4, 4);
  EXPECT_EQ(clicksOnDialog, 1);

  ASSERT_EQ(omSkinWindow(swatch, SK_STATIC, "lively", FALSE), 1);
  EXPECT_NE(::GetWindowLongA(swatch, GWL_STYLE) & SS_NOTIFY, 0);
  clicksOnDialog = 0;
  ClickAt(swatch, 4, 4);
  EXPECT_EQ(clicksOnDialog, 0);
  MoveTo(swatch, 6, 6);
  EXPECT_EQ(PixelAt(swatch, 4, 4), kGreen);  // over
  // Back to a style that does not: the bit the skin added goes again.
  ASSERT_EQ(omSkinWindow(swatch, SK_STATIC, nullptr, FALSE), 1);
  EXPECT_EQ(::GetWindowLongA(swatch, GWL_STYLE) & SS_NOTIFY, 0);
}

// A narrow field made for three digits in the dialog's font takes three
// under a skin whose edit font and margins are larger.
TEST_F(DialogControlsTest, ANarrowEditTakesAsManyCharactersAsItDidUnskinned) {
  // The edit's first focus and caret keep objects of the system's; more
  // rounds leave no more.
  allowedGdiGrowth = 2;
  LoadTheme(std::string(kStaticWindows) +
                "<window name=\"edit\"><editinfo font=\"large\" marginleft=\"6\" "
                "marginright=\"6\"/></window>",
            "<font id=\"large\" fontface=\"Liberation Sans\" fontsize=\"18\"/>");
  std::string typed[2];
  for (bool skinned : {false, true}) {
    HWND dialog = OpenStatics(skinned, skinned ? 420 : 20);
    HWND edit = ::GetDlgItem(dialog, IDC_NARROW);
    ::SetForegroundWindow(dialog);
    ::SetFocus(edit);
    for (char c : std::string("2550")) ::SendMessageA(edit, WM_CHAR, c, 0);
    char text[16] = {};
    ::GetWindowTextA(edit, text, sizeof text);
    typed[skinned] = text;
    ::DestroyWindow(dialog);
    PumpMessages();
  }
  EXPECT_GE(typed[0].size(), 3u);
  EXPECT_EQ(typed[1], typed[0]);

  // A limit set after the skin counts as one set before.
  HWND dialog = OpenStatics(false, 20);
  HWND edit = ::GetDlgItem(dialog, IDC_NARROW);
  ::SendMessageA(edit, EM_LIMITTEXT, 0, 0);
  ASSERT_EQ(omSkinWindow(edit, SK_EDIT, nullptr, FALSE), 1);
  ::SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  ::SetForegroundWindow(dialog);
  ::SetFocus(edit);
  for (char c : std::string("2550")) ::SendMessageA(edit, WM_CHAR, c, 0);
  char text[16] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text), typed[0]);
  ::DestroyWindow(dialog);
  PumpMessages();
}

// A simple combo box whose list keeps an empty bar (as a font dialog's
// lists do) gets no horizontal bar that it does not have unskinned.
TEST_F(DialogControlsTest, ASimpleComboBoxsListGetsNoBarItLacks) {
  // The gallery's light skin, with a picture for the lists' bars.
  ASSERT_EQ(omLoadSkin((ExeFolder() + "random-host-skins\\light").c_str(), SKIN_FOLDER), 1);
  allowedGdiGrowth = 20;  // the first skinned list's bars: see the combo tests
  LONG styles[2] = {};
  for (bool skinned : {false, true}) {
    HWND dialog = OpenStatics(skinned, skinned ? 420 : 20);
    HWND combo = ::GetDlgItem(dialog, IDC_SIMPLE);
    for (const char* entry : {"Regular", "Italic", "Bold", "Bold Italic"}) {
      ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    ::UpdateWindow(dialog);
    PumpMessages();
    styles[skinned] = ::GetWindowLongA(info.hwndList, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
    if (skinned) {
      RECT window{};
      RECT client{};
      ::GetWindowRect(info.hwndList, &window);
      ::GetClientRect(info.hwndList, &client);
      // The skinned list has no frame of its own: only a bar takes height.
      EXPECT_EQ(client.bottom, window.bottom - window.top);
    }
    ::DestroyWindow(dialog);
    PumpMessages();
  }
  EXPECT_EQ(styles[1], styles[0]);
  EXPECT_EQ(styles[0] & WS_HSCROLL, 0);
}

// Controls on a tab's page are the tab's siblings: a transparent static
// there shows the tab's picture, not the dialog's colour under the tab.
TEST_F(DialogControlsTest, AStaticOnATabsPageShowsTheTab) {
  allowedGdiGrowth = 2;  // a skinned tab's first paint keeps two of the system's
  LoadTheme(std::string(kStaticWindows) +
            "<window name=\"childdialog\"><property bkcolor=\"rgb(0,0,255)\"/></window>"
            "<window name=\"tabctrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
            "  <rect id=\"tabctrl.bk\" left=\"0\" top=\"0\" state=\"all\" "
            "        fillcolor=\"rgb(0,255,0)\" bordercolor=\"rgb(0,255,0)\"/></window>");
  HWND host = CreateHost(220, 170);
  HWND tab = CreateChild(host, WC_TABCONTROLA, WS_VISIBLE | WS_CLIPSIBLINGS, {10, 10, 210, 160});
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("Page");
  ::SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  HWND label = CreateChild(host, "static", WS_VISIBLE | SS_LEFT, {40, 60, 140, 80}, 2, "");
  ::SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_EQ(omSkinWindow(host, SK_CHILDDIALOG, nullptr, TRUE), 1);
  ::RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(PixelAt(host, 4, 4), kBlue);
  EXPECT_EQ(PixelAt(tab, 20, 100), kGreen);
  EXPECT_EQ(PixelAt(label, 5, 5), kGreen);
  // A static beside the tab keeps the dialog's colour.
  ::MoveWindow(label, 0, 0, 8, 8, TRUE);
  EXPECT_EQ(PixelAt(label, 4, 4), kBlue);
}

}  // namespace
}  // namespace ormelle::test
