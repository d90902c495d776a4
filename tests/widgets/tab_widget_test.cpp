// The tab-strip widget as a host uses it: through omTabControl, the public
// header and the DLL, on real windows, with the real pointer, and checked by
// the pixels on the screen and the messages that reach the host.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scroll_picture.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(64, 64, 64);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kSky = RGB(0, 128, 255);

// A point of a tab's own picture, below its text and right of its image.
constexpr int kBodyY = 20;

#define SOLID(c) "fillcolor=\"" c "\" bordercolor=\"" c "\""
#define BUTTON_LOOKS \
  "<rect state=\"normal\" " SOLID("rgb(255,255,0)") "/>"             \
  "<rect state=\"over|down\" " SOLID("rgb(255,128,0)") "/>"          \
  "<rect state=\"disable\" " SOLID("rgb(128,128,128)") "/>"

// Tabs paint green (or the given colour), cyan under the pointer and red
// when selected, over a dark bar of the strip's "item" along their bottom;
// each has an image in its corner, its text, and a close button near its
// right end. The scroll buttons are 20 wide at both ends of the row, 20
// high at both ends of the column.
std::string Windows(const std::string& normal = "rgb(0,255,0)") {
  const std::string templates = R"xml(
      <tabctrlinfo>
        <drawitem id="default">
          <rect bottom="-4" state="normal" fillcolor=")xml" +
                                normal + R"xml(" bordercolor=")xml" + normal + R"xml("/>
          <rect bottom="-4" state="over" )xml" SOLID("rgb(0,255,255)") R"xml(/>
          <rect bottom="-4" state="checked" )xml" SOLID("rgb(255,0,0)") R"xml(/>
          <image id="default" index="1" left="2" top="2" width="6" height="6" paintmode="tilefill"
                 state="all"/>
          <text id="default" index="1" left="12" top="2" height="14" right="-14"
                textcolor="rgb(0,0,0)" state="all"/>
          <eventitem id="close" left="-12" top="4" width="8" height="8" state="all">
            <rect state="normal" )xml" SOLID("rgb(255,0,255)") R"xml(/>
            <rect state="over|down" )xml" SOLID("rgb(128,0,128)") R"xml(/>
          </eventitem>
        </drawitem>
        <drawitem id="flat"><rect state="all" )xml" SOLID("rgb(0,0,128)") R"xml(/></drawitem>
      </tabctrlinfo>)xml";
  // A strip whose buttons lie at the two ends of the given axis.
  const auto strip = [&](const char* name, const char* start, const char* end, const char* length) {
    const auto button = [&](const char* id, const char* place) {
      return std::string("<eventitem id=\"") + id + "\" " + place + " " + length +
             "=\"20\" state=\"all\">" BUTTON_LOOKS "</eventitem>";
    };
    return std::string("<window name=\"") + name + R"xml("><property bkcolor="rgb(0,0,255)"/>
      <rect id="item" state="all" )xml" SOLID("rgb(64,64,64)") R"xml(/>
      <rect id="seperator" state="normal" )xml" SOLID("rgb(255,255,255)") "/>" +
           button("leftBtn", start) + button("rightBtn", end) + templates + "</window>";
  };
  return strip("tabs", "left=\"0\"", "left=\"-20\"", "width") +
         strip("vtabs", "top=\"0\"", "top=\"-20\"", "height") + R"xml(
    <window name="bare"><property bkcolor="rgb(0,0,128)"/></window>
    <window name="clear"><property btransparentbk="true"/></window>
    <window name="panel"><property bkcolor="rgb(0,128,255)"/></window>)xml";
}

constexpr char kResources[] = R"xml(<omimage><image id="grid" value="grid.bmp"/></omimage>)xml";
constexpr char kStripClass[] = "OrmelleTabTestStrip";

// lParam of SKM_TABSELCHANGE.
LPARAM Words(int previous, int now) {
  return MAKELPARAM(static_cast<WORD>(previous), static_cast<WORD>(now));
}

bool SameRect(const RECT& a, const RECT& b) {
  return ::EqualRect(&a, &b) != FALSE;
}

std::string Text(omTabControl& tabs, int index) {
  char buffer[64] = {};
  return tabs.GetItemText(index, buffer, sizeof buffer) >= 0 ? buffer : "<none>";
}

