// The toolbar skin and the menu bar for real: a system toolbar painted by
// custom draw, and a bar whose drop-downs run the system's menu loop, driven
// from a timer with real pointer input and key strokes.
#include <ormelle.h>
// ormelle.h brings windows.h first.
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "captioned_dialogs.h"
#include "menu_fixture.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Buttons are red, green under the pointer and blue when down; the bar's
// background is yellow. Drop-down items are red, grey when disabled. "panel"
// is a magenta parent for the transparent bar; "field" skins the controls
// that hold the focus in a dialog.
constexpr char kStyles[] = R"xml(
  <window name="toolbarctrl">
    <rect id="toolbar.control.bk" left="0" top="0" fillcolor="rgb(255,255,0)"
          bordercolor="rgb(255,255,0)" state="non"/>
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)" state="normal"/>
    <rect left="0" top="0" fillcolor="rgb(0,255,0)" bordercolor="rgb(0,255,0)" state="over"/>
    <rect left="0" top="0" fillcolor="rgb(0,0,255)" bordercolor="rgb(0,0,255)" state="down"/>
  </window>
  <window name="clearbar">
    <property btransparentbk="true"/>
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)" state="normal"/>
  </window>
  <window name="bigbar">
    <text left="0" top="0" font="big" textcolor="rgb(0,0,0)"/>
  </window>
  <window name="panel">
    <rect left="0" top="0" fillcolor="rgb(255,0,255)" bordercolor="rgb(255,0,255)"/>
  </window>
  <window name="menu">
    <menuinfo height="20"/>
    <rect id="menu.back" left="0" top="0" fillcolor="rgb(0,0,255)" bordercolor="rgb(0,0,255)"
          state="non"/>
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)" state="normal"/>
    <rect left="0" top="0" fillcolor="rgb(0,255,0)" bordercolor="rgb(0,255,0)" state="over"/>
    <rect left="0" top="0" fillcolor="rgb(128,128,128)" bordercolor="rgb(128,128,128)"
          state="disable"/>
  </window>
  <window name="field">
    <rect left="0" top="0" fillcolor="rgb(0,255,255)" bordercolor="rgb(0,255,255)"/>
  </window>
  <window name="dialog">
    <rect left="0" top="0" fillcolor="rgb(0,128,0)" bordercolor="rgb(0,128,0)"/>
  </window>)xml";

constexpr char kFonts[] =
    R"xml(<omfont><font id="big" fontface="Liberation Sans" fontsize="40"/></omfont>)xml";

enum : UINT {
  kOpen = 101,
  kSave,
  kGreyed,
  kCase,
  kQuit,
  kDigit,
  kOne,
  kCut,
  kZoom,
};

class MenuBarTest : public MenuLoopTest {
 protected:
  void SetUp() override {
    WarmMenus(kStyles);
    MenuLoopTest::SetUp();
    // The shared scratch picture in which menu items are drawn stays.
    allowedGdiGrowth = 2;
  }

  // Alt+E opens Edit with its first item lit, as a menu opened by keyboard
  // shows, T chooses Cut, and the command reaches the frame.
  void ChooseCutByKeyboard(HWND toolbar) {
    PressAltEThenT(toolbar);
    EXPECT_EQ(Commands(), std::vector<int>{kCut});
  }
  void PressAltEThenT(HWND toolbar) {
    WhileTracking({
        [&] {
          Key('E', {VK_MENU});
          return true;
        },
        [&] {
          if (!DropDownOf(toolbar, 1) || !FirstItemLit()) return false;
          Key('T');
          return true;
        },
        [&] { return OpenPopupCount() == 0; },
    });
    EXPECT_TRUE(WaitForSteps());
    PumpMessages();
  }

  // File (with a submenu), Edit and View.
  HMENU MakeMenu() {
    HMENU recent = ::CreatePopupMenu();
    ::AppendMenuA(recent, MF_STRING, kOne, "&One");
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuA(file, MF_STRING, kOpen, "&Open");
    ::AppendMenuA(file, MF_STRING, kSave, "&Save");
    ::AppendMenuA(file, MF_STRING | MF_GRAYED, kGreyed, "&Disabled");
    ::AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
    ::AppendMenuA(file, MF_STRING, kCase, "lower &case");
    ::AppendMenuA(file, MF_STRING, kQuit, "&quit");
    ::AppendMenuA(file, MF_STRING, kDigit, "&1 Digit");
    HMENU edit = ::CreatePopupMenu();
    ::AppendMenuA(edit, MF_STRING, kCut, "Cu&t");
    HMENU view = ::CreatePopupMenu();
    ::AppendMenuA(view, MF_STRING, kZoom, "&Zoom");
    HMENU bar = ::CreateMenu();
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
    menus_.push_back(bar);
    return bar;
  }

