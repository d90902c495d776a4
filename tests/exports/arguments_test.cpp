// Every exported function given a null pointer or a handle that is no longer
// a window: it answers its failure value (or the value its comment promises
// for an unskinned window) and touches nothing, with a skin loaded and
// skinned windows about, so that no lookup can stumble on them.
#include <ormelle.h>

#include <functional>
#include <string>

#include "host_test.h"

namespace ormelle::test {
namespace {

// Calls the exported functions with null or destroyed windows, and with null arguments beside live
// windows, and checks each answer. The fixture loads this theme first, then skins a frame with its
// child button, and a third window that it destroys while keeping the handle. The first test runs
// one table of calls against both kinds of bad handle and then checks that the shared rectangle,
// menu and toolbar variable hold what they should. The second uses the live windows, so a refusal
// there comes from the other arguments. The ids "face" and "item" in its calls are the ones
// declared here under "button".
constexpr char kTheme[] = R"xml(<theme><manifest/><omwindow>
  <window name="dialog"><property bkcolor="rgb(0,0,200)"/></window>
  <window name="button"><property bkcolor="rgb(0,200,0)"/>
    <rect id="face" left="0" top="0" fillcolor="rgb(0,200,0)" bordercolor="rgb(0,200,0)"/>
    <eventitem id="item" left="0" top="0" width="10" height="10"/></window>
  <window name="menu"/><window name="toolbarctrl"/>
</omwindow></theme>)xml";

class ExportArgumentsTest : public HostTest {
 protected:
  // The order matters: the base fixture, then the theme, then the windows, because attaching a
  // skin looks its style up in the loaded theme. A failed ASSERT leaves SetUp early, and the
  // handles not yet created stay null.
  void SetUp() override {
    HostTest::SetUp();
    skin.Write("skin.xml", kTheme);
    ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
    frame = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, kBesideOrigin.x,
                              kBesideOrigin.y, 120, 80, nullptr, nullptr, nullptr, nullptr);
    button = ::CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, frame, nullptr,
                               nullptr, nullptr);
    // A null style name picks the default of the kind, here "dialog" for the frame and "button"
    // for the button. The last argument is FALSE, so the frame's children are not skinned along
    // with it and the button needs its own call.
    ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
    ASSERT_EQ(omSkinWindow(button, SK_BUTTON, nullptr, FALSE), 1);
    dead = ::CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    // Skinned before it is destroyed, so the library has known this very handle. An entry left
    // behind for it would be found by the calls in the first test.
    ASSERT_EQ(omSkinWindow(dead, SK_BUTTON, nullptr, FALSE), 1);
    ::DestroyWindow(dead);
    PumpMessages();
  }
  // Destroying the frame destroys its child button too, and the third window is already gone. The
  // queue is pumped before the base fixture is taken down.
  void TearDown() override {
    ::DestroyWindow(frame);
    PumpMessages();
    HostTest::TearDown();
  }
  TempFolder skin;
  HWND frame = nullptr;
  HWND button = nullptr;
  // Keeps its non-null value after the window is destroyed; the first test depends on that to tell
  // it from NULL.
  HWND dead = nullptr;
};