// What reached the window procedure of a strip or of the panel under it.
struct Seen {
  HWND hwnd;
  UINT msg;
  LPARAM lParam;
  std::string itemId;  // SKM_EVENTITEM
  int code = 0;
  int index = -1;
  NMCUSTOMDRAW draw{};  // WM_DRAWITEM of a self-painted tab
};

class TabWidgetTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    current_ = this;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kStripClass;
    ::RegisterClassA(&wc);
    WriteGridPicture(folder, "grid.bmp", kCell, 0);
    LoadTheme(Windows(), kResources);
    // No tab of a new strip is under the pointer.
    ::SetCursorPos(0, 0);
  }
  void TearDown() override {
    onSeen = nullptr;
    SkinTest::TearDown();
    current_ = nullptr;
  }

  // A host with a panel and on it a strip window of the given client size
  // at (10, 10) of the panel.
  HWND CreateStripWindow(int width = 300, int height = 30) {
    HWND host = CreateHost(width + 40, height + 60);
    panel = ::CreateWindowExA(0, kStripClass, "", WS_CHILD | WS_VISIBLE, 0, 0, width + 40,
                              height + 60, host, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    return ::CreateWindowExA(0, kStripClass, "", WS_CHILD | WS_VISIBLE, 10, 10, width, height,
                             panel, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  }
  std::unique_ptr<omTabControl> CreateTabs(HWND strip, const char* style = "tabs") {
    return std::unique_ptr<omTabControl>(omTabControl::CreateTabWidget(strip, style));
  }

  // Everything of that message the window received.
  std::vector<Seen> Received(HWND hwnd, UINT msg) const {
    std::vector<Seen> found;
    for (const Seen& one : seen) {
      if (one.hwnd == hwnd && one.msg == msg) found.push_back(one);
    }
    return found;
  }
  std::vector<LPARAM> Changes(HWND hwnd) const {
    std::vector<LPARAM> words;
    for (const Seen& one : Received(hwnd, SKM_TABSELCHANGE)) words.push_back(one.lParam);
    return words;
  }
  // How many of the first pixels of a row of the window are not that colour.
  int CountOtherPixels(HWND hwnd, int y, int width, COLORREF color) {
    PixelAt(hwnd, 0, y);
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    HDC screen = ::GetDC(nullptr);
    int other = 0;
    for (int x = 0; x < width; ++x)
      other += ::GetPixel(screen, rect.left + x, rect.top + y) != color;
    ::ReleaseDC(nullptr, screen);
    return other;
  }
  // Clicks once the window shows the look it takes under the pointer: a
  // move of the test display now and then arrives late.
  void ClickWhenSeen(HWND hwnd, int x, int y, COLORREF look) {
    ASSERT_TRUE(MovePointerUntil(hwnd, x, y, [&] { return PixelAt(hwnd, x, y) == look; }));
    Pointer().Down().Up().Send();
  }
  static void Wheel(HWND strip, int delta) {
    ::SendMessageA(strip, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
  }
  // The strip's tooltip window, owned by the strip's top-level window.
  static HWND ToolTipWindow(HWND strip) {
    HWND owner = ::GetAncestor(strip, GA_ROOT);
    for (HWND top = ::GetTopWindow(nullptr); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
      char name[64] = {};
      ::GetClassNameA(top, name, sizeof name);
      if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && ::GetWindow(top, GW_OWNER) == owner) return top;
    }
    return nullptr;
  }
  // The text of the strip's tooltip for its own window.
  static std::string ToolTipText(HWND strip) {
    HWND tip = ToolTipWindow(strip);
    if (!tip) return "<no tooltip>";
    char text[256] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = strip;
    info.uId = reinterpret_cast<UINT_PTR>(strip);
    info.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
  }

  HWND panel = nullptr;
  std::vector<Seen> seen;
  // Called for each recorded message after it was recorded.
  std::function<void(const Seen&)> onSeen;

 private:
  static LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TabWidgetTest* test = current_;
    const bool drawItem = msg == WM_DRAWITEM && wParam == 0 && lParam;
    if (test && (msg == SKM_TABSELCHANGE || msg == SKM_EVENTITEM || drawItem)) {
      Seen one{hwnd, msg, lParam};
      if (msg == SKM_EVENTITEM && lParam) {
        const auto* record = reinterpret_cast<const EventItemNotification*>(lParam);
        one.code = record->code;
        one.itemId = record->itemId ? record->itemId : "";
        one.index = record->index;
      }
      if (drawItem) one.draw = *reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      test->seen.push_back(one);
      // The action may replace itself.
      if (auto action = test->onSeen) action(one);
      return 0;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  static TabWidgetTest* current_;
};

TabWidgetTest* TabWidgetTest::current_ = nullptr;

TEST_F(TabWidgetTest, HandlesShareTheStripAndFailSafelyOnceItIsGone) {
  HWND strip = CreateStripWindow();
  // A style the skin lacks: no strip, and the skin the window had stays off.
  ASSERT_EQ(omSkinWindow(strip, SK_STATIC, "bare", FALSE), 1);
  EXPECT_EQ(omTabControl::CreateTabWidget(strip, "missing"), nullptr);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_NOT_FOUND);
  EXPECT_EQ(omSetSelfPaint(strip, FALSE), 0);

  auto first = CreateTabs(strip);
  ASSERT_NE(first, nullptr);
  omTabControl copy(*first);
  EXPECT_EQ(first->AddItem("one", nullptr), 0);
  first.reset();
  // A copy the host makes on the heap goes back to the library's heap.
  auto* heapCopy = new omTabControl(copy);
  EXPECT_EQ(heapCopy->GetCount(), 1);
  delete heapCopy;
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.AddItem("two", "missing"), -1);
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.AddItem("two", "flat"), 1);
  EXPECT_TRUE(SameRect(copy.GetItemRect(-1), RECT{}));
  copy.SetSelectionBehaviorOnRemove(omTabControl::SelectNoneOnRemove);
  EXPECT_EQ(copy.SelectionBehaviorOnRemove(), 1);
  copy.MoveTab(0, 1);
  EXPECT_EQ(Text(copy, 0), "one");

  char small[4] = "xyz";
  EXPECT_EQ(copy.GetItemText(1, small, 2), 3);
  EXPECT_STREQ(small, "t");
  EXPECT_EQ(copy.GetItemText(1, nullptr, 10), -1);
  EXPECT_EQ(copy.GetItemText(2, small, 4), -1);
  copy.SetItemData(1, 0xC0FFEEUL);
  EXPECT_EQ(copy.GetItemData(1), 0xC0FFEEUL);
  EXPECT_EQ(copy.GetItemData(7), 0UL);
  EXPECT_EQ(copy.SetItemText(1, nullptr), 0);
  EXPECT_EQ(copy.SetItemText(1, "TWO"), 1);
  EXPECT_EQ(Text(copy, 1), "TWO");
  EXPECT_EQ(copy.SetDrawItemValue(0, "close", "x", true), 0);  // an event item takes no value
  EXPECT_EQ(copy.SetDrawItemValue(5, "default", "x", true), 0);
  EXPECT_EQ(copy.SetDrawItemValueOfEventItem(0, "close", "default", "x", true), 0);
  EXPECT_EQ(copy.SetDrawItemVisible(0, 0, 9, true, true), 1);
  EXPECT_EQ(copy.SetDrawItemVisibleEx(0, nullptr, true, true), 0);

  ::DestroyWindow(strip);
  EXPECT_EQ(copy.GetCount(), 0);
  EXPECT_EQ(copy.AddItem("three", nullptr), -1);
  EXPECT_EQ(copy.GetCurSel(), -1);
  EXPECT_EQ(copy.HitTest(5, 5), -1);
  EXPECT_EQ(omTabControl(&copy).GetCount(), 0);  // a pointer that names no strip
}

