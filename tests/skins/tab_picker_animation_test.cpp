// Tab control, date-time picker and animation control on the real system
// controls: the tabs and the picker tell the host what unskinned ones tell,
// the skin paints tabs, arrows and the picker's ring, and the host drives
// the animation through the exports.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scroll_picture.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

#define SOLID(c) "fillcolor=\"" c "\" bordercolor=\"" c "\""

constexpr COLORREF kStrip = RGB(0, 0, 120);  // "tabctrl.bk"
constexpr COLORREF kTab = RGB(120, 0, 0);
constexpr COLORREF kSelected = RGB(0, 120, 0);
constexpr COLORREF kIcon = RGB(250, 250, 0);
constexpr COLORREF kRing = RGB(200, 0, 200);

std::string Cell(int row, int column) {
  const int step = kCell + kInterval;
  return "rectinfile=\"" + std::to_string(column * step) + "," + std::to_string(row * step) + "," +
         std::to_string(kCell) + "," + std::to_string(kCell) + "\"";
}

std::string SpinItems() {
  std::string xml;
  const char* looks[] = {"normal", "over", "down", "dis"};
  for (int look = 0; look < 4; ++look) {
    for (const auto& [half, row] : {std::pair{"up", kUp}, std::pair{"down", kDown}}) {
      xml += std::string("<image id=\"spinbutton.") + half + "." + looks[look] +
             "\" left=\"0\" top=\"0\" picfile=\"grid\" " + Cell(row, look) + "/>";
    }
  }
  return xml;
}

