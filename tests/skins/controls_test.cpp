// Slider, spin button and progress bar on the real system controls: each
// tells the host what an unskinned one tells for the same keys, wheel and
// pointer input, and shows every state from the skin.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scroll_picture.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

// The argument has to be a string literal, since the macro works by pasting adjacent literals
// together. Fill and border share the colour, so a probe near an edge reads the same value as one
// in the middle.
#define SOLID(c) "fillcolor=\"" c "\" bordercolor=\"" c "\""

// These five must stay equal to the rgb(...) texts of the sliderctrl window in Windows(): the
// pixel tests compare the screen with them exactly.
constexpr COLORREF kChannel = RGB(0, 0, 200);
constexpr COLORREF kFill = RGB(0, 200, 0);
constexpr COLORREF kThumbNormal = RGB(200, 0, 0);
constexpr COLORREF kThumbOver = RGB(200, 200, 0);
constexpr COLORREF kThumbDown = RGB(200, 0, 200);

// A cell of the grid picture as the source of an image item.
std::string Cell(int row, int column) {
  // Cells are separated by kInterval pixels, so the distance from one origin to the next is the
  // cell plus the gap. The rectangle is written as x, y, width, height, which is why the column
  // comes before the row.
  const int step = kCell + kInterval;
  return "picfile=\"grid\" rectinfile=\"" + std::to_string(column * step) + "," +
         std::to_string(row * step) + "," + std::to_string(kCell) + "," + std::to_string(kCell) +
         "\"";
}

std::string Image(const char* id, int row, int column) {
  return std::string("<image id=\"") + id + "\" left=\"0\" top=\"0\" " + Cell(row, column) + "/>";
}