TEST_F(TabWidgetTest, SelectionKeepsNamingTheSameTabAndChangesAreAnnounced) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  ASSERT_NE(tabs, nullptr);
  tabs->AddItem("P", nullptr);
  EXPECT_EQ(tabs->GetCurSel(), 0);  // the first tab, without a notification
  tabs->AddItem("Q", nullptr);
  tabs->SetCurSel(1);
  tabs->SetCurSel(1);
  tabs->SetCurSel(9);
  EXPECT_EQ(Changes(strip), std::vector<LPARAM>{Words(0, 1)});

  EXPECT_EQ(tabs->InsertItem(1, "R", nullptr), 1);
  EXPECT_EQ(Text(*tabs, 0) + Text(*tabs, 1) + Text(*tabs, 2), "PRQ");
  EXPECT_EQ(tabs->GetCurSel(), 2);
  EXPECT_EQ(tabs->InsertItem(-5, "S", nullptr), 3);
  EXPECT_EQ(tabs->DeleteItem(3), 1);
  EXPECT_EQ(tabs->DeleteItem(0), 1);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_EQ(Text(*tabs, 1), "Q");
  EXPECT_EQ(tabs->DeleteItem(1), 1);
  EXPECT_EQ(tabs->DeleteItem(1), 0);
  EXPECT_EQ(tabs->GetCurSel(), -1);
  EXPECT_EQ(Changes(strip).size(), 1u);
  tabs->SetCurSel(0);
  EXPECT_EQ(Changes(strip).back(), Words(-1, 0));

  // Sent to the parent instead.
  tabs->SendMsgToParent(true);
  tabs->AddItem("T", nullptr);
  tabs->SetCurSel(1);
  EXPECT_EQ(Changes(panel), std::vector<LPARAM>{Words(0, 1)});
  EXPECT_EQ(Changes(strip).size(), 2u);

  // In button mode no tab becomes selected on its own, but one the host
  // selects stays selected as tabs come before it.
  HWND other = CreateStripWindow();
  auto buttons = CreateTabs(other);
  buttons->SetMode(omTabControl::ButtonMode);
  buttons->AddItem("A", nullptr);
  EXPECT_EQ(buttons->GetCurSel(), -1);
  buttons->AddItem("B", nullptr);
  buttons->SetCurSel(1);
  buttons->InsertItem(0, "C", nullptr);
  EXPECT_EQ(buttons->GetCurSel(), 2);
}

