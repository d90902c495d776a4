// Buttons: owner draw in place of the button type, the skin's own check
// state, the look by state, keyboard and BM_CLICK clicks, radio groups, the
// split button's two parts, state locks and tooltips.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "skin_fixture.h"

namespace ormelle::test {
namespace {

// Every state its own colour.
std::string Looks() {
  struct Look {
    const char* state;
    int red;
  };
  const Look looks[] = {{"normal", 10},      {"over", 20},          {"down", 30},
                        {"disable", 40},     {"checked", 50},       {"checkedover", 60},
                        {"checkeddown", 70}, {"checkeddisable", 80}};
  std::string xml;
  for (const Look& look : looks) {
    const std::string color = "rgb(" + std::to_string(look.red) + ",0,0)";
    xml += std::string(R"xml(<rect left="0" top="0" state=")xml") + look.state +
           R"xml(" fillcolor=")xml" + color + R"xml(" bordercolor=")xml" + color + R"xml("/>)xml";
  }
  return xml;
}

COLORREF Red(int red) {
  return RGB(red, 0, 0);
}

std::string Windows() {
  const std::string looks = Looks();
  return "<window name=\"button\">" + looks + "</window><window name=\"checkbutton\">" + looks +
         "</window><window name=\"radiobutton\">" + looks +
         "</window><window name=\"splitbutton\"><buttoninfo splitwidth=\"-20\"/>" + looks +
         R"xml(<rect id="right" index="101" visible="false" left="-20" top="0" state="all"
                 fillcolor="rgb(0,0,99)" bordercolor="rgb(0,0,99)"/></window>)xml";
}

class ButtonTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    LoadTheme(Windows());
    host = CreateHost(320, 200);
    MoveTo(host, 300, 190);
  }
  HWND Button(DWORD type, RECT rect, int id, int kind) {
    HWND button = CreateChild(host, "button", type | WS_TABSTOP, rect, id, "b");
    EXPECT_EQ(omSkinWindow(button, kind, nullptr, FALSE), 1);
    return button;
  }
  // Whether the host's BN_CLICKED handler read the check state it expects.
  std::vector<LRESULT> checksSeenAtClick;
  void RecordChecksAtClick() {
    onEvent = [&](const HostEvent& event) {
      if (event.msg == WM_COMMAND && event.code == BN_CLICKED && event.from) {
        checksSeenAtClick.push_back(::SendMessageA(event.from, BM_GETCHECK, 0, 0));
      }
    };
  }
  HWND host = nullptr;
};