  // A host with a bar at its top-left, placed by the test.
  HWND MakeBar(HWND host, HMENU menu) {
    HWND toolbar = nullptr;
    EXPECT_EQ(omAddMenuBar(host, &toolbar, menu, nullptr, nullptr, FALSE), 1);
    ::MoveWindow(toolbar, 0, 0, 300, 24, TRUE);
    return toolbar;
  }

  static RECT ButtonRect(HWND toolbar, int index) {
    RECT rect{};
    ::SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  static POINT ButtonCentre(HWND toolbar, int index) {
    const RECT rect = ButtonRect(toolbar, index);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  static bool Pressed(HWND toolbar, int index) {
    return ::SendMessageA(toolbar, TB_ISBUTTONPRESSED, static_cast<WPARAM>(index), 0) != 0;
  }
  // The first item of the drop-down showing is highlighted.
  static bool FirstItemLit() {
    const auto menu = reinterpret_cast<HMENU>(::SendMessageA(OpenPopup(), MN_GETHMENU, 0, 0));
    return menu && (::GetMenuState(menu, 0, MF_BYPOSITION) & MF_HILITE);
  }
  // The drop-down of this button is the one showing.
  static bool DropDownOf(HWND toolbar, int index) {
    HWND popup = OpenPopup();
    if (!popup || !Pressed(toolbar, index)) return false;
    RECT button = ButtonRect(toolbar, index);
    ::MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
    RECT rect{};
    ::GetWindowRect(popup, &rect);
    return rect.left == button.left + 1 && rect.top == button.bottom;
  }
  void ClickButton(HWND toolbar, int index) {
    const POINT centre = ButtonCentre(toolbar, index);
    Pointer().Move(toolbar, centre.x, centre.y).Down().Up().Queue();
  }
  std::vector<int> Commands() const {
    std::vector<int> ids;
    for (const HostEvent& event : events) {
      if (event.msg == WM_COMMAND && !event.from) ids.push_back(event.id);
    }
    return ids;
  }
};

TEST_F(MenuBarTest, ToolbarButtonsArePaintedInTheLookOfTheirState) {
  LoadTheme(kStyles);
  struct Case {
    const char* style;
    bool panel;  // inside a skinned parent
    COLORREF background;
  };
  for (const Case& c : {Case{"toolbarctrl", false, kYellow}, Case{"clearbar", true, kMagenta}}) {
    SCOPED_TRACE(c.style);
    HWND host = CreateHost(400, 200);
    HWND parent = host;
    if (c.panel) {
      parent = CreateChild(host, "static", 0, {0, 0, 400, 200});
      ASSERT_EQ(omSkinWindow(parent, SK_CUSTOM, "panel", FALSE), 1);
    }
    HWND toolbar = CreateChild(parent, TOOLBARCLASSNAMEA,
                               TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                               {0, 0, 380, 30});
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    const std::string longText(300, 'x');
    const struct {
      const char* text;
      BYTE state;
      BYTE style;
    } buttons[] = {{"Plain", TBSTATE_ENABLED, BTNS_AUTOSIZE},
                   {"Checked", TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_AUTOSIZE | BTNS_CHECK},
                   {"Pressed", TBSTATE_ENABLED | TBSTATE_PRESSED, BTNS_AUTOSIZE},
                   {"Hot", TBSTATE_ENABLED, BTNS_AUTOSIZE},
                   {longText.c_str(), TBSTATE_ENABLED, 0}};
    for (int i = 0; i < 5; ++i) {
      TBBUTTON button{};
      button.iBitmap = I_IMAGENONE;
      button.idCommand = 10 + i;
      button.fsState = buttons[i].state;
      button.fsStyle = buttons[i].style;
      button.iString = reinterpret_cast<INT_PTR>(buttons[i].text);
      ::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    // The long text is cut to fit its reading, in a button of fixed width.
    TBBUTTONINFOA size{};
    size.cbSize = sizeof(size);
    size.dwMask = TBIF_SIZE;
    size.cx = 40;
    ::SendMessageA(toolbar, TB_SETBUTTONINFOA, 14, reinterpret_cast<LPARAM>(&size));
    ASSERT_EQ(omSkinWindow(toolbar, SK_TOOLBARCTRL, c.panel ? c.style : nullptr, FALSE), 1);
    // The parent paints first, as it would on the screen.
    ::UpdateWindow(parent);
    ::InvalidateRect(toolbar, nullptr, TRUE);

    auto colourOf = [&](int index) {
      const POINT centre = ButtonCentre(toolbar, index);
      return PixelAt(toolbar, centre.x, centre.y);
    };
    EXPECT_EQ(PixelAt(toolbar, 375, 15), c.background) << "the bar's background";
    EXPECT_EQ(colourOf(0), kRed);
    EXPECT_EQ(colourOf(4), kRed) << "the button with the long text";
    if (c.panel) continue;  // the clear bar has only the normal look
    EXPECT_EQ(colourOf(1), kBlue) << "checked";
    EXPECT_EQ(colourOf(2), kBlue) << "pressed";
    EXPECT_EQ(colourOf(3), kRed);
    const POINT hot = ButtonCentre(toolbar, 3);
    MoveTo(toolbar, hot.x, hot.y);
    EXPECT_TRUE(WaitFor([&] { return colourOf(3) == kGreen; })) << "hot";
    MoveTo(host, 390, 190);
  }
}

TEST_F(MenuBarTest, ANewSkinDecidesWhetherTheToolbarIsTransparent) {
  // The first skin's bar shows its parent; the second one's has a picture.
  constexpr char kClearFirst[] = R"xml(
    <window name="toolbarctrl"><property btransparentbk="true"/></window>
    <window name="panel">
      <rect left="0" top="0" fillcolor="rgb(255,0,255)" bordercolor="rgb(255,0,255)"/>
    </window>)xml";
  LoadTheme(kClearFirst);
  HWND host = CreateHost(400, 200);
  HWND panel = CreateChild(host, "static", 0, {0, 0, 400, 200});
  ASSERT_EQ(omSkinWindow(panel, SK_CUSTOM, "panel", FALSE), 1);
  HWND toolbar =
      CreateChild(panel, TOOLBARCLASSNAMEA,
                  TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, {0, 0, 380, 30});
  ASSERT_EQ(omSkinWindow(toolbar, SK_TOOLBARCTRL, nullptr, FALSE), 1);
  for (const auto& [styles, background] :
       {std::pair{kClearFirst, kMagenta}, std::pair{kStyles, kYellow},
        std::pair{kClearFirst, kMagenta}}) {
    LoadTheme(styles);
    ::UpdateWindow(panel);
    ::InvalidateRect(toolbar, nullptr, TRUE);
    EXPECT_EQ(PixelAt(toolbar, 375, 15), background);
  }
}

TEST_F(MenuBarTest, ToolbarWithoutABackgroundPictureErasesItself) {
  LoadTheme(kStyles, kFonts);
  HWND host = CreateHost(400, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND toolbar =
      CreateChild(host, TOOLBARCLASSNAMEA,
                  TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, {0, 0, 380, 60});
  ASSERT_EQ(omSkinWindow(toolbar, SK_TOOLBARCTRL, "bigbar", FALSE), 1);
  ::UpdateWindow(toolbar);
  // A black window over the bar goes away: the bar paints all it uncovers.
  RECT bar{};
  ::GetWindowRect(toolbar, &bar);
  HWND cover = ::CreateWindowExA(WS_EX_TOPMOST, "static", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT,
                                 bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top,
                                 nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ::UpdateWindow(cover);
  PumpMessages();
  ::DestroyWindow(cover);
  PumpMessages();
  EXPECT_EQ(PixelAt(toolbar, 300, 30), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(MenuBarTest, BarIsBuiltFromTheTopLevelItems) {
  LoadTheme(kStyles, kFonts);
  HWND host = CreateHost(400, 200);
  HMENU menu = MakeMenu();
  const std::string longest(99, 'w');
  ::AppendMenuA(menu, MF_STRING, 1, (longest + "cut").c_str());
  HWND toolbar = MakeBar(host, menu);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(::GetParent(toolbar), host);
  EXPECT_EQ(::GetDlgCtrlID(toolbar), 1220);
  const LONG style = ::GetWindowLongA(toolbar, GWL_STYLE);
  EXPECT_EQ(style & (CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER),
            CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER)
      << "the host places a bar it does not embed";
  ASSERT_EQ(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 4);
  char text[256] = {};
  ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "&File");
  EXPECT_EQ(::SendMessageA(toolbar, TB_GETBUTTONTEXTA, 3, reinterpret_cast<LPARAM>(text)), 99)
      << "a top-level text is shown up to 99 characters";
  EXPECT_EQ(PixelAt(toolbar, ButtonCentre(toolbar, 0).x, 12), kRed);

  // A click on an item without a drop-down opens nothing and presses nothing.
  ClickAt(toolbar, ButtonCentre(toolbar, 3).x, 12);
  EXPECT_EQ(OpenPopupCount(), 0);
  EXPECT_FALSE(Pressed(toolbar, 3));

  // No menu: nothing is made, and that is no failure.
  HWND none = host;
  EXPECT_EQ(omAddMenuBar(host, &none, nullptr, nullptr, nullptr, FALSE), 1);
  EXPECT_EQ(none, nullptr);

  // A missing style leaves no toolbar behind, and the host unhooked.
  HWND bare = CreateHost(200, 100);
  const LONG_PTR procedure = ::GetWindowLongPtrA(bare, GWLP_WNDPROC);
  EXPECT_EQ(omAddMenuBar(bare, &none, menu, "nosuchbar", nullptr, FALSE), 0);
  EXPECT_EQ(::GetWindowLongPtrA(bare, GWLP_WNDPROC), procedure);
  EXPECT_EQ(::GetWindow(bare, GW_CHILD), nullptr);
  EXPECT_EQ(omAddMenuBar(host, &none, menu, "nosuchbar", nullptr, FALSE), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_NOT_FOUND);
  int toolbars = 0;
  for (HWND child = ::GetWindow(host, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ++toolbars;
  }
  EXPECT_EQ(toolbars, 1);

  // The buttons are measured in the font the style draws their texts in.
  HWND big = nullptr;
  ASSERT_EQ(omAddMenuBar(host, &big, menu, "bigbar", nullptr, FALSE), 1);
  HFONT font = omGetFont("big");
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ previous = ::SelectObject(screen, font);
  RECT extent{};
  ::DrawTextA(screen, "&File", -1, &extent, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(font);
  const RECT button = ButtonRect(big, 0);
  EXPECT_GE(button.right - button.left, extent.right);
  EXPECT_GE(button.bottom - button.top, extent.bottom);
}

TEST_F(MenuBarTest, PointerAndArrowsSwitchDropDownsAndEscapeCloses) {
  LoadTheme(kStyles);
  HWND host = CreateHost(400, 300);
  HWND toolbar = MakeBar(host, MakeMenu());
  HWND first = nullptr;
  bool sameAfterWiggle = false;
  bool hookGone = false;
  WhileTracking({
      [&] {
        ClickButton(toolbar, 0);
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 0)) return false;
        first = OpenPopup();
        // Within the same button nothing changes.
        const POINT centre = ButtonCentre(toolbar, 0);
        Pointer().Move(toolbar, centre.x + 3, centre.y + 1).Queue();
        return true;
      },
      [&, ticks = 0]() mutable {
        if (++ticks < 4) return false;
        sameAfterWiggle = OpenPopup() == first && Pressed(toolbar, 0);
        const POINT next = ButtonCentre(toolbar, 1);
        Pointer().Move(toolbar, next.x, next.y).Queue();
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 1)) return false;
        Key(VK_LEFT);
        return true;
      },
      [&] {
        // Opened by keyboard: its first item is lit.
        if (!DropDownOf(toolbar, 0) || !FirstItemLit()) return false;
        Key(VK_LEFT);  // wraps to the last item
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 2)) return false;
        Key(VK_RIGHT);  // wraps to the first
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 0)) return false;
        Key(VK_ESCAPE);
        return true;
      },
      [&] {
        if (OpenPopupCount() != 0 || Pressed(toolbar, 0)) return false;
        hookGone = true;
        return true;
      },
  });
  EXPECT_TRUE(WaitForSteps());
  EXPECT_TRUE(sameAfterWiggle);
  EXPECT_TRUE(hookGone);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(::SendMessageA(toolbar, TB_GETHOTITEM, 0, 0), 1) << "hot: the button under the pointer";

  // A click on the open item's button closes its drop-down for good.
  WhileTracking({
      [&] {
        ClickButton(toolbar, 1);
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 1)) return false;
        ClickButton(toolbar, 1);
        return true;
      },
      [&, ticks = 0]() mutable { return OpenPopupCount() == 0 && ++ticks > 4; },
  });
  EXPECT_TRUE(WaitForSteps());
  PumpMessages();
  EXPECT_EQ(OpenPopupCount(), 0);
  EXPECT_FALSE(Pressed(toolbar, 1));

  // Right in an open submenu, on an item without one of its own, moves
  // along the bar as it does from the drop-down.
  WhileTracking({
      [&] {
        ClickButton(toolbar, 0);
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 0)) return false;
        Key('R');
        return true;
      },
      [&] {
        if (OpenPopupCount() != 2) return false;
        Key(VK_RIGHT);
        return true;
      },
      [&] {
        if (OpenPopupCount() != 1 || !DropDownOf(toolbar, 1)) return false;
        Key(VK_ESCAPE);
        return true;
      },
      [&] { return OpenPopupCount() == 0; },
  });
  EXPECT_TRUE(WaitForSteps());
  PumpMessages();
  EXPECT_EQ(OpenPopupCount(), 0);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, MnemonicsOfTheOpenDropDownChooseEnabledCommands) {
  LoadTheme(kStyles);
  HWND host = CreateHost(400, 300);
  HWND toolbar = MakeBar(host, MakeMenu());
  // Each round opens File, presses the keys and expects the command (0: the
  // drop-down stays open and is closed by Escape).
  struct Round {
    std::vector<WORD> keys;
    std::vector<WORD> modifiers;
    int command;
  };
  const Round rounds[] = {
      {{'S'}, {}, kSave},       {{'C'}, {}, kCase},  // a lower-case mnemonic
      {{'1'}, {}, kDigit},      {{'D'}, {}, 0},      // greyed
      {{VK_F2}, {}, 0},                              // shares its code with 'q', but is no letter
      {{'S'}, {VK_CONTROL}, 0},                      // Ctrl held
      {{'R', 'O'}, {}, kOne},                        // the submenu opens and takes its own letter
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.command);
    events.clear();
    bool stayedOpen = false;
    std::vector<std::function<bool()>> steps = {
        [&] {
          ClickButton(toolbar, 0);
          return true;
        },
        [&] {
          if (!DropDownOf(toolbar, 0)) return false;
          Key(round.keys[0], round.modifiers);
          return true;
        },
    };
    if (round.keys.size() > 1) {
      steps.push_back([&] {
        if (OpenPopupCount() < 2) return false;
        Key(round.keys[1]);
        return true;
      });
    }
    steps.push_back([&, ticks = 0]() mutable {
      if (round.command) return OpenPopupCount() == 0;
      if (++ticks < 4) return false;
      stayedOpen = OpenPopupCount() == 1;
      Key(VK_ESCAPE);
      return true;
    });
    WhileTracking(std::move(steps));
    EXPECT_TRUE(WaitForSteps());
    PumpMessages();
    EXPECT_EQ(OpenPopupCount(), 0);
    if (round.command) {
      EXPECT_EQ(Commands(), std::vector<int>{round.command});
      EXPECT_FALSE(Pressed(toolbar, 0));
    } else {
      EXPECT_TRUE(stayedOpen);
      EXPECT_TRUE(Commands().empty());
    }
  }
}

