// The two frame skins and attaching by kind: a frame drawn in its client
// area loses its caption, carries skinned caption buttons and answers hit
// tests from the style; a frame over the system's frame hit-tests its own
// buttons; layered frames, child walks and replacing a skin.
#include <ormelle.h>

#include <string>
#include <utility>
#include <vector>

#include "captioned_dialogs.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr char kWindows[] = R"xml(
  <window name="dialog">
    <property bkcolor="rgb(30,30,30)"/>
    <dialoginfo borderleft="4" bordertop="4" borderright="4" borderbottom="4"
                captionheight="30" clientstarty="34"/>
    <sysmenu>
      <sysbtn name="close" label="closebutton" left="-30" top="5" width="20" height="20"/>
      <sysbtn name="Minimise" label="closebutton" left="-80" top="5" width="20" height="20"/>
    </sysmenu>
    <rect left="0" top="0" height="30" fillcolor="rgb(0,90,180)" bordercolor="rgb(0,90,180)"/>
    <eventitem id="gear" left="10" top="5" width="20" height="20"/>
  </window>
  <window name="closebutton">
    <rect left="0" top="0" state="all" fillcolor="rgb(220,40,40)" bordercolor="rgb(220,40,40)"/>
  </window>
  <window name="framed">
    <dialoginfo captionheight="40"/>
    <sysmenu><sysbtn name="close" label="closebutton" left="-30" top="8" width="20" height="20"/></sysmenu>
    <property bkcolor="rgb(0,128,0)"/>
  </window>
  <window name="allbuttons">
    <dialoginfo captionheight="40" iconrect="4,8,20,20"/>
    <sysmenu>
      <sysbtn name="minimise" label="closebutton" left="-90" top="8" width="20" height="20"/>
      <sysbtn name="maximise" label="closebutton" left="-60" top="8" width="20" height="20"/>
      <sysbtn name="close" label="closebutton" left="-30" top="8" width="20" height="20"/>
    </sysmenu>
  </window>
  <window name="tallcaption"><dialoginfo captionheight="60"/></window>
  <window name="askhost"><dialoginfo captionheight="30" SendSysCmdMsg="true"/></window>
  <window name="maxframe">
    <sysmenu><sysbtn name="maximise" label="maxbutton" left="-30" top="5" width="20" height="20"/></sysmenu>
  </window>
  <window name="maxbutton">
    <rect index="1" left="0" top="0" state="all" fillcolor="rgb(0,160,0)" bordercolor="rgb(0,160,0)"/>
    <rect index="4" left="0" top="0" state="all" fillcolor="rgb(160,0,160)" bordercolor="rgb(160,0,160)"/>
  </window>
  <window name="button"><rect left="0" top="0" fillcolor="rgb(1,2,3)" bordercolor="rgb(1,2,3)"/></window>
  <window name="checkbutton"><rect left="0" top="0" fillcolor="rgb(4,5,6)" bordercolor="rgb(4,5,6)"/></window>
  <window name="static"><rect left="0" top="0" fillcolor="rgb(7,8,9)" bordercolor="rgb(7,8,9)"/></window>
)xml";

class FramesTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    LoadTheme(kWindows);
  }
  LRESULT HitTest(HWND hwnd, int x, int y) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return ::SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(rect.left + x, rect.top + y));
  }
};

constexpr DWORD kFrameStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_VISIBLE;