std::string Windows() {
  return
      // The strip's picture carries a state no tab is drawn in.
      "<window name=\"tabctrl\"><property bkcolor=\"rgb(9,9,9)\"/>"
      "<tabctrlinfo marginleft=\"5\" tabspace=\"4\" iconx=\"3\" icony=\"4\" spinstyle=\"tabspin\" "
      "spinsize=\"16,0\"/>"
      "<rect id=\"tabctrl.bk\" left=\"0\" top=\"0\" state=\"disable\" " SOLID("rgb(0,0,120)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(120,0,0)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"checked\" " SOLID("rgb(0,120,0)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"over\" " SOLID("rgb(120,120,120)") "/>"
      "</window>"
      // Settings at the ends of their range.
      "<window name=\"wildtabs\">"
      "<tabctrlinfo marginleft=\"-2147483648\" margintop=\"-2147483648\" "
      "tabspace=\"-2147483648\" spinstyle=\"tabspin\" spinsize=\"-2147483648,-2147483648\"/>"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(120,0,0)") "/></window>"
      "<window name=\"hugetabs\">"
      "<tabctrlinfo marginleft=\"2147483647\" margintop=\"2147483647\" "
      "tabspace=\"2147483647\" spinstyle=\"tabspin\" spinsize=\"2147483647,2147483647\"/>"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(120,0,0)") "/></window>"
      // Labelled tabs, as a dialog's property pages show them.
      "<window name=\"labeltabs\"><property bkcolor=\"rgb(9,9,9)\"/>"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(120,0,0)") "/>"
      "<rect left=\"0\" top=\"0\" state=\"checked\" " SOLID("rgb(0,120,0)") "/>"
      "<text index=\"1\" left=\"2\" top=\"0\" state=\"all\" content=\"#default\" "
      "font=\"huge\" textcolor=\"rgb(255,255,255)\" bsingleline=\"true\"/></window>"
      // A font a little wider than the control's: short labels fit.
      "<window name=\"snugtabs\"><property bkcolor=\"rgb(9,9,9)\"/>"
      "<rect left=\"0\" top=\"0\" state=\"all\" " SOLID("rgb(120,0,0)") "/>"
      "<text index=\"1\" left=\"0\" top=\"0\" state=\"normal\" content=\"#default\" "
      "font=\"wide\" horzalign=\"center\" textcolor=\"rgb(255,255,255)\" "
      "bsingleline=\"true\"/>"
      "<text index=\"1\" left=\"0\" top=\"0\" state=\"checked\" content=\"#default\" "
      "font=\"wide\" horzalign=\"center\" textcolor=\"rgb(255,255,255)\" "
      "bsingleline=\"true\"/></window>"
      "<window name=\"tabspin\">" +
      SpinItems() +
      "</window><window name=\"spinbutton\">" + SpinItems() +
      "</window>"
      // The ring: everything the control leaves to the skin.
      "<window name=\"datetimectrl\">"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(200,0,200)") "/></window>"
      // Transparent controls on a green child dialog.
      "<window name=\"childdialog\"><property bkcolor=\"rgb(0,90,0)\"/></window>"
      "<window name=\"glass\"><property btransparentbk=\"true\"/>"
      "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(120,0,0)") "/></window>"
      "<window name=\"movie\"><property bkcolor=\"rgb(0,0,0)\"/>"
      // Of the animations without an action the last one plays at first.
      "<animateitem id=\"other\" index=\"2\" nframecount=\"4\" start=\"false\">"
      "  <image left=\"0\" top=\"0\" width=\"40\" height=\"40\" picfile=\"tinted\"/></animateitem>"
      "<animateitem id=\"spin\" index=\"1\" nframecount=\"4\" delaytime=\"50\">"
      "  <image id=\"frames\" left=\"0\" top=\"0\" width=\"40\" height=\"40\" picfile=\"grid\"/></animateitem>"
      "</window>"
      // A static that plays a slow movie of the same frames.
      "<window name=\"animatedstatic\">"
      "<animateitem id=\"slow\" index=\"1\" nframecount=\"4\" delaytime=\"300\">"
      "  <image left=\"0\" top=\"0\" width=\"40\" height=\"40\" picfile=\"grid\"/></animateitem>"
      "</window>";
}

class TabPickerAnimationTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    allowedGdiGrowth = 12;
    WriteGridPicture(folder, "grid.bmp", kCell, 0);
    WriteGridPicture(folder, "tinted.bmp", kCell, 100);
    LoadTheme(Windows(), R"xml(<omimage><image id="grid" value="grid.bmp"/>
                               <image id="tinted" value="tinted.bmp"/></omimage>
        <omfont><font id="huge" fontface="Liberation Sans" fontsize="30"/>
                <font id="wide" fontface="Liberation Sans" fontsize="16"/></omfont>)xml");
    host = CreateHost(420, 260);
    Park();
  }
  void Park() { MoveTo(host, 410, 250); }

  HWND Tabs(RECT rect, int count, int id = 1) {
    HWND tabs = CreateChild(host, WC_TABCONTROLA, WS_TABSTOP | WS_CLIPSIBLINGS, rect, id);
    for (int i = 0; i < count; ++i) {
      std::string text = "Tab " + std::to_string(i);
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      ::SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    return tabs;
  }
  static RECT TabRect(HWND tabs, int index) {
    RECT rect{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
  }

  HWND host = nullptr;
};

// --- Tab control -----------------------------------------------------------------

TEST_F(TabPickerAnimationTest, SkinnedTabsTellTheHostWhatPlainOnesTell) {
  HWND plain = Tabs({10, 10, 400, 60}, 4, 1);
  HWND skinned = Tabs({10, 70, 400, 120}, 4, 2);
  ASSERT_EQ(omSkinWindow(skinned, SK_TABCTRL, nullptr, FALSE), 1);
  struct Seen {
    std::vector<std::pair<UINT, int>> messages;
    std::vector<LRESULT> selections;
  };
  auto drive = [&](HWND tabs) {
    Seen seen;
    ::SetFocus(tabs);
    PumpMessages();
    events.clear();
    const RECT third = TabRect(tabs, 2);
    ClickAt(tabs, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    seen.selections.push_back(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    for (WPARAM vk : {VK_RIGHT, VK_LEFT, VK_LEFT}) {
      ::SendMessageA(tabs, WM_KEYDOWN, vk, 0);
      ::SendMessageA(tabs, WM_KEYUP, vk, 0);
      seen.selections.push_back(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    }
    Park();
    seen.messages = From(tabs);
    return seen;
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_EQ(a.selections, (std::vector<LRESULT>{2, 3, 2, 1}));
  EXPECT_EQ(a.selections, b.selections);
  EXPECT_EQ(a.messages, b.messages);
  EXPECT_GE(a.messages.size(), 8u);
}

TEST_F(TabPickerAnimationTest, TabsAreSpacedAndShowOnlyNormalAndChecked) {
  HWND tabs = Tabs({10, 10, 400, 60}, 3);
  HIMAGELIST images = ImageList_Create(6, 6, ILC_COLOR24, 1, 1);
  {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 6, 6);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    HBRUSH brush = ::CreateSolidBrush(kIcon);
    const RECT all{0, 0, 6, 6};
    ::FillRect(dc, &all, brush);
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    ImageList_Add(images, bitmap, nullptr);
    ::DeleteObject(bitmap);
  }
  ::SendMessageA(tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  TCITEMA item{};
  item.mask = TCIF_IMAGE;
  item.iImage = 0;
  ::SendMessageA(tabs, TCM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
  ASSERT_EQ(omSkinWindow(tabs, SK_TABCTRL, nullptr, FALSE), 1);

  const RECT first = TabRect(tabs, 0), second = TabRect(tabs, 1);
  const int y = first.bottom - 4;
  // The first tab starts at the margin; every later one 2 pixels inside
  // its own rectangle, and each ends 2 pixels early.
  EXPECT_EQ(PixelAt(tabs, 4, y), kStrip);
  EXPECT_EQ(PixelAt(tabs, 5, y), kSelected);
  EXPECT_EQ(PixelAt(tabs, first.right - 3, y), kSelected);
  EXPECT_EQ(PixelAt(tabs, first.right - 2, y), kStrip);
  EXPECT_EQ(PixelAt(tabs, second.left + 1, y), kStrip);
  EXPECT_EQ(PixelAt(tabs, second.left + 2, y), kTab);
  EXPECT_EQ(PixelAt(tabs, second.right - 3, y), kTab);
  // The strip below the tabs; the icon at (3, 4) of the second tab.
  EXPECT_EQ(PixelAt(tabs, 200, 45), kStrip);
  EXPECT_EQ(PixelAt(tabs, second.left + 2 + 3, first.top - 1 + 4), kIcon);
  EXPECT_EQ(PixelAt(tabs, second.left + 2 + 3 + 6, first.top - 1 + 4), kTab);

  // A click selects; hover changes nothing.
  ClickAt(tabs, second.left + 10, y);
  EXPECT_EQ(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(PixelAt(tabs, 5, y), kTab);
  EXPECT_EQ(PixelAt(tabs, second.right - 3, y), kSelected);
  const RECT third = TabRect(tabs, 2);
  MoveTo(tabs, third.left + 10, y);
  EXPECT_EQ(PixelAt(tabs, third.left + 4, y), kTab);
  ::SetFocus(tabs);
  EXPECT_EQ(PixelAt(tabs, second.right - 3, y), kSelected);
  ImageList_Destroy(images);
}

TEST_F(TabPickerAnimationTest, TheTabsArrowsAreSizedSkinnedAndNeverDrawnOver) {
  HWND tabs = Tabs({10, 10, 250, 60}, 12);
  ASSERT_EQ(omSkinWindow(tabs, SK_TABCTRL, nullptr, FALSE), 1);
  HWND arrows = ::FindWindowExA(tabs, nullptr, UPDOWN_CLASSA, nullptr);
  ASSERT_TRUE(arrows);
  ASSERT_TRUE(::IsWindowVisible(arrows));
  RECT place{};
  ::GetWindowRect(arrows, &place);
  EXPECT_EQ(place.right - place.left, 16);
  RECT tabsPlace{};
  ::GetWindowRect(tabs, &tabsPlace);
  const int spinLeft = place.left - tabsPlace.left;
  const int spinTop = place.top - tabsPlace.top;
  EXPECT_EQ(PixelAt(tabs, spinLeft + 4, spinTop + 2), CellColor(kUp, kNormal));
  // The tab that reaches the arrows stops one pixel before them.
  const int y = TabRect(tabs, 0).bottom - 4;
  EXPECT_NE(PixelAt(tabs, spinLeft - 1, y), kTab);
  bool drawn = false;
  for (int x = spinLeft - 12; x < spinLeft - 1; ++x) drawn = drawn || PixelAt(tabs, x, y) == kTab;
  EXPECT_TRUE(drawn);

  // The right arrow scrolls: the first tab is out of view and the second
  // one is drawn first, at the margin.
  const int arrowY = (place.bottom - place.top) / 2;
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
    ::SendMessageA(arrows, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(12, arrowY));
  }
  ASSERT_EQ(::SendMessageA(arrows, UDM_GETPOS32, 0, 0), 1);
  EXPECT_EQ(PixelAt(tabs, 5, y), kTab);
  EXPECT_EQ(PixelAt(tabs, 4, y), kStrip);
  Park();
}

TEST_F(TabPickerAnimationTest, TabSettingsAtTheEndsOfTheirRangeStillGiveAWorkingControl) {
  for (const char* style : {"wildtabs", "hugetabs"}) {
    HWND tabs = Tabs({10, 10, 250, 60}, 12);
    ASSERT_EQ(omSkinWindow(tabs, SK_TABCTRL, style, FALSE), 1);
    ::SetWindowPos(tabs, nullptr, 0, 0, 200, 50, SWP_NOMOVE | SWP_NOZORDER);
    ::UpdateWindow(tabs);
    ::SendMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    ::UpdateWindow(tabs);
    EXPECT_EQ(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1) << style;
    ::DestroyWindow(tabs);
  }
}

// A property sheet with more pages than one row holds, skinned by class as
// a host does it: the multi-row tab control moves the selected tab's row
// next to the page, and every tab that moved shows its own label and look.
// The skin's font is far wider than the sheet's: each label is still whole.
INT_PTR CALLBACK PageProc(HWND, UINT msg, WPARAM, LPARAM) {
  return msg == WM_INITDIALOG;
}

TEST_F(TabPickerAnimationTest, AMultiRowSheetShowsEveryTabWholeAndCurrent) {
  // An empty page template: no controls, the sheet's own font.
  struct alignas(4) Template {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } page{{WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 0, 0, 160, 80}, 0, 0, 0};
  const char* labels[] = {"Applications", "Libraries", "Graphics", "Desktop Integration",
                          "Drives",       "Audio",     "About",    "Staging"};
  PROPSHEETPAGEA pages[8] = {};
  for (int i = 0; i < 8; ++i) {
    pages[i].dwSize = sizeof(PROPSHEETPAGEA);
    pages[i].dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    pages[i].pResource = &page.dialog;
    pages[i].pfnDlgProc = PageProc;
    pages[i].pszTitle = labels[i];
  }
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOAPPLYNOW;
  header.hwndParent = host;
  header.pszCaption = "Settings";
  header.nPages = 8;
  header.ppsp = pages;
  HWND sheet = reinterpret_cast<HWND>(::PropertySheetA(&header));
  ASSERT_TRUE(sheet);
  HWND tabs = PropSheet_GetTabControl(sheet);
  ASSERT_TRUE(tabs);
  ASSERT_GE(::SendMessageA(tabs, TCM_GETROWCOUNT, 0, 0), 2);
  ASSERT_EQ(omSkinWindow(tabs, SK_TABCTRL, "labeltabs", FALSE), 1);

  RECT client{};
  ::GetClientRect(tabs, &client);
  auto expectCurrent = [&](int target) {
    ASSERT_EQ(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0), target);
    const ScreenArea shown(tabs, client);
    ::RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(shown == ScreenArea(tabs, client)) << "after selecting tab " << target;
    for (int i = 0; i < 8; ++i) {
      const RECT rect = TabRect(tabs, i);
      EXPECT_EQ(PixelAt(tabs, rect.right - 4, rect.top + 1), i == target ? kSelected : kTab)
          << "tab " << i << " with " << target << " selected";
      // The drawn tab ends 2 pixels inside the control's; the label ends
      // before that.
      EXPECT_FALSE(ScreenArea(tabs, {rect.right - 5, rect.top, rect.right - 2, rect.bottom - 2})
                       .Shows(RGB(255, 255, 255)))
          << labels[i] << " is cut";
    }
  };
  for (int target : {0, 7, 2, 5, 3}) {
    // A tab of a row away from the page, as the control has it now.
    const RECT rect = TabRect(tabs, target);
    ClickAt(tabs, (rect.left + rect.right) / 2, rect.bottom - 4);
    expectCurrent(target);
  }
  // A control may repaint only the tab it selected.
  ::SendMessageA(tabs, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(tabs, TCM_SETCURSEL, 6, 0);
  ::SendMessageA(tabs, WM_SETREDRAW, TRUE, 0);
  ::ValidateRect(tabs, nullptr);
  const RECT chosen = TabRect(tabs, 6);
  ::InvalidateRect(tabs, &chosen, FALSE);
  expectCurrent(6);
  ::DestroyWindow(sheet);
  Park();
}

// Where the skin's font makes one label too wide for the tab the control
// measured, every label is drawn in the control's font, not only that one:
// the strip keeps one font.
TEST_F(TabPickerAnimationTest, ALabelTooWideForTheSkinsFontPutsTheStripInTheControlsFont) {
  HFONT own =
      ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Liberation Sans");
  ASSERT_TRUE(own);
  HWND tabs = CreateChild(host, WC_TABCONTROLA, WS_CLIPSIBLINGS, {10, 10, 400, 60}, 1);
  ::SendMessageA(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(own), FALSE);
  const char* labels[] = {"Ab", "Applications and libraries"};
  for (int i = 0; i < 2; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(labels[i]);
    ::SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  ASSERT_EQ(omSkinWindow(tabs, SK_TABCTRL, "snugtabs", FALSE), 1);
  HFONT wide = ::CreateFontA(-16 * 96 / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                             "Liberation Sans");
  auto widthIn = [](HFONT font, const char* text) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return static_cast<int>(size.cx);
  };
  // The short label fits the skin's font, the long one does not.
  const RECT shortTab = TabRect(tabs, 0), longTab = TabRect(tabs, 1);
  ASSERT_LT(widthIn(wide, labels[0]), shortTab.right - shortTab.left - 4);
  ASSERT_GT(widthIn(wide, labels[1]), longTab.right - longTab.left);
  ASSERT_GT(widthIn(wide, labels[0]) - widthIn(own, labels[0]), 3);
  for (int i = 0; i < 2; ++i) {
    const RECT rect = TabRect(tabs, i);
    const auto [left, right] = ScreenArea(tabs, rect).Columns(RGB(255, 255, 255));
    ASSERT_GE(left, 0) << labels[i];
    EXPECT_LE(std::abs(right - left + 1 - widthIn(own, labels[i])), 2) << labels[i];
  }
  ::DestroyWindow(tabs);
  ::DeleteObject(wide);
  ::DeleteObject(own);
}

TEST_F(TabPickerAnimationTest, TabsFollowAReloadAndTheHostMayDestroyThemInANotification) {
  HWND tabs = Tabs({10, 10, 400, 60}, 3);
  ASSERT_EQ(omSkinWindow(tabs, SK_TABCTRL, nullptr, FALSE), 1);
  const int y = TabRect(tabs, 0).bottom - 4;
  EXPECT_EQ(PixelAt(tabs, 10, y), kSelected);

  // A skin that lacks the style leaves the control to paint itself; the
  // next one that has it takes over again.
  TempFolder bare;
  bare.Write("skin.xml", Theme("<window name=\"nothing\"/>"));
  bare.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(bare.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_NE(PixelAt(tabs, 10, y), kSelected);
  EXPECT_NE(PixelAt(tabs, 200, 45), kStrip);
  ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(PixelAt(tabs, 10, y), kSelected);
  EXPECT_EQ(PixelAt(tabs, 200, 45), kStrip);

  onEvent = [&](const HostEvent& event) {
    if (event.msg == WM_NOTIFY && event.code == static_cast<int>(TCN_SELCHANGE)) {
      ::DestroyWindow(event.from);
    }
  };
  ::SendMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_FALSE(::IsWindow(tabs));

  // The picker hears of its calendar before the host, which may destroy it.
  HWND picker = CreateChild(host, DATETIMEPICK_CLASSA, 0, {10, 100, 160, 124}, 2);
  ASSERT_EQ(omSkinWindow(picker, SK_DATETIMECTRL, nullptr, FALSE), 1);
  onEvent = [&](const HostEvent& event) {
    if (event.msg == WM_NOTIFY && event.code == static_cast<int>(DTN_DROPDOWN)) {
      ::DestroyWindow(event.from);
    }
  };
  ::SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 12));
  EXPECT_FALSE(::IsWindow(picker));
  onEvent = nullptr;
  WaitFor([] { return false; }, std::chrono::milliseconds(250));
}

// --- Date-time picker ------------------------------------------------------------

TEST_F(TabPickerAnimationTest, SkinnedPickerTellsTheHostWhatAPlainOneTells) {
  HWND plain = CreateChild(host, DATETIMEPICK_CLASSA, WS_TABSTOP, {10, 10, 160, 34}, 1);
  HWND skinned = CreateChild(host, DATETIMEPICK_CLASSA, WS_TABSTOP, {10, 50, 160, 74}, 2);
  SYSTEMTIME day{2024, 5, 0, 15, 0, 0, 0, 0};
  for (HWND picker : {plain, skinned}) {
    ::SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
  }
  ASSERT_EQ(omSkinWindow(skinned, SK_DATETIMECTRL, nullptr, FALSE), 1);
  struct Seen {
    std::vector<std::pair<UINT, int>> messages;
    std::vector<int> dates;
    bool ringWhileDropped = false;
  };
  auto drive = [&](HWND picker) {
    Seen seen;
    ::SetFocus(picker);
    PumpMessages();
    events.clear();
    auto record = [&] {
      SYSTEMTIME now{};
      ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&now));
      seen.dates.push_back(now.wYear * 10000 + now.wMonth * 100 + now.wDay);
    };
    for (WPARAM vk : {VK_UP, VK_RIGHT, VK_UP, VK_UP, VK_DOWN}) {
      ::SendMessageA(picker, WM_KEYDOWN, vk, 0);
      ::SendMessageA(picker, WM_KEYUP, vk, 0);
      record();
    }
    // A press on the drop button opens the calendar.
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
      ::SendMessageA(picker, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(140, 12));
    }
    HWND calendar = reinterpret_cast<HWND>(::SendMessageA(picker, DTM_GETMONTHCAL, 0, 0));
    EXPECT_TRUE(calendar && ::IsWindowVisible(calendar));
    seen.ringWhileDropped = PixelAt(picker, 145, 12) == kRing && PixelAt(picker, 0, 0) == kRing;
    // A day picked in it closes it again.
    if (calendar) {
      RECT area{};
      ::GetClientRect(calendar, &area);
      for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        ::SendMessageA(calendar, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                       MAKELPARAM(area.right / 2, area.bottom * 2 / 3));
      }
    }
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(calendar));
    record();
    for (const auto& message : From(picker)) {
      if (message.first == WM_NOTIFY) seen.messages.push_back(message);
    }
    return seen;
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_EQ(a.dates, b.dates);
  EXPECT_NE(a.dates.front(), a.dates.back());
  // Both the opening and the closing reach the host, after the skin saw
  // them.
  EXPECT_EQ(a.messages, b.messages);
  for (UINT code : {DTN_DROPDOWN, DTN_CLOSEUP}) {
    EXPECT_NE(std::find(a.messages.begin(), a.messages.end(),
                        std::pair<UINT, int>{WM_NOTIFY, static_cast<int>(code)}),
              a.messages.end());
  }
  EXPECT_TRUE(b.ringWhileDropped);
  EXPECT_EQ(PixelAt(skinned, 145, 12), kRing);
}

TEST_F(TabPickerAnimationTest, PickerRingComesFromTheSkinAndTheInsideFromTheControl) {
  HWND date = CreateChild(host, DATETIMEPICK_CLASSA, 0, {10, 10, 110, 34}, 1);
  HWND time = CreateChild(host, DATETIMEPICK_CLASSA, DTS_TIMEFORMAT, {10, 50, 110, 74}, 2);
  ASSERT_EQ(omSkinWindow(date, SK_DATETIMECTRL, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(time, SK_DATETIMECTRL, nullptr, FALSE), 1);
  for (HWND picker : {date, time}) {
    EXPECT_EQ(PixelAt(picker, 0, 0), kRing);
    EXPECT_EQ(PixelAt(picker, 1, 12), kRing);
    EXPECT_EQ(PixelAt(picker, 50, 21), kRing);  // the bottom band
    EXPECT_NE(PixelAt(picker, 4, 12), kRing);
  }
  // A date picker leaves its drop button's strip, from x = 80, to the skin.
  EXPECT_EQ(PixelAt(date, 80, 12), kRing);
  EXPECT_NE(PixelAt(date, 79, 12), kRing);
  // A time picker's own arrows are skinned with "spinbutton".
  HWND arrows = ::GetWindow(time, GW_CHILD);
  ASSERT_TRUE(arrows);
  EXPECT_EQ(PixelAt(arrows, 3, 2), CellColor(kUp, kNormal));

  // Three cursor messages in a row each repaint the ring; the fourth does
  // not and starts the count again.
  std::vector<bool> invalidated;
  for (int i = 0; i < 5; ++i) {
    ::ValidateRect(date, nullptr);
    ::SendMessageA(date, WM_SETCURSOR, reinterpret_cast<WPARAM>(date), MAKELPARAM(HTCLIENT, 0));
    invalidated.push_back(::GetUpdateRect(date, nullptr, FALSE) != FALSE);
  }
  EXPECT_EQ(invalidated, (std::vector<bool>{true, true, true, false, true}));
}

// --- Animation -------------------------------------------------------------------

class AnimationTest : public TabPickerAnimationTest {
 protected:
  void SetUp() override {
    TabPickerAnimationTest::SetUp();
    movie = CreateChild(host, ANIMATE_CLASSA, 0, {10, 10, 50, 50}, 1);
    ASSERT_EQ(omSkinWindow(movie, SK_ANIMATE, "movie", FALSE), 1);
  }
  // The middle of the control shows the middle row of the picture's
  // column for the frame.
  COLORREF Shown() { return PixelAt(movie, 20, 20); }
  static COLORREF Frame(int frame, int tint = 0) { return CellColor(5, frame, tint); }
  // Whether the picture goes through every frame within the deadline.
  bool Plays(int tint = 0) {
    std::vector<bool> seen(4, false);
    return WaitFor([&] {
      for (int frame = 0; frame < 4; ++frame)
        seen[frame] = seen[frame] || Shown() == Frame(frame, tint);
      return seen == std::vector<bool>(4, true);
    });
  }
  // Whether the picture stays on one colour for a while.
  bool Holds(COLORREF color) {
    for (int i = 0; i < 6; ++i) {
      if (Shown() != color) return false;
      ::Sleep(60);
    }
    return true;
  }
  HWND movie = nullptr;
};

TEST_F(AnimationTest, TheHostPlaysStopsAndRewindsTheMovie) {
  EXPECT_TRUE(Plays());
  EXPECT_EQ(omSetAnimateFrame(movie, 2), 1);
  EXPECT_TRUE(Holds(Frame(2)));
  EXPECT_EQ(omSetAnimatePlay(movie, TRUE), 1);
  EXPECT_TRUE(Plays());
  EXPECT_EQ(omSetAnimatePlay(movie, FALSE), 1);
  const COLORREF stopped = Shown();
  EXPECT_TRUE(Holds(stopped));
  EXPECT_EQ(omResetAnimate(movie), 1);
  EXPECT_TRUE(Plays());
  // A frame the movie does not have shows the first.
  EXPECT_EQ(omSetAnimateFrame(movie, 9), 1);
  EXPECT_TRUE(Holds(Frame(0)));
}

// On a static the host pauses and resumes the movie where it stands; asking
// a playing movie to play changes nothing.
TEST_F(AnimationTest, AStaticsMoviePausesAndResumesWhereItStands) {
  HWND label = CreateChild(host, "static", 0, {100, 10, 140, 50}, 2);
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, "animatedstatic", FALSE), 1);
  const auto shown = [&] { return PixelAt(label, 20, 20); };
  ASSERT_TRUE(WaitFor([&] { return shown() == Frame(2); }));
  EXPECT_EQ(omSetAnimatePlay(label, TRUE), 1);
  const COLORREF playing = shown();
  EXPECT_TRUE(playing == Frame(2) || playing == Frame(3)) << "playing on, not from the start";
  EXPECT_EQ(omSetAnimatePlay(label, FALSE), 1);
  ASSERT_TRUE(WaitFor([&] { return shown() == Frame(2) || shown() == Frame(3); }));
  const COLORREF paused = shown();
  for (int i = 0; i < 8; ++i) {
    ::Sleep(60);
    EXPECT_EQ(shown(), paused);
  }
  EXPECT_EQ(omSetAnimatePlay(label, TRUE), 1);
  EXPECT_EQ(shown(), paused) << "resumed where it stood";
  EXPECT_TRUE(WaitFor([&] { return shown() != paused; }));
}