std::string Windows() {
  std::string xml =
      // The channel items carry a state the thumb is never drawn in.
      "<window name=\"sliderctrl\">"
      "<rect id=\"slider.bg\" left=\"0\" top=\"0\" state=\"disable\" " SOLID("rgb(0,0,200)") "/>"
      "<rect id=\"slider.fg\" left=\"0\" top=\"0\" state=\"disable\" " SOLID("rgb(0,200,0)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(200,0,0)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"over\" " SOLID("rgb(200,200,0)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"down\" " SOLID("rgb(200,0,200)") "/>"
      "</window><window name=\"spinbutton\">";
  // The index in this array is also the grid column of the image. SpinTest::Looks finds the
  // expected colour through kNormal, kHot, kPressed and kDisabled, so the order here has to agree
  // with the values of those constants.
  const char* looks[] = {"normal", "over", "down", "dis"};
  for (int look = 0; look < 4; ++look) {
    xml += Image(("spinbutton.up." + std::string(looks[look])).c_str(), kUp, look);
    xml += Image(("spinbutton.down." + std::string(looks[look])).c_str(), kDown, look);
  }
  // Of the two progress windows "progress" has paddings, 2 at the sides and 3 at top and bottom,
  // and "labelled" has a text item instead. The pixel arithmetic of the progress tests rests on
  // these two numbers, and AReloadRepaintsFromTheNewSkin searches for the progressinfo text
  // literally.
  xml += "</window><window name=\"progress\"><progressinfo leftpad=\"2\" toppad=\"3\"/>" +
         Image("progress.bk", kHTrack, kNormal) + Image("progress.step", kHThumb, kHot) +
         "</window><window name=\"labelled\">" + Image("progress.bk", kHTrack, kNormal) +
         Image("progress.step", kHThumb, kHot) +
         "<text id=\"progress.text\" left=\"0\" top=\"0\" content=\"#default\" "
         "textcolor=\"rgb(255,255,255)\" bsingleline=\"true\"/>"
         "</window><window name=\"bare\"><rect left=\"0\" top=\"0\" " SOLID("rgb(1,2,3)") "/>"
         "</window>";
  return xml;
}

// Gives a test the theme from Windows() and a host window to put controls in. The helpers read the
// thumb through the control itself, so the probes follow it wherever the system places it.
class ControlsTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // The system controls keep objects of their own after their first
    // input and paint.
    allowedGdiGrowth = 12;
    // The picture goes to disk before the theme that refers to it by name is loaded, and the host
    // comes after both, so controls are created with the skin in place.
    WriteGridPicture(folder, "grid.bmp", kCell, 0);
    LoadTheme(Windows(), R"xml(<omimage><image id="grid" value="grid.bmp"/></omimage>)xml");
    host = CreateHost(420, 260);
    Park();
  }
  // The pointer away from every control.
  void Park() { MoveTo(host, 410, 250); }

  // The rectangle is in client coordinates and is a snapshot: after a move of the thumb it has to
  // be fetched again.
  RECT Thumb(HWND slider) {
    RECT thumb{};
    ::SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    return thumb;
  }
  COLORREF ThumbColor(HWND slider) {
    // Asks for the rectangle on each call, so a WaitFor that polls this keeps sampling the middle
    // of the thumb even while it moves.
    const RECT thumb = Thumb(slider);
    return PixelAt(slider, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  }

  HWND host = nullptr;
};

// --- Slider ----------------------------------------------------------------------

TEST_F(ControlsTest, SkinnedSliderTellsTheHostWhatAPlainOneTells) {
  // Both sliders have the same size, 200 by 30, so the same client coordinates hit the same part
  // of either one. The plain slider serves as the reference, and no expected positions are written
  // down.
  HWND plain = CreateChild(host, TRACKBAR_CLASSA, WS_TABSTOP, {10, 10, 210, 40}, 1);
  HWND skinned = CreateChild(host, TRACKBAR_CLASSA, WS_TABSTOP, {10, 50, 210, 80}, 2);
  ASSERT_EQ(omSkinWindow(skinned, SK_SLIDERCTRL, nullptr, FALSE), 1);

  struct Seen {
    std::vector<std::pair<UINT, int>> messages;
    std::vector<LRESULT> positions;
  };
  auto drive = [&](HWND slider) {
    Seen seen;
    ::SetFocus(slider);
    // Messages caused by the change of focus are let through first and then dropped, so the record
    // starts with the first key.
    PumpMessages();
    events.clear();
    // The position is sampled after the key is up again, giving one entry per key.
    auto key = [&](WPARAM vk) {
      ::SendMessageA(slider, WM_KEYDOWN, vk, 0);
      ::SendMessageA(slider, WM_KEYUP, vk, 0);
      seen.positions.push_back(::SendMessageA(slider, TBM_GETPOS, 0, 0));
    };
    // With the default range of 0 to 100 the two Right keys give 1 and 2, End gives 100 and Home
    // gives 0. Ending on Home puts both sliders at the minimum before the wheel and the mouse take
    // over.
    for (WPARAM vk : {VK_RIGHT, VK_RIGHT, VK_NEXT, VK_LEFT, VK_END, VK_PRIOR, VK_HOME}) key(vk);
    ::SendMessageA(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    seen.positions.push_back(::SendMessageA(slider, TBM_GETPOS, 0, 0));
    // A click on the channel past the thumb pages towards the pointer; a
    // drag of the thumb tracks it.
    ClickAt(slider, 150, 15);
    seen.positions.push_back(::SendMessageA(slider, TBM_GETPOS, 0, 0));
    // Fetched after the click, because paging has moved the thumb. The drag grabs it 3 pixels
    // inside its left edge and keeps to its middle height.
    const RECT thumb = Thumb(slider);
    const int y = (thumb.top + thumb.bottom) / 2;
    RunScript({[&] { Pointer().Move(slider, thumb.left + 3, y).Queue(); },
               [&] { Pointer().Down().Queue(); }, [&] { Pointer().Move(slider, 100, y).Queue(); },
               [&] { Pointer().Move(slider, 120, y).Queue(); }, [&] { Pointer().Up().Queue(); }});
    PumpMessages();
    seen.positions.push_back(::SendMessageA(slider, TBM_GETPOS, 0, 0));
    // The erase that follows drops adjacent equal pairs. Equal notifications with a different one
    // between them both stay, so the order and the distinct steps are still compared.
    seen.messages = From(slider);
    // A drag reports the thumb once per mouse move that it sees.
    seen.messages.erase(std::unique(seen.messages.begin(), seen.messages.end()),
                        seen.messages.end());
    return seen;
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_EQ(a.messages, b.messages);
  // Two empty records would also be equal, so this makes sure that the input had an effect at all.
  // The next check does the same for the positions, whose first entry comes from the first Right
  // key and whose last comes from the drag.
  EXPECT_GE(a.messages.size(), 10u);
  EXPECT_NE(a.positions.back(), a.positions.front());
}

TEST_F(ControlsTest, SliderPaintsChannelFillAndThumbInEveryState) {
  // The position is set before the skin is attached, so the first paint has to pick up a value
  // that the control already holds.
  HWND slider = CreateChild(host, TRACKBAR_CLASSA, WS_TABSTOP, {10, 10, 210, 40}, 1);
  ::SendMessageA(slider, TBM_SETPOS, TRUE, 40);
  ASSERT_EQ(omSkinWindow(slider, SK_SLIDERCTRL, nullptr, FALSE), 1);
  RECT thumb = Thumb(slider);
  const int y = (thumb.top + thumb.bottom) / 2;
  // The probes at y = 2 stay near the top edge of the channel. The fill starts at x = 8, with x =
  // 7 still showing the channel, and ends where the thumb begins.
  EXPECT_EQ(ThumbColor(slider), kThumbNormal);
  EXPECT_EQ(PixelAt(slider, 8, 2), kFill);
  EXPECT_EQ(PixelAt(slider, 7, 2), kChannel);
  EXPECT_EQ(PixelAt(slider, thumb.left - 1, 2), kFill);
  EXPECT_EQ(PixelAt(slider, thumb.right + 2, 2), kChannel);
  EXPECT_EQ(PixelAt(slider, 195, y), kChannel);  // no tick marks

  // The fill and the thumb follow every move, and a still slider stays
  // painted.
  ::SendMessageA(slider, TBM_SETPOS, TRUE, 80);
  // The old rectangle belongs to position 40, so the fill's end can be checked only against a
  // fresh one.
  thumb = Thumb(slider);
  EXPECT_EQ(ThumbColor(slider), kThumbNormal);
  EXPECT_EQ(PixelAt(slider, thumb.left - 1, 2), kFill);
  ::SendMessageA(slider, TBM_SETPOS, TRUE, 10);
  // Going back from 80 to 10 is the harder direction: the channel has to be painted again over the
  // fill that was there.
  EXPECT_EQ(ThumbColor(slider), kThumbNormal);
  thumb = Thumb(slider);
  EXPECT_EQ(PixelAt(slider, thumb.right + 2, 2), kChannel);
  EXPECT_EQ(PixelAt(slider, 150, 2), kChannel);
  // Pending paints are handled first. If painting invalidated the slider again, an update region
  // would still be left here and the control would repaint without end.
  PumpMessages();
  EXPECT_FALSE(::GetUpdateRect(slider, nullptr, FALSE));

  // Focus keeps the normal look. The pointer over the thumb gives the over
  // look, a press and a drag the down look, whatever the control reports.
  ::SetFocus(slider);
  EXPECT_EQ(ThumbColor(slider), kThumbNormal);
  MoveTo(slider, (thumb.left + thumb.right) / 2, y);
  // The look may change some time after the pointer has moved, so the states driven by the pointer
  // are polled and not read once.
  EXPECT_TRUE(WaitFor([&] { return ThumbColor(slider) == kThumbOver; }));
  Pointer().Down().Send();
  EXPECT_TRUE(WaitFor([&] { return ThumbColor(slider) == kThumbDown; }));
  MoveTo(slider, (thumb.left + thumb.right) / 2 + 30, y);
  // Shows that the 30 pixels were a real drag and not just a held press, which the down look alone
  // could not tell apart.
  EXPECT_NE(Thumb(slider).left, thumb.left);
  EXPECT_TRUE(WaitFor([&] { return ThumbColor(slider) == kThumbDown; }));
  Pointer().Up().Send();
  // The thumb has followed the pointer, so the release leaves the pointer on top of it: the look
  // goes back to over, and to normal only once the pointer is parked.
  EXPECT_TRUE(WaitFor([&] { return ThumbColor(slider) == kThumbOver; }));
  Park();
  EXPECT_TRUE(WaitFor([&] { return ThumbColor(slider) == kThumbNormal; }));
  ::EnableWindow(slider, FALSE);
  // A disabled slider keeps the normal thumb. The items with state "disable" are the channel and
  // the fill, and they must not be taken for a look of the thumb.
  EXPECT_EQ(ThumbColor(slider), kThumbNormal);
  EXPECT_EQ(PixelAt(slider, 8, 2), kFill);
}

// The trackbar repaints the thumb's old and new places while it is dragged;
// the fill between them and the thumb is the skin's to bring up to date.
TEST_F(ControlsTest, DraggedSliderFillsUpToTheThumb) {
  HWND slider = CreateChild(host, TRACKBAR_CLASSA, WS_TABSTOP, {10, 10, 210, 40}, 1);
  ::SendMessageA(slider, TBM_SETPOS, TRUE, 10);
  ASSERT_EQ(omSkinWindow(slider, SK_SLIDERCTRL, nullptr, FALSE), 1);
  // Gives the point at which to grab the thumb; the three moves then lead to x = 80, 120 and 150
  // with stops in between.
  const RECT start = Thumb(slider);
  const int y = (start.top + start.bottom) / 2;
  RunScript({[&] { Pointer().Move(slider, (start.left + start.right) / 2, y).Queue(); },
             [&] { Pointer().Down().Queue(); }, [&] { Pointer().Move(slider, 80, y).Queue(); },
             [&] { Pointer().Move(slider, 120, y).Queue(); },
             [&] { Pointer().Move(slider, 150, y).Queue(); }, [&] { Pointer().Up().Queue(); }});
  PumpMessages();
  Park();
  const RECT thumb = Thumb(slider);
  // Guards the samples below: 20, 70 and 100 say something about the fill only if the thumb has
  // ended to the right of them.
  ASSERT_GT(thumb.left, 120);
  // 70 and 100 lie between stops of the drag, where the thumb itself need not have been drawn, so
  // they show whether the gaps were filled. The last sample is the pixel right before the thumb.
  for (int x : {20, 70, 100, static_cast<int>(thumb.left) - 1}) {
    EXPECT_EQ(PixelAt(slider, x, 2), kFill) << "x " << x;
  }
  EXPECT_EQ(PixelAt(slider, thumb.right + 2, 2), kChannel);
}

TEST_F(ControlsTest, VerticalSliderFillsDownToTheThumb) {
  // The horizontal case with the axes swapped: the slider is 30 wide and 200 high, the probes run
  // down column 2, and the fill starts at y = 8 and grows downwards from the minimum at the top.
  HWND slider = CreateChild(host, TRACKBAR_CLASSA, TBS_VERT, {10, 10, 40, 210}, 1);
  ::SendMessageA(slider, TBM_SETPOS, TRUE, 50);
  ASSERT_EQ(omSkinWindow(slider, SK_SLIDERCTRL, nullptr, FALSE), 1);
  const RECT thumb = Thumb(slider);
  EXPECT_EQ(ThumbColor(slider), kThumbNormal);
  EXPECT_EQ(PixelAt(slider, 2, 8), kFill);
  EXPECT_EQ(PixelAt(slider, 2, 7), kChannel);
  EXPECT_EQ(PixelAt(slider, 2, thumb.top - 1), kFill);
  EXPECT_EQ(PixelAt(slider, 2, thumb.bottom + 2), kChannel);
}

// --- Spin button -----------------------------------------------------------------

class SpinTest : public ControlsTest {
 protected:
  // An edit with an up-down beside it that keeps the edit's number.
  HWND Spin(int x, HWND* buddy, DWORD style = UDS_ALIGNRIGHT) {
    *buddy = CreateChild(host, "edit", WS_BORDER, {x, 10, x + 60, 40}, 100 + x, "5");
    // Created with no size, because UDM_SETBUDDY places an aligned up-down at its buddy's edge and
    // sizes it to fit. The range has to be set as well: an up-down starts with a minimum of 100
    // and a maximum of 0, and its up arrow would then count down.
    HWND spin = CreateWindowExA(
        0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | style, 0, 0,
        0, 0, host, reinterpret_cast<HMENU>(static_cast<INT_PTR>(x)), nullptr, nullptr);
    ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(*buddy), 0);
    ::SendMessageA(spin, UDM_SETRANGE32, 0, 100);
    ::SendMessageA(spin, UDM_SETPOS32, 0, 5);
    return spin;
  }
  // The colours at the middle of both halves.
  std::pair<COLORREF, COLORREF> Halves(HWND spin, bool vertical = true) {
    // Samples at a quarter and three quarters of the long side. With a client height of 30 that is
    // y = 7 and y = 22. The top or left half comes first in the pair, the order that Looks uses
    // for the expected colours.
    RECT client{};
    ::GetClientRect(spin, &client);
    if (vertical) {
      return {PixelAt(spin, client.right / 2, client.bottom / 4),
              PixelAt(spin, client.right / 2, client.bottom * 3 / 4)};
    }
    return {PixelAt(spin, client.right / 4, client.bottom / 2),
            PixelAt(spin, client.right * 3 / 4, client.bottom / 2)};
  }
  static std::pair<COLORREF, COLORREF> Looks(int up, int down) {
    return {CellColor(kUp, up), CellColor(kDown, down)};
  }
};

TEST_F(SpinTest, SkinnedSpinTellsTheHostWhatAPlainOneTells) {
  // The edits are 60 wide, so starting them at 10 and 150 leaves room for the up-down beside the
  // first pair.
  HWND plainEdit = nullptr, skinnedEdit = nullptr;
  HWND plain = Spin(10, &plainEdit);
  HWND skinned = Spin(150, &skinnedEdit);
  ASSERT_EQ(omSkinWindow(skinned, SK_SPINBUTTON, nullptr, FALSE), 1);
  struct Seen {
    std::vector<std::pair<UINT, int>> messages;
    std::vector<LRESULT> positions;
  };
  // The up-down takes its arrow from the pointer's moves. Its mouse
  // messages are sent here, so that both get exactly the same ones.
  auto drive = [&](HWND spin, HWND edit) {
    Seen seen;
    auto position = [&] { seen.positions.push_back(::SendMessageA(spin, UDM_GETPOS32, 0, 0)); };
    // MAKELPARAM keeps the low 16 bits of a coordinate, and the receiver extends the sign again,
    // so the y of -40 used further down arrives as a point above the control.
    auto mouse = [&](UINT msg, int x, int y) {
      ::SendMessageA(spin, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    };
    RECT client{};
    ::GetClientRect(spin, &client);
    // Both points lie 3 pixels inside the control, one in the up half and one in the down half.
    const int x = client.right / 2, up = 3, down = client.bottom - 3;
    ::SetFocus(edit);
    PumpMessages();
    events.clear();
    // Starting at 5, one click up and two clicks down give 6, 5 and 4; the Up key sent to the edit
    // afterwards brings the value back to 5.
    for (int y : {up, down, down}) {
      mouse(WM_MOUSEMOVE, x, y);
      mouse(WM_LBUTTONDOWN, x, y);
      mouse(WM_LBUTTONUP, x, y);
      position();
    }
    // Arrow keys in the edit go through the up-down.
    ::SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
    ::SendMessageA(edit, WM_KEYUP, VK_UP, 0);
    position();
    // Taken before the button is held down: the number of repeats depends on timing, and their
    // messages would differ from run to run.
    seen.messages = From(spin);
    // Held down, the arrow repeats while the pointer stays on it and stops
    // when the pointer leaves it.
    mouse(WM_MOUSEMOVE, x, up);
    mouse(WM_LBUTTONDOWN, x, up);
    // The press itself may already count one step, so the repeats are measured from the value read
    // after it.
    const LRESULT pressed = ::SendMessageA(spin, UDM_GETPOS32, 0, 0);
    WaitFor([&] { return ::SendMessageA(spin, UDM_GETPOS32, 0, 0) >= pressed + 3; });
    mouse(WM_MOUSEMOVE, x, -40);
    const LRESULT left = ::SendMessageA(spin, UDM_GETPOS32, 0, 0);
    // The condition stays false, so this waits out the full 500 ms. A repeat that was still
    // running would move the position in that time and make the recorded difference something
    // other than 0.
    WaitFor([] { return false; }, std::chrono::milliseconds(500));
    seen.positions.push_back(::SendMessageA(spin, UDM_GETPOS32, 0, 0) - left);
    // Ends the press, so that no held button or mouse capture is carried over into the run of the
    // other spin.
    mouse(WM_LBUTTONUP, x, -40);
    return seen;
  };
  const Seen a = drive(plain, plainEdit);
  const Seen b = drive(skinned, skinnedEdit);
  // The first four entries are the positions after three clicks and one arrow key; the last is the
  // change after the pointer has left the held arrow.
  EXPECT_EQ(a.positions, (std::vector<LRESULT>{6, 5, 4, 5, 0}));
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_EQ(a.messages, b.messages);
  // Covers the three clicks and the arrow key, and keeps two empty records from passing as equal.
  EXPECT_EQ(a.messages.size(), 11u);
}

TEST_F(SpinTest, EachHalfShowsItsLookForStateAndPointer) {
  HWND edit = nullptr;
  HWND spin = Spin(10, &edit);
  ASSERT_EQ(omSkinWindow(spin, SK_SPINBUTTON, nullptr, FALSE), 1);
  RECT client{};
  ::GetClientRect(spin, &client);
  EXPECT_EQ(Halves(spin), Looks(kNormal, kNormal));
  MoveTo(spin, client.right / 2, 3);
  // Hovering changes one half and must leave the other normal, so both halves are compared
  // together at every step.
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kHot, kNormal); }));
  MoveTo(spin, client.right / 2, client.bottom - 3);
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kNormal, kHot); }));
  Pointer().Down().Send();
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kNormal, kPressed); }));
  // The button is released before the pointer changes halves. The next press then starts in the up
  // half and is not a continuation of the one below.
  Pointer().Up().Send();
  MoveTo(spin, client.right / 2, 3);
  Pointer().Down().Send();
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kPressed, kNormal); }));
  Pointer().Up().Send();
  Park();
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kNormal, kNormal); }));
  ::EnableWindow(spin, FALSE);
  // The disabled look belongs to the whole control, so here both halves change at once.
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kDisabled, kDisabled); }));
  ::EnableWindow(spin, TRUE);
  EXPECT_TRUE(WaitFor([&] { return Halves(spin) == Looks(kNormal, kNormal); }));
}

