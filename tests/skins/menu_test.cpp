// Skinned popup menus for real: the menu is tracked by the system's own modal
// loop, which a thread timer drives with real key strokes while it checks
// what the open popups show.
#include <ormelle.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "menu_fixture.h"
#include "platform/checked_heap.h"
#include "runtime/subclass.h"
#include "skins/menus/skin_menu.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// Items are red, green under the pointer and grey when disabled; the
// popup's background is blue (yellow for the first popup with "multibg");
// separators are black.
constexpr char kMenuStyle[] = R"xml(
  <window name="menu">
    <menuinfo height="20" separatorheight="6" iconx="4" icony="3" %MULTI%/>
    <rect id="menu.back" left="0" top="0" fillcolor="rgb(0,0,255)" bordercolor="rgb(0,0,255)"
          state="non"/>
    <rect id="menu.back.level0" left="0" top="0" fillcolor="rgb(255,255,0)"
          bordercolor="rgb(255,255,0)" state="non"/>
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)" state="normal"/>
    <rect left="0" top="0" fillcolor="rgb(0,255,0)" bordercolor="rgb(0,255,0)" state="over"/>
    <rect left="0" top="0" fillcolor="rgb(128,128,128)" bordercolor="rgb(128,128,128)"
          state="disable"/>
    <rect id="menu.sperator" left="0" top="0" fillcolor="rgb(0,0,0)" bordercolor="rgb(0,0,0)"
          state="non"/>
  </window>
  <window name="static">
    <rect left="0" top="0" fillcolor="rgb(255,0,255)" bordercolor="rgb(255,0,255)"/>
  </window>)xml";

std::string MenuStyle(bool multi) {
  std::string style = kMenuStyle;
  style.replace(style.find("%MULTI%"), 7, multi ? "multibg=\"true\"" : "");
  return style;
}

enum : UINT { kOpen = 101, kSave = 102, kGrey1 = 103, kChecked = 104, kInner = 105 };

class MenuTest : public MenuLoopTest {
 protected:
  void SetUp() override {
    WarmMenus(MenuStyle(true));
    MenuLoopTest::SetUp();
    // The shared scratch picture in which items are drawn stays.
    allowedGdiGrowth = 2;
  }

  // Open, separator, a greyed item, a checked one and a submenu.
  HMENU MakeMenu() {
    HMENU inner = ::CreatePopupMenu();
    ::AppendMenuA(inner, MF_STRING, kInner, "Inner");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, kOpen, "&Open\tCtrl+O");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING | MF_GRAYED, kGrey1, "Greyed");
    ::AppendMenuA(menu, MF_STRING | MF_CHECKED, kChecked, "Checked");
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "More");
    menus_.push_back(menu);
    return menu;
  }
};