TEST_F(TabWidgetTest, SizesAutomaticLengthsAndTheRedrawSwitch) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->SetTabAutoSize(true, 10);
  for (int i = 0; i < 5; ++i) tabs->AddItem("tab", nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(SameRect(tabs->GetItemRect(i), RECT{60 * i, 0, 60 * i + 60, 30})) << i;
  }
  // Not below the minimum: the tabs overflow and the buttons move them.
  tabs->SetTabAutoSize(true, 80);
  tabs->SetRedraw(true);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(0), RECT{20, 0, 100, 30}));
  EXPECT_EQ(tabs->HitTest(25, 5), 0);
  EXPECT_EQ(tabs->HitTest(5, 5), -1);  // the disabled left button

  tabs->SetTabAutoSize(false, 10);
  tabs->SetItemSize(1, 0, 50);  // 0 in either: the default size, both ways
  EXPECT_TRUE(SameRect(tabs->GetItemRect(1), RECT{120, 0, 220, 30}));
  tabs->SetItemSize(1, 40, 20);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(1), RECT{120, 0, 160, 20}));
  tabs->SetTabInterval(5);
  tabs->SetTabStartPos(7, 3);
  tabs->SetRedraw(true);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(1), RECT{132, 3, 172, 23}));
  // A start far before the window still paints: the tabs are out of sight.
  tabs->SetTabStartPos(INT_MIN, 0);
  ::RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(tabs->HitTest(25, 5), -1);

  // Overlapping tabs: the selected one wins where they overlap.
  HWND overlap = CreateStripWindow();
  auto over = CreateTabs(overlap);
  over->SetTabInterval(-20);
  for (const char* text : {"a", "b", "c"}) over->AddItem(text, nullptr);
  EXPECT_EQ(over->HitTest(90, 10), 0);
  over->SetCurSel(1);
  EXPECT_EQ(over->HitTest(90, 10), 1);
  EXPECT_EQ(over->HitTest(170, 10), 1);
  over->SetCurSel(2);
  EXPECT_EQ(over->HitTest(90, 10), 0);
  EXPECT_EQ(over->HitTest(170, 10), 2);

  // With the redraw switch off nothing is laid out.
  HWND other = CreateStripWindow();
  auto later = CreateTabs(other);
  later->SetRedraw(false);
  later->AddItem("a", nullptr);
  later->AddItem("b", nullptr);
  EXPECT_TRUE(SameRect(later->GetItemRect(1), RECT{}));
  later->SetRedraw(true);
  EXPECT_TRUE(SameRect(later->GetItemRect(1), RECT{100, 0, 200, 30}));
}