TEST_F(MenuBarTest, BarLeftOfTheScreenReadsSignedPointsAndKeepsDropDownsUnderIt) {
  LoadTheme(kStyles);
  // The host sits 150 pixels left of the screen: the first button lies
  // wholly off it, the second reaches onto it.
  HWND host = CreateHost(500, 300, WS_POPUP | WS_VISIBLE, -150, 100);
  HMENU first = ::CreatePopupMenu();
  ::AppendMenuA(first, MF_STRING, kOpen, "&Open");
  HMENU second = ::CreatePopupMenu();
  ::AppendMenuA(second, MF_STRING, kZoom, "&Zoom");
  HMENU menu = ::CreateMenu();
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(first), "&A");
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(second),
                "&Long title of the second item, wide enough to reach the screen");
  menus_.push_back(menu);
  HWND toolbar = MakeBar(host, menu);
  ::MoveWindow(toolbar, 0, 0, 480, 24, TRUE);
  const RECT longButton = ButtonRect(toolbar, 1);
  ASSERT_LT(longButton.left, 150);
  ASSERT_GT(longButton.right, 170);
  POINT offScreen = ButtonCentre(toolbar, 0);
  ::ClientToScreen(toolbar, &offScreen);
  ASSERT_LT(offScreen.x, 0);

  // The drop-down's top-left corner on the screen, and where it belongs: under
  // its button, at the screen's left edge.
  auto underButton = [&](int index) {
    HWND popup = OpenPopup();
    if (!popup || !Pressed(toolbar, index)) return false;
    RECT button = ButtonRect(toolbar, index);
    ::MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
    RECT rect{};
    ::GetWindowRect(popup, &rect);
    return rect.top == button.bottom && rect.left >= 0 && rect.left <= 1;
  };
  bool longOpened = false;
  bool switched = false;
  WhileTracking({
      [&] {
        Pointer().Move(toolbar, 170, 12).Down().Up().Queue();
        return true;
      },
      [&] {
        if (OpenPopupCount() != 1 || !Pressed(toolbar, 1)) return false;
        longOpened = underButton(1);
        // The real pointer leaves the bar; a move onto the first button, left
        // of the screen, comes as the system would report it.
        Pointer().Move(host, 450, 250).Queue();
        return true;
      },
      [&, ticks = 0]() mutable {
        if (++ticks < 4) return false;
        ::PostMessageA(host, WM_MOUSEMOVE, 0,
                       MAKELPARAM(static_cast<WORD>(offScreen.x), static_cast<WORD>(offScreen.y)));
        return true;
      },
      [&] {
        if (OpenPopupCount() != 1 || !Pressed(toolbar, 0)) return false;
        switched = underButton(0);
        Key(VK_ESCAPE);
        return true;
      },
      [&] { return OpenPopupCount() == 0; },
  });
  EXPECT_TRUE(WaitForSteps());
  PumpMessages();
  EXPECT_TRUE(longOpened) << "a button partly off the screen";
  EXPECT_TRUE(switched) << "a button wholly off the screen";
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, FrameShowsItsMenuAsABarUnderTheCaption) {
  LoadTheme(kStyles);
  HWND frame = CreateHost(400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_TRUE(::SetMenu(frame, MakeMenu()));
  menus_.clear();  // the window's menu goes with the window
  HWND label = CreateChild(frame, "static", 0, {10, 10, 60, 30});
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  HWND toolbar = ::GetDlgItem(frame, 1220);
  ASSERT_NE(toolbar, nullptr);
  RECT bar{};
  ::GetWindowRect(toolbar, &bar);
  ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bar), 2);
  const int height = bar.bottom - bar.top;
  EXPECT_GT(height, 0);
  EXPECT_EQ(bar.left, 5);
  EXPECT_EQ(bar.top, 26 + 5) << "inset under the caption";
  EXPECT_EQ(bar.right, 400 - 5) << "spanning the frame inside its border";
  RECT rect{};
  ::GetWindowRect(label, &rect);
  ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.top, 10 + 26 + height) << "the children move below the bar";
  ASSERT_EQ(omGetClientRect(frame, &rect), 1);
  EXPECT_EQ(rect.top, 26 + height);
  EXPECT_EQ(PixelAt(toolbar, ButtonCentre(toolbar, 1).x, height / 2), kRed);

  // Alt and a letter open an item; its command reaches the frame.
  ChooseCutByKeyboard(toolbar);

  // It follows the frame's width.
  ::SetWindowPos(frame, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(toolbar, &bar);
  ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_EQ(bar.right, 500 - 5);
  EXPECT_EQ(bar.top, 26 + 5);

  // A second skin on the frame replaces the first: its bar goes with it and
  // the new one makes its own, with the children moved once.
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  int toolbars = 0;
  for (HWND child = ::GetWindow(frame, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == 1220) ++toolbars;
  }
  EXPECT_EQ(toolbars, 1);
  ::GetWindowRect(label, &rect);
  ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.top, 10 + 26 + height);

  // Another bar embedded in the skinned frame moves the children once more.
  HWND second = nullptr;
  ASSERT_EQ(omAddMenuBar(frame, &second, MakeMenu(), nullptr, nullptr, TRUE), 1);
  ::GetWindowRect(label, &rect);
  ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_GT(rect.top, 10 + 26 + height);
}

