// The skinned scroll-bar control with the real pointer: it paints every part
// from the picture grid, repeats a held arrow, drags its thumb, lets go of a
// press when another window takes the pointer, limits its values exactly as
// the system's control does, and takes a new skin at a reload.
#include <ormelle.h>

#include <cstring>
#include <vector>

#include "scroll_picture.h"

namespace ormelle::test {
namespace {

constexpr char kParentClass[] = "OrmelleScrollBarParent";

struct Scroll {
  int code;
  int pos;
  int trackPos;  // what GetScrollInfo gave for SIF_TRACKPOS inside the message
};

std::vector<Scroll> g_scrolls;

// What the parent does with the pointer while it handles the first scroll
// message of a press: nothing, keep it (a drag of its own), or hold it for
// a moment and let it go (a menu or another modal loop).
enum class TakeCapture { kNo, kKeep, kHoldAndRelease };
TakeCapture g_takeCapture = TakeCapture::kNo;

// A host that answers its bars as programs do: it moves the position by the
// code it gets.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if ((msg == WM_VSCROLL || msg == WM_HSCROLL) && lParam) {
    HWND bar = reinterpret_cast<HWND>(lParam);
    SCROLLINFO info{sizeof info, SIF_ALL};
    ::GetScrollInfo(bar, SB_CTL, &info);
    g_scrolls.push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam)), info.nTrackPos});
    if (g_scrolls.size() == 1 && g_takeCapture != TakeCapture::kNo) {
      ::SetCapture(hwnd);
      if (g_takeCapture == TakeCapture::kHoldAndRelease) ::ReleaseCapture();
    }
    int pos = info.nPos;
    switch (LOWORD(wParam)) {
      case SB_LINEUP:
        pos -= 1;
        break;
      case SB_LINEDOWN:
        pos += 1;
        break;
      case SB_PAGEUP:
        pos -= static_cast<int>(info.nPage);
        break;
      case SB_PAGEDOWN:
        pos += static_cast<int>(info.nPage);
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        pos = info.nTrackPos;
        break;
    }
    SCROLLINFO update{sizeof update, SIF_POS, 0, 0, 0, pos};
    ::SetScrollInfo(bar, SB_CTL, &update, TRUE);
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

int CountOf(int code) {
  int count = 0;
  for (const Scroll& scroll : g_scrolls) count += scroll.code == code;
  return count;
}

class ScrollBarControlTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    g_scrolls.clear();
    g_takeCapture = TakeCapture::kNo;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kParentClass;
    ::RegisterClassA(&wc);
    WriteScrollSkin(folder);
    ASSERT_TRUE(LoadSkinFolder(folder));
    parent_ = ::CreateWindowExA(0, kParentClass, "", WS_POPUP | WS_VISIBLE, 100, 100, 260, 260,
                                nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(parent_);
    // The pointer rests on the parent, clear of the bars: a pointer left
    // where a bar opens would make a part hot.
    MovePointerUntil(parent_, 240, 240, [] { return true; });
  }

  // A bar 200 long at (20, 10), skinned, with the range 0..99 and page 10.
  HWND MakeBar(bool vertical = true) {
    const DWORD style = WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : SBS_HORZ);
    HWND bar = ::CreateWindowExA(0, "ScrollBar", "", style, 20, 10, vertical ? 30 : 200,
                                 vertical ? 200 : 30, parent_, nullptr, nullptr, nullptr);
    EXPECT_EQ(omSkinWindow(bar, SK_SCROLLBAR, nullptr, FALSE), 1);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 0};
    ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
    ::UpdateWindow(bar);
    return bar;
  }

  int Position(HWND bar) {
    SCROLLINFO info{sizeof info, SIF_POS};
    ::GetScrollInfo(bar, SB_CTL, &info);
    return info.nPos;
  }

  HWND parent_ = nullptr;
};

