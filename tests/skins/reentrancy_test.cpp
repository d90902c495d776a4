// The host may destroy the window, re-skin it, reload the skin or unload it
// from inside any notification and while an event item is held down. Each
// act is crossed with each notification; a fault ends the program, a leak
// fails the test, and the window goes on working when it still exists.
#include <ormelle.h>

#include <functional>
#include <string>
#include <utility>

#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr char kLooks[] = R"xml(
  <rect left="0" top="0" state="all" fillcolor="rgb(10,120,200)" bordercolor="rgb(10,120,200)"/>)xml";

std::string Windows() {
  const std::string looks = kLooks;
  return R"xml(<window name="childdialog"><property bkcolor="rgb(255,255,255)"/>
                 <eventitem id="a" left="10" top="10" width="40" height="40">)xml" +
         looks + R"xml(</eventitem></window>
         <window name="checkbutton">)xml" +
         looks + R"xml(</window>
         <window name="splitbutton"><buttoninfo splitwidth="-20"/>)xml" +
         looks + "</window>";
}

enum class Act { kDestroy, kReskin, kReload, kExit };
enum class Notice { kEnter, kLeave, kClick, kDoubleClick, kHeld, kButtonClicked, kSplitClick };

const char* Name(Act act) {
  constexpr const char* kNames[] = {"Destroy", "Reskin", "Reload", "Exit"};
  return kNames[static_cast<int>(act)];
}
const char* Name(Notice notice) {
  constexpr const char* kNames[] = {"Enter",         "Leave",         "Click",     "DoubleClick",
                                    "WhileHeldDown", "ButtonClicked", "SplitClick"};
  return kNames[static_cast<int>(notice)];
}

class ReentrancyTest : public SkinTest,
                       public ::testing::WithParamInterface<std::tuple<Act, Notice>> {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    LoadTheme(Windows());
    host = CreateHost(300, 160);
    MoveTo(host, 280, 150);
    dialog = CreateChild(host, kHostClass, 0, {0, 0, 120, 100});
    check = CreateChild(host, "button", BS_AUTOCHECKBOX, {150, 10, 250, 40}, 7, "check");
    split = CreateChild(host, "button", BS_PUSHBUTTON, {150, 60, 250, 90}, 8, "split");
    ASSERT_EQ(omSkinWindow(dialog, SK_CHILDDIALOG, nullptr, FALSE), 1);
    ASSERT_EQ(omSkinWindow(check, SK_CHECKBUTTON, nullptr, FALSE), 1);
    ASSERT_EQ(omSkinWindow(split, SK_SPLITBUTTON, nullptr, FALSE), 1);
    PumpMessages();
    events.clear();
  }

  // The window a notice comes from, and its kind.
  HWND Target(Notice notice) const {
    if (notice == Notice::kButtonClicked) return check;
    if (notice == Notice::kSplitClick) return split;
    return dialog;
  }
  int KindOf(Notice notice) const {
    if (notice == Notice::kButtonClicked) return SK_CHECKBUTTON;
    if (notice == Notice::kSplitClick) return SK_SPLITBUTTON;
    return SK_CHILDDIALOG;
  }
  bool Matches(Notice notice, const HostEvent& event) const {
    switch (notice) {
      case Notice::kEnter:
        return event.msg == SKM_EVENTITEM && event.code == EVENT_MOUSEENTER;
      case Notice::kLeave:
        return event.msg == SKM_EVENTITEM && event.code == EVENT_MOUSELEAVE;
      case Notice::kClick:
        return event.msg == SKM_EVENTITEM && event.code == EVENT_CLICK;
      case Notice::kDoubleClick:
        return event.msg == SKM_EVENTITEM && event.code == EVENT_DBLCLICK;
      case Notice::kButtonClicked:
        return event.msg == WM_COMMAND && event.code == BN_CLICKED && event.from == check;
      case Notice::kSplitClick:
        return event.msg == SKM_SPLITCLICK;
      case Notice::kHeld:
        return false;
    }
    return false;
  }

  void Perform(Act act, Notice notice) {
    acted = true;
    HWND target = Target(notice);
    switch (act) {
      case Act::kDestroy:
        ::DestroyWindow(target);
        break;
      case Act::kReskin:
        omSkinWindow(target, KindOf(notice), nullptr, FALSE);
        break;
      case Act::kReload:
        omLoadSkin(folder.str().c_str(), SKIN_FOLDER);
        break;
      case Act::kExit:
        omExitSkin();
        break;
    }
  }

  HWND host = nullptr;
  HWND dialog = nullptr;
  HWND check = nullptr;
  HWND split = nullptr;
  bool acted = false;
};