TEST_F(TabWidgetTest, ScrollButtonsAndTheWheelBringOneTabIntoViewAtATime) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  for (const char* text : {"zero", "one", "two", "three", "four"}) tabs->AddItem(text, nullptr);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(0), RECT{20, 0, 120, 30}));
  EXPECT_EQ(PixelAt(strip, 10, 15), kGray);  // nothing before the first tab
  EXPECT_EQ(PixelAt(strip, 290, 15), kYellow);
  // A tab half under the right button is drawn and hit only up to it.
  EXPECT_EQ(PixelAt(strip, 275, kBodyY), kGreen);
  EXPECT_EQ(tabs->HitTest(275, 10), 2);
  EXPECT_EQ(tabs->HitTest(285, 10), -1);
  Wheel(strip, 120);
  EXPECT_EQ(tabs->GetItemRect(0).left, 20);

  ClickWhenSeen(strip, 290, 15, kOrange);
  EXPECT_EQ(tabs->GetItemRect(2).right, 279);
  MoveTo(strip, 291, 16);  // scrolling gave the button its plain look
  EXPECT_EQ(PixelAt(strip, 290, 15), kOrange);
  EXPECT_EQ(PixelAt(strip, 10, 15), kYellow);
  MoveTo(strip, 150, 40);

  tabs->SetCurSel(4);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(4), RECT{179, 0, 279, 30}));
  EXPECT_EQ(PixelAt(strip, 290, 15), kGray);
  EXPECT_EQ(PixelAt(strip, 250, kBodyY), kRed);
  Wheel(strip, 240);  // two tabs towards the start
  EXPECT_EQ(tabs->GetItemRect(1).left, 21);
  Wheel(strip, 100);  // less than a notch
  EXPECT_EQ(tabs->GetItemRect(1).left, 21);
  Wheel(strip, -120);
  EXPECT_EQ(tabs->GetItemRect(3).right, 279);
  EXPECT_TRUE(Changes(strip).size() == 1u);  // scrolling selects nothing

  // Closing the last tab at the scrolled end moves the strip back: the tab
  // before it ends at the button, with no gap after it.
  tabs->SetCurSel(4);
  tabs->DeleteItem(4);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(3), RECT{179, 0, 279, 30}));
  EXPECT_EQ(PixelAt(strip, 270, kBodyY), kGreen);
  EXPECT_EQ(PixelAt(strip, 290, 15), kGray);
  tabs->AddItem("four", nullptr);

  // A tab out of view leaves no gap behind; a strip emptied scrolls back.
  tabs->SetCurSel(0);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(3), RECT{320, 0, 420, 30}));
  tabs->DeleteItem(3);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(3), RECT{320, 0, 420, 30}));
  tabs->SetCurSel(3);
  tabs->DeleteAllItem();
  EXPECT_EQ(PixelAt(strip, 10, 15), kBlue);
  EXPECT_EQ(PixelAt(strip, 290, 15), kBlue);
  tabs->AddItem("again", nullptr);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(0), RECT{0, 0, 100, 30}));
}

TEST_F(TabWidgetTest, ColumnOfTabsScrollsAlongItsHeight) {
  HWND strip = CreateStripWindow(100, 100);
  auto tabs = CreateTabs(strip, "vtabs");
  tabs->SetShape(omTabControl::Vertical);
  for (const char* text : {"zero", "one", "two", "three", "four"}) tabs->AddItem(text, nullptr);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(0), RECT{0, 20, 100, 50}));
  EXPECT_EQ(PixelAt(strip, 50, 10), kGray);
  EXPECT_EQ(PixelAt(strip, 50, 90), kYellow);
  tabs->SetCurSel(4);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(4), RECT{0, 49, 100, 79}));
  EXPECT_EQ(PixelAt(strip, 50, 70), kRed);
  EXPECT_EQ(PixelAt(strip, 50, 90), kGray);
  EXPECT_EQ(PixelAt(strip, 50, 10), kYellow);
  ClickWhenSeen(strip, 50, 10, kOrange);
  EXPECT_EQ(tabs->GetItemRect(3).top, 21);
}

