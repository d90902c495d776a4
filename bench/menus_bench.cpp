// Modal surfaces from the call to their first complete paint: a skinned
// popup menu of 20 items against the system's, and the skinned message box
// against the system's. The clock stops once the surface has painted and its
// loop has nothing left to do; closing it again is not counted.
#include <windows.h>
#include <ormelle.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "bench.h"
#include "platform/handles.h"

namespace ormelle::bench {
namespace {

constexpr int kMenuItems = 20;
// A loop that never reports its paint is closed after this long, which shows
// in the figures rather than hanging the run.
constexpr UINT kGiveUpMs = 2000;
// The look of an item of the skinned menu, as the skin below gives it.
constexpr COLORREF kSkinItemColour = RGB(252, 248, 236);

constexpr char kTheme[] = R"xml(<theme><manifest/>
<omfont><font id="boxfont" fontface="Liberation Sans" fontsize="13"/></omfont>
<omwindow>
  <window name="menu">
    <menuinfo height="20" separatorheight="6" iconx="4" icony="3" font="boxfont"/>
    <rect id="menu.back" left="0" top="0" fillcolor="rgb(250,250,250)"
          bordercolor="rgb(160,160,160)" state="non"/>
    <rect left="0" top="0" fillcolor="rgb(252,248,236)" bordercolor="rgb(252,248,236)"
          state="normal"/>
    <rect left="0" top="0" fillcolor="rgb(210,225,245)" bordercolor="rgb(40,90,160)"
          state="over"/>
    <rect left="0" top="0" fillcolor="rgb(250,250,250)" bordercolor="rgb(250,250,250)"
          state="disable"/>
    <text index="1" state="all" left="24" top="0" right="-12" content="#default"
          bsingleline="true" font="boxfont" textcolor="rgb(20,20,20)"/>
    <rect id="menu.sperator" left="0" top="2" height="1" fillcolor="rgb(200,200,200)"
          bordercolor="rgb(200,200,200)" state="non"/>
  </window>
  <window name="msgdialog">
    <property bkcolor="rgb(240,240,240)"/>
    <dialoginfo borderleft="3" bordertop="3" borderright="3" borderbottom="3"
                captionheight="28" clientstarty="28"/>
    <rect left="0" top="0" fillcolor="rgb(240,240,240)" bordercolor="rgb(120,120,120)"/>
    <rect index="1" left="1" top="1" right="-1" height="27" fillcolor="rgb(40,90,160)"
          bordercolor="rgb(40,90,160)"/>
    <text index="2" left="10" top="0" height="28" right="-10" content="#default" font="boxfont"
          bsingleline="true" textcolor="rgb(255,255,255)"/>
  </window>
  <window name="button">
    <property btransparentbk="true"/>
    <rect left="0" top="0" state="normal" roundwidth="6" roundheight="6"
          fillcolor="rgb(250,250,250)" bordercolor="rgb(180,180,180)"/>
    <rect left="0" top="0" state="over|down" roundwidth="6" roundheight="6"
          fillcolor="rgb(220,230,245)" bordercolor="rgb(40,90,160)"/>
    <text index="1" state="all" left="0" top="0" content="#default" horzalign="center"
          bsingleline="true" font="boxfont" textcolor="rgb(20,20,20)"/>
  </window>
  <window name="static">
    <property btransparentbk="true"/>
    <text state="all" left="0" top="0" content="#default" font="boxfont"
          textcolor="rgb(20,20,20)"/>
  </window>
</omwindow>
<messagebox>
  <font id="boxfont"/>
  <space buttonSpace="12" bottomSpace="10"/>
  <button height="25"/>
  <dialogstyle id="msgdialog"/>
</messagebox>
</theme>)xml";

std::filesystem::path g_folder;

void LoadBenchSkin() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  g_folder = std::filesystem::path(temp) / "ormelle-bench-menus";
  std::filesystem::create_directories(g_folder);
  std::ofstream(g_folder / "skin.xml") << kTheme;
  std::ofstream(g_folder / "config.ini") << "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n";
  if (omLoadSkin(g_folder.string().c_str(), SKIN_FOLDER) != 1) {
    std::fprintf(stderr, "the menu bench skin did not load\n");
  }
}