TEST_F(MenuTest, PopupIsDrawnFromTheStyleAndKeysChooseACommand) {
  LoadTheme(MenuStyle(false));
  HWND host = CreateHost(300, 200);
  HMENU menu = MakeMenu();
  RECT hostRect{};
  ::GetWindowRect(host, &hostRect);
  const int x = hostRect.left + 20;
  const int y = hostRect.top + 20;

  HWND popup = nullptr;
  RECT popupRect{};
  int objectsOnOwner = 0;
  COLORREF normal = 0, separator = 0, greyed = 0, background = 0, selected = 0;
  std::vector<COLORREF> margins, arrow;
  WhileTracking({
      [&] {
        popup = OpenPopup();
        if (!popup) return false;
        ::GetWindowRect(popup, &popupRect);
        for (omSubclassWnd* o = omHandleMap::GetInstance().Find(host); o; o = o->next()) {
          ++objectsOnOwner;
        }
        // Rows: 20, 6, 20, 20, 20 pixels from the top of the client area.
        normal = ScreenPixel(popup, 10, 10);
        separator = ScreenPixel(popup, 10, 23);
        greyed = ScreenPixel(popup, 10, 36);
        background = ScreenPixel(popup, popupRect.right - popupRect.left - 1, 2);
        // The system's arrow of "More" takes the item's colours: no light
        // box of the system's around it.
        for (int column = popupRect.right - popupRect.left - 20;
             column < popupRect.right - popupRect.left - 2; ++column) {
          for (int row = 68; row < 84; ++row) arrow.push_back(ScreenPixel(popup, column, row));
        }
        // Around the items, inside the frame, nothing of the system's shows.
        for (int inset = 2; inset <= 4; ++inset) {
          margins.push_back(ScreenPixel(popup, popupRect.right - popupRect.left - inset, 10));
          margins.push_back(ScreenPixel(popup, 10, popupRect.bottom - popupRect.top - inset));
        }
        Key(VK_DOWN);
        return true;
      },
      [&] {
        selected = ScreenPixel(popup, 10, 10);
        Key(VK_RETURN);
        return true;
      },
  });
  const int chosen = omTrackPopupMenu(menu, TPM_RETURNCMD, x, y, host, nullptr);
  StopTimer();

  EXPECT_EQ(chosen, static_cast<int>(kOpen));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popupRect.left, x + 1) << "the popup opens one pixel right of the point asked for";
  EXPECT_EQ(objectsOnOwner, 1);
  EXPECT_EQ(omHandleMap::GetInstance().Find(host), nullptr) << "the menu left the owner";
  EXPECT_EQ(normal, kRed);
  EXPECT_EQ(separator, RGB(0, 0, 0));
  EXPECT_EQ(greyed, kGrey);
  EXPECT_EQ(background, kBlue) << "the frame strip shows the popup's background";
  EXPECT_EQ(margins, std::vector<COLORREF>(6, kBlue));
  EXPECT_EQ(selected, kGreen);
  ASSERT_FALSE(arrow.empty());
  EXPECT_NE(std::count(arrow.begin(), arrow.end(), kRed), 0);
  EXPECT_NE(std::count(arrow.begin(), arrow.end(), kRed), static_cast<long>(arrow.size()))
      << "the arrow is drawn";
  EXPECT_EQ(std::count(arrow.begin(), arrow.end(), RGB(255, 255, 255)), 0);
  EXPECT_EQ(std::count(arrow.begin(), arrow.end(), ::GetSysColor(COLOR_MENU)), 0);

  // The items, the separator and those of the submenu stay owner-drawn.
  for (auto [submenu, position] : {std::pair{menu, 0}, {menu, 1}, {::GetSubMenu(menu, 4), 0}}) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    ASSERT_TRUE(::GetMenuItemInfoA(submenu, position, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW) << position;
  }
}

TEST_F(MenuTest, SubmenuArrowTakesTheTextColourOfTheItemsLook) {
  // Light text on a dark item, as in a dark skin, in colours written in
  // hexadecimal: an arrow in black would vanish in it.
  LoadTheme(R"xml(
    <window name="menu">
      <menuinfo height="20" separatorheight="6"/>
      <rect id="menu.back" left="0" top="0" fillcolor="rgb(0,0,64)" bordercolor="rgb(0,0,64)"
            state="non"/>
      <rect left="0" top="0" fillcolor="rgb(0,0,64)" bordercolor="rgb(0,0,64)" state="normal"/>
      <rect left="0" top="0" fillcolor="rgb(0,64,0)" bordercolor="rgb(0,64,0)" state="over"/>
      <text left="8" top="0" content="#default" textcolor="00ffff" state="normal"/>
      <text left="8" top="0" content="#default" textcolor="ffff00" state="over"/>
    </window>)xml");
  constexpr COLORREF kPopupBack = RGB(0, 0, 64);
  HWND host = CreateHost(300, 200);
  HMENU menu = MakeMenu();
  HWND popup = nullptr;
  // The right end of "More", the last row, in its normal and its over look.
  std::vector<COLORREF> looks[2];
  auto sample = [&](std::vector<COLORREF>& pixels) {
    RECT rect{};
    ::GetWindowRect(popup, &rect);
    const int width = rect.right - rect.left;
    for (int column = width - 20; column < width - 2; ++column) {
      for (int row = 68; row < 84; ++row) pixels.push_back(ScreenPixel(popup, column, row));
    }
  };
  WhileTracking({
      [&] {
        popup = OpenPopup();
        if (!popup) return false;
        sample(looks[0]);
        Key(VK_UP);  // wraps to "More"
        return true;
      },
      [&] {
        sample(looks[1]);
        Key(VK_ESCAPE);
        return true;
      },
  });
  omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, host, nullptr);
  StopTimer();
  ASSERT_NE(popup, nullptr);
  for (auto [pixels, text, back] :
       {std::tuple{&looks[0], kCyan, kPopupBack}, {&looks[1], kYellow, RGB(0, 64, 0)}}) {
    EXPECT_NE(std::count(pixels->begin(), pixels->end(), text), 0)
        << "the arrow is in the text colour";
    const auto others = std::count_if(pixels->begin(), pixels->end(), [&](COLORREF pixel) {
      return pixel != text && pixel != back && pixel != kPopupBack;
    });
    EXPECT_EQ(others, 0) << "the arrow is in no other colour";
  }
}

