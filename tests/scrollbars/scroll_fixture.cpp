/*
 * Creates real windows whose procedure finds its ScrollTarget through a window property, so that
 * incoming messages end up in that object's vectors and may start one of its actions. The property
 * is set once the window exists and removed at WM_NCDESTROY; messages outside that span get
 * default handling. Before the first test, a global environment puts the same class and the scroll
 * bar engine through drawing, hot tracking and capture, with windows that are gone again when it
 * finishes.
 */
#include "scroll_fixture.h"

#include <algorithm>
#include <string>

namespace ormelle::test {

namespace {

constexpr char kClassName[] = "OrmelleScrollTarget";
constexpr char kTargetProp[] = "OrmelleScrollTargetObject";

// The class stays registered for the life of the process, so the first call's procedure serves
// every later window.
void RegisterOnce(WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  ::RegisterClassA(&wc);
  registered = true;
}

// The first list view, rich edit and frame-control drawing of a process
// make GDI objects that the system keeps. Making them before the tests keeps
// them out of the tests' leak counts.
class WarmUp : public ::testing::Environment {
 public:
  void SetUp() override {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::LoadLibraryA("msftedit.dll");
    // RICHEDIT50W is registered by msftedit.dll, so the library has to be loaded before this loop
    // and stays loaded.
    for (const char* cls : {WC_LISTVIEWA, "RICHEDIT50W", "LISTBOX"}) {
      // The low style bits mean something different to each window class: the bit that is
      // LVS_REPORT for a list view is LBS_NOTIFY for a list box.
      const DWORD style = std::string(cls) == WC_LISTVIEWA ? LVS_REPORT : 0;
      HWND hwnd =
          ::CreateWindowExA(0, cls, "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | style, kBesideOrigin.x,
                            kBesideOrigin.y, 100, 100, nullptr, nullptr, nullptr, nullptr);
      ::UpdateWindow(hwnd);
      ::DestroyWindow(hwnd);
    }
    // One pass draws the bars without the hot-track style and one with it, each on a fresh window.
    for (bool hotTrack : {false, true}) {
      ScrollTarget target(kBesideOrigin.x, kBesideOrigin.y, 100, 100);
      om::CsbAttach(target.hwnd());
      if (hotTrack) om::CsbSetHotTrackStyle(target.hwnd());
      const SCROLLINFO info = MakeInfo(0, 99, 10, 0);
      om::CsbSetScrollInfo(target.hwnd(), SB_VERT, &info, TRUE);
      ::RedrawWindow(target.hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      ::SetCapture(target.hwnd());
      ::ReleaseCapture();
    }
    {
      // A press on an arrow that another window's capture ends.
      ScrollTarget pressed(kBesideOrigin.x, kBesideOrigin.y, 100, 100);
      // ScreenBarRect below finds a rectangle only for an attached window.
      om::CsbAttach(pressed.hwnd());
      const SCROLLINFO info = MakeInfo(0, 99, 10, 0);
      om::CsbSetScrollInfo(pressed.hwnd(), SB_VERT, &info, TRUE);
      const RECT bar = pressed.ScreenBarRect(om::CSB_VERT);
      ::SendMessageA(pressed.hwnd(), WM_NCLBUTTONDOWN, HTVSCROLL,
                     MAKELPARAM(bar.left + 2, bar.bottom - 2));
      ScrollTarget plain(kBesideOrigin.x + 150, kBesideOrigin.y, 100, 100, 0);
      ::SetCapture(plain.hwnd());
      ::ReleaseCapture();
    }
    PumpMessages();
  }
};

// googletest takes ownership of the environment and deletes it, so this pointer must not be
// deleted. Initialising it registers the environment before main runs.
const auto* const g_warmUp = ::testing::AddGlobalTestEnvironment(new WarmUp);

}  // namespace

SCROLLINFO MakeInfo(int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
}

ScrollTarget::ScrollTarget(int x, int y, int width, int height, DWORD style, HWND parent,
                           DWORD exStyle) {
  RegisterOnce(&Proc);
  const DWORD kind = parent ? WS_CHILD : WS_POPUP;
  hwnd_ = ::CreateWindowExA(exStyle, kClassName, "", kind | WS_VISIBLE | style, x, y, width, height,
                            parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ::SetPropA(hwnd_, kTargetProp, this);
  ::UpdateWindow(hwnd_);
}

// The window may already be gone, destroyed by a test or along with its parent, hence the IsWindow
// check.
ScrollTarget::~ScrollTarget() {
  if (::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
  PumpMessages();
}

// Counts both bars together: SB_LINEDOWN and SB_LINERIGHT are the same number.
int ScrollTarget::Count(int code) const {
  return static_cast<int>(
      std::count_if(scrolls.begin(), scrolls.end(), [&](const auto& m) { return m.code == code; }));
}

// The rectangle stays all zero when the window has no engine state.
RECT ScrollTarget::ScreenBarRect(int barType) const {
  RECT rect{};
  if (auto state = om::CsbFindState(hwnd_)) {
    if (barType == om::CSB_VERT) {
      om::CsbGetVertBarRect(hwnd_, *state, &rect);
    } else {
      om::CsbGetHorzBarRect(hwnd_, *state, &rect);
    }
  }
  return rect;
}

LRESULT CALLBACK ScrollTarget::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null while CreateWindowExA is still running, because the property is set after it returns;
  // creation messages are therefore not recorded.
  auto* self = static_cast<ScrollTarget*>(::GetPropA(hwnd, kTargetProp));
  if (msg == WM_NCDESTROY) ::RemovePropA(hwnd, kTargetProp);
  if (!self) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const int code = LOWORD(wParam);
      // The message carries 16 bits of position; the cast to short restores the sign, so 0xFFFB is
      // recorded as -5.
      self->scrolls.push_back({msg, code, static_cast<short>(HIWORD(wParam))});
      if (self->actionInScroll &&
          (self->actionOnScrollCode == -1 || self->actionOnScrollCode == code)) {
        // Moved out and cleared before the call, so a nested message can't run it again and the
        // action may install a successor.
        auto action = std::move(self->actionInScroll);
        self->actionInScroll = nullptr;
        action();
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* record = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      if (record->hdr.code != om::NM_CSBCUSTOMDRAW) break;
      self->draws.push_back({record->dwDrawStage, static_cast<int>(record->lItemlParam),
                             static_cast<int>(record->dwItemSpec), record->uItemState, record->rc});
      // Read before the action runs, so that nothing in the object is touched after it.
      const bool answer = self->answerCustomDraw;
      if (self->actionInDraw && self->actionOnStage == record->dwDrawStage) {
        auto action = std::move(self->actionInDraw);
        self->actionInDraw = nullptr;
        action();
      }
      if (answer && record->dwDrawStage == CDDS_PREPAINT) return CDRF_SKIPDEFAULT;
      return 0;
    }
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace ormelle::test