TEST_F(ExportArgumentsTest, NullAndDeadWindowsGiveTheFailureValue) {
  struct Case {
    const char* name;
    // A std::function rather than a plain function pointer, since some entries capture the
    // rectangle, the menu or the toolbar variable.
    std::function<LONG_PTR(HWND)> call;
    // Wide enough for a pointer as well as a BOOL: omGetMaxMinBox is cast to it, and 0 then stands
    // for a null pointer.
    LONG_PTR expected;
  };
  // Four different non-zero values, so clearing the rectangle or filling it in would show
  // afterwards.
  RECT rect{1, 2, 3, 4};
  // Shared by the popup and menu bar entries. It stays the test's own, with one item to count at
  // the end, and is destroyed here.
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, 1, "item");
  // A non-null marker that is never used as a window. It separates "set to null" from "not written
  // at all".
  HWND toolbar = reinterpret_cast<HWND>(1);
  // The capturing entries hold references to the locals above, so those must outlive the table.
  // Each entry is called twice, once per handle.
  const Case cases[] = {
      {"omSkinWindow", [](HWND w) { return omSkinWindow(w, SK_BUTTON, nullptr, FALSE); }, 0},
      {"omSkinWindow children", [](HWND w) { return omSkinWindow(w, SK_DIALOGEX, nullptr, TRUE); },
       0},
      {"omSkinLayerWindow", [](HWND w) { return omSkinLayerWindow(w, nullptr); }, 0},
      // These three answer 1 for any window that is not skinned.
      {"omSetDrawItemVisible", [](HWND w) { return omSetDrawItemVisible(w, 0, 9, 0, 1); }, 1},
      {"omSetDrawItemVisible2", [](HWND w) { return omSetDrawItemVisible2(w, "face", 0, 1); }, 1},
      {"omSetDrawItemValue", [](HWND w) { return omSetDrawItemValue(w, "face", "x", 1); }, 1},
      {"omInvalidateRect", [](HWND w) { return omInvalidateRect(w, nullptr, FALSE); }, 0},
      {"omSetSelfPaint", [](HWND w) { return omSetSelfPaint(w, TRUE); }, 0},
      {"omSetHighLight", [](HWND w) { return omSetHighLight(w, TRUE); }, 0},
      {"omLockState", [](HWND w) { return omLockState(w, TRUE); }, 0},
      {"omGetClientRect", [&](HWND w) { return omGetClientRect(w, &rect); }, 0},
      {"omSetToolTips", [](HWND w) { return omSetToolTips(w, "tip"); }, 0},
      {"omGetMaxMinBox", [](HWND w) { return reinterpret_cast<LONG_PTR>(omGetMaxMinBox(w, 2)); },
       0},
      {"omSetAnimatePlay", [](HWND w) { return omSetAnimatePlay(w, TRUE); }, 0},
      {"omSetAnimateFrame", [](HWND w) { return omSetAnimateFrame(w, 0); }, 0},
      {"omResetAnimate", [](HWND w) { return omResetAnimate(w); }, 0},
      {"omSetAnimateItemValue", [](HWND w) { return omSetAnimateItemValue(w, "a", "b", 0); }, 0},
      {"omSetEventItemVisible", [](HWND w) { return omSetEventItemVisible(w, 0, 9, 0, 1); }, 0},
      {"omSetEventItemVisible2", [](HWND w) { return omSetEventItemVisible2(w, "item", 0, 1); }, 0},
      {"omSetEventItemValue", [](HWND w) { return omSetEventItemValue(w, "item", "face", "x", 1); },
       0},
      {"omSetEventItemText", [](HWND w) { return omSetEventItemText(w, "item", "x", 1); }, 0},
      {"omSetEventItemImage", [](HWND w) { return omSetEventItemImage(w, "item", "x", 1); }, 0},
      {"omEnableEventItem", [](HWND w) { return omEnableEventItem(w, "item", FALSE, 1); }, 0},
      {"omSetItemStyle", [](HWND w) { return omSetItemStyle(w, 0, 0, "default", 1); }, 0},
      {"omSetDrawItemValueEx", [](HWND w) { return omSetDrawItemValueEx(w, 0, 0, "a", "b", 1); },
       0},
      {"omSetDrawItemVisibleEx",
       [](HWND w) { return omSetDrawItemVisibleEx(w, 0, 0, "a", FALSE, 1); }, 0},
      {"omSetDrawItemVisibleEx2",
       [](HWND w) { return omSetDrawItemVisibleEx2(w, 0, 0, 0, 9, FALSE, 1); }, 0},
      {"omSetEventItemVisibleEx",
       [](HWND w) { return omSetEventItemVisibleEx(w, 0, 0, 0, 9, FALSE, 1); }, 0},
      {"omSetEventItemVisibleEx2",
       [](HWND w) { return omSetEventItemVisibleEx2(w, 0, 0, "a", FALSE, 1); }, 0},
      {"omEnableEventItemEx", [](HWND w) { return omEnableEventItemEx(w, 0, 0, "a", FALSE, 1); },
       0},
      {"omSetEventItemValueEx",
       [](HWND w) { return omSetEventItemValueEx(w, 0, 0, "a", "b", "c", 1); }, 0},
      {"omSetEventItemTextEx", [](HWND w) { return omSetEventItemTextEx(w, 0, 0, "a", "b", 1); },
       0},
      {"omSetEventItemImageEx", [](HWND w) { return omSetEventItemImageEx(w, 0, 0, "a", "b", 1); },
       0},
      {"omSetProgressItemRange", [](HWND w) { return omSetProgressItemRange(w, 0, 0, 0, 9); }, 0},
      {"omSetProgressItemPos", [](HWND w) { return omSetProgressItemPos(w, 0, 0, 5); }, 0},
      {"omGetProgressItemPos", [](HWND w) { return omGetProgressItemPos(w, 0, 0); }, 0},
      {"omSetProgressItemVisible",
       [](HWND w) { return omSetProgressItemVisible(w, 0, 0, FALSE, 1); }, 0},
      {"omSetDrawItemSelfPaint", [](HWND w) { return omSetDrawItemSelfPaint(w, TRUE); }, 0},
      {"omTrackPopupMenu",
       [&](HWND w) { return omTrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, w, nullptr); }, 0},
      {"omAddMenuBar",
       [&](HWND w) { return omAddMenuBar(w, &toolbar, menu, nullptr, nullptr, TRUE); }, 0},
      {"omAddMenuBar without a menu",
       [&](HWND w) { return omAddMenuBar(w, &toolbar, nullptr, nullptr, nullptr, FALSE); }, 0},
  };
  for (HWND window : {HWND{}, dead}) {
    for (const Case& entry : cases) {
      SCOPED_TRACE(std::string(entry.name) + (window ? " on a dead window" : " on NULL"));
      // Set again for each entry, because a menu bar call clears it and the next entry would start
      // from null.
      toolbar = reinterpret_cast<HWND>(1);
      EXPECT_EQ(entry.call(window), entry.expected);
      // The entry's name decides what is expected here. "omAddMenuBar without a menu" begins with
      // omAddMenuBar, so the variable must have become null; "omTrackPopupMenu" does not, so it
      // must still be 1. Renaming an entry can change this check.
      EXPECT_EQ(toolbar, std::string_view(entry.name).starts_with("omAddMenuBar")
                             ? nullptr
                             : reinterpret_cast<HWND>(1));
    }
  }
  // Nor does a window of another process take a bar.
  toolbar = reinterpret_cast<HWND>(1);
  // The desktop window is a live handle and the menu is real, so neither a dead window nor a
  // missing menu explains the 0.
  EXPECT_EQ(omAddMenuBar(::GetDesktopWindow(), &toolbar, menu, nullptr, nullptr, FALSE), 0);
  EXPECT_EQ(toolbar, nullptr);
  // Nothing was written into the host's rectangle, and the menu is as it was.
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.bottom, 4);
  EXPECT_EQ(::GetMenuItemCount(menu), 1);
  ::DestroyMenu(menu);
  // The skinned windows were left alone.
  EXPECT_EQ(::SendMessageA(button, ::RegisterWindowMessageA(SKM_ISSKINNED_NAME), 0, 0), 1);
}

