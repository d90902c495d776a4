// The painting core through the public interface: a skinned window shows its
// style, repaints only what changed, takes a new skin at a reload and
// survives a load that leaves it without a style.
#include <windows.h>

#include <commctrl.h>
#include <ormelle.h>

#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A static of solid red with a green square; a second style for custom
// controls.
constexpr char kWindows[] = R"xml(
  <window name="static">
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)"/>
    <rect id="square" index="1" left="10" top="10" width="20" height="20"
          fillcolor="rgb(0,255,0)" bordercolor="rgb(0,255,0)"/>
  </window>
  <window name="childdialog">
    <property bkcolor="rgb(0,0,255)"/>
  </window>)xml";

class PaintTest : public SkinTest {};

TEST_F(PaintTest, SkinnedStaticShowsItsStyle) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND label = CreateChild(host, "static", 0, {10, 10, 110, 60});
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, nullptr, FALSE), 1)
      << omGetLastError() << " " << folder.str();
  // Nothing in the style answers the pointer: clicks still go through.
  EXPECT_FALSE(::GetWindowLongA(label, GWL_STYLE) & SS_NOTIFY);
  EXPECT_EQ(PixelAt(label, 2, 2), kRed);
  EXPECT_EQ(PixelAt(label, 15, 15), kGreen);

  // The host hides the square by id and by index range.
  EXPECT_EQ(omSetDrawItemVisible2(label, "square", FALSE, TRUE), 1);
  EXPECT_EQ(PixelAt(label, 15, 15), kRed);
  EXPECT_EQ(omSetDrawItemVisible(label, 1, 1, TRUE, TRUE), 1);
  EXPECT_EQ(PixelAt(label, 15, 15), kGreen);
}

// The common controls are Unicode windows: the text a host sets reaches the
// skin whole, not only its first character.
TEST_F(PaintTest, TheTextAHostSetsIsPaintedWhole) {
  LoadTheme(
      R"xml(<window name="label">
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)"/>
    <text index="1" left="0" top="0" content="#default" font="plain" textcolor="rgb(0,0,255)"
          bsingleline="true"/>
  </window>)xml",
      R"xml(<omfont><font id="plain" fontface="Liberation Sans" fontsize="20"/></omfont>)xml");
  HWND host = CreateHost(300, 100);
  HWND label = CreateChild(host, "static", 0, {10, 10, 290, 50});
  ASSERT_TRUE(::IsWindowUnicode(label));
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, "label", FALSE), 1);
  ::SetWindowTextA(label, "MMMMMMMMMMMMMMMMMMMM");
  ::UpdateWindow(label);
  // Some ink right of where a single letter would end.
  int ink = 0;
  for (int x = 40; x < 280; ++x) {
    for (int y = 0; y < 30; ++y) ink += PixelAt(label, x, y) != kRed;
  }
  EXPECT_GT(ink, 50);
}

TEST_F(PaintTest, ChildDialogFillsWithTheBackgroundColour) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND dialog = CreateChild(host, "static", 0, {0, 0, 80, 80});
  ASSERT_EQ(omSkinWindow(dialog, SK_CHILDDIALOG, nullptr, FALSE), 1);
  EXPECT_EQ(PixelAt(dialog, 40, 40), kBlue);
}

class ShapedPaintTest : public PaintTest {
 protected:
  // A static skinned with the style, on a child dialog of the style
  // "childdialog" that fills a new host.
  void SkinShapedChild(const char* style, RECT rect, HWND* dialog, HWND* child) {
    HWND host = CreateHost();
    *dialog = CreateChild(host, "#32770", DS_CONTROL, {0, 0, 200, 150});
    ASSERT_EQ(omSkinWindow(*dialog, SK_CHILDDIALOG, nullptr, FALSE), 1);
    *child = CreateChild(*dialog, "static", 0, rect);
    ASSERT_EQ(omSkinWindow(*child, SK_CUSTOM, style, FALSE), 1);
  }
};

