// omSkinWindow by kind: which kinds and style names it accepts, the codes it
// leaves, and that a second skin replaces the window's newest one rather
// than stacking on it.
#include <ormelle.h>

#include "host_test.h"
#include "runtime/subclass.h"
#include "skins/core/skin_base.h"

namespace ormelle::test {
namespace {

constexpr char kTheme[] = R"xml(<theme><manifest/><omwindow>
  <window name="button"/><window name="checkbutton"/><window name="static"/>
  <window name="dialog"/><window name="named"/><window name="progress"/>
</omwindow></theme>)xml";

class AttachInternalTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    skin.Write("skin.xml", kTheme);
    ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  }
  HWND Window() {
    return ::CreateWindowExA(0, "static", "", WS_POPUP, kBesideOrigin.x, kBesideOrigin.y, 50, 20,
                             nullptr, nullptr, nullptr, nullptr);
  }
  // The number of skin objects on the window.
  static int Objects(HWND hwnd) {
    int count = 0;
    for (omSubclassWnd* object = omHandleMap::GetInstance().Find(hwnd); object;
         object = object->next()) {
      ++count;
    }
    return count;
  }
  TempFolder skin;
};

TEST_F(AttachInternalTest, KindsAndNamesGiveTheirResultAndCode) {
  constexpr int kUnchanged = -1;
  struct Case {
    int kind;
    const char* style;
    int result;
    int error;  // the last error afterwards
  };
  const Case cases[] = {
      {SK_CHECKBUTTON, nullptr, 1, kUnchanged},  // "checkbutton"
      {SK_BUTTON, "", 1, kUnchanged},            // an empty name is the default too
      {SK_BUTTON, "named", 1, kUnchanged},
      {SK_BUTTON, "missing", 0, SKERR_STYLE_NOT_FOUND},
      {SK_DIALOGEX, nullptr, 1, kUnchanged},
      {SK_DIALOG, "", 0, SKERR_STYLE_NOT_FOUND},  // frames take "dialog" for NULL only
      {SK_ANIMATE, nullptr, 0, SKERR_STYLE_NOT_FOUND},
      {SK_ANIMATE, "named", 1, kUnchanged},
      {SK_CUSTOM, nullptr, 0, SKERR_STYLE_REQUIRED},
      {SK_CUSTOM, "", 0, SKERR_STYLE_REQUIRED},
      {SK_CUSTOM, "named", 1, kUnchanged},
      {SK_HEADERCTRL, nullptr, 0, kUnchanged},
      {118, "named", 0, kUnchanged},
      {99, "named", 0, kUnchanged},
      {127, "named", 0, kUnchanged},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.kind << " " << (entry.style ? entry.style : "NULL"));
    HWND window = Window();
    omAddStyleFile("Z:\\no\\such\\file.xml");  // a known code before the call
    ASSERT_EQ(omGetLastError(), SKERR_FILE_INVALID);
    EXPECT_EQ(omSkinWindow(window, entry.kind, entry.style, FALSE), entry.result);
    EXPECT_EQ(omGetLastError(), entry.error == kUnchanged ? SKERR_FILE_INVALID : entry.error);
    EXPECT_EQ(Objects(window), entry.result);
    ::DestroyWindow(window);
  }
}

TEST_F(AttachInternalTest, ASecondSkinReplacesTheNewestOne) {
  HWND window = Window();
  ASSERT_EQ(omSkinWindow(window, SK_STATIC, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(window, SK_BUTTON, "named", FALSE), 1);
  ASSERT_EQ(Objects(window), 1);
  auto* skin = dynamic_cast<omSkinBase*>(omHandleMap::GetInstance().Find(window));
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->kind(), SK_BUTTON);

  // A failed attach has detached the newest skin all the same.
  EXPECT_EQ(omSkinWindow(window, SK_BUTTON, "missing", FALSE), 0);
  EXPECT_EQ(Objects(window), 0);
  ::DestroyWindow(window);
}

// The progress skin writes its percentage into the window as it attaches; an
// edit tells its parent of the new text, and this parent skins it anew.
LRESULT CALLBACK ReskinOnChange(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
    omSkinWindow(reinterpret_cast<HWND>(lParam), SK_STATIC, nullptr, FALSE);
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(AttachInternalTest, TheHostMaySkinAWindowAnewWhileItsFirstSkinAttaches) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &ReskinOnChange;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "OrmelleReskinOnChange";
  ::RegisterClassA(&wc);
  HWND host = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, kBesideOrigin.x, kBesideOrigin.y,
                                200, 100, nullptr, nullptr, wc.hInstance, nullptr);
  HWND edit = ::CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host, nullptr,
                                nullptr, nullptr);
  EXPECT_EQ(omSkinWindow(edit, SK_PROGRESS, nullptr, FALSE), 1);
  ASSERT_EQ(Objects(edit), 1);
  auto* skin = dynamic_cast<omSkinBase*>(omHandleMap::GetInstance().Find(edit));
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->kind(), SK_STATIC) << "the host's skin is the one that stays";
  ::DestroyWindow(host);
  ::UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

}  // namespace
}  // namespace ormelle::test
