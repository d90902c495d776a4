// Skinned windows against plain ones: repainting an unchanged window, a full
// redraw of a dialog full of buttons, and a message that the skin only
// passes on.
#include <windows.h>
#include <ormelle.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench.h"

namespace ormelle::bench {
namespace {

constexpr int kWideWidth = 800;
constexpr int kWideHeight = 600;
constexpr int kButtonCount = 40;

constexpr char kTheme[] = R"xml(<theme><manifest/><omwindow>
  <window name="wide">
    <property bkcolor="rgb(240,240,240)"/>
    <rect left="10" top="10" right="-10" bottom="-10" roundwidth="8" roundheight="8"
          fillcolor="rgb(255,255,255)" bordercolor="rgb(200,200,200)"/>
    <rect left="0" top="0" height="32" fillcolor="rgb(40,90,160)" bordercolor="rgb(40,90,160)"/>
    <text left="12" top="0" height="32" content="A skinned window" textcolor="rgb(255,255,255)"/>
  </window>
  <window name="button">
    <rect left="0" top="0" state="normal" roundwidth="6" roundheight="6"
          fillcolor="rgb(250,250,250)" bordercolor="rgb(180,180,180)"/>
    <rect left="0" top="0" state="over|down" roundwidth="6" roundheight="6"
          fillcolor="rgb(220,230,245)" bordercolor="rgb(40,90,160)"/>
    <text left="0" top="0" horzalign="center" bsingleline="true" textcolor="rgb(20,20,20)"/>
  </window>
  <window name="static"><text left="0" top="0" textcolor="rgb(20,20,20)"/></window>
</omwindow></theme>)xml";

std::filesystem::path g_folder;

void LoadBenchSkin() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  g_folder = std::filesystem::path(temp) / "ormelle-bench-skin";
  std::filesystem::create_directories(g_folder);
  std::ofstream(g_folder / "skin.xml") << kTheme;
  std::ofstream(g_folder / "config.ini") << "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n";
  omLoadSkin(g_folder.string().c_str(), SKIN_FOLDER);
}

void UnloadBenchSkin() {
  omExitSkin();
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

// --- A plain window that copies one bitmap ---------------------------------

HBITMAP g_picture = nullptr;
HDC g_pictureDc = nullptr;

LRESULT CALLBACK BlitProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(hwnd, &paint);
      ::BitBlt(dc, 0, 0, kWideWidth, kWideHeight, g_pictureDc, 0, 0, SRCCOPY);
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_USER:
      return wParam + 1;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeWindow(const char* className, WNDPROC proc, int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  ::RegisterClassA(&wc);
  HWND hwnd = ::CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                nullptr, nullptr, wc.hInstance, nullptr);
  ::UpdateWindow(hwnd);
  return hwnd;
}

// The two windows lie on the same place: each is brought to the top before it
// is timed, as the covered one has less to show.
void Repaint(HWND hwnd, int iterations) {
  PauseClock();
  ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::UpdateWindow(hwnd);
  ResumeClock();
  for (int i = 0; i < iterations; ++i) {
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
  }
}

HWND g_skinnedWide = nullptr;
HWND g_plainWide = nullptr;

const BenchCase kUnchangedRepaint{{
    .name = "repaint unchanged 800x600 skin",
    .baselineName = "window copying one bitmap",
    .run = [](int n) { Repaint(g_skinnedWide, n); },
    .baseline = [](int n) { Repaint(g_plainWide, n); },
    .iterations = 200,
    .targetRatio = 1.5,
    .setUp =
        [] {
          LoadBenchSkin();
          HDC screen = ::GetDC(nullptr);
          g_pictureDc = ::CreateCompatibleDC(screen);
          g_picture = ::CreateCompatibleBitmap(screen, kWideWidth, kWideHeight);
          ::SelectObject(g_pictureDc, g_picture);
          ::ReleaseDC(nullptr, screen);
          g_plainWide = MakeWindow("OrmelleBenchBlit", BlitProc, kWideWidth, kWideHeight);
          g_skinnedWide = MakeWindow("OrmelleBenchWide", BlitProc, kWideWidth, kWideHeight);
          omSkinWindow(g_skinnedWide, SK_CUSTOM, "wide", FALSE);
          ::UpdateWindow(g_skinnedWide);
        },
    .tearDown =
        [] {
          ::DestroyWindow(g_skinnedWide);
          ::DestroyWindow(g_plainWide);
          ::DeleteDC(g_pictureDc);
          ::DeleteObject(g_picture);
          UnloadBenchSkin();
        },
}};