// Along a vertical bar 200 long with cells of 16: arrows 0..16 and 184..200,
// the track between; a page of 10 in 100 makes a thumb of 16.
TEST_F(ScrollBarControlTest, PaintsEachPartFromItsCell) {
  HWND bar = MakeBar();
  RECT rect{};
  ::GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.right - rect.left, kCell) << "the bar takes the style's thickness";
  EXPECT_EQ(PixelAt(bar, 8, 4), CellColor(kUp, kNormal));
  EXPECT_EQ(PixelAt(bar, 8, 195), CellColor(kDown, kNormal));
  EXPECT_EQ(PixelAt(bar, 8, 20), CellColor(kVThumb, kNormal));
  EXPECT_EQ(PixelAt(bar, 8, 100), CellColor(kVTrack, kNormal));

  HWND across = ::CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 20, 220,
                                  200, 30, parent_, nullptr, nullptr, nullptr);
  ASSERT_EQ(omSkinWindow(across, SK_SCROLLBAR, nullptr, FALSE), 1);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 90};
  ::SetScrollInfo(across, SB_CTL, &info, TRUE);
  EXPECT_EQ(PixelAt(across, 4, 8), CellColor(kLeft, kNormal));
  EXPECT_EQ(PixelAt(across, 195, 8), CellColor(kRight, kNormal));
  EXPECT_EQ(PixelAt(across, 180, 8), CellColor(kHThumb, kNormal));
  EXPECT_EQ(PixelAt(across, 20, 8), CellColor(kHTrack, kNormal));

  // Hovering lights the part under the pointer.
  auto shows = [&](int y, COLORREF color) {
    return [=, this] { return PixelAt(bar, 8, y) == color; };
  };
  EXPECT_TRUE(MovePointerUntil(bar, 8, 4, shows(4, CellColor(kUp, kHot))));
  EXPECT_TRUE(MovePointerUntil(bar, 8, 20, shows(20, CellColor(kVThumb, kHot))));
  EXPECT_EQ(PixelAt(bar, 8, 4), CellColor(kUp, kNormal));
  // Leaving the bar puts the thumb back, and the control's own look never
  // shows.
  ::SendMessageA(bar, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(PixelAt(bar, 8, 20), CellColor(kVThumb, kNormal));
  EXPECT_EQ(PixelAt(bar, 8, 4), CellColor(kUp, kNormal));
  EXPECT_EQ(PixelAt(bar, 8, 100), CellColor(kVTrack, kNormal));
}

TEST_F(ScrollBarControlTest, HeldArrowRepeatsUntilReleased) {
  HWND bar = MakeBar();
  auto arrowShows = [&](COLORREF color) {
    return [=, this] { return PixelAt(bar, 8, 192) == color; };
  };
  ASSERT_TRUE(MovePointerUntil(bar, 8, 192, [] { return true; }));
  SendLeftButton(true);
  ASSERT_TRUE(WaitFor([] { return CountOf(SB_LINEDOWN) >= 1; }));
  EXPECT_TRUE(WaitFor(arrowShows(CellColor(kDown, kPressed))));
  ASSERT_TRUE(WaitFor([] { return CountOf(SB_LINEDOWN) >= 4; }));
  EXPECT_EQ(Position(bar), CountOf(SB_LINEDOWN));

  // Off the arrow the repeat rests and the arrow looks normal; back on it,
  // both resume.
  EXPECT_TRUE(MovePointerUntil(bar, 8, 100, arrowShows(CellColor(kDown, kNormal))));
  const int resting = CountOf(SB_LINEDOWN);
  EXPECT_FALSE(
      WaitFor([&] { return CountOf(SB_LINEDOWN) > resting; }, std::chrono::milliseconds(350)));
  EXPECT_TRUE(MovePointerUntil(bar, 8, 192, arrowShows(CellColor(kDown, kPressed))));
  EXPECT_TRUE(WaitFor([&] { return CountOf(SB_LINEDOWN) > resting; }));

  SendLeftButton(false);
  EXPECT_TRUE(WaitFor(arrowShows(CellColor(kDown, kNormal))));
  const int released = CountOf(SB_LINEDOWN);
  EXPECT_FALSE(
      WaitFor([&] { return CountOf(SB_LINEDOWN) > released; }, std::chrono::milliseconds(350)));
  EXPECT_EQ(CountOf(SB_ENDSCROLL), 0);
}

TEST_F(ScrollBarControlTest, PressEndsWhenAnotherWindowTakesThePointer) {
  HWND bar = MakeBar();
  ASSERT_TRUE(MovePointerUntil(bar, 8, 192, [] { return true; }));
  SendLeftButton(true);
  ASSERT_TRUE(WaitFor([] { return CountOf(SB_LINEDOWN) == 1; }));
  ::SetCapture(parent_);
  const int before = CountOf(SB_LINEDOWN);
  EXPECT_FALSE(
      WaitFor([&] { return CountOf(SB_LINEDOWN) > before; }, std::chrono::milliseconds(700)));
  EXPECT_EQ(PixelAt(bar, 8, 192), CellColor(kDown, kNormal));
  ::ReleaseCapture();
  SendLeftButton(false);
}