TEST_F(ExportArgumentsTest, NullPointersBesideALiveWindowAreRefused) {
  EXPECT_EQ(omGetClientRect(frame, nullptr), 0);
  // The top byte is set, which no RGB() value has, so this answer differs from black, which is 0.
  EXPECT_EQ(omGetColor(nullptr), 0xFF000000u);
  EXPECT_EQ(omGetFont(nullptr), nullptr);
  EXPECT_EQ(omGetIcon(nullptr), nullptr);
  EXPECT_EQ(omFreeDynamicImage(nullptr), 0);
  HDC dc = ::GetDC(frame);
  const RECT area{0, 0, 10, 10};
  EXPECT_EQ(omDrawImage(nullptr, dc, &area, nullptr), 0);
  EXPECT_EQ(omDrawImage("Z:\\no\\such.bmp", dc, nullptr, nullptr), 0);
  EXPECT_EQ(omDrawImage("Z:\\no\\such.bmp", nullptr, &area, nullptr), 0);
  ::ReleaseDC(frame, dc);

  // Ids and values may be null on a skinned window: the call does nothing
  // harmful and answers as its comment says.
  EXPECT_EQ(omSetDrawItemVisible2(button, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(omSetDrawItemValue(button, nullptr, nullptr, TRUE), 1);
  EXPECT_EQ(omSetDrawItemValue(button, "face", nullptr, TRUE), 1);
  EXPECT_EQ(omSetToolTips(button, nullptr), 1);
  // The draw item calls above answer 1 for an unskinned window too, but the event item calls
  // answer 0 there. A 1 from here on therefore also shows that the button's skin was found.
  EXPECT_EQ(omSetEventItemVisible2(button, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(omSetEventItemValue(button, nullptr, nullptr, nullptr, TRUE), 1);
  EXPECT_EQ(omSetEventItemText(button, "item", nullptr, TRUE), 1);
  EXPECT_EQ(omSetEventItemImage(button, "item", nullptr, TRUE), 1);
  EXPECT_EQ(omEnableEventItem(button, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(omSetAnimateItemValue(button, nullptr, nullptr, 0), 0);  // not an animation
  // Made after the calls above because it could cost the button its skin. The event item call that
  // follows would then answer 0, as for an unskinned window.
  EXPECT_EQ(omSkinWindow(button, SK_CUSTOM, nullptr, FALSE), 0);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_REQUIRED);
  // A custom kind without a name attaches nothing, so the button keeps its skin.
  EXPECT_EQ(omSetEventItemVisible2(button, "item", TRUE, TRUE), 1);
  // A null menu tracks nothing and leaves the owner with its own skin.
  EXPECT_EQ(omTrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, frame, nullptr), 0);
  PumpMessages();
  // Null although the frame is skinned, so this answer alone cannot show that the skin is still
  // there.
  EXPECT_EQ(omGetMaxMinBox(frame, 3), nullptr);
  // An unskinned window answers 0 to this call, as the table in the first test has it, so 1 proves
  // that the frame kept its skin through the null menu.
  EXPECT_EQ(omSetSelfPaint(frame, FALSE), 1);
}

}  // namespace
}  // namespace ormelle::test
