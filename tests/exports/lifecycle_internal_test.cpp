// What the start-up, reload and shut-down do below the public interface: the
// optional system functions, the styles of skinned windows, and windows that
// outlive omExitSkin.
#include <ormelle.h>

#include <vector>

#include "host_test.h"
#include "runtime/optional_apis.h"
#include "runtime/subclass.h"
#include "runtime/timer_window.h"

namespace ormelle::test {
namespace {

constexpr char kMinimalTheme[] = R"(<theme><manifest/></theme>)";

// A skin object that counts its reloads and recolourings and paints with a
// brush of its own.
class Painter : public omSubclassWnd {
 public:
  ~Painter() override { ++deleted; }
  void ReloadStyle() override {
    ++reloads;
    if (destroyOnReload) ::DestroyWindow(destroyOnReload);
  }
  void AdjustColor(int, int, int) override {
    ++recolourings;
    if (destroyOnReload) ::DestroyWindow(destroyOnReload);
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd(), &ps);
        HBRUSH brush = ::CreateSolidBrush(RGB(10, 20, 30));
        ::FillRect(dc, &ps.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(hwnd(), &ps);
        ++paints;
        return 0;
      }
      case WM_MOUSEMOVE:
        ++moves;
        break;
    }
    return omSubclassWnd::OnMessage(msg, wParam, lParam);
  }
  int reloads = 0, recolourings = 0, paints = 0, moves = 0;
  HWND destroyOnReload = nullptr;
  static inline int deleted = 0;
};

class LifecycleInternalTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    skin.Write("a.xml", kMinimalTheme);
    Painter::deleted = 0;
  }
  void TearDown() override {
    for (HWND hwnd : windows_) ::DestroyWindow(hwnd);
    HostTest::TearDown();
  }
  HWND MakeWindow() {
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(hwnd);
    return hwnd;
  }
  Painter* Skin(HWND hwnd) {
    auto* painter = new Painter();
    EXPECT_TRUE(painter->SubclassWindow(hwnd, true));
    return painter;
  }
  TempFolder skin;

 private:
  std::vector<HWND> windows_;
};

TEST_F(LifecycleInternalTest, EveryReloadMakesEveryObjectOfEachLiveWindowFetchItsStyle) {
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  Painter* older = Skin(first);
  Painter* newer = Skin(first);
  Painter* other = Skin(second);

  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omLoadSkin((skin.str() + "\\missing").c_str(), SKIN_FOLDER), 0);
  EXPECT_EQ(omLoadSkinFromRes("NO_SUCH_SKIN", "SKIN"), 0);
  // The older object holds a copy of the old skin as well.
  EXPECT_EQ(older->reloads, 3);
  EXPECT_EQ(newer->reloads, 3);
  EXPECT_EQ(other->reloads, 3);

  // So does every colour change, and the same triple again is no change.
  EXPECT_EQ(omAdjustColor(40, 100, 0), 1);
  EXPECT_EQ(omAdjustColor(40, 100, 0), 1);
  EXPECT_EQ(older->recolourings, 1);
  EXPECT_EQ(newer->recolourings, 1);
  EXPECT_EQ(other->recolourings, 1);
}

TEST_F(LifecycleInternalTest, AWindowDestroyedByAnotherWindowsReloadIsSkipped) {
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  Painter* a = Skin(first);
  Painter* b = Skin(second);
  // Whichever comes first destroys the other; the freed one is never reached.
  a->destroyOnReload = second;
  b->destroyOnReload = first;
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(Painter::deleted, 1);
  EXPECT_NE(::IsWindow(first), ::IsWindow(second));

  // The same holds for a colour change.
  HWND third = MakeWindow();
  Painter* c = Skin(third);
  Painter* survivor = ::IsWindow(first) ? a : b;
  survivor->destroyOnReload = third;
  c->destroyOnReload = ::IsWindow(first) ? first : second;
  EXPECT_EQ(omAdjustColor(10, 100, 0), 1);
  EXPECT_EQ(Painter::deleted, 2);
  EXPECT_NE(::IsWindow(third), ::IsWindow(first) || ::IsWindow(second));
}

TEST_F(LifecycleInternalTest, OptionalFunctionsLiveFromStartUpToExit) {
  const om::OptionalApis& apis = om::Apis();
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_NE(apis.gradientFill, nullptr);
  EXPECT_NE(apis.initCommonControlsEx, nullptr);
  EXPECT_NE(apis.trackMouseEvent, nullptr);
  EXPECT_NE(apis.createToolbarEx, nullptr);
  EXPECT_NE(apis.imageListDraw, nullptr);
  EXPECT_NE(apis.isThemeActive, nullptr);
  EXPECT_NE(apis.updateLayeredWindow, nullptr);
  EXPECT_NE(omGetLastError(), SKERR_NO_MSIMG32);
  EXPECT_NE(omGetLastError(), SKERR_NO_COMCTL32);

  // A resource load looks them up again and finds the same functions.
  const om::OptionalApis before = apis;
  omLoadSkinFromRes("NO_SUCH_SKIN", "SKIN");
  EXPECT_EQ(apis.gradientFill, before.gradientFill);
  EXPECT_EQ(apis.trackMouseEvent, before.trackMouseEvent);
  EXPECT_EQ(apis.updateLayeredWindow, before.updateLayeredWindow);

  omExitSkin();
  EXPECT_EQ(apis.gradientFill, nullptr);
  EXPECT_EQ(apis.trackMouseEvent, nullptr);
  EXPECT_EQ(apis.isThemeActive, nullptr);
  EXPECT_EQ(apis.updateLayeredWindow, nullptr);
  EXPECT_EQ(apis.msimg32, nullptr);
  EXPECT_EQ(apis.comctl32, nullptr);
  // Common controls keep their classes and hooks in the process.
  EXPECT_NE(::GetModuleHandleA("comctl32.dll"), nullptr);
  EXPECT_NE(::GetModuleHandleA("uxtheme.dll"), nullptr);
}

TEST_F(LifecycleInternalTest, SkinnedWindowsKeepWorkingAfterExit) {
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  HWND hwnd = MakeWindow();
  Painter* painter = Skin(hwnd);
  omTimerWindow::GetInstance().AddWindow(hwnd);
  ASSERT_EQ(omExitSkin(), 1);

  EXPECT_EQ(omHandleMap::GetInstance().Find(hwnd), painter);
  ::InvalidateRect(hwnd, nullptr, FALSE);
  ::UpdateWindow(hwnd);
  EXPECT_EQ(painter->paints, 1);
  ::SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(painter->moves, 1);
  EXPECT_FALSE(omTimerWindow::GetInstance().RemoveWindow(hwnd));
  ::DestroyWindow(hwnd);
  EXPECT_EQ(Painter::deleted, 1);
  EXPECT_EQ(omHandleMap::GetInstance().Find(hwnd), nullptr);
}

}  // namespace
}  // namespace ormelle::test