// The parent may take the pointer while it handles the very first scroll
// message of a press; the press ends there, with its repeat and its look.
TEST_F(ScrollBarControlTest, PressEndsWhenTheParentTakesThePointerAtTheFirstMessage) {
  for (TakeCapture take : {TakeCapture::kKeep, TakeCapture::kHoldAndRelease}) {
    SCOPED_TRACE(take == TakeCapture::kKeep ? "kept" : "held and released");
    g_scrolls.clear();
    g_takeCapture = take;
    HWND bar = MakeBar();
    ASSERT_TRUE(MovePointerUntil(bar, 8, 192, [] { return true; }));
    SendLeftButton(true);
    ASSERT_TRUE(WaitFor([] { return CountOf(SB_LINEDOWN) == 1; }));
    EXPECT_FALSE(WaitFor([] { return CountOf(SB_LINEDOWN) > 1; }, std::chrono::milliseconds(800)));
    EXPECT_EQ(PixelAt(bar, 8, 192), CellColor(kDown, kNormal));
    if (::GetCapture() == parent_) ::ReleaseCapture();
    SendLeftButton(false);
    PumpMessages();
    EXPECT_EQ(CountOf(SB_LINEDOWN), 1);
    ::DestroyWindow(bar);
  }
}

TEST_F(ScrollBarControlTest, ThumbDragTracksAndEndsWithThePosition) {
  HWND bar = MakeBar();
  ASSERT_TRUE(MovePointerUntil(bar, 8, 20, [] { return true; }));
  SendLeftButton(true);
  ASSERT_TRUE(WaitFor([&] { return ::GetCapture() == bar; }));
  // Half the free length (152) is half the 90 positions.
  ASSERT_TRUE(MovePointerUntil(bar, 8, 58, [] { return !g_scrolls.empty(); }));
  ASSERT_TRUE(MovePointerUntil(bar, 8, 96, [] { return g_scrolls.back().pos == 45; }));
  EXPECT_EQ(g_scrolls.back().code, SB_THUMBTRACK);
  EXPECT_EQ(g_scrolls.back().trackPos, 45);
  EXPECT_EQ(PixelAt(bar, 8, 100), CellColor(kVThumb, kPressed));
  // A leave during the drag is no move: it comes when the pointer leaves
  // the bar, or when another window asks for leave tracking.
  ASSERT_TRUE(MovePointerUntil(bar, 60, 96, [] { return true; }));
  ::PostMessageA(bar, WM_MOUSELEAVE, 0, 0);
  PumpMessages();
  EXPECT_EQ(g_scrolls.back().pos, 45);
  SendLeftButton(false);
  ASSERT_TRUE(WaitFor([] { return CountOf(SB_THUMBPOSITION) == 1; }));
  EXPECT_EQ(g_scrolls.back().pos, 45);
  EXPECT_EQ(Position(bar), 45);
  SCROLLINFO info{sizeof info, SIF_TRACKPOS};
  ::GetScrollInfo(bar, SB_CTL, &info);
  EXPECT_EQ(info.nTrackPos, -1) << "no track position outside a drag";

  // A click on the thumb without moving reports only its position.
  ASSERT_TRUE(MovePointerUntil(bar, 8, 96, [] { return true; }));
  g_scrolls.clear();
  SendLeftButton(true);
  SendLeftButton(false);
  ASSERT_TRUE(WaitFor([] { return !g_scrolls.empty(); }));
  ASSERT_EQ(g_scrolls.size(), 1u);
  EXPECT_EQ(g_scrolls[0].code, SB_THUMBPOSITION);
  EXPECT_EQ(g_scrolls[0].pos, 45);
}