TEST_F(ShapedPaintTest, ShapedChildPaintsOnlyInsideItsRegion) {
  // A static's class lets it paint with its parent's clipping, which knows
  // nothing of the child's own region: the skin clips to it itself, and has
  // the parent paint what the child no longer covers.
  LoadTheme(R"xml(<window name="round">
      <property bkcolor="rgb(255,0,0)" clipcolor="ff00ff"/>
      <windowregion type="shapes"><shape type="ellipse" left="0" top="0"/></windowregion>
    </window>
    <window name="childdialog"><property bkcolor="rgb(0,0,255)"/></window>)xml");
  HWND dialog = nullptr;
  HWND round = nullptr;
  ASSERT_NO_FATAL_FAILURE(SkinShapedChild("round", {20, 20, 68, 68}, &dialog, &round));
  EXPECT_EQ(PixelAt(dialog, 150, 100), kBlue);
  EXPECT_EQ(PixelAt(round, 24, 24), kRed);
  EXPECT_EQ(PixelAt(round, 2, 2), kBlue) << "the corner shows the parent";
  ::InvalidateRect(round, nullptr, FALSE);
  EXPECT_EQ(PixelAt(round, 2, 2), kBlue) << "also after the child repaints";
}

TEST_F(ShapedPaintTest, WhiteClipColourInBothFormsCutsTheWindow) {
  // ffffff carries the marker byte of the hexadecimal form; it is a clip
  // colour like rgb(255,255,255), not the absence of one.
  for (const char* clip : {"ffffff", "rgb(255,255,255)"}) {
    LoadTheme(std::string(R"xml(<window name="cut"><property clipcolor=")xml") + clip +
              R"xml("/>
        <rect left="0" top="0" fillcolor="ffffff" bordercolor="ffffff"/>
        <rect left="10" top="10" width="20" height="20" fillcolor="rgb(255,0,0)"
              bordercolor="rgb(255,0,0)"/>
      </window>
      <window name="childdialog"><property bkcolor="rgb(0,0,255)"/></window>)xml");
    HWND dialog = nullptr;
    HWND cut = nullptr;
    ASSERT_NO_FATAL_FAILURE(SkinShapedChild("cut", {20, 20, 60, 60}, &dialog, &cut));
    EXPECT_EQ(PixelAt(cut, 15, 15), kRed) << clip;
    EXPECT_EQ(PixelAt(cut, 3, 3), kBlue) << clip << ": the white is cut away";
    ::DestroyWindow(::GetParent(dialog));
  }
}

TEST_F(PaintTest, ReloadTakesTheNewSkinAndAFailedLoadLeavesAWorkingWindow) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND label = CreateChild(host, "static", 0, {10, 10, 110, 60});
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, nullptr, FALSE), 1);
  ASSERT_EQ(PixelAt(label, 2, 2), kRed);

  // A skin without the style: the window keeps working without one and
  // paints as the control it is, not the old skin's picture.
  TempFolder other;
  other.Write("skin.xml", Theme(R"xml(<window name="unrelated"/>)xml"));
  other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(PixelAt(label, 2, 2), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(omSetDrawItemVisible2(label, "square", TRUE, TRUE), 1);
  EXPECT_EQ(omSetDrawItemValue(label, "square", "x", TRUE), 1);

  // The next good skin gives it its style again.
  TempFolder blue;
  blue.Write("skin.xml", Theme(R"xml(
    <window name="static">
      <rect left="0" top="0" fillcolor="rgb(0,0,255)" bordercolor="rgb(0,0,255)"/>
    </window>)xml"));
  blue.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(blue.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(PixelAt(label, 2, 2), kBlue);
}

// The tooltip window that holds a control's tool, if any.
struct ToolTipSearch {
  HWND control;
  HWND found;
};

BOOL CALLBACK FindToolTip(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<ToolTipSearch*>(lParam);
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof(name));
  if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
  TOOLINFOA info{};
  info.cbSize = sizeof(info);
  info.hwnd = search->control;
  info.uId = reinterpret_cast<UINT_PTR>(search->control);
  if (::SendMessageA(hwnd, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info))) {
    search->found = hwnd;
  }
  return TRUE;
}