// In a dialog the focus is on a control: Alt and a letter go to it, and the
// system tracks the frame's system menu for them, asking the frame about a
// letter that menu lacks.
TEST_F(MenuBarTest, AltAndALetterOpenTheBarAlsoWhileAChildHasTheFocus) {
  LoadTheme(kStyles);
  HWND frame = CreateHost(400, 300, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  HWND toolbar = nullptr;
  ASSERT_EQ(omAddMenuBar(frame, &toolbar, MakeMenu(), nullptr, nullptr, TRUE), 1);
  HWND button = CreateChild(frame, "button", WS_TABSTOP, {10, 60, 90, 84});
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  ::SetForegroundWindow(frame);
  ::SetFocus(button);
  ASSERT_EQ(::GetFocus(), button);
  ChooseCutByKeyboard(toolbar);
}

// A dialog from a template with a menu: what its procedure was told.
std::vector<int> g_dialogCommands;
bool g_menuAtDestroy = false;

INT_PTR CALLBACK RecordingDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && HIWORD(wParam) == 0) g_dialogCommands.push_back(LOWORD(wParam));
  if (msg == WM_DESTROY) g_menuAtDestroy = ::GetMenu(dialog) != nullptr;
  return msg == WM_INITDIALOG;
}

// The bar stands for the template's menu, which the window keeps: the host
// changes its items through GetMenu and the bar's drop-downs show them. Alt
// and a letter typed into a skinned child open the bar's drop-down, not the
// system's popup with the system's menu bar over the caption, and Alt and
// Space show the system menu skinned, without the window's icon drawn over
// the caption.
TEST_F(MenuBarTest, ADialogWithATemplateMenuTakesItsKeysThroughTheSkin) {
  LoadTheme(kStyles);
  g_dialogCommands.clear();
  HWND dialog =
      ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CAPTIONED_MENU),
                           nullptr, &RecordingDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  windows_.push_back(dialog);
  ::SetWindowPos(dialog, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::ShowWindow(dialog, SW_SHOW);
  HMENU menu = ::GetMenu(dialog);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(omSkinWindow(dialog, SK_DIALOGEX, nullptr, FALSE), 1);
  HWND field = ::GetDlgItem(dialog, IDC_FIELD);
  ASSERT_EQ(omSkinWindow(field, SK_EDIT, "field", FALSE), 1);
  HWND toolbar = ::GetDlgItem(dialog, 1220);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(::GetMenu(dialog), menu) << "the window keeps its menu";
  EXPECT_NE(::EnableMenuItem(::GetMenu(dialog), IDM_OPEN, MF_BYCOMMAND | MF_GRAYED),
            static_cast<BOOL>(-1));
  ::SetForegroundWindow(dialog);
  ::SetFocus(field);
  ASSERT_EQ(::GetFocus(), field);

  // The caption strip, where the system would lay its menu bar, is the
  // skin's green wherever the bar and the drop-down leave it.
  constexpr COLORREF kCaption = RGB(0, 128, 0);
  RECT frame{};
  ::GetWindowRect(dialog, &frame);
  const auto captionIsTheSkins = [&] {
    for (int y = 1; y < 26 + 5; y += 3) {
      for (int x = 1; x < frame.right - frame.left - 1; x += 7) {
        if (ScreenPixel(dialog, x, y) != kCaption) return false;
      }
    }
    return true;
  };
  bool captionWhileOpen = false;
  COLORREF open = 0;
  WhileTracking({
      [&] {
        Key('F', {VK_MENU});
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 0) || !FirstItemLit()) return false;
        captionWhileOpen = captionIsTheSkins();
        open = ScreenPixel(OpenPopup(), 20, 10);
        Key(VK_ESCAPE);
        return true;
      },
      [&] { return OpenPopupCount() == 0; },
  });
  EXPECT_TRUE(WaitForSteps());
  PumpMessages();
  EXPECT_TRUE(captionWhileOpen) << "no system menu bar over the caption";
  EXPECT_EQ(open, kGrey) << "the item the host greyed";
  EXPECT_TRUE(captionIsTheSkins()) << "nor after the drop-down closed";
  EXPECT_EQ(::GetFocus(), field);
  PressAltEThenT(toolbar);
  EXPECT_EQ(g_dialogCommands, std::vector<int>{IDM_CUT});
  EXPECT_TRUE(captionIsTheSkins());

  // The same from the other skinned controls that take the focus. The
  // system's list and combo keep objects of their own after their first use.
  allowedGdiGrowth = 12;
  const struct {
    HWND control;
    int kind;
  } focused[] = {
      {::GetDlgItem(dialog, IDOK), SK_BUTTON},
      {CreateChild(dialog, "listbox", LBS_NOTIFY | WS_TABSTOP, {10, 60, 90, 100}), SK_LISTBOX},
      {CreateChild(dialog, "combobox", CBS_DROPDOWNLIST | WS_TABSTOP, {100, 60, 190, 160}),
       SK_COMBOBOX},
  };
  for (const auto& c : focused) {
    g_dialogCommands.clear();
    ASSERT_EQ(omSkinWindow(c.control, c.kind, "field", FALSE), 1);
    ::SetFocus(c.control);
    ASSERT_EQ(::GetFocus(), c.control);
    PressAltEThenT(toolbar);
    EXPECT_EQ(g_dialogCommands, std::vector<int>{IDM_CUT}) << "kind " << c.kind;
    EXPECT_TRUE(captionIsTheSkins()) << "kind " << c.kind;
  }

  // Alt and Space, over either frame: the skin's popup (blue background), and the
  // caption as the skin drew it (green) while it is open and afterwards.
  const auto altSpace = [&] {
    COLORREF corner = 0;
    COLORREF item = 0;
    WhileTracking({
        [&] {
          Key(VK_SPACE, {VK_MENU});
          return true;
        },
        [&] {
          HWND popup = OpenPopup();
          if (!popup) return false;
          corner = ScreenPixel(dialog, 12, 12);
          item = ScreenPixel(popup, 10, 8);
          Key(VK_ESCAPE);
          return true;
        },
        [&] { return OpenPopupCount() == 0; },
    });
    EXPECT_TRUE(WaitForSteps());
    EXPECT_EQ(corner, kCaption) << "no icon over the skin's caption";
    EXPECT_EQ(item, kGrey) << "the system menu is skinned: its first item, Restore, greyed";
    EXPECT_EQ(ScreenPixel(dialog, 12, 12), kCaption);
  };
  altSpace();

  // Another kind leaves the menu to the system, and the window keeps it to
  // its end.
  ASSERT_EQ(omSkinWindow(dialog, SK_DIALOG, nullptr, FALSE), 1);
  EXPECT_EQ(::GetMenu(dialog), menu);
  altSpace();
  ASSERT_EQ(omSkinWindow(dialog, SK_DIALOGEX, nullptr, FALSE), 1);
  EXPECT_EQ(::GetMenu(dialog), menu);
  ::DestroyWindow(dialog);
  EXPECT_TRUE(g_menuAtDestroy);
  EXPECT_FALSE(::IsMenu(menu)) << "destroyed with its window";
}