TEST_F(TabWidgetTest, PaintsEveryTabInItsStateWithItsOwnItems) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->SetDefaultItemSize(80, 30);
  tabs->SetTabInterval(4);
  tabs->AddItem("zero", nullptr);
  tabs->AddItem("one", nullptr);
  tabs->AddItem("pic", "grid", nullptr);
  tabs->SetItemToolTip(1, "Tip one");
  // Tabs at 0, 84 and 168, 80 wide, with the separator in the gaps.
  EXPECT_EQ(PixelAt(strip, 40, kBodyY), kRed);
  EXPECT_EQ(PixelAt(strip, 124, kBodyY), kGreen);
  EXPECT_EQ(PixelAt(strip, 40, 28), kDark);
  EXPECT_EQ(PixelAt(strip, 82, 15), kWhite);
  EXPECT_EQ(PixelAt(strip, 250, 15), kBlue);
  EXPECT_EQ(PixelAt(strip, 156, 8), kMagenta);
  // The image goes to the image item; the text stays the tab's.
  EXPECT_EQ(PixelAt(strip, 172, 4), CellColor(0, 0));
  EXPECT_EQ(Text(*tabs, 2), "pic");
  EXPECT_EQ(tabs->SetItemImage(2, nullptr), 0);

  MoveTo(strip, 124, kBodyY);
  EXPECT_EQ(PixelAt(strip, 124, kBodyY), kCyan);
  EXPECT_EQ(ToolTipText(strip), "Tip one");
  EXPECT_EQ(::GetFocus(), strip);  // so that the wheel reaches it
  MoveTo(strip, 156, 8);
  EXPECT_EQ(PixelAt(strip, 156, 8), kPurple);
  MoveTo(strip, 200, kBodyY);
  EXPECT_EQ(PixelAt(strip, 124, kBodyY), kGreen);
  EXPECT_EQ(PixelAt(strip, 156, 8), kMagenta);
  EXPECT_EQ(PixelAt(strip, 200, kBodyY), kCyan);
  EXPECT_EQ(ToolTipText(strip), "");
  MoveTo(panel, 5, 55);  // leaving may be told late
  EXPECT_TRUE(WaitFor([&] { return PixelAt(strip, 200, kBodyY) == kGreen; }));

  EXPECT_EQ(tabs->SetDrawItemVisibleEx(1, "close", false, true), 1);
  EXPECT_EQ(PixelAt(strip, 156, 8), kGreen);

  // The same picture into a DC of the host's own.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 300, 30);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  EXPECT_EQ(::SendMessageA(strip, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT), 1);
  EXPECT_EQ(::GetPixel(memory, 40, kBodyY), kRed);
  EXPECT_EQ(::GetPixel(memory, 156, 8), kGreen);
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
}

TEST_F(TabWidgetTest, TooltipsShownAgainAndAgainCostNoObjects) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->AddItem("zero", nullptr);
  tabs->AddItem("one", nullptr);
  tabs->SetItemToolTip(0, "Tip zero");
  tabs->SetItemToolTip(1, "Tip one");
  // Rests on a tab until its tooltip pops up (the first one too, made
  // while the pointer rests), then leaves the strip, which the strip sees
  // although the tooltip took over the pointer's tracking meanwhile.
  const auto showTip = [&](int x, const char* text) {
    MoveTo(strip, x, kBodyY);
    EXPECT_TRUE(WaitFor([&] {
      HWND tip = ToolTipWindow(strip);
      return tip && ::IsWindowVisible(tip) && ToolTipText(strip) == text;
    })) << text;
    MoveTo(panel, 5, 55);
    EXPECT_TRUE(WaitFor([&] { return ToolTipText(strip).empty(); })) << text;
    EXPECT_EQ(PixelAt(strip, x, kBodyY), x < 100 ? kRed : kGreen);
  };
  // The system keeps a few objects from the first tooltip a program shows
  // on (a brush, cached device contexts and their regions), with or
  // without a skin: counting starts after it.
  const int cold = CountGdiObjects();
  showTip(40, "Tip zero");
  const int before = CountGdiObjects();
  allowedGdiGrowth = std::max(before - cold, 0);
  for (int round = 0; round < 3; ++round) {
    showTip(40, "Tip zero");
    showTip(140, "Tip one");
  }
  EXPECT_EQ(CountGdiObjects(), before);
}