HWND ToolTipOf(HWND control) {
  ToolTipSearch search{control, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindToolTip, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The property block sizes the window where it stands, before the items are
// laid out, and gives its tooltip; "#default" (in any case) stands for the
// window's text.
TEST_F(PaintTest, ThePropertyBlockSizesTheWindowInPlaceAndGivesItsTooltip) {
  LoadTheme(R"xml(<window name="wide"><property width="150" tooltips="#DEFAULT"/>
                    <rect left="-20" top="0" width="10" fillcolor="rgb(0,255,0)"
                          bordercolor="rgb(0,255,0)"/></window>
                  <window name="tall"><property height="90"/></window>
                  <window name="dialog"><property height="120"/></window>)xml");
  HWND host = CreateHost(300, 200);
  struct Case {
    HWND window;
    int kind;
    const char* style;
    SIZE size;
  };
  HWND label = CreateChild(host, "static", 0, {10, 20, 60, 40}, 1, "label text");
  HWND popup = CreateHost(80, 50, WS_POPUP | WS_VISIBLE, 420, 120);
  HWND owned = CreateHost(80, 50, WS_POPUP | WS_VISIBLE, 420, 300);
  ::SetWindowLongPtrA(owned, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(host));
  HWND frame = CreateHost(200, 100, WS_POPUP | WS_VISIBLE, 120, 330);
  ::SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const Case cases[] = {{label, SK_CUSTOM, "wide", {150, 20}},
                        {popup, SK_CUSTOM, "tall", {80, 90}},
                        {owned, SK_CHILDDIALOG, "wide", {150, 50}},
                        {frame, SK_DIALOG, nullptr, {200, 120}}};
  for (const Case& c : cases) {
    RECT before{};
    ::GetWindowRect(c.window, &before);
    ASSERT_EQ(omSkinWindow(c.window, c.kind, c.style, FALSE), 1);
    RECT after{};
    ::GetWindowRect(c.window, &after);
    EXPECT_EQ(after.left, before.left) << c.style;
    EXPECT_EQ(after.top, before.top) << c.style;
    EXPECT_EQ(after.right - after.left, c.size.cx) << c.style;
    EXPECT_EQ(after.bottom - after.top, c.size.cy) << c.style;
  }
  EXPECT_FALSE(::GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(PixelAt(label, 135, 10), kGreen) << "an item placed from the new right edge";

  HWND tip = ToolTipOf(label);
  ASSERT_TRUE(tip);
  char text[64] = {};
  TOOLINFOA info{};
  info.cbSize = sizeof(info);
  info.hwnd = label;
  info.uId = reinterpret_cast<UINT_PTR>(label);
  info.lpszText = text;
  ::SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, "label text");
  EXPECT_EQ(ToolTipOf(popup), nullptr) << "no tooltip text, no tooltip window";
}

// A hidden child dialog keeps a colour adjustment for its next paint; shown,
// it looks as one that was visible all along.
TEST_F(PaintTest, AHiddenChildDialogTakesAColourAdjustmentWhenItNextPaints) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND shown = CreateChild(host, "static", 0, {0, 0, 60, 60}, 1);
  HWND hidden = CreateChild(host, "static", 0, {80, 0, 140, 60}, 2);
  ASSERT_EQ(omSkinWindow(shown, SK_CHILDDIALOG, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(hidden, SK_CHILDDIALOG, nullptr, FALSE), 1);
  ASSERT_EQ(PixelAt(hidden, 30, 30), kBlue);
  ::ShowWindow(hidden, SW_HIDE);
  omAdjustColor(120, 100, 0);
  const COLORREF adjusted = PixelAt(shown, 30, 30);
  ASSERT_NE(adjusted, kBlue);
  ::ShowWindow(hidden, SW_SHOW);
  EXPECT_EQ(PixelAt(hidden, 30, 30), adjusted);
  omAdjustColor(0, 100, 0);
}

TEST_F(PaintTest, MissingStyleFailsAndCustomControlsNeedAName) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND label = CreateChild(host, "static", 0, {0, 0, 50, 50});
  EXPECT_EQ(omSkinWindow(label, SK_STATIC, "nosuchstyle", FALSE), 0);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_NOT_FOUND);
  EXPECT_EQ(omSkinWindow(label, SK_CUSTOM, nullptr, FALSE), 0);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_REQUIRED);
  EXPECT_EQ(omSkinWindow(label, SK_CUSTOM, "static", FALSE), 1);
  for (int kind : {0, 112, 118, 127}) EXPECT_EQ(omSkinWindow(label, kind, "static", FALSE), 0);
  // The window exports on windows that were never skinned.
  EXPECT_EQ(omSetDrawItemVisible(host, 0, 5, FALSE, TRUE), 1);
  EXPECT_EQ(omSetSelfPaint(host, TRUE), 0);
  EXPECT_EQ(omLockState(host, TRUE), 0);
  EXPECT_EQ(omSetEventItemVisible2(host, "x", FALSE, TRUE), 0);
  EXPECT_EQ(omGetMaxMinBox(label, 0), nullptr);
}

}  // namespace
}  // namespace ormelle::test