TEST_F(FramesTest, ClientAreaFrameDrawsItsCaptionAndCarriesItsButtons) {
  HWND frame = CreateHost(300, 200, kFrameStyle);
  HWND child = CreateChild(frame, "static", 0, {10, 10, 60, 30});
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  EXPECT_FALSE(::GetWindowLongA(frame, GWL_STYLE) & WS_CAPTION);
  RECT client{};
  ::GetClientRect(frame, &client);
  RECT window{};
  ::GetWindowRect(frame, &window);
  EXPECT_EQ(client.right, window.right - window.left) << "the whole window is client area";
  // It grew to keep its old client area whole under the taller caption.
  const int height = window.bottom - window.top;
  EXPECT_GT(height, 200);

  // The children moved below the caption.
  RECT childRect{};
  ::GetWindowRect(child, &childRect);
  POINT origin{0, 0};
  ::ClientToScreen(frame, &origin);
  EXPECT_EQ(childRect.top - origin.y, 10 + 34);

  // Caption buttons: close and minimise, skinned and placed from the right.
  HWND close = omGetMaxMinBox(frame, 2);
  HWND minimize = omGetMaxMinBox(frame, 0);
  ASSERT_NE(close, nullptr);
  ASSERT_NE(minimize, nullptr);
  EXPECT_EQ(omGetMaxMinBox(frame, 1), nullptr) << "no maximise box";
  EXPECT_EQ(omGetMaxMinBox(frame, 3), nullptr);
  EXPECT_EQ(::GetDlgCtrlID(close), 65500);
  RECT closeRect{};
  ::GetWindowRect(close, &closeRect);
  EXPECT_EQ(closeRect.left - origin.x, 270);
  EXPECT_EQ(PixelAt(close, 5, 5), RGB(220, 40, 40));
  EXPECT_EQ(PixelAt(frame, 100, 10), RGB(0, 90, 180));
  EXPECT_EQ(PixelAt(frame, 100, 100), RGB(30, 30, 30));

  // Hit tests: borders, an event item, the caption strip, the client.
  EXPECT_EQ(HitTest(frame, 1, 1), HTTOPLEFT);
  EXPECT_EQ(HitTest(frame, 150, height - 2), HTBOTTOM);
  EXPECT_EQ(HitTest(frame, 15, 10), HTCLIENT);
  EXPECT_EQ(HitTest(frame, 150, 20), HTCAPTION);
  EXPECT_EQ(HitTest(frame, 150, 100), HTCLIENT);

  RECT skinClient{};
  ASSERT_EQ(omGetClientRect(frame, &skinClient), 1);
  EXPECT_TRUE(::EqualRect(&skinClient, std::data({RECT{4, 34, 296, height - 4}})));

  // The close button closes the frame by a posted SC_CLOSE.
  bool closed = false;
  ClickAt(close, 10, 10);
  closed = WaitFor([&] { return !::IsWindow(frame); });
  EXPECT_TRUE(closed);
}

TEST_F(FramesTest, AFrameThatGrowsRepaintsWhatMovedWithItsEdges) {
  // The caption strip and the close button follow the right edge; a window
  // class without redraw styles leaves the old pixels to the frame.
  HWND frame = CreateHost(300, 200, kFrameStyle);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  ASSERT_EQ(PixelAt(frame, 275, 10), RGB(220, 40, 40));
  ::SetWindowPos(frame, nullptr, 0, 0, 400, 260, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(PixelAt(frame, 375, 10), RGB(220, 40, 40));
  EXPECT_EQ(PixelAt(frame, 275, 10), RGB(0, 90, 180)) << "the button left no trace";
}

// A frame shrunk until a child reaches over its resize edge keeps the edge:
// the skinned child leaves that strip to the frame, which sizes from it.
TEST_F(FramesTest, AChildOverTheResizeEdgeLeavesTheEdgeToTheFrame) {
  HWND frame = CreateHost(300, 200, kFrameStyle);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  RECT window{};
  ::GetWindowRect(frame, &window);
  const int width = window.right - window.left;
  HWND child = CreateChild(frame, "button", 0, {width - 100, 60, width, 120});
  ASSERT_EQ(omSkinWindow(child, SK_BUTTON, nullptr, FALSE), 1);
  const auto hit = [&](HWND hwnd, int x, int y) {
    return ::SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  };
  EXPECT_EQ(hit(child, width - 2, 90), HTTRANSPARENT);
  EXPECT_EQ(hit(frame, width - 2, 90), HTRIGHT);
  EXPECT_EQ(hit(child, width - 50, 90), HTCLIENT);

  // Under the real pointer the system asks the frame, which shows the
  // sizing cursor; the system keeps the cursor's pictures once made.
  allowedGdiGrowth = 6;
  HCURSOR sizing = ::LoadCursorA(nullptr, IDC_SIZEWE);
  EXPECT_TRUE(MovePointer({window.right - 2, window.top + 90}, [&] {
    PumpMessages();
    return ::GetCursor() == sizing;
  }));
  ::ShowWindow(frame, SW_MAXIMIZE);
  PumpMessages();
  ::GetWindowRect(frame, &window);
  EXPECT_NE(hit(child, window.right - window.left - 2, 90), HTTRANSPARENT)
      << "a maximised frame has no resize edge";
}

TEST_F(FramesTest, ReplacingOrDroppingTheFrameGivesTheCaptionAndChildrenBack) {
  HWND frame = CreateHost(300, 200, kFrameStyle);
  HWND child = CreateChild(frame, "static", 0, {10, 10, 60, 30});
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, FALSE), 1);
  RECT childRect{};
  ::GetWindowRect(child, &childRect);
  POINT origin{0, 0};
  ::ClientToScreen(frame, &origin);
  EXPECT_EQ(childRect.top - origin.y, 10 + 34) << "moved once, not twice";
  // Only the two caption buttons of the newest skin remain.
  int buttons = 0;
  for (HWND c = ::GetWindow(frame, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    buttons += ::GetDlgCtrlID(c) >= 65500;
  }
  EXPECT_EQ(buttons, 2);
}