TEST_F(ButtonTest, OwnerDrawReplacesTheTypeAndTheSkinKeepsTheCheck) {
  HWND radio = CreateChild(host, "button", BS_RADIOBUTTON, {10, 10, 110, 40}, 1, "r");
  ::SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_EQ(omSkinWindow(radio, SK_RADIOBUTTON, nullptr, FALSE), 1);
  EXPECT_EQ(::GetWindowLongA(radio, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_EQ(::SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(PixelAt(radio, 5, 5), Red(50));

  // Indeterminate changes nothing; a disabled box keeps its check and look.
  ::SendMessageA(radio, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(::SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  ::EnableWindow(radio, FALSE);
  EXPECT_EQ(PixelAt(radio, 5, 5), Red(80));
  ::SendMessageA(radio, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(::SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  ::EnableWindow(radio, TRUE);
  EXPECT_EQ(PixelAt(radio, 5, 5), Red(50));

  // Taken off again, the button draws itself with its own type and check.
  HWND push = Button(BS_PUSHBUTTON, {10, 50, 110, 80}, 2, SK_BUTTON);
  ASSERT_EQ(omSkinWindow(radio, SK_STATIC, "button", FALSE), 1);
  EXPECT_EQ(::GetWindowLongA(radio, GWL_STYLE) & BS_TYPEMASK, BS_RADIOBUTTON);
  EXPECT_EQ(::SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(PixelAt(push, 5, 5), Red(10));
}

// The type bits that owner draw replaces are a button's own, as SS_NOTIFY is
// a static's; another control given such a skin keeps its style. In a list
// view those bits choose the view, and changing it while the control paints
// its columns makes it fail.
TEST_F(ButtonTest, AControlOfAnotherClassKeepsItsStyle) {
  allowedGdiGrowth = 12;  // the list view keeps objects of its own after its first paint
  HWND view = CreateChild(host, WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS, {10, 10, 210, 110});
  const LONG before = ::GetWindowLongA(view, GWL_STYLE);
  for (int kind : {SK_BUTTON, SK_CHECKBUTTON, SK_RADIOBUTTON, SK_SPLITBUTTON, SK_STATIC}) {
    SCOPED_TRACE(kind);
    // The skin has no style of the static's name.
    ASSERT_EQ(omSkinWindow(view, kind, kind == SK_STATIC ? "button" : nullptr, FALSE), 1);
    EXPECT_EQ(::GetWindowLongA(view, GWL_STYLE), before);
    EXPECT_EQ(::SendMessageA(view, LVM_GETVIEW, 0, 0), LV_VIEW_DETAILS);
  }
  omExitSkin();
  EXPECT_EQ(::GetWindowLongA(view, GWL_STYLE), before);
}

// A check box checked and disabled before it is skinned keeps its check.
TEST_F(ButtonTest, DisabledButtonsKeepTheirLookThroughANewSkin) {
  HWND push = Button(BS_PUSHBUTTON | WS_DISABLED, {10, 10, 110, 40}, 1, SK_BUTTON);
  HWND check =
      CreateChild(host, "button", BS_AUTOCHECKBOX | WS_DISABLED, {10, 50, 110, 80}, 2, "c");
  ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_EQ(omSkinWindow(check, SK_CHECKBUTTON, nullptr, FALSE), 1);
  EXPECT_EQ(PixelAt(push, 5, 5), Red(40));
  EXPECT_EQ(PixelAt(check, 5, 5), Red(80));
  EXPECT_EQ(::SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  LoadTheme(Windows());
  EXPECT_EQ(PixelAt(push, 5, 5), Red(40));
  EXPECT_EQ(PixelAt(check, 5, 5), Red(80));
  ::EnableWindow(check, TRUE);
  EXPECT_EQ(PixelAt(check, 5, 5), Red(50));
}

TEST_F(ButtonTest, TheFocusRectangleFollowsTheSkin) {
  std::string focused = Windows();
  const std::string plain = "<window name=\"button\">";
  focused.replace(focused.find(plain), plain.size(), plain + "<buttoninfo drawfocus=\"true\"/>");
  LoadTheme(focused);
  HWND push = Button(BS_PUSHBUTTON, {10, 10, 110, 40}, 1, SK_BUTTON);
  ::SetFocus(push);
  ASSERT_EQ(::GetFocus(), push);
  // The dotted rectangle runs 2 pixels inside the edges.
  auto dotted = [&] {
    for (int x = 2; x < 12; ++x) {
      if (PixelAt(push, x, 2) != Red(10)) return true;
    }
    return false;
  };
  EXPECT_TRUE(dotted());
  LoadTheme(Windows());
  EXPECT_FALSE(dotted()) << "the new style asks for no focus rectangle";
  LoadTheme(focused);
  EXPECT_TRUE(dotted());
}

TEST_F(ButtonTest, PointerMovesTheLookAndAClickFlipsTheCheckBeforeBnClicked) {
  HWND check = Button(BS_AUTOCHECKBOX, {10, 10, 110, 40}, 1, SK_CHECKBUTTON);
  RecordChecksAtClick();
  EXPECT_EQ(PixelAt(check, 5, 5), Red(10));
  MoveTo(check, 20, 15);
  EXPECT_EQ(PixelAt(check, 5, 5), Red(20));
  ClickAt(check, 20, 15);
  ASSERT_TRUE(WaitFor([&] { return checksSeenAtClick.size() == 1; }));
  EXPECT_EQ(checksSeenAtClick[0], BST_CHECKED);
  EXPECT_EQ(PixelAt(check, 5, 5), Red(60));
  MoveTo(host, 300, 190);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(check, 5, 5) == Red(50); }));
}

TEST_F(ButtonTest, SpaceAndBmClickChangeTheStateAsAClickDoes) {
  HWND check = Button(BS_AUTOCHECKBOX, {10, 10, 110, 40}, 1, SK_CHECKBUTTON);
  RecordChecksAtClick();
  ::SetFocus(check);
  ::SendMessageA(check, WM_KEYDOWN, VK_SPACE, 0);
  ::SendMessageA(check, WM_KEYUP, VK_SPACE, 0);
  ::SendMessageA(check, BM_CLICK, 0, 0);
  ::SendMessageA(check, WM_KEYDOWN, VK_RETURN, 0);
  PumpMessages();
  EXPECT_EQ(checksSeenAtClick, (std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
}

// A press that loses the capture before it comes up is no click for the
// control, and so it changes nothing.
TEST_F(ButtonTest, APressThatLostTheCaptureIsNoClick) {
  HWND check = Button(BS_AUTOCHECKBOX, {10, 10, 110, 40}, 1, SK_CHECKBUTTON);
  RecordChecksAtClick();
  const std::function<void()> presses[] = {
      [&] {
        ::SetFocus(check);
        ::SendMessageA(check, WM_KEYDOWN, VK_SPACE, 0);
        ::SetCapture(host);
        ::ReleaseCapture();
        ::SendMessageA(check, WM_KEYUP, VK_SPACE, 0);
      },
      [&] {
        Pointer().Move(check, 20, 15).Down().Send();
        ::SetCapture(host);
        ::ReleaseCapture();
        Pointer().Up().Send();
      },
  };
  for (const auto& press : presses) {
    const LRESULT before = ::SendMessageA(check, BM_GETCHECK, 0, 0);
    press();
    PumpMessages();
    EXPECT_TRUE(checksSeenAtClick.empty());
    EXPECT_EQ(::SendMessageA(check, BM_GETCHECK, 0, 0), before);
  }
}

TEST_F(ButtonTest, AQuickSecondClickIsAClickAsOnTheHostsOwnButton) {
  HWND push = Button(BS_PUSHBUTTON, {10, 10, 110, 40}, 1, SK_BUTTON);
  HWND check = Button(BS_AUTOCHECKBOX, {10, 50, 110, 80}, 2, SK_CHECKBUTTON);
  for (HWND button : {push, check}) {
    events.clear();
    Pointer().Move(button, 20, 15).Down().Up().Down().Up().Send();
    ASSERT_TRUE(WaitFor([&] {
      return std::count_if(events.begin(), events.end(), [&](const HostEvent& event) {
               return event.msg == WM_COMMAND && event.code == BN_CLICKED && event.from == button;
             }) == 2;
    }));
  }
  EXPECT_EQ(::SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "checked, then unchecked";
}

TEST_F(ButtonTest, RadioGroupUnchecksTheOthers) {
  HWND first = Button(BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 110, 40}, 1, SK_RADIOBUTTON);
  HWND second = Button(BS_AUTORADIOBUTTON, {10, 50, 110, 80}, 2, SK_RADIOBUTTON);
  HWND third = Button(BS_AUTORADIOBUTTON, {10, 90, 110, 120}, 3, SK_RADIOBUTTON);
  ::SendMessageA(first, BM_SETCHECK, BST_CHECKED, 0);
  ClickAt(third, 20, 15);
  ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(third, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  EXPECT_EQ(::SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendMessageA(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Clicking the checked one leaves it checked.
  ClickAt(third, 20, 15);
  EXPECT_EQ(::SendMessageA(third, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, SplitButtonsRightPartReportsItselfAndNoBnClicked) {
  HWND split = Button(BS_PUSHBUTTON, {10, 10, 110, 40}, 4, SK_SPLITBUTTON);
  // splitwidth -20 on a button 100 wide: the right part starts at x 80.
  ClickAt(split, 85, 15);
  ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
  EXPECT_EQ(events[0].msg, static_cast<UINT>(SKM_SPLITCLICK));
  EXPECT_EQ(events[0].from, split);
  for (const HostEvent& event : events) EXPECT_NE(event.msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(PixelAt(split, 90, 5), RGB(0, 0, 99)) << "the right part's items show";

  events.clear();
  ClickAt(split, 30, 15);
  ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
  EXPECT_EQ(events[0].msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(events[0].code, BN_CLICKED);
  EXPECT_NE(PixelAt(split, 90, 5), RGB(0, 0, 99));

  // A new skin places the split anew: -50 on the same button starts it at 50.
  std::string wider = Windows();
  const std::string split20 = "splitwidth=\"-20\"";
  wider.replace(wider.find(split20), split20.size(), "splitwidth=\"-50\"");
  LoadTheme(wider);
  events.clear();
  ClickAt(split, 60, 15);
  ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
  EXPECT_EQ(events[0].msg, static_cast<UINT>(SKM_SPLITCLICK));
}

TEST_F(ButtonTest, LockFreezesTheLook) {
  HWND push = Button(BS_PUSHBUTTON, {10, 10, 110, 40}, 1, SK_BUTTON);
  EXPECT_EQ(omLockState(push, TRUE), 1);
  MoveTo(push, 20, 15);
  EXPECT_EQ(PixelAt(push, 5, 5), Red(10));
  EXPECT_EQ(omLockState(push, FALSE), 1);
  EXPECT_EQ(PixelAt(push, 5, 5), Red(20)) << "unlocked under the pointer: over";
  EXPECT_EQ(omSetHighLight(push, TRUE), 1);
  EXPECT_EQ(omSetHighLight(host, TRUE), 0);
  EXPECT_EQ(omSetAnimatePlay(push, TRUE), 1);
}

BOOL CALLBACK CollectToolTips(HWND hwnd, LPARAM found) {
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
  }
  return TRUE;
}

// The text that a tooltip of this thread shows for the window; empty when
// no tooltip has the window as a tool.
std::string ToolTipText(HWND window) {
  std::vector<HWND> tips;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectToolTips, reinterpret_cast<LPARAM>(&tips));
  for (HWND tip : tips) {
    char text[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(window);
    if (!::SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info))) continue;
    info.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
  }
  return {};
}

// The sizes of the tool records that reached a tooltip of this thread.
std::vector<UINT> g_toolRecordSizes;

LRESULT CALLBACK WatchToolRecords(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->lParam) {
    switch (sent->message) {
      case TTM_ADDTOOLA:
      case TTM_UPDATETIPTEXTA:
      case TTM_SETTOOLINFOA:
        g_toolRecordSizes.push_back(reinterpret_cast<const TOOLINFOA*>(sent->lParam)->cbSize);
        break;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ButtonTest, ToolTipsCarryTheHostsTextUntilChanged) {
  HWND push = Button(BS_PUSHBUTTON, {10, 10, 110, 40}, 1, SK_BUTTON);
  // Common controls before version 6 take no tool record larger than they
  // know: every record the skin hands over has their size.
  g_toolRecordSizes.clear();
  HHOOK hook =
      ::SetWindowsHookExA(WH_CALLWNDPROC, &WatchToolRecords, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  omSetToolTips(push, "first");
  omSetToolTips(push, "second");
  ::UnhookWindowsHookEx(hook);
  ASSERT_FALSE(g_toolRecordSizes.empty());
  for (UINT size : g_toolRecordSizes) EXPECT_EQ(size, 44u);
  EXPECT_EQ(omSetToolTips(push, "Send the letter"), 1);
  EXPECT_EQ(ToolTipText(push), "Send the letter");
  EXPECT_EQ(omSetToolTips(push, "Send it now"), 1);
  EXPECT_EQ(ToolTipText(push), "Send it now");
  EXPECT_EQ(omSetToolTips(host, "not skinned"), 0);
  EXPECT_EQ(ToolTipText(host), "");
}

}  // namespace
}  // namespace ormelle::test