TEST_F(SpinTest, AHorizontalSpinPutsTheUpItemsLeft) {
  HWND edit = nullptr;
  HWND spin = Spin(10, &edit, UDS_ALIGNRIGHT | UDS_HORZ);
  ASSERT_EQ(omSkinWindow(spin, SK_SPINBUTTON, nullptr, FALSE), 1);
  RECT client{};
  ::GetClientRect(spin, &client);
  EXPECT_EQ(Halves(spin, false), Looks(kNormal, kNormal));
  // The pointer is near the right edge, so the right half must turn hot with a colour from the
  // down items while the left half keeps its normal up item.
  MoveTo(spin, client.right - 2, client.bottom / 2);
  EXPECT_TRUE(WaitFor([&] { return Halves(spin, false) == Looks(kNormal, kHot); }));
}

// An edit that records the spin buttons that announce themselves to it.
std::vector<HWND> g_announced;
// The procedure that was in place before RecordingEdit. It must be set before the edit receives a
// message, because RecordingEdit passes everything on to it, the recorded message included.
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK RecordingEdit(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == 0xB106) g_announced.push_back(reinterpret_cast<HWND>(lParam));
  return ::CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
}

TEST_F(SpinTest, OnlyAnEditBuddyHearsOfTheSkinnedSpin) {
  HWND edit = nullptr;
  HWND spin = Spin(10, &edit);
  // The list is a global that outlives a single test, so it is emptied before each skinning whose
  // announcements are examined.
  g_announced.clear();
  // Installed before omSkinWindow, since the announcement is expected during that call. The last
  // line of the test puts the old procedure back.
  g_editProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingEdit)));
  ASSERT_EQ(omSkinWindow(spin, SK_SPINBUTTON, nullptr, FALSE), 1);
  // Comparing the whole list also requires that the spin announced itself exactly once.
  EXPECT_EQ(g_announced, std::vector<HWND>{spin});

  HWND label = CreateChild(host, "static", 0, {200, 10, 260, 40}, 9, "7");
  // This up-down lacks UDS_SETBUDDYINT, so it does not write a number into the label.
  HWND other = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, 0, 0,
                               0, 0, host, nullptr, nullptr, nullptr);
  ::SendMessageA(other, UDM_SETBUDDY, reinterpret_cast<WPARAM>(label), 0);
  g_announced.clear();
  ASSERT_EQ(omSkinWindow(other, SK_SPINBUTTON, nullptr, FALSE), 1);
  EXPECT_TRUE(g_announced.empty());
  ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
}