TEST_F(FramesTest, SystemFrameHitTestsItsOwnButtonsAndCaption) {
  HWND frame = CreateHost(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOG, "framed", FALSE), 1);
  // The client area starts 40 pixels below the window's top.
  POINT origin{0, 0};
  ::ClientToScreen(frame, &origin);
  RECT window{};
  ::GetWindowRect(frame, &window);
  EXPECT_EQ(origin.y - window.top, 40);
  EXPECT_EQ(HitTest(frame, 275, 15), HTCLOSE);
  EXPECT_EQ(HitTest(frame, 150, 20), HTCAPTION);
  EXPECT_EQ(HitTest(frame, 150, 100), HTCLIENT);
  EXPECT_EQ(HitTest(frame, 299, 199), HTBOTTOMRIGHT);
  EXPECT_EQ(PixelAt(frame, 150, 100), RGB(0, 128, 0));
  EXPECT_EQ(PixelAt(frame, 280, 15), RGB(220, 40, 40)) << "the close button is painted";

  // Minimised, the frame is a caption alone: no button hides in it.
  ::ShowWindow(frame, SW_MINIMIZE);
  ASSERT_TRUE(::IsIconic(frame));
  ::GetWindowRect(frame, &window);
  EXPECT_EQ(HitTest(frame, window.right - window.left - 20, 12), HTCAPTION);
}

// The system frame's own buttons post their commands when they are pressed
// and released in place; the icon closes on a double click.
TEST_F(FramesTest, SystemFrameButtonsPostTheirCommands) {
  HWND frame = CreateHost(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOG, "allbuttons", FALSE), 1);
  EXPECT_EQ(HitTest(frame, 12, 15), HTSYSMENU);
  EXPECT_EQ(HitTest(frame, 215, 15), HTMINBUTTON);
  EXPECT_EQ(HitTest(frame, 245, 15), HTMAXBUTTON);

  const auto posted = [&]() -> WPARAM {
    MSG msg{};
    return ::PeekMessageA(&msg, frame, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE) ? msg.wParam : 0;
  };
  struct Case {
    WPARAM code;
    bool maximized;
    WPARAM command;
  };
  const Case cases[] = {{HTMINBUTTON, false, SC_MINIMIZE},
                        {HTMAXBUTTON, false, SC_MAXIMIZE},
                        {HTMAXBUTTON, true, SC_RESTORE},
                        {HTCLOSE, false, SC_CLOSE}};
  for (const Case& c : cases) {
    ::ShowWindow(frame, c.maximized ? SW_MAXIMIZE : SW_RESTORE);
    PumpMessages();
    ::SendMessageA(frame, WM_NCLBUTTONDOWN, c.code, 0);
    ::SendMessageA(frame, WM_NCLBUTTONUP, c.code, 0);
    EXPECT_EQ(posted(), c.command) << "hit code " << c.code;
    // Pressed, then left with the button up: released elsewhere, nothing.
    ::SendMessageA(frame, WM_NCLBUTTONDOWN, c.code, 0);
    ::SendMessageA(frame, WM_NCMOUSEMOVE, HTCAPTION, 0);
    ::SendMessageA(frame, WM_NCLBUTTONUP, HTCAPTION, 0);
    EXPECT_EQ(posted(), 0u) << "hit code " << c.code;
  }
  ::ShowWindow(frame, SW_RESTORE);
  ::SendMessageA(frame, WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
  EXPECT_EQ(posted(), SC_CLOSE);

  // The sizing cursors belong to frames that can be sized. The system makes
  // each shared cursor's pictures on its first use and keeps them.
  allowedGdiGrowth = 6;
  ::SendMessageA(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(frame), MAKELPARAM(HTLEFT, 0));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_SIZEWE));
  ::SendMessageA(frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(frame),
                 MAKELPARAM(HTBOTTOMRIGHT, 0));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_SIZENWSE));
}