TEST_F(MenuBarTest, HostDestroyedWhileADropDownIsOpen) {
  LoadTheme(kStyles);
  HWND host = CreateHost(400, 300);
  HWND toolbar = MakeBar(host, MakeMenu());
  WhileTracking({
      [&] {
        ClickButton(toolbar, 0);
        return true;
      },
      [&] {
        if (!DropDownOf(toolbar, 0)) return false;
        ::DestroyWindow(host);
        return true;
      },
      [&] { return OpenPopupCount() == 0; },
  });
  EXPECT_TRUE(WaitForSteps());
  PumpMessages();
  EXPECT_FALSE(::IsWindow(toolbar));
  EXPECT_EQ(OpenPopupCount(), 0);
}

// Embedding the bar moves the frame's children, whose procedures may
// destroy the frame meanwhile.
WNDPROC g_labelProc = nullptr;
bool g_destroyFrameWhenMoved = false;
LRESULT CALLBACK DestroyParentWhenMoved(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGED && std::exchange(g_destroyFrameWhenMoved, false)) {
    ::DestroyWindow(::GetParent(hwnd));
    return 0;
  }
  return ::CallWindowProcA(g_labelProc, hwnd, msg, wParam, lParam);
}

TEST_F(MenuBarTest, AChildMayDestroyTheFrameWhileTheBarIsEmbedded) {
  LoadTheme(kStyles);
  HWND frame = CreateHost(400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND label = CreateChild(frame, "static", 0, {10, 10, 60, 30});
  g_labelProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
      label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyParentWhenMoved)));
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  g_destroyFrameWhenMoved = true;
  HWND toolbar = nullptr;
  omAddMenuBar(frame, &toolbar, MakeMenu(), nullptr, nullptr, TRUE);
  EXPECT_FALSE(g_destroyFrameWhenMoved) << "the child was moved";
  EXPECT_FALSE(::IsWindow(frame));
  PumpMessages();
}

TEST_F(MenuBarTest, FrameSkinnedLaterAdoptsAnEmbeddedBar) {
  LoadTheme(kStyles);
  HWND host = CreateHost(400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND toolbar = nullptr;
  ASSERT_EQ(omAddMenuBar(host, &toolbar, MakeMenu(), nullptr, nullptr, TRUE), 1);
  EXPECT_EQ(::GetPropA(toolbar, "##ormel_maintoolbar_tag##"), toolbar);
  ASSERT_EQ(omSkinWindow(host, SK_DIALOGEX, nullptr, FALSE), 1);
  RECT bar{};
  ::GetWindowRect(toolbar, &bar);
  ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_EQ(bar.left, 5);
  EXPECT_EQ(bar.top, 26 + 5);
  EXPECT_EQ(::GetDlgItem(host, 1220), toolbar) << "no second bar";
}

}  // namespace
}  // namespace ormelle::test