void UnloadBenchSkin() {
  omExitSkin();
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

// What went wrong in a case, told once it ends: a surface that still had
// something to paint when its clock stopped, or a loop that had to be given up.
int g_unpainted = 0;
int g_givenUp = 0;

void ReportFaults(const char* what) {
  if (g_unpainted || g_givenUp) {
    std::fprintf(stderr, "%s: %d closed unpainted, %d given up\n", what, g_unpainted, g_givenUp);
  }
  g_unpainted = g_givenUp = 0;
}

bool HasUpdate(HWND hwnd) {
  return ::GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
}

BOOL CALLBACK FindUnpaintedChild(HWND child, LPARAM found) {
  if (::IsWindowVisible(child) && HasUpdate(child)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

// Shown, with nothing of it or of its controls left to paint.
bool FullyPainted(HWND window) {
  if (!::IsWindowVisible(window) || HasUpdate(window)) return false;
  bool unpainted = false;
  ::EnumChildWindows(window, &FindUnpaintedChild, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

struct ClassFinder {
  const char* className;
  HWND found = nullptr;
};

BOOL CALLBACK FindShowingOfClass(HWND hwnd, LPARAM finder) {
  auto* wanted = reinterpret_cast<ClassFinder*>(finder);
  char className[16] = {};
  ::GetClassNameA(hwnd, className, sizeof(className));
  if (::IsWindowVisible(hwnd) && std::string_view(className) == wanted->className) {
    wanted->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND ShowingWindowOfClass(const char* className) {
  ClassFinder finder{className};
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindShowingOfClass,
                      reinterpret_cast<LPARAM>(&finder));
  return finder.found;
}

// The menu being tracked, and the colour its last item shows when drawn.
HMENU g_tracked = nullptr;
COLORREF g_lastItemColour = CLR_INVALID;

bool LastItemShows(HWND popup) {
  RECT item{};
  if (!::GetMenuItemRect(popup, g_tracked, kMenuItems - 1, &item)) return false;
  HDC screen = ::GetDC(nullptr);
  const COLORREF shown = ::GetPixel(screen, item.left + 3, (item.top + item.bottom) / 2);
  ::ReleaseDC(nullptr, screen);
  return shown == g_lastItemColour;
}

// --- The owner ---------------------------------------------------------------

HWND g_owner = nullptr;
bool g_closing = false;  // the surface being timed has painted

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The menu loop tells the owner when it has nothing left to do: the popup
  // has been shown and painted by then.
  if (msg == WM_ENTERIDLE && wParam == MSGF_MENU && !g_closing) {
    PauseClock();
    g_closing = true;
    if (HWND popup = ShowingWindowOfClass("#32768");
        !popup || !FullyPainted(popup) || !LastItemShows(popup)) {
      ++g_unpainted;
    }
    ::EndMenu();
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
  if (g_closing) return;
  PauseClock();
  g_closing = true;
  ++g_givenUp;
  ::EndMenu();
  if (HWND box = ShowingWindowOfClass("#32770")) {
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
  }
}

void MakeOwner() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &OwnerProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "OrmelleBenchMenuOwner";
  ::RegisterClassA(&wc);
  g_owner = ::CreateWindowExA(0, wc.lpszClassName, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                              40, 640, 480, nullptr, nullptr, wc.hInstance, nullptr);
  ::UpdateWindow(g_owner);
  ::SetForegroundWindow(g_owner);
}

// Runs one modal call per iteration; the clock stops inside it and starts
// again once it has returned.
template <typename Call>
void TimeModal(int iterations, Call call) {
  const UINT_PTR timer = ::SetTimer(nullptr, 0, kGiveUpMs, &GiveUp);
  for (int i = 0; i < iterations; ++i) {
    g_closing = false;
    call();
    if (!g_closing) PauseClock();  // the loop ended on its own
    ResumeClock();
  }
  ::KillTimer(nullptr, timer);
}

// --- A popup menu of 20 items ------------------------------------------------------

HMENU g_skinnedMenu = nullptr;
HMENU g_plainMenu = nullptr;

HMENU MakeMenu() {
  HMENU menu = ::CreatePopupMenu();
  for (int i = 1; i <= kMenuItems; ++i) {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "Menu item %d\tCtrl+%d", i, i % 10);
    ::AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(100 + i), text);
  }
  return menu;
}

constexpr UINT kTrackFlags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD;

const BenchCase kPopupMenu{{
    .name = "popup menu of 20, to its paint",
    .baselineName = "TrackPopupMenu",
    .run =
        [](int n) {
          g_tracked = g_skinnedMenu;
          g_lastItemColour = kSkinItemColour;
          TimeModal(
              n, [] { omTrackPopupMenu(g_skinnedMenu, kTrackFlags, 100, 80, g_owner, nullptr); });
        },
    .baseline =
        [](int n) {
          g_tracked = g_plainMenu;
          g_lastItemColour = ::GetSysColor(COLOR_MENU);
          TimeModal(
              n, [] { ::TrackPopupMenu(g_plainMenu, kTrackFlags, 100, 80, 0, g_owner, nullptr); });
        },
    .iterations = 20,
    .targetRatio = 2.0,
    .setUp =
        [] {
          LoadBenchSkin();
          MakeOwner();
          g_skinnedMenu = MakeMenu();
          g_plainMenu = MakeMenu();
        },
    .tearDown =
        [] {
          ::DestroyMenu(g_skinnedMenu);
          ::DestroyMenu(g_plainMenu);
          ::DestroyWindow(g_owner);
          UnloadBenchSkin();
          ReportFaults("popup menu");
        },
}};

// --- A message box -----------------------------------------------------------------

constexpr char kBoxText[] =
    "The document has changed since it was last saved.\n"
    "Its changes are kept until the program ends.";
constexpr UINT kBoxType = MB_OK | MB_ICONINFORMATION;

HWND g_box = nullptr;  // the box of this call, once seen
om::UniqueHook g_messageHook;

// The box's loop goes idle without telling anyone: every paint it takes
// from the queue is followed by a posted message, which comes back before
// any further paint. The first message that finds the box and its controls
// all painted stops the clock and closes the box.
LRESULT CALLBACK WatchBoxLoop(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message && !g_closing) {
    if (message->message == WM_PAINT) {
      ::PostThreadMessageA(::GetCurrentThreadId(), WM_NULL, 0, 0);
    } else {
      if (!g_box) g_box = ShowingWindowOfClass("#32770");
      if (g_box && FullyPainted(g_box)) {
        PauseClock();
        g_closing = true;
        ::PostMessageA(g_box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(g_box, IDOK)));
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

template <typename Call>
void TimeBoxes(int iterations, Call call) {
  TimeModal(iterations, [&] {
    g_box = nullptr;
    call();
  });
}

const BenchCase kMessageBox{{
    .name = "message box, to its paint",
    .baselineName = "MessageBoxA",
    .run = [](int n) { TimeBoxes(n, [] { omMessageBox(g_owner, kBoxText, "Bench", kBoxType); }); },
    .baseline =
        [](int n) { TimeBoxes(n, [] { ::MessageBoxA(g_owner, kBoxText, "Bench", kBoxType); }); },
    .iterations = 10,
    .targetRatio = 2.0,
    .setUp =
        [] {
          LoadBenchSkin();
          MakeOwner();
          g_messageHook.reset(
              ::SetWindowsHookExA(WH_GETMESSAGE, &WatchBoxLoop, nullptr, ::GetCurrentThreadId()));
        },
    .tearDown =
        [] {
          g_messageHook.reset();
          ::DestroyWindow(g_owner);
          UnloadBenchSkin();
          ReportFaults("message box");
        },
}};

}  // namespace
}  // namespace ormelle::bench