// With the whole range visible there is no thumb to draw, but the lower
// half of the track still takes a press as one on the thumb: a drag that
// moves nothing and ends with the position. The upper half pages.
TEST_F(ScrollBarControlTest, WithoutRoomForAThumbAPressWhereItWouldBeDrags) {
  HWND bar = MakeBar();
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 100, 0};
  ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
  EXPECT_EQ(PixelAt(bar, 8, 150), CellColor(kVTrack, kNormal)) << "no thumb drawn";
  ASSERT_TRUE(MovePointerUntil(bar, 8, 150, [] { return true; }));
  SendLeftButton(true);
  ASSERT_TRUE(WaitFor([&] { return ::GetCapture() == bar; }));
  ASSERT_TRUE(MovePointerUntil(bar, 8, 170, [] { return true; }));
  WaitFor([] { return false; }, std::chrono::milliseconds(600));
  SendLeftButton(false);
  ASSERT_TRUE(WaitFor([] { return CountOf(SB_THUMBPOSITION) == 1; }));
  EXPECT_EQ(g_scrolls.back().pos, 0);
  EXPECT_EQ(CountOf(SB_PAGEDOWN), 0);
  EXPECT_EQ(CountOf(SB_PAGEUP), 0);

  g_scrolls.clear();
  ASSERT_TRUE(MovePointerUntil(bar, 8, 50, [] { return true; }));
  SendLeftButton(true);
  ASSERT_TRUE(WaitFor([] { return CountOf(SB_PAGEUP) == 1; }));
  SendLeftButton(false);
  PumpMessages();
  EXPECT_EQ(CountOf(SB_THUMBPOSITION), 0);
}

TEST_F(ScrollBarControlTest, ValuesAreLimitedAsTheSystemLimitsThemAndTheThumbFollows) {
  HWND bar = MakeBar();
  HWND plain = ::CreateWindowExA(0, "ScrollBar", "", WS_CHILD | SBS_VERT, 0, 0, 20, 200, parent_,
                                 nullptr, nullptr, nullptr);
  enum Thumb { kAtStart, kAtEnd, kNone };
  struct Case {
    int min, max;
    UINT page;
    int pos;
    Thumb thumb;
  } cases[] = {
      {1000, 1099, 10, 5000, kAtEnd},  // a minimum other than 0
      {1000, 1099, 10, 1000, kAtStart},
      {0, 99, 0, 500, kAtEnd},                    // no page: the last position is nMax
      {0, 50'000'000, 1000, 49'999'001, kAtEnd},  // millions of positions
      {-500, 500, 100, -900, kAtStart},
      {5, 5, 0, 0, kNone},     // a single position
      {10, 0, 0, 3, kNone},    // reversed
      {0, 99, 200, 0, kNone},  // the whole range visible
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos);
    SCROLLINFO info{sizeof info, SIF_ALL, c.min, c.max, c.page, c.pos};
    const int skinned = ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
    const int system = ::SetScrollInfo(plain, SB_CTL, &info, FALSE);
    EXPECT_EQ(skinned, system);
    SCROLLINFO ours{sizeof ours, SIF_ALL}, theirs{sizeof theirs, SIF_ALL};
    ::GetScrollInfo(bar, SB_CTL, &ours);
    ::GetScrollInfo(plain, SB_CTL, &theirs);
    EXPECT_EQ(ours.nMin, theirs.nMin);
    EXPECT_EQ(ours.nMax, theirs.nMax);
    EXPECT_EQ(ours.nPage, theirs.nPage);
    EXPECT_EQ(ours.nPos, theirs.nPos);
    // Just inside each end of the track.
    EXPECT_EQ(PixelAt(bar, 8, 17), CellColor(c.thumb == kAtStart ? kVThumb : kVTrack, kNormal));
    EXPECT_EQ(PixelAt(bar, 8, 182), CellColor(c.thumb == kAtEnd ? kVThumb : kVTrack, kNormal));
  }
  // The position functions reach the skin too.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 0};
  ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
  ::SetScrollPos(bar, SB_CTL, 90, TRUE);
  EXPECT_EQ(PixelAt(bar, 8, 182), CellColor(kVThumb, kNormal));
  EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 90);
}