// --- Progress bar ----------------------------------------------------------------

TEST_F(ControlsTest, SkinnedProgressAnswersAsAPlainOne) {
  HWND plain = CreateChild(host, PROGRESS_CLASSA, 0, {10, 10, 210, 30}, 1);
  HWND skinned = CreateChild(host, PROGRESS_CLASSA, 0, {10, 40, 210, 60}, 2);
  ASSERT_EQ(omSkinWindow(skinned, SK_PROGRESS, nullptr, FALSE), 1);
  struct Step {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The values build on one another: 101 plus 30 is 131, and a step of 25 makes 156, which lies
  // outside the next range of 10 to 50. The 999 overshoots that range too. The plain bar supplies
  // the expected answers, so reordering the steps changes what is covered.
  const Step steps[] = {{PBM_SETRANGE32, 0, 200},
                        {PBM_SETPOS, 101, 0},
                        {PBM_DELTAPOS, 30, 0},
                        {PBM_SETSTEP, 25, 0},
                        {PBM_STEPIT, 0, 0},
                        {PBM_GETPOS, 0, 0},
                        {PBM_SETRANGE, 0, MAKELPARAM(10, 50)},
                        {PBM_GETPOS, 0, 0},
                        {PBM_GETRANGE, TRUE, 0},
                        {PBM_SETPOS, 999, 0},
                        {PBM_GETPOS, 0, 0}};
  for (const Step& step : steps) {
    EXPECT_EQ(::SendMessageA(plain, step.msg, step.wParam, step.lParam),
              ::SendMessageA(skinned, step.msg, step.wParam, step.lParam))
        << std::hex << step.msg;
  }
}

TEST_F(ControlsTest, ProgressFillsItsBarByWholePercentsAndWritesThem) {
  // A client area of 200 by 20, with 2 and 3 taken off on both sides for the paddings, leaves a
  // bar of 196 by 14.
  HWND bar = CreateChild(host, PROGRESS_CLASSA, 0, {10, 10, 210, 30}, 1);
  ::SendMessageA(bar, PBM_SETRANGE32, 0, 200);
  ASSERT_EQ(omSkinWindow(bar, SK_PROGRESS, nullptr, FALSE), 1);
  const COLORREF background = CellColor(kHTrack, kNormal);
  const COLORREF step = CellColor(kHThumb, kHot);
  char text[16] = {};
  ::GetWindowTextA(bar, text, sizeof text);
  // The percentage is kept as the window text and is already there after skinning, before a
  // position has been set.
  EXPECT_STREQ(text, "0%");
  // No step at zero; the background covers the paddings too.
  EXPECT_EQ(PixelAt(bar, 2, 10), background);
  EXPECT_EQ(PixelAt(bar, 0, 0), background);

  // 101 of 200 is 50%: the bar (2, 3)-(198, 17) is filled up to x = 100.
  ::SendMessageA(bar, PBM_SETPOS, 101, 0);
  ::GetWindowTextA(bar, text, sizeof text);
  // 101 * 100 / 200 is 50.5 and is cut to 50. The fill is then 50% of 196, 98 pixels, so x = 2 to
  // 99 show the step and x = 100 is background.
  EXPECT_STREQ(text, "50%");
  EXPECT_EQ(PixelAt(bar, 2, 10), step);
  EXPECT_EQ(PixelAt(bar, 99, 10), step);
  EXPECT_EQ(PixelAt(bar, 100, 10), background);
  EXPECT_EQ(PixelAt(bar, 1, 10), background);
  EXPECT_EQ(PixelAt(bar, 50, 2), background);
  EXPECT_EQ(PixelAt(bar, 50, 3), step);
  EXPECT_EQ(PixelAt(bar, 50, 16), step);
  EXPECT_EQ(PixelAt(bar, 50, 17), background);
  // The step size is kept, not drawn; a step moves the bar.
  ::SendMessageA(bar, PBM_SETSTEP, 40, 0);
  EXPECT_EQ(PixelAt(bar, 100, 10), background);
  ::SendMessageA(bar, PBM_STEPIT, 0, 0);
  ::GetWindowTextA(bar, text, sizeof text);
  // The position is now 101 + 40 = 141, or 70.5%, cut to 70. 70% of 196 is 137.2, cut to 137,
  // which puts the end of the fill at 2 + 137 = 139.
  EXPECT_STREQ(text, "70%");
  EXPECT_EQ(PixelAt(bar, 138, 10), step);
  EXPECT_EQ(PixelAt(bar, 139, 10), background);

  // A resize moves the bar rectangle with the window.
  ::MoveWindow(bar, 10, 10, 100, 20, TRUE);
  // At a width of 100 the bar is 96 pixels wide. 70% of that is 67.2, cut to 67, so x = 68 is the
  // last filled pixel.
  EXPECT_EQ(PixelAt(bar, 68, 10), step);
  EXPECT_EQ(PixelAt(bar, 69, 10), background);
}

// A text item that shows the window text shows the percentage as it goes,
// and whatever the host writes there.
TEST_F(ControlsTest, ProgressTextFollowsThePercentage) {
  HWND bar = CreateChild(host, PROGRESS_CLASSA, 0, {10, 10, 210, 30}, 1);
  // Names the style explicitly, because the text item exists in "labelled" and not in the default
  // progress window.
  ASSERT_EQ(omSkinWindow(bar, SK_PROGRESS, "labelled", FALSE), 1);
  // Has to equal the textcolor of the text item, as the test counts the pixels of exactly this
  // colour.
  constexpr COLORREF kText = RGB(255, 255, 255);
  const RECT whole{0, 0, 200, 20};
  ::SendMessageA(bar, PBM_SETPOS, 50, 0);
  const size_t half = ScreenArea(bar, whole).Count(kText);
  EXPECT_NE(half, 0u);
  ::SendMessageA(bar, PBM_SETPOS, 100, 0);
  // "100%" has one character more than "50%", so a text that follows the position covers more
  // pixels.
  EXPECT_GT(ScreenArea(bar, whole).Count(kText), half);
  ::SetWindowTextA(bar, "");
  EXPECT_FALSE(ScreenArea(bar, whole).Shows(kText));
}

TEST_F(ControlsTest, VerticalProgressFillsFromTheBottom) {
  HWND bar = CreateChild(host, PROGRESS_CLASSA, PBS_VERTICAL, {10, 10, 30, 113}, 1);
  ASSERT_EQ(omSkinWindow(bar, SK_PROGRESS, nullptr, FALSE), 1);
  ::SendMessageA(bar, PBM_SETPOS, 25, 0);
  // The bar runs from y = 3 to 100 (97 pixels): a quarter is 24 of them.
  EXPECT_EQ(PixelAt(bar, 10, 99), CellColor(kHThumb, kHot));
  // 25% of 97 is 24.25, cut to 24. Measured from the bottom at y = 100, the fill covers y = 76 to
  // 99, and y = 75 is the first background row above it.
  EXPECT_EQ(PixelAt(bar, 10, 76), CellColor(kHThumb, kHot));
  EXPECT_EQ(PixelAt(bar, 10, 75), CellColor(kHTrack, kNormal));
}

// --- Lifetimes ----------------------------------------------------------------

TEST_F(ControlsTest, TheHostMayDestroyAControlInsideItsNotification) {
  HWND edit = CreateChild(host, "edit", WS_BORDER, {220, 10, 280, 40}, 9, "5");
  HWND spin = CreateWindowExA(0, UPDOWN_CLASSA, "",
                              WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0,
                              host, reinterpret_cast<HMENU>(3), nullptr, nullptr);
  ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  HWND slider = CreateChild(host, TRACKBAR_CLASSA, 0, {10, 10, 210, 40}, 1);
  ASSERT_EQ(omSkinWindow(slider, SK_SLIDERCTRL, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(spin, SK_SPINBUTTON, nullptr, FALSE), 1);
  // The handler runs inside the control's own message, so control and skin return into code whose
  // window is already gone. The horizontal slider reports with WM_HSCROLL and the spin with
  // WM_VSCROLL.
  onEvent = [&](const HostEvent& event) {
    if (event.msg == WM_HSCROLL || event.msg == WM_VSCROLL) ::DestroyWindow(event.from);
  };
  ::SendMessageA(slider, WM_KEYDOWN, VK_RIGHT, 0);
  // SendMessage returns after the notification has been handled, so the window must be gone at
  // this point without any pumping.
  EXPECT_FALSE(::IsWindow(slider));
  ::SendMessageA(spin, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  ::SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_FALSE(::IsWindow(spin));
  // Removed before the queue is emptied, so that a late scroll message cannot trigger another
  // destroy.
  onEvent = nullptr;
  PumpMessages();
}

// A parent may pass on a notification record that lies at an odd address;
// each skin reads the whole record of the kind it handles, wherever it lies.
TEST_F(ControlsTest, CustomDrawRecordsAtOddAddressesAreReadWhole) {
  // Replaces the theme from SetUp with one that also has toolbar and tree view windows, which the
  // cases below need in order to be skinned.
  LoadTheme(Windows() + R"xml(
    <window name="toolbarctrl"/>
    <window name="treectrl"><treectrlinfo><drawitem id="default"/></treectrlinfo></window>)xml",
            R"xml(<omimage><image id="grid" value="grid.bmp"/></omimage>)xml");
  // Each case sends one draw stage and names the answer the skin must give. The slider has two,
  // since it wants item notifications when painting starts but suppresses the default erasing.
  const struct {
    const char* className;
    int kind;
    DWORD stage;
    LRESULT answer;
  } cases[] = {
      {TRACKBAR_CLASSA, SK_SLIDERCTRL, CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW},
      {TRACKBAR_CLASSA, SK_SLIDERCTRL, CDDS_PREERASE, CDRF_SKIPDEFAULT},
      {TOOLBARCLASSNAMEA, SK_TOOLBARCTRL, CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW},
      {WC_TREEVIEWA, SK_TREECTRL, CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW},
  };
  int id = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.className << " stage " << c.stage);
    // CCS_NORESIZE keeps the toolbar from fitting itself to its parent; to the other two classes
    // the same bit is an unrelated style.
    HWND control = CreateChild(host, c.className, CCS_NORESIZE, {10, 100, 210, 140}, ++id);
    ASSERT_EQ(omSkinWindow(control, c.kind, nullptr, FALSE), 1);
    // The largest of the records, so that every skin finds its whole kind.
    alignas(8) unsigned char bytes[sizeof(NMTVCUSTOMDRAW) + sizeof(NMTBCUSTOMDRAW) + 1] = {};
    NMCUSTOMDRAW draw{};
    draw.hdr.hwndFrom = control;
    draw.hdr.idFrom = static_cast<UINT_PTR>(id);
    draw.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    draw.dwDrawStage = c.stage;
    // The buffer is aligned to 8, so bytes + 1 is certain to be an odd address. The record is
    // filled in as an aligned local and copied over, which avoids writing through a misaligned
    // pointer. What a larger record holds beyond NMCUSTOMDRAW stays zero.
    std::memcpy(bytes + 1, &draw, sizeof draw);
    // Sent to the host, as a control would send it to its parent; hwndFrom tells which control it
    // is about.
    EXPECT_EQ(::SendMessageA(host, WM_NOTIFY, id, reinterpret_cast<LPARAM>(bytes + 1)), c.answer);
    ::DestroyWindow(control);
  }
}