TEST_F(AnimationTest, DrawItemVisibilitySwitchesAnimationsAndValuesReplaceFrames) {
  // The second animation does not start by itself: it shows its first frame.
  EXPECT_EQ(omSetDrawItemVisible(movie, 2, 2, TRUE, TRUE), 1);
  EXPECT_TRUE(Holds(Frame(0, 100)));
  EXPECT_EQ(omSetAnimatePlay(movie, TRUE), 1);
  EXPECT_TRUE(Plays(100));
  // Stopping it leaves only the background.
  EXPECT_EQ(omSetDrawItemVisible(movie, 2, 2, FALSE, TRUE), 1);
  EXPECT_TRUE(Holds(RGB(0, 0, 0)));
  EXPECT_EQ(omSetAnimateItemValue(movie, "frames", "tinted", 0), 0);  // none is shown

  EXPECT_EQ(omSetDrawItemVisible(movie, 1, 1, TRUE, TRUE), 1);
  EXPECT_TRUE(Plays());
  EXPECT_EQ(omSetAnimateItemValue(movie, "frames", "tinted", 0), 1);
  EXPECT_TRUE(Plays(100));
  EXPECT_EQ(omSetAnimateItemValue(movie, "nothing", "grid", 0), 0);
}

TEST_F(AnimationTest, AnimationExportsServeOnlyAnimationControls) {
  HWND list = CreateChild(host, "listbox", 0, {100, 10, 200, 100}, 2);
  HWND plain = CreateChild(host, ANIMATE_CLASSA, 0, {10, 100, 50, 140}, 3);
  for (HWND other : {list, plain}) {
    EXPECT_EQ(omSetAnimateFrame(other, 1), 0);
    EXPECT_EQ(omResetAnimate(other), 0);
    EXPECT_EQ(omSetAnimateItemValue(other, "frames", "grid", 0), 0);
  }
  EXPECT_EQ(omSetAnimatePlay(plain, TRUE), 0);
  // Destroyed while it plays, the control leaves the timer.
  ::DestroyWindow(movie);
  WaitFor([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(omSetAnimateFrame(movie, 1), 0);
}

TEST_F(TabPickerAnimationTest, TransparentControlsShowTheirParentsPicture) {
  HWND dialog = CreateChild(host, "static", 0, {0, 0, 300, 200}, 5);
  ASSERT_EQ(omSkinWindow(dialog, SK_CHILDDIALOG, nullptr, FALSE), 1);
  // No animation plays in the style: only the background is drawn.
  HWND movie = CreateChild(dialog, ANIMATE_CLASSA, 0, {10, 10, 50, 50}, 1);
  ASSERT_EQ(omSkinWindow(movie, SK_ANIMATE, "glass", FALSE), 1);
  EXPECT_EQ(PixelAt(movie, 20, 20), RGB(0, 90, 0));
  EXPECT_EQ(omSetAnimatePlay(movie, TRUE), 1);
  // The slider's channel has no picture of its own; the thumb has.
  HWND slider = CreateChild(dialog, TRACKBAR_CLASSA, 0, {10, 60, 210, 90}, 2);
  ASSERT_EQ(omSkinWindow(slider, SK_SLIDERCTRL, "glass", FALSE), 1);
  RECT thumb{};
  ::SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  EXPECT_EQ(PixelAt(slider, 150, 2), RGB(0, 90, 0));
  EXPECT_EQ(PixelAt(slider, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2), kTab);
  // Taken off, the controls leave no mark behind.
  ASSERT_EQ(omSkinWindow(movie, SK_STATIC, "movie", FALSE), 1);
  ::DestroyWindow(slider);
  EXPECT_FALSE(::GetPropA(movie, "ormel_tranparentctrl_tag"));
}

}  // namespace
}  // namespace ormelle::test