// A dialog as the file dialogs are made: a template with a size grip in its
// corner beside an ordinary bar, skinned with its children by class.
std::vector<WORD> GripDialogTemplate() {
  std::vector<WORD> words;
  auto put = [&](const void* data, size_t bytes) {
    const size_t at = words.size();
    words.resize(at + (bytes + 1) / 2);
    std::memcpy(&words[at], data, bytes);
  };
  auto align = [&] {
    if (words.size() % 2) words.push_back(0);
  };
  DLGTEMPLATE dialog{};
  dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
  dialog.cdit = 2;
  dialog.cx = 160;
  dialog.cy = 100;
  put(&dialog, sizeof dialog);
  words.insert(words.end(), {0, 0, 0, 8});  // no menu, class or title; 8 points
  for (const char ch : "Tahoma") words.push_back(static_cast<WORD>(ch));
  const struct {
    DWORD style;
    short x, y, cx, cy;
    WORD id;
  } items[] = {
      {WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 150, 90, 10, 10, 7},
      {WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 10, 70, 8},
  };
  for (const auto& item : items) {
    align();
    DLGITEMTEMPLATE entry{item.style, 0, item.x, item.y, item.cx, item.cy, item.id};
    put(&entry, sizeof entry);
    words.insert(words.end(), {0xFFFF, 0x0084, 0, 0});  // "ScrollBar", no text or data
  }
  return words;
}

RECT g_gripBefore{};

INT_PTR CALLBACK GripDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG) return FALSE;
  ::GetWindowRect(::GetDlgItem(dialog, 7), &g_gripBefore);
  omSkinWindow(dialog, SK_DIALOG, nullptr, TRUE);
  return TRUE;
}

TEST_F(ScrollBarControlTest, SizeGripsStaySizeGrips) {
  // The system keeps what it makes for the first size grip it paints.
  allowedGdiGrowth = 1;
  TempFolder withDialog;
  WriteScrollSkin(withDialog, kCell, 0, true, R"xml(<window name="dialog"/>)xml");
  ASSERT_TRUE(LoadSkinFolder(withDialog));
  const std::vector<WORD> layout = GripDialogTemplate();
  HWND dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                             reinterpret_cast<const DLGTEMPLATE*>(layout.data()),
                                             nullptr, &GripDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  windows_.push_back(dialog);
  PumpMessages();
  HWND grip = ::GetDlgItem(dialog, 7);
  HWND bar = ::GetDlgItem(dialog, 8);
  RECT rect{};
  ::GetWindowRect(grip, &rect);
  EXPECT_EQ(rect.right - rect.left, g_gripBefore.right - g_gripBefore.left);
  EXPECT_EQ(rect.bottom - rect.top, g_gripBefore.bottom - g_gripBefore.top);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  ASSERT_GT(width, 4);
  for (const POINT at : {POINT{2, 2}, POINT{width / 2, height / 2}, POINT{width - 3, 2}}) {
    const COLORREF shown = PixelAt(grip, at.x, at.y);
    for (int row = kLeft; row <= kVTrack; ++row) {
      for (int column = kNormal; column <= kDisabled; ++column) {
        EXPECT_NE(shown, CellColor(row, column)) << at.x << "," << at.y;
      }
    }
  }
  // The ordinary bar beside it is the skin's.
  ::GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.right - rect.left, kCell);
  EXPECT_EQ(PixelAt(bar, 8, 4), CellColor(kUp, kNormal));

  // Named by the host, a size box is left to the system as well.
  HWND box = ::CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, 200, 200,
                               18, 18, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(omSkinWindow(box, SK_SCROLLBAR, nullptr, FALSE), 1);
  ::GetWindowRect(box, &rect);
  EXPECT_EQ(rect.right - rect.left, 18);
  EXPECT_EQ(rect.bottom - rect.top, 18);
  EXPECT_NE(PixelAt(box, 4, 9), CellColor(kLeft, kNormal));
}

TEST_F(ScrollBarControlTest, ReloadTakesTheNewPictureAndSizes) {
  HWND bar = MakeBar();
  TempFolder larger;
  WriteScrollSkin(larger, 20, 50);
  ASSERT_TRUE(LoadSkinFolder(larger));
  RECT rect{};
  ::GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.right - rect.left, 20);
  EXPECT_EQ(PixelAt(bar, 10, 4), CellColor(kUp, kNormal, 50));
  EXPECT_EQ(PixelAt(bar, 10, 100), CellColor(kVTrack, kNormal, 50));

  // A skin without a grid leaves the control to draw itself.
  TempFolder gridless;
  WriteScrollSkin(gridless, kCell, 0, false);
  ASSERT_TRUE(LoadSkinFolder(gridless));
  ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_NE(PixelAt(bar, 10, 100), CellColor(kVTrack, kNormal, 50));
  EXPECT_NE(PixelAt(bar, 10, 100), CellColor(kVTrack, kNormal));
}

}  // namespace
}  // namespace ormelle::test
