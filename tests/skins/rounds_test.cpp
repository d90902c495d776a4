// Memory and quiet: an idle skinned window without animation gets no paint
// and no timer message, and many rounds of the whole life of a skin leave
// GDI objects and memory where the first round left them.
#include <ormelle.h>
#include <psapi.h>

#include <string>

#include "skin_fixture.h"

namespace ormelle::test {
namespace {

// Drives real skinned windows with the small theme below and measures what they cost. One test
// drains the thread's message queue itself and counts the messages that wake a skinned label. The
// other repeats load, skin, paint, reload, destroy and exit, then compares counters that cover the
// whole process, so warm-up rounds must run before the baseline is read.
constexpr char kWindows[] = R"xml(
  <window name="static">
    <property bkcolor="rgb(240,240,240)" tooltips="#default"/>
    <rect left="2" top="2" right="-2" bottom="-2" roundwidth="6" roundheight="6"
          fillcolor="rgb(0,120,215)" bordercolor="rgb(0,90,160)"/>
    <text left="4" top="0" content="#default" textcolor="rgb(255,255,255)"/>
  </window>
  <window name="button">
    <rect left="0" top="0" state="all" fillcolor="rgb(200,200,200)" bordercolor="rgb(100,100,100)"/>
  </window>
  <window name="dialog">
    <property bkcolor="rgb(30,30,30)"/>
    <sysmenu><sysbtn name="close" label="button" left="-30" top="5" width="20" height="20"/></sysmenu>
  </window>)xml";

class RoundsTest : public SkinTest {};

size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
  // This is the process's committed memory in bytes, so trimming the working set does not change
  // it.
  return counters.PagefileUsage;
}

TEST_F(RoundsTest, AnIdleWindowGetsNoPaintAndNoTimer) {
  LoadTheme(kWindows);
  HWND host = CreateHost();
  HWND label = CreateChild(host, "static", 0, {10, 10, 110, 40}, 1, "idle");
  ASSERT_EQ(omSkinWindow(label, SK_STATIC, nullptr, FALSE), 1);
  // The first paint has to be over before counting starts, or it would count as a waking.
  PixelAt(label, 5, 5);
  int woken = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  while (std::chrono::steady_clock::now() < until) {
    MSG msg;
    // Messages for every window of the thread are taken and dispatched, but only the label's
    // count. WM_PAINT stays pending until its window is validated, so skipping the dispatch would
    // keep this loop spinning.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == label && (msg.message == WM_PAINT || msg.message == WM_TIMER ||
                                msg.message == 0xB107 /* animation tick */)) {
        ++woken;
      }
      ::DispatchMessageA(&msg);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  EXPECT_EQ(woken, 0);
}

TEST_F(RoundsTest, ManyRoundsOfASkinsLifeLeaveNothingBehind) {
  folder.Write("skin.xml", Theme(kWindows));
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  const auto round = [&] {
    ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
    HWND frame =
        ::CreateWindowExA(0, kHostClass, "round", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                          50, 50, 200, 120, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    HWND label = CreateChild(frame, "static", 0, {10, 40, 110, 70}, 1, "label");
    HWND button = CreateChild(frame, "button", BS_AUTOCHECKBOX, {120, 40, 180, 70}, 2, "b");
    // The children already exist here, so this one call with TRUE covers them too.
    ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, TRUE), 1);
    ::SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    ::UpdateWindow(frame);
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The redraws pass no RDW_INVALIDATE, so they paint only what the calls before them left
    // invalid.
    omAdjustColor(120, 80, 10);
    ::SetWindowTextA(label, "changed");
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Loading again while the frame is alive puts the replacement of a skin in use into each
    // round.
    ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::DestroyWindow(frame);
    omExitSkin();
    PumpMessages();
  };
  CreateHost();  // registers the class
  round();
  round();
  // The baseline follows two rounds, so whatever first use keeps for the process is already in it.
  const int gdiAfterFirst = CountGdiObjects();
  const size_t bytesAfterFirst = PrivateBytes();
  // Over 200 rounds the 64 KiB allowance comes to about 327 bytes a round.
  for (int i = 0; i < 200; ++i) round();
  EXPECT_LE(CountGdiObjects(), gdiAfterFirst);
  // A round that kept a single allocation would add a page each time.
  EXPECT_LE(PrivateBytes(), bytesAfterFirst + 64 * 1024);
}

}  // namespace
}  // namespace ormelle::test