TEST_F(ControlsTest, AReloadRepaintsFromTheNewSkin) {
  HWND slider = CreateChild(host, TRACKBAR_CLASSA, 0, {10, 10, 210, 40}, 1);
  HWND bar = CreateChild(host, PROGRESS_CLASSA, 0, {10, 50, 210, 70}, 2);
  ::SendMessageA(bar, PBM_SETPOS, 50, 0);
  ASSERT_EQ(omSkinWindow(slider, SK_SLIDERCTRL, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(bar, SK_PROGRESS, nullptr, FALSE), 1);
  // The slider stands at 0, so x = 195 is past fill and thumb and shows the bare channel.
  EXPECT_EQ(PixelAt(slider, 195, 2), kChannel);

  // The new skin tints the grid and paints the channel another colour;
  // its progress bar has no paddings.
  TempFolder other;
  // The 50 is the tint, and the CellColor calls below must pass the same number to expect the new
  // grid.
  WriteGridPicture(other, "grid.bmp", kCell, 50);
  std::string windows = Windows();
  // find stops at the first match, the fillcolor of the channel, so the border keeps the old
  // colour and the probe has to lie inside it. Both searched texts must match Windows() exactly:
  // if one is not found, replace throws.
  windows.replace(windows.find("rgb(0,0,200)"), 12, "rgb(0,0,90)");
  const std::string paddings = "<progressinfo leftpad=\"2\" toppad=\"3\"/>";
  windows.replace(windows.find(paddings), paddings.size(), "");
  other.Write("skin.xml",
              Theme(windows, R"xml(<omimage><image id="grid" value="grid.bmp"/></omimage>)xml"));
  other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1);
  // Both controls were skinned before the load and are not skinned again, so the new colours have
  // to reach them through the reload alone.
  EXPECT_EQ(PixelAt(slider, 195, 2), RGB(0, 0, 90));
  // Without paddings the bar spans the full 200 pixels: 50% fills x = 0 to 99, and the row y = 1,
  // formerly padding, is filled too.
  EXPECT_EQ(PixelAt(bar, 0, 10), CellColor(kHThumb, kHot, 50));
  EXPECT_EQ(PixelAt(bar, 99, 1), CellColor(kHThumb, kHot, 50));
  EXPECT_EQ(PixelAt(bar, 100, 10), CellColor(kHTrack, kNormal, 50));

  // A skin without the styles leaves the controls working.
  TempFolder bare;
  bare.Write("skin.xml", Theme("<window name=\"nothing\"/>"));
  bare.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(bare.str().c_str(), SKIN_FOLDER), 1);
  events.clear();
  ::SendMessageA(slider, WM_KEYDOWN, VK_RIGHT, 0);
  // The slider was at 0, so one Right key makes it 1, and the check after it requires that the
  // host was told.
  EXPECT_EQ(::SendMessageA(slider, TBM_GETPOS, 0, 0), 1);
  EXPECT_FALSE(From(slider).empty());
  // PBM_SETPOS returns the previous position, which shows that the 50 set at the start has
  // survived both loads.
  EXPECT_EQ(::SendMessageA(bar, PBM_SETPOS, 80, 0), 50);
  // The colours are not compared, because a skin without these styles defines none to expect.
  PixelAt(bar, 0, 0);
  PixelAt(slider, 0, 0);
}

}  // namespace
}  // namespace ormelle::test