TEST_P(ReentrancyTest, HostActsInsideTheNotification) {
  const auto [act, notice] = GetParam();
  onEvent = [&, act = act, notice = notice](const HostEvent& event) {
    if (!acted && Matches(notice, event)) Perform(act, notice);
  };
  const auto step = [&](auto&& build) { return [&, build] { build(Pointer()).Queue(); }; };
  switch (notice) {
    case Notice::kEnter:
      MoveTo(dialog, 20, 20);
      break;
    case Notice::kLeave:
      MoveTo(dialog, 20, 20);
      MoveTo(dialog, 80, 80);
      break;
    case Notice::kClick:
      ClickAt(dialog, 20, 20);
      break;
    case Notice::kDoubleClick:
      ::SetClassLongPtrA(dialog, GCL_STYLE, ::GetClassLongPtrA(dialog, GCL_STYLE) | CS_DBLCLKS);
      // A click elsewhere first, so that no click of an earlier test pairs up.
      ClickAt(host, 280, 150);
      Pointer().Move(dialog, 20, 20).Down().Up().Down().Up().Send();
      break;
    case Notice::kHeld:
      // The act runs from a timer that the press loop dispatches.
      RunScript({step([&](Pointer p) { return p.Move(dialog, 20, 20); }),
                 step([&](Pointer p) { return p.Down(); }), [&] { Perform(act, notice); },
                 step([&](Pointer p) { return p.Move(dialog, 25, 25); }),
                 step([&](Pointer p) { return p.Up(); })});
      break;
    case Notice::kButtonClicked:
      ClickAt(check, 20, 15);
      break;
    case Notice::kSplitClick:
      Pointer().Move(split, 95, 15).Down().Send();
      Pointer().Up().Send();
      break;
  }
  ASSERT_TRUE(WaitFor([&] { return acted; })) << "the notification never came";
  onEvent = nullptr;
  PumpMessages();

  // What is left still works.
  HWND target = Target(notice);
  if (::IsWindow(target)) {
    ::InvalidateRect(target, nullptr, TRUE);
    PixelAt(target, 5, 5);
    MoveTo(target, 30, 20);
    MoveTo(host, 280, 150);
    if (act == Act::kReskin || act == Act::kReload) {
      EXPECT_EQ(PixelAt(target, 30, 20), RGB(10, 120, 200));
    }
  } else {
    EXPECT_EQ(act, Act::kDestroy);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllActs, ReentrancyTest,
    ::testing::Combine(::testing::Values(Act::kDestroy, Act::kReskin, Act::kReload, Act::kExit),
                       ::testing::Values(Notice::kEnter, Notice::kLeave, Notice::kClick,
                                         Notice::kDoubleClick, Notice::kHeld,
                                         Notice::kButtonClicked, Notice::kSplitClick)),
    [](const auto& test) {
      return std::string(Name(std::get<0>(test.param))) + "In" + Name(std::get<1>(test.param));
    });

// A style that sets its window's size tells the host of the new size while
// a reload applies it. A host that loads another skin there, one without
// that style, leaves the window unskinned but working.
class ReloadWhileSizedTest : public SkinTest {
 protected:
  static std::function<void()> onSize;
  static LRESULT CALLBACK SizedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE && onSize) std::exchange(onSize, nullptr)();
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
  }
};
std::function<void()> ReloadWhileSizedTest::onSize;

TEST_F(ReloadWhileSizedTest, AnotherSkinLoadedWhileTheStyleResizesTheWindow) {
  WNDCLASSA sized{};
  sized.lpfnWndProc = &SizedProc;
  sized.hInstance = ::GetModuleHandleA(nullptr);
  sized.lpszClassName = "OrmelleSizedByStyle";
  ::RegisterClassA(&sized);
  TempFolder other;
  other.Write("skin.xml", Theme("<window name=\"button\">" + std::string(kLooks) + "</window>"));
  other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  LoadTheme(R"xml(<window name="childdialog"><property width="150" height="90"/>)xml" +
            std::string(kLooks) + "</window>");
  HWND host = CreateHost(300, 160);
  HWND window = CreateChild(host, "OrmelleSizedByStyle", 0, {0, 0, 100, 50});
  ASSERT_EQ(omSkinWindow(window, SK_CHILDDIALOG, nullptr, FALSE), 1);
  // The skin is loaded again; the style sizes the window once more, and the
  // host loads the other skin when it hears of it.
  ::MoveWindow(window, 0, 0, 100, 50, TRUE);
  onSize = [&] { EXPECT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1); };
  ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_FALSE(onSize) << "the style did not resize the window";
  RECT rect{};
  ::GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 150);
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ::DestroyWindow(window);
}

}  // namespace
}  // namespace ormelle::test