// --- A dialog of 40 buttons ----------------------------------------------------

HWND g_skinnedDialog = nullptr;
HWND g_themedDialog = nullptr;
std::vector<HWND> g_skinnedButtons;
std::vector<HWND> g_themedButtons;

HWND MakeButtonDialog(const char* className, std::vector<HWND>& buttons) {
  HWND dialog = MakeWindow(className, BlitProc, 640, 400);
  for (int i = 0; i < kButtonCount; ++i) {
    const std::string text = "Button " + std::to_string(i + 1);
    buttons.push_back(::CreateWindowExA(
        0, "button", text.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10 + (i % 5) * 125,
        10 + (i / 5) * 48, 115, 40, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
        ::GetModuleHandleA(nullptr), nullptr));
  }
  return dialog;
}

void RedrawButtons(const std::vector<HWND>& buttons, bool skinned, int iterations) {
  for (int i = 0; i < iterations; ++i) {
    for (HWND button : buttons) {
      if (skinned) {
        omInvalidateRect(button, nullptr, FALSE);  // the skin redraws, not only copies
      } else {
        ::InvalidateRect(button, nullptr, TRUE);
      }
      ::UpdateWindow(button);
    }
  }
}

const BenchCase kButtonDialog{{
    .name = "full redraw, 40 skinned buttons",
    .baselineName = "40 system-themed buttons",
    .run = [](int n) { RedrawButtons(g_skinnedButtons, true, n); },
    .baseline = [](int n) { RedrawButtons(g_themedButtons, false, n); },
    .iterations = 10,
    .targetRatio = 1.0,
    .setUp =
        [] {
          LoadBenchSkin();
          g_skinnedDialog = MakeButtonDialog("OrmelleBenchSkinned", g_skinnedButtons);
          g_themedDialog = MakeButtonDialog("OrmelleBenchThemed", g_themedButtons);
          for (HWND button : g_skinnedButtons) omSkinWindow(button, SK_BUTTON, nullptr, FALSE);
          ::UpdateWindow(g_skinnedDialog);
        },
    .tearDown =
        [] {
          ::DestroyWindow(g_skinnedDialog);
          ::DestroyWindow(g_themedDialog);
          g_skinnedButtons.clear();
          g_themedButtons.clear();
          UnloadBenchSkin();
        },
}};

// --- A message the skin only passes on -----------------------------------------

HWND g_skinnedStatic = nullptr;
HWND g_plainStatic = nullptr;

void Send(HWND hwnd, int iterations) {
  for (int i = 0; i < iterations; ++i) ::SendMessageA(hwnd, WM_USER, i, 0);
}

const BenchCase kPassedOn{{
    .name = "message a skin passes on",
    .baselineName = "to an unskinned window",
    .run = [](int n) { Send(g_skinnedStatic, n); },
    .baseline = [](int n) { Send(g_plainStatic, n); },
    .iterations = 20000,
    .targetRatio = 5.0,
    .setUp =
        [] {
          LoadBenchSkin();
          g_skinnedStatic = MakeWindow("OrmelleBenchStatic", BlitProc, 100, 30);
          g_plainStatic = MakeWindow("OrmelleBenchPlain", BlitProc, 100, 30);
          omSkinWindow(g_skinnedStatic, SK_STATIC, nullptr, FALSE);
        },
    .tearDown =
        [] {
          ::DestroyWindow(g_skinnedStatic);
          ::DestroyWindow(g_plainStatic);
          UnloadBenchSkin();
        },
}};

}  // namespace
}  // namespace ormelle::bench