// A load that lacks the frame's style gives the window the system's frame
// back, picture and client area; the next good load skins it again.
TEST_F(FramesTest, ASystemFrameWithoutAStyleShowsTheSystemsFrameUntilTheNextGoodLoad) {
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  const auto clientTop = [](HWND hwnd) {
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    return origin.y - window.top;
  };
  HWND plain = CreateHost(300, 200, kStyle, 420, 100);
  HWND frame = CreateHost(300, 200, kStyle);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOG, "framed", FALSE), 1);
  ASSERT_EQ(clientTop(frame), 40);
  ASSERT_EQ(PixelAt(frame, 280, 15), RGB(220, 40, 40));

  TempFolder other;
  other.Write("skin.xml", Theme(R"xml(<window name="unrelated"/>)xml"));
  other.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(other.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(clientTop(frame), clientTop(plain));
  EXPECT_EQ(PixelAt(frame, 280, 15), PixelAt(plain, 280, 15));
  EXPECT_EQ(::SendMessageA(frame, WM_NCHITTEST, 0, MAKELPARAM(100 + 150, 100 + 100)), HTCLIENT);

  LoadTheme(kWindows);
  EXPECT_EQ(clientTop(frame), 40);
  EXPECT_EQ(PixelAt(frame, 280, 15), RGB(220, 40, 40));
}

// A frame that asks its host first: the host's procedure sees the command
// with a pointer to an int that it may clear.
struct SysCommandHost {
  WNDPROC previous = nullptr;
  bool veto = false;
  std::vector<std::pair<WPARAM, bool>> seen;  // command, with a veto pointer
};
SysCommandHost g_sysHost;

LRESULT CALLBACK SysCommandHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOMMAND &&
      (wParam == SC_MINIMIZE || wParam == SC_RESTORE || wParam == SC_MAXIMIZE)) {
    g_sysHost.seen.emplace_back(wParam, lParam != 0);
    if (lParam && g_sysHost.veto) *reinterpret_cast<int*>(lParam) = 0;
    return 0;
  }
  return ::CallWindowProcA(g_sysHost.previous, hwnd, msg, wParam, lParam);
}

TEST_F(FramesTest, TheHostMayVetoMinimiseAndRestoreAndHearsOfMaximise) {
  HWND frame = CreateHost(300, 200, kFrameStyle | WS_MAXIMIZEBOX);
  g_sysHost = {reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SysCommandHostProc)))};
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, "askhost", FALSE), 1);
  struct Case {
    WPARAM command;
    bool veto;
    bool iconic;
    bool zoomed;
  };
  const Case cases[] = {{SC_MINIMIZE, true, false, false}, {SC_MINIMIZE, false, true, false},
                        {SC_RESTORE, true, true, false},   {SC_RESTORE, false, false, false},
                        {SC_MAXIMIZE, true, false, true},  {SC_RESTORE, false, false, false}};
  for (const Case& c : cases) {
    g_sysHost.veto = c.veto;
    g_sysHost.seen.clear();
    ::SendMessageA(frame, WM_SYSCOMMAND, c.command, 0);
    PumpMessages();
    EXPECT_EQ(::IsIconic(frame) != FALSE, c.iconic) << "command " << std::hex << c.command;
    EXPECT_EQ(::IsZoomed(frame) != FALSE, c.zoomed) << "command " << std::hex << c.command;
    // Minimise and restore are asked; maximise is announced only.
    const bool asked = c.command != SC_MAXIMIZE;
    ASSERT_EQ(g_sysHost.seen.size(), 1u) << "command " << std::hex << c.command;
    EXPECT_EQ(g_sysHost.seen[0], std::make_pair(c.command, asked));
  }
  // The host's procedure stays in place: writing back the one it replaced
  // would cut the skin's subclass out of the chain, so that the skin never
  // heard of the window's end and kept its buffer.
}