TEST_F(MenuTest, OwnerDrawnItemsAnswerTheirMnemonics) {
  LoadTheme(MenuStyle(false));
  HWND host = CreateHost(300, 200);
  HMENU menu = MakeMenu();
  LRESULT open = 0, more = 0;
  WhileTracking({[&] {
    if (!OpenPopup()) return false;
    // What the system asks the owner for items it draws no text of.
    auto ask = [&](char key) {
      return ::SendMessageA(host, WM_MENUCHAR, MAKEWPARAM(key, MF_POPUP),
                            reinterpret_cast<LPARAM>(menu));
    };
    open = ask('o');
    more = ask('M');  // "More" has no ampersand
    Key(VK_ESCAPE);
    return true;
  }});
  omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, host, nullptr);
  StopTimer();
  EXPECT_EQ(open, MAKELRESULT(0, MNC_EXECUTE));
  EXPECT_EQ(HIWORD(more), MNC_IGNORE);
}

TEST_F(MenuTest, SubmenuOfAMultiBackgroundStyleShowsThePlainBackground) {
  LoadTheme(MenuStyle(true));
  // Under Wine the first run of this sequence in a process leaves two objects
  // more; repeated runs leave none, so it is no leak of the menu's.
  static bool firstRun = true;
  if (firstRun) allowedGdiGrowth += 2;
  firstRun = false;
  HWND host = CreateHost(300, 200);
  // A skinned owner keeps its own object under the menu's.
  HWND label = CreateChild(host, "static", WS_VISIBLE, {0, 0, 300, 200});
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, nullptr, FALSE), 1);
  omSubclassWnd* ownObject = omHandleMap::GetInstance().Find(label);
  HMENU menu = MakeMenu();
  COLORREF first = 0, second = 0;
  bool stacked = false;
  WhileTracking({
      [&] {
        HWND popup = OpenPopup();
        if (!popup) return false;
        omSubclassWnd* newest = omHandleMap::GetInstance().Find(label);
        stacked = newest && newest != ownObject && newest->next() == ownObject;
        RECT rect{};
        ::GetWindowRect(popup, &rect);
        first = ScreenPixel(popup, rect.right - rect.left - 1, 2);
        Key(VK_UP);  // wraps to the submenu item
        return true;
      },
      [&] {
        Key(VK_RIGHT);
        return true;
      },
      [&] {
        HWND popup = OpenPopup(1);
        if (!popup) return false;
        RECT rect{};
        ::GetWindowRect(popup, &rect);
        second = ScreenPixel(popup, rect.right - rect.left - 1, 2);
        Key(VK_RETURN);
        return true;
      },
  });
  const int chosen = omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, label, nullptr);
  StopTimer();
  EXPECT_EQ(chosen, static_cast<int>(kInner));
  EXPECT_TRUE(stacked);
  EXPECT_EQ(omHandleMap::GetInstance().Find(label), ownObject);
  EXPECT_EQ(first, kYellow);
  EXPECT_EQ(second, kBlue);
}