TEST_F(TabWidgetTest, ClicksSelectOrOnlyNotifyAndEventItemsNotifyWithTheirTab) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->SetDefaultItemSize(70, 30);
  for (const char* text : {"zero", "one", "two"}) tabs->AddItem(text, nullptr);
  tabs->AddCustomItem("custom", nullptr);
  ClickWhenSeen(strip, 175, kBodyY, kCyan);
  ClickWhenSeen(strip, 175, kBodyY, kRed);
  EXPECT_EQ(Changes(strip), std::vector<LPARAM>{Words(0, 2)});

  // The close button of tab 1 tells the host and selects nothing.
  ClickWhenSeen(strip, 70 + 62, 8, kPurple);
  std::vector<Seen> clicks;
  for (const Seen& one : Received(strip, SKM_EVENTITEM)) {
    if (one.code == EVENT_CLICK) clicks.push_back(one);
  }
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].itemId, "close");
  EXPECT_EQ(clicks[0].index, 1);
  // The press held the pointer; leaving the strip afterwards still counts.
  EXPECT_EQ(PixelAt(strip, 105, kBodyY), kCyan);
  MoveTo(panel, 5, 55);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(strip, 105, kBodyY) == kGreen; }));
  EXPECT_EQ(tabs->GetCurSel(), 2);
  EXPECT_EQ(Changes(strip).size(), 1u);

  // A custom tab, and every tab in button mode, only notify.
  ClickWhenSeen(strip, 245, kBodyY, kCyan);
  tabs->SetMode(omTabControl::ButtonMode);
  ClickWhenSeen(strip, 105, kBodyY, kCyan);
  ClickWhenSeen(strip, 105, kBodyY, kCyan);
  EXPECT_EQ(Changes(strip),
            (std::vector<LPARAM>{Words(0, 2), Words(3, 3), Words(1, 1), Words(1, 1)}));
  EXPECT_EQ(tabs->GetCurSel(), 2);
}

TEST_F(TabWidgetTest, HostMayChangeOrDestroyTheStripInsideItsNotifications) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->SetDefaultItemSize(70, 30);
  for (const char* text : {"zero", "one", "two", "three"}) tabs->AddItem(text, nullptr);

  // Closable tabs: the close button deletes its own tab.
  onSeen = [&](const Seen& one) {
    if (one.msg == SKM_EVENTITEM && one.code == EVENT_CLICK) tabs->DeleteItem(one.index);
  };
  tabs->SetItemToolTip(1, "closes");
  tabs->SetItemToolTip(2, "next");
  MoveTo(strip, 105, kBodyY);
  ClickWhenSeen(strip, 70 + 62, 8, kPurple);
  EXPECT_EQ(tabs->GetCount(), 3);
  EXPECT_EQ(Text(*tabs, 1), "two");
  EXPECT_EQ(PixelAt(strip, 105 + 70, kBodyY), kGreen);
  // The next tab came under the pointer; leaving the strip still counts.
  MoveTo(panel, 5, 55);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(strip, 105, kBodyY) == kGreen; }));
  EXPECT_EQ(PixelAt(strip, 105, kBodyY), kGreen);

  // Emptied by the selection's notification, and while a tab is painted.
  onSeen = [&](const Seen& one) {
    if (one.msg == SKM_TABSELCHANGE) tabs->DeleteAllItem();
  };
  ClickWhenSeen(strip, 105, kBodyY, kCyan);
  EXPECT_EQ(tabs->GetCount(), 0);
  for (const char* text : {"zero", "one", "two"}) tabs->AddItem(text, nullptr);
  omSetSelfPaint(strip, TRUE);
  onSeen = [&](const Seen& one) {
    if (one.msg != WM_DRAWITEM || one.draw.dwDrawStage != 1) return;
    tabs->DeleteItem(0);
    onSeen = nullptr;
  };
  EXPECT_EQ(PixelAt(strip, 35, kBodyY), kGreen);
  EXPECT_EQ(tabs->GetCount(), 2);
  EXPECT_EQ(Text(*tabs, 0), "one");

  // Destroyed by it.
  omSetSelfPaint(strip, FALSE);
  tabs->AddItem("last", nullptr);
  tabs->AddItem("one more", nullptr);
  onSeen = [&](const Seen& one) {
    if (one.msg == SKM_TABSELCHANGE) ::DestroyWindow(one.hwnd);
  };
  MoveTo(panel, 5, 55);
  ClickWhenSeen(strip, 105, kBodyY, kCyan);
  EXPECT_FALSE(::IsWindow(strip));
  EXPECT_EQ(tabs->GetCount(), 0);
}