TEST_F(FramesTest, TheMaximiseButtonShowsTheSizeTheFrameHas) {
  // Items 1-3 are the look of a restored frame, 4-6 of a maximised one,
  // whoever changed the size: the button, the system menu or the host.
  HWND frame = CreateHost(300, 200, kFrameStyle | WS_MAXIMIZEBOX);
  ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, "maxframe", FALSE), 1);
  HWND maximize = omGetMaxMinBox(frame, 1);
  ASSERT_NE(maximize, nullptr);
  constexpr COLORREF kRestoredLook = RGB(0, 160, 0);
  constexpr COLORREF kMaximizedLook = RGB(160, 0, 160);
  EXPECT_EQ(PixelAt(maximize, 10, 10), kRestoredLook);
  const struct {
    int show;
    COLORREF look;
  } steps[] = {{SW_MAXIMIZE, kMaximizedLook}, {SW_RESTORE, kRestoredLook},
               {SW_MAXIMIZE, kMaximizedLook}, {SW_MINIMIZE, kMaximizedLook},
               {SW_RESTORE, kMaximizedLook},  {SW_RESTORE, kRestoredLook}};
  for (const auto& step : steps) {
    ::ShowWindow(frame, step.show);
    PumpMessages();
    if (::IsIconic(frame)) continue;
    EXPECT_EQ(PixelAt(maximize, 10, 10), step.look) << "after ShowWindow " << step.show;
  }
}

// Maximised, a frame drawn in its client area reaches 2 pixels past every
// edge of the work area, so that no strip of the desktop shows around it;
// a frame over the system's frame fills the work area exactly.
TEST_F(FramesTest, AMaximisedFrameCoversTheWorkArea) {
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct Case {
    int kind;
    const char* style;
    DWORD windowStyle;
    int overhang;
    COLORREF corner;  // what the screen's top-left pixel shows
  };
  const Case cases[] = {
      {SK_DIALOGEX, nullptr, kFrameStyle | WS_MAXIMIZEBOX, 2, RGB(0, 90, 180)},
      {SK_DIALOGEX, "framed", WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX | WS_VISIBLE, 2,
       RGB(0, 128, 0)},
      {SK_DIALOG, "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RGB(0, 128, 0)},
  };
  for (const Case& c : cases) {
    HWND frame = CreateHost(300, 200, c.windowStyle);
    ASSERT_EQ(omSkinWindow(frame, c.kind, c.style, FALSE), 1);
    RECT restored{};
    ::GetWindowRect(frame, &restored);
    ::ShowWindow(frame, SW_MAXIMIZE);
    PumpMessages();
    RECT expected = work;
    ::InflateRect(&expected, c.overhang, c.overhang);
    RECT window{};
    ::GetWindowRect(frame, &window);
    EXPECT_TRUE(::EqualRect(&window, &expected))
        << "kind " << c.kind << ": (" << window.left << ", " << window.top << ") - ("
        << window.right << ", " << window.bottom << ")";
    EXPECT_EQ(PixelAt(frame, work.left - window.left, work.top - window.top), c.corner)
        << "kind " << c.kind;
    ::ShowWindow(frame, SW_RESTORE);
    PumpMessages();
    ::GetWindowRect(frame, &window);
    EXPECT_TRUE(::EqualRect(&window, &restored)) << "kind " << c.kind;
    ::DestroyWindow(frame);
  }
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  return msg == WM_INITDIALOG;
}

HWND CreateTemplateDialog(int id) {
  return ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr,
                              &PlainDialogProc, 0);
}