TEST_F(MenuTest, WithoutItsStyleTheMenuIsTheSystemsAndOwnerDeathIsSurvived) {
  LoadTheme(MenuStyle(false));
  HWND host = CreateHost(300, 200);
  HMENU menu = MakeMenu();
  // Tracked once with its style, the items stay owner-drawn.
  WhileTracking({[&] {
    if (!OpenPopup()) return false;
    Key(VK_ESCAPE);
    return true;
  }});
  omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, host, nullptr);
  StopTimer();
  bool ownerDrawnWhileOpen = true;
  WhileTracking({[&] {
    if (!OpenPopup()) return false;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(menu, 0, TRUE, &info);
    ownerDrawnWhileOpen = info.fType & MFT_OWNERDRAW;
    ::GetMenuItemInfoA(::GetSubMenu(menu, 4), 0, TRUE, &info);
    ownerDrawnWhileOpen = ownerDrawnWhileOpen || (info.fType & MFT_OWNERDRAW);
    Key(VK_ESCAPE);
    return true;
  }});
  EXPECT_EQ(omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, host, "nosuchmenu"), 0);
  StopTimer();
  EXPECT_FALSE(ownerDrawnWhileOpen);

  // The owner goes away while its menu is open.
  WhileTracking({[&] {
    if (!OpenPopup()) return false;
    ::DestroyWindow(host);
    return true;
  }});
  omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, host, nullptr);
  StopTimer();
  EXPECT_FALSE(::IsWindow(host));
  EXPECT_EQ(omHandleMap::GetInstance().Find(host), nullptr);
}

// A host that makes a menu for every tracking and destroys it afterwards
// leaves the library no record of each.
TEST_F(MenuTest, MenusTheHostDestroyedAreForgotten) {
  LoadTheme(MenuStyle(false));
  HWND host = CreateHost(300, 200);
  auto trackAndDestroy = [&] {
    HMENU menu = MakeMenu();
    menus_.pop_back();
    WhileTracking({[&] {
      if (!OpenPopup()) return false;
      Key(VK_ESCAPE);
      return true;
    }});
    omTrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, host, nullptr);
    StopTimer();
    ::DestroyMenu(menu);
  };
  trackAndDestroy();
  const om::CheckedHeapUsage before = om::CurrentCheckedHeapUsage();
  for (int i = 0; i < 4; ++i) trackAndDestroy();
  const om::CheckedHeapUsage after = om::CurrentCheckedHeapUsage();
  EXPECT_EQ(after.blocks, before.blocks);
  EXPECT_EQ(after.bytes, before.bytes);
}

TEST_F(MenuTest, ReloadWhileOpenAndTheHookSwitch) {
  LoadTheme(MenuStyle(false));
  HWND host = CreateHost(300, 200);
  HMENU menu = MakeMenu();
  COLORREF after = 0;
  WhileTracking({
      [&] {
        if (!OpenPopup()) return false;
        // A new skin in which items are green.
        TempFolder other;
        std::string style = MenuStyle(false);
        style.replace(style.find("rgb(255,0,0)\" bordercolor=\"rgb(255,0,0)"), 38,
                      "rgb(0,255,0)\" bordercolor=\"rgb(0,255,0)");
        other.Write("skin.xml", Theme(style));
        other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
        omLoadSkin(other.str().c_str(), SKIN_FOLDER);
        ::InvalidateRect(OpenPopup(), nullptr, TRUE);
        return true;
      },
      [&, tries = 0]() mutable {
        // The repaint may come a tick later on a busy machine.
        after = ScreenPixel(OpenPopup(), 10, 10);
        if (after != kGreen && ++tries < 20) return false;
        Key(VK_ESCAPE);
        return true;
      },
  });
  omTrackPopupMenu(menu, 0, 150, 150, host, nullptr);
  StopTimer();
  EXPECT_EQ(after, kGreen);

  // Without the hook the popup keeps the system's frame: it opens where asked.
  EXPECT_TRUE(om::MenuHookInstalled());
  EXPECT_EQ(omEnableMenuNoBorder(FALSE), 1);
  EXPECT_FALSE(om::MenuHookInstalled());
  RECT rect{};
  WhileTracking({[&] {
    HWND popup = OpenPopup();
    if (!popup) return false;
    ::GetWindowRect(popup, &rect);
    Key(VK_ESCAPE);
    return true;
  }});
  omTrackPopupMenu(menu, 0, 150, 150, host, nullptr);
  StopTimer();
  EXPECT_EQ(rect.left, 150);
  EXPECT_EQ(omEnableMenuNoBorder(2), 1);
  EXPECT_TRUE(om::MenuHookInstalled());
  omExitSkin();
  EXPECT_FALSE(om::MenuHookInstalled());
}

}  // namespace
}  // namespace ormelle::test