TEST_F(TabWidgetTest, SelfPaintAnnouncesEveryTabBeforeAndAfterTheSkin) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->SetDefaultItemSize(80, 30);
  for (const char* text : {"zero", "one", "two"}) tabs->AddItem(text, nullptr);
  ASSERT_EQ(PixelAt(strip, 40, kBodyY), kRed);
  seen.clear();
  ASSERT_EQ(omSetSelfPaint(strip, TRUE), 1);
  ::UpdateWindow(strip);
  const std::vector<Seen> draws = Received(strip, WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 6u);
  for (size_t i = 0; i < draws.size(); ++i) {
    const NMCUSTOMDRAW& record = draws[i].draw;
    const int tab = static_cast<int>(i / 2);
    EXPECT_EQ(record.dwDrawStage, i % 2 ? 2u : 1u) << i;
    EXPECT_TRUE(SameRect(record.rc, tabs->GetItemRect(tab))) << i;
    EXPECT_EQ(record.uItemState, tab == 0 ? 0x8u : 0x20u) << i;
    EXPECT_EQ(record.lItemlParam, draws[i - i % 2].draw.lItemlParam) << i;
    EXPECT_NE(record.hdc, nullptr);
  }
  EXPECT_NE(draws[0].draw.lItemlParam, draws[2].draw.lItemlParam);
}

TEST_F(TabWidgetTest, TabsTakeTheNewSkinAndKeepWhatTheHostChanged) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip);
  tabs->SetDefaultItemSize(80, 30);
  tabs->AddItem("zero", nullptr);
  tabs->AddItem("one", nullptr);
  tabs->AddItem("pic", "grid", nullptr);
  tabs->SetDrawItemVisibleEx(1, "close", false, true);
  ASSERT_EQ(PixelAt(strip, 124, kBodyY), kGreen);

  TempFolder other;
  WriteGridPicture(other, "grid.bmp", kCell, 0);
  other.Write("skin.xml", Theme(Windows("rgb(0,128,255)"), kResources));
  other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(PixelAt(strip, 124, kBodyY), kSky);
  EXPECT_EQ(PixelAt(strip, 152, 8), kSky);  // still hidden
  EXPECT_EQ(PixelAt(strip, 232, 8), kMagenta);
  EXPECT_EQ(PixelAt(strip, 164, 4), CellColor(0, 0));
  EXPECT_EQ(Text(*tabs, 1), "one");
  EXPECT_EQ(PixelAt(strip, 40, kBodyY), kRed);
}

TEST_F(TabWidgetTest, StyleWithoutTabBlockDrawsPlainTabsWithoutButtons) {
  HWND strip = CreateStripWindow();
  auto tabs = CreateTabs(strip, "bare");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->AddItem("plain", "any name"), i);
  EXPECT_TRUE(SameRect(tabs->GetItemRect(0), RECT{0, 0, 100, 30}));
  EXPECT_EQ(tabs->SetDrawItemValue(0, "default", "x", true), 0);
  EXPECT_EQ(tabs->SetDrawItemVisible(0, 0, 5, false, true), 0);
  EXPECT_EQ(Text(*tabs, 4), "plain");
  // Plain text in the buffer's own colours, over the style's background.
  EXPECT_EQ(PixelAt(strip, 150, 2), kNavy);
  EXPECT_GT(CountOtherPixels(strip, 15, 60, kNavy), 0);
  tabs->DeleteAllItem();
  EXPECT_EQ(CountOtherPixels(strip, 15, 60, kNavy), 0);
}

TEST_F(TabWidgetTest, TransparentStripShowsItsParentsPicture) {
  HWND strip = CreateStripWindow();
  ASSERT_EQ(omSkinWindow(panel, SK_CHILDDIALOG, "panel", FALSE), 1);
  auto tabs = CreateTabs(strip, "clear");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(PixelAt(strip, 150, 15), kSky);
}

}  // namespace
}  // namespace ormelle::test