// The system keeps what it makes for the first dialog of a template font
// and the first system menu: one of each is made before counting.
class CaptionedDialogTest : public FramesTest {
 protected:
  void SetUp() override {
    static bool warm = false;
    if (!warm) {
      warm = true;
      for (int id : {IDD_CAPTIONED, IDD_CAPTIONED_MENU}) {
        HWND dialog = CreateTemplateDialog(id);
        ::ShowWindow(dialog, SW_SHOW);
        ::GetMenuState(::GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
        PumpMessages();
        ::DestroyWindow(dialog);
      }
      PumpMessages();
    }
    FramesTest::SetUp();
  }
};

RECT RectIn(HWND child, HWND parent) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A dialog from a template laid out for the system's caption keeps the
// whole of its client area under a taller skin caption: the frame grows,
// and the buttons on the bottom row keep their margin.
TEST_F(CaptionedDialogTest, ADialogMadeForTheSystemsCaptionKeepsItsLayout) {
  struct Case {
    int kind;
    const char* style;
    int dialog;
  };
  const Case cases[] = {{SK_DIALOGEX, nullptr, IDD_CAPTIONED},
                        {SK_DIALOGEX, nullptr, IDD_CAPTIONED_MENU},
                        {SK_DIALOG, "framed", IDD_CAPTIONED},
                        {SK_DIALOG, "tallcaption", IDD_CAPTIONED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", dialog " << c.dialog);
    HWND dialog = CreateTemplateDialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    windows_.push_back(dialog);
    ::SetWindowPos(dialog, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::ShowWindow(dialog, SW_SHOW);
    RECT client{};
    ::GetClientRect(dialog, &client);
    HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
    const RECT before = RectIn(cancel, dialog);
    ASSERT_EQ(omSkinWindow(dialog, c.kind, c.style, FALSE), 1);
    PumpMessages();

    // The client area the skin leaves holds the old one whole, at the place
    // where the children now lie.
    RECT skinClient{};
    ASSERT_EQ(omGetClientRect(dialog, &skinClient), 1);
    const RECT after = RectIn(cancel, dialog);
    const int moved = after.top - before.top;
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    if (c.kind == SK_DIALOG) {
      RECT now{};
      ::GetClientRect(dialog, &now);
      EXPECT_GE(now.bottom, client.bottom);
      EXPECT_GE(now.right, client.right);
      EXPECT_EQ(moved, 0);
    } else {
      EXPECT_GT(moved, 0);
      EXPECT_GE(skinClient.bottom, client.bottom + moved);
      EXPECT_GE(skinClient.right, client.right);
    }
    // The bottom row keeps its margin, and its pixels are the button's.
    RECT now{};
    ::GetClientRect(dialog, &now);
    const LONG bottom = c.kind == SK_DIALOG ? now.bottom : skinClient.bottom;
    EXPECT_GE(bottom - after.bottom, client.bottom - before.bottom);
    ::DestroyWindow(dialog);
  }
}

// What a frame grows a window by goes with the frame: a window skinned again,
// by either kind and any caption, has the size the newest skin gives it
// first-hand, and a frame replaced while the window is maximised gives its
// growth back to the size the window restores to.
TEST_F(CaptionedDialogTest, AFrameGivesBackWhatItGrewTheWindowBy) {
  const auto sizeOf = [](HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
  };
  const auto skinned = [&](int kind, const char* style) {
    HWND dialog = CreateTemplateDialog(IDD_CAPTIONED);
    ::ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(omSkinWindow(dialog, kind, style, FALSE), 1);
    const SIZE size = sizeOf(dialog);
    ::DestroyWindow(dialog);
    return size;
  };
  HWND dialog = CreateTemplateDialog(IDD_CAPTIONED);
  ASSERT_NE(dialog, nullptr);
  windows_.push_back(dialog);
  ::ShowWindow(dialog, SW_SHOW);
  const SIZE plain = sizeOf(dialog);
  RECT client{};
  ::GetClientRect(dialog, &client);
  const struct {
    int kind;
    const char* style;
  } steps[] = {{SK_DIALOG, "framed"},  {SK_DIALOG, "tallcaption"}, {SK_DIALOG, "framed"},
               {SK_DIALOGEX, nullptr}, {SK_DIALOG, "tallcaption"}, {SK_DIALOGEX, "tallcaption"},
               {SK_DIALOGEX, nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << step.kind << ", " << (step.style ? step.style : ""));
    const SIZE expected = skinned(step.kind, step.style);
    ASSERT_EQ(omSkinWindow(dialog, step.kind, step.style, FALSE), 1);
    const SIZE size = sizeOf(dialog);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    if (step.kind == SK_DIALOG) {
      RECT now{};
      ::GetClientRect(dialog, &now);
      EXPECT_EQ(now.right, client.right);
      EXPECT_EQ(now.bottom, client.bottom);
    }
  }

  // Maximised, the frame gives its growth back to the restored size; the
  // next frame grows a window only while it is restored.
  ASSERT_EQ(omSkinWindow(dialog, SK_DIALOGEX, "tallcaption", FALSE), 1);
  ASSERT_GT(sizeOf(dialog).cy, plain.cy);
  ::ShowWindow(dialog, SW_MAXIMIZE);
  ASSERT_EQ(omSkinWindow(dialog, SK_DIALOG, "framed", FALSE), 1);
  ::ShowWindow(dialog, SW_RESTORE);
  EXPECT_EQ(sizeOf(dialog).cx, plain.cx);
  EXPECT_EQ(sizeOf(dialog).cy, plain.cy);
}

// A program's main window as a system frame: a menu, and an edit that it
// sizes to its client area whenever it is told its size.
WNDPROC g_editorPrevious = nullptr;
LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    ::MoveWindow(::GetDlgItem(hwnd, IDC_FIELD), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  }
  return ::CallWindowProcA(g_editorPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(CaptionedDialogTest, ASystemFrameKeepsAProgramsMenuBarAndTheChildItSizes) {
  for (const char* style : {"framed", "tallcaption", "dialog"}) {
    SCOPED_TRACE(style);
    HWND editor = CreateHost(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_CAPTIONED));
    ASSERT_TRUE(::SetMenu(editor, menu));
    HWND edit = CreateChild(editor, "edit", WS_VISIBLE | ES_MULTILINE, {0, 0, 10, 10}, IDC_FIELD);
    g_editorPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProc)));
    ::SetWindowPos(editor, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(omSkinWindow(editor, SK_DIALOG, style, FALSE), 1);
    PumpMessages();

    RECT client{};
    ::GetClientRect(editor, &client);
    const RECT field = RectIn(edit, editor);
    EXPECT_TRUE(::EqualRect(&field, &client)) << "the edit fills the client area it was told";
    EXPECT_EQ(PixelAt(edit, 20, 20), ::GetSysColor(COLOR_WINDOW));

    // The menu bar lies between the caption and the client area, and the
    // system draws it: the skin's background does not cover its items.
    MENUBARINFO bar{sizeof(bar)};
    ASSERT_TRUE(::GetMenuBarInfo(editor, OBJID_MENU, 0, &bar));
    POINT clientTop{0, 0};
    ::ClientToScreen(editor, &clientTop);
    EXPECT_LT(bar.rcBar.top, clientTop.y);
    RECT window{};
    ::GetWindowRect(editor, &window);
    EXPECT_EQ(PixelAt(editor, bar.rcBar.right - window.left - 4, bar.rcBar.top - window.top + 4),
              ::GetSysColor(COLOR_MENU));

    // So it stays through a resize and a new skin.
    const auto fitsAndShowsItsBar = [&] {
      RECT now{};
      ::GetClientRect(editor, &now);
      const RECT sized = RectIn(edit, editor);
      EXPECT_TRUE(::EqualRect(&sized, &now));
      MENUBARINFO shown{sizeof(shown)};
      ASSERT_TRUE(::GetMenuBarInfo(editor, OBJID_MENU, 0, &shown));
      RECT frame{};
      ::GetWindowRect(editor, &frame);
      EXPECT_EQ(
          PixelAt(editor, shown.rcBar.right - frame.left - 4, shown.rcBar.top - frame.top + 4),
          ::GetSysColor(COLOR_MENU));
      EXPECT_EQ(PixelAt(edit, 20, 20), ::GetSysColor(COLOR_WINDOW));
    };
    ::SetWindowPos(editor, nullptr, 0, 0, 420, 280, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    {
      SCOPED_TRACE("resized");
      fitsAndShowsItsBar();
    }
    LoadTheme(kWindows);
    PumpMessages();
    {
      SCOPED_TRACE("a new skin");
      fitsAndShowsItsBar();
    }
    ::DestroyWindow(editor);
  }
}

TEST_F(FramesTest, LayeredFramesAndTheChildWalk) {
  HWND layered = CreateHost(120, 80, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(omSkinLayerWindow(layered, "nosuchstyle"), 0);
  EXPECT_EQ(omGetLastError(), SKERR_STYLE_NOT_FOUND);
  EXPECT_TRUE(::GetWindowLongA(layered, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(omSkinLayerWindow(layered, nullptr), 1);
  EXPECT_EQ(omSetDrawItemValue(layered, "layer.image", "none", FALSE), 1);

  HWND dialog = CreateHost(300, 200, WS_POPUP | WS_VISIBLE);
  HWND check = CreateChild(dialog, "button", BS_AUTOCHECKBOX, {10, 10, 60, 30}, 1);
  HWND owner = CreateChild(dialog, "button", BS_OWNERDRAW, {10, 40, 60, 60}, 2);
  HWND label = CreateChild(dialog, "static", 0, {10, 70, 60, 90}, 3);
  HWND kept = CreateChild(dialog, "static", 0, {10, 100, 60, 120}, 4);
  ::SetPropA(kept, ORMELLE_PROP_NO_SKIN, kept);
  ASSERT_EQ(omSkinWindow(dialog, SK_DIALOG, "framed", TRUE), 1);
  EXPECT_EQ(PixelAt(check, 5, 5), RGB(4, 5, 6));
  EXPECT_EQ(PixelAt(owner, 5, 5), RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(label, 5, 5), RGB(7, 8, 9));
  EXPECT_EQ(omSetSelfPaint(kept, TRUE), 0) << "the marked child stays unskinned";
  ::RemovePropA(kept, ORMELLE_PROP_NO_SKIN);
}

// Nothing paints a layered frame later: a colour adjustment reaches its
// picture at once.
TEST_F(FramesTest, ALayeredFrameTakesAColourAdjustmentAtOnce) {
  constexpr COLORREF kRed = RGB(255, 0, 0);
  // A 4 x 4 PNG of opaque red with an alpha channel, which layered frames
  // paint.
  constexpr char kRedPng[] =
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06\x00\x00"
      "\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x12IDAT\x78\xda\x63\xf8\xcf\xc0\xf0\x1f\x19\x33\x90"
      "\x2e\x00\x00\x3c\x40\x1f\xe1\x1a\xf3\xa5\x48\x00\x00\x00\x00IEND\xae\x42\x60\x82";
  folder.Write("red.png", std::string(kRedPng, sizeof kRedPng - 1));
  LoadTheme(R"xml(<window name="toast">
                    <image left="0" top="0" width="4" height="4" picfile="red"/>
                  </window>)xml",
            R"xml(<omimage><image id="red" value="red.png"/></omimage>)xml");
  HWND layered = CreateHost(40, 40, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(omSkinLayerWindow(layered, "toast"), 1);
  ASSERT_EQ(PixelAt(layered, 1, 1), kRed);
  ASSERT_EQ(omAdjustColor(120, 100, 0), 1);
  EXPECT_EQ(PixelAt(layered, 1, 1), RGB(0, 255, 0));
  ASSERT_EQ(omAdjustColor(0, 100, 0), 1);
  EXPECT_EQ(PixelAt(layered, 1, 1), kRed);
}

}  // namespace
}  // namespace ormelle::test
