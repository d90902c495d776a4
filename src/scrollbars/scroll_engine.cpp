// Attaching and detaching, the window procedure, the frame calculation and
// the bar rectangles of the scroll-bar engine.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/handles.h"
#include "scrollbars/engine_internal.h"
#include "scrollbars/scroll_api.h"

namespace om {

namespace {

constexpr int kMinSize = -8;
constexpr int kMaxSize = 256;

// The engine's windows. The redirected functions look windows up from any
// thread, so the map has a lock; the states themselves are touched only on
// their window's thread.
struct Registry {
  std::shared_mutex lock;
  std::unordered_map<HWND, std::shared_ptr<CsbWindowState>> states;
  // Windows that the engine left while somebody had subclassed them after
  // it: CsbWindowProc stays in their chain and forwards to these.
  std::unordered_map<HWND, WNDPROC> forwarding;
  // Calls that another thread handed to a window's thread. Only records
  // listed here are run, whatever a message's lParam holds.
  std::unordered_set<const void*> pendingCalls;
};

Registry& GetRegistry() {
  // Never destroyed: windows may receive messages during process exit.
  static Registry* registry = new Registry();
  return *registry;
}

struct MarshalledCall {
  LRESULT (*call)(void*);
  void* context;
};

UINT CallMessageId() {
  static const UINT id = ::RegisterWindowMessageA("ormel_scrollbar_call");
  return id;
}

LRESULT RunMarshalledCall(LPARAM lParam) {
  const auto* record = reinterpret_cast<const MarshalledCall*>(lParam);
  {
    Registry& registry = GetRegistry();
    std::shared_lock guard(registry.lock);
    if (!registry.pendingCalls.count(record)) return 0;
  }
  return record->call(record->context);
}

int DefaultMinThumb() {
  const DWORD version = ::GetVersion();
  const bool old = (version & 0x80000000u) != 0 || LOBYTE(LOWORD(version)) < 5;
  return old ? 8 : 6;
}

int Resolve(int value, int metric) {
  return value >= 0 ? value : -value * ::GetSystemMetrics(metric);
}

WNDPROC ExchangeProc(HWND hwnd, bool unicode, WNDPROC proc) {
  const auto value = reinterpret_cast<LONG_PTR>(proc);
  return reinterpret_cast<WNDPROC>(unicode ? ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, value)
                                           : ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, value));
}

// Takes the engine off a window. The frame is left as it is; the caller
// recalculates it when the window lives on.
void Unhook(const std::shared_ptr<CsbWindowState>& state) {
  Registry& registry = GetRegistry();
  HWND hwnd = state->hwnd;
  state->attached = false;
  {
    std::unique_lock guard(registry.lock);
    registry.states.erase(hwnd);
  }
  ::RemovePropA(hwnd, PROP_CSB_STATE);
  const auto ours = reinterpret_cast<LONG_PTR>(&CsbWindowProc);
  const LONG_PTR current = state->unicode ? ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)
                                          : ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  if (current == ours) {
    ExchangeProc(hwnd, state->unicode, state->previousProc);
  } else {
    // Putting the old procedure back would cut off whoever came after us.
    std::unique_lock guard(registry.lock);
    registry.forwarding[hwnd] = state->previousProc;
  }
  ForgetInteraction(hwnd);
}

LRESULT Forward(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Registry& registry = GetRegistry();
  WNDPROC forward = nullptr;
  {
    std::unique_lock guard(registry.lock);
    auto found = registry.forwarding.find(hwnd);
    if (found != registry.forwarding.end()) {
      forward = found->second;
      if (msg == WM_NCDESTROY) registry.forwarding.erase(found);
    }
  }
  const bool unicode = ::IsWindowUnicode(hwnd);
  if (!forward) {
    return unicode ? ::DefWindowProcW(hwnd, msg, wParam, lParam)
                   : ::DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  return unicode ? ::CallWindowProcW(forward, hwnd, msg, wParam, lParam)
                 : ::CallWindowProcA(forward, hwnd, msg, wParam, lParam);
}

LRESULT OnNcCalcSize(CsbWindowState& state, WPARAM wParam, LPARAM lParam) {
  // With wParam TRUE the first of the three rectangles leads the record.
  auto* rect = reinterpret_cast<RECT*>(lParam);
  if (!rect) return CallPrevious(state, WM_NCCALCSIZE, wParam, lParam);
  const RECT old = *rect;
  const LRESULT result = CallPreviousWithoutScrollStyles(state, WM_NCCALCSIZE, wParam, lParam);
  if (!state.attached) return result;
  state.borders = RECT{rect->left - old.left, rect->top - old.top, old.right - rect->right,
                       old.bottom - rect->bottom};

  const int horzThickness = state.horz.ResolvedThickness();
  state.horz.shownNow = state.horz.on() && horzThickness < rect->bottom - rect->top;
  if (state.horz.shownNow) rect->bottom -= horzThickness;

  const int vertThickness = state.vert.ResolvedThickness();
  state.vert.shownNow = state.vert.on() && vertThickness <= rect->right - rect->left;
  if (state.vert.shownNow) {
    if (state.leftScrollBar) {
      rect->left += vertThickness;
    } else {
      rect->right -= vertThickness;
    }
  }
  return result;
}

LRESULT OnNcHitTest(CsbWindowState& state, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT rect;
  if (state.horz.shownNow && CsbGetHorzBarRect(state.hwnd, state, &rect) &&
      ::PtInRect(&rect, point)) {
    return HTHSCROLL;
  }
  if (state.vert.shownNow && CsbGetVertBarRect(state.hwnd, state, &rect) &&
      ::PtInRect(&rect, point)) {
    return HTVSCROLL;
  }
  return CallPrevious(state, WM_NCHITTEST, wParam, lParam);
}

bool IsBarHit(WPARAM hit) {
  return hit == HTHSCROLL || hit == HTVSCROLL;
}

POINT PointOf(LPARAM lParam) {
  return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

LRESULT Dispatch(const std::shared_ptr<CsbWindowState>& holder, UINT msg, WPARAM wParam,
                 LPARAM lParam) {
  CsbWindowState& state = *holder;
  switch (msg) {
    case WM_NCDESTROY: {
      const CsbWindowState saved = state;
      Unhook(holder);
      {
        std::unique_lock guard(GetRegistry().lock);
        GetRegistry().forwarding.erase(saved.hwnd);
      }
      return CallPrevious(saved, msg, wParam, lParam);
    }
    case WM_NCCALCSIZE:
      return OnNcCalcSize(state, wParam, lParam);
    case WM_NCHITTEST:
      return OnNcHitTest(state, wParam, lParam);
    case WM_NCPAINT:
      return CsbOnNcPaint(wParam, state, state.hwnd);
    case WM_NCMOUSEMOVE:
      return CsbOnNcMouseMove(state, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return CsbOnNcLButtonDown(state, state.everyClickVertical ? HTVSCROLL : wParam,
                                PointOf(lParam));
    case WM_NCLBUTTONDBLCLK:
      if (IsBarHit(wParam)) return CsbOnNcLButtonDown(state, wParam, PointOf(lParam));
      break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      if (IsBarHit(wParam)) return 0;
      break;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      // The engine's own changes of the scroll bits are not the window's
      // business; the host's changes of its style are.
      if (state.ownStyleChanges > 0) return 0;
      break;
    case WM_TIMER:
      return CsbOnTimer(state, wParam, lParam);
    case WM_MOUSEMOVE:
      return CsbOnMouseMove(state, wParam, lParam);
    case WM_LBUTTONUP:
      return CsbOnLButtonUp(state, wParam, lParam);
    case WM_CAPTURECHANGED:
      CsbOnCaptureChanged(state, reinterpret_cast<HWND>(lParam));
      if (!state.attached) return 0;
      break;
    default:
      if (msg == CallMessageId() && msg != 0) return RunMarshalledCall(lParam);
      break;
  }
  return CallPrevious(state, msg, wParam, lParam);
}

}  // namespace

int CsbBarState::ResolvedArrowLength() const {
  return Resolve(arrowLength, barType == CSB_VERT ? SM_CYVSCROLL : SM_CXHSCROLL);
}

int CsbBarState::ResolvedThickness() const {
  return Resolve(thickness, barType == CSB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
}

std::shared_ptr<CsbWindowState> CsbFindState(HWND hwnd) {
  if (!hwnd) return nullptr;
  Registry& registry = GetRegistry();
  std::shared_lock guard(registry.lock);
  auto found = registry.states.find(hwnd);
  return found == registry.states.end() ? nullptr : found->second;
}

bool CsbIsAttached(HWND hwnd) {
  if (!hwnd) return false;
  Registry& registry = GetRegistry();
  std::shared_lock guard(registry.lock);
  return registry.states.count(hwnd) != 0;
}

LRESULT CallPrevious(const CsbWindowState& state, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!state.previousProc) return 0;
  return state.unicode ? ::CallWindowProcW(state.previousProc, state.hwnd, msg, wParam, lParam)
                       : ::CallWindowProcA(state.previousProc, state.hwnd, msg, wParam, lParam);
}

void ChangeOwnStyle(CsbWindowState& state, DWORD remove, DWORD add) {
  const DWORD old = static_cast<DWORD>(::GetWindowLongA(state.hwnd, GWL_STYLE));
  const DWORD value = (old & ~remove) | add;
  if (value == old) return;
  ++state.ownStyleChanges;
  ::SetWindowLongA(state.hwnd, GWL_STYLE, static_cast<LONG>(value));
  --state.ownStyleChanges;
}

LRESULT CallPreviousWithoutScrollStyles(CsbWindowState& state, UINT msg, WPARAM wParam,
                                        LPARAM lParam) {
  constexpr DWORD kScrollStyles = WS_HSCROLL | WS_VSCROLL;
  const DWORD removed = static_cast<DWORD>(::GetWindowLongA(state.hwnd, GWL_STYLE)) & kScrollStyles;
  if (!removed) return CallPrevious(state, msg, wParam, lParam);
  ChangeOwnStyle(state, kScrollStyles, 0);
  const LRESULT result = CallPrevious(state, msg, wParam, lParam);
  if (StillAttached(state)) ChangeOwnStyle(state, 0, removed);
  return result;
}

void RecalcFrame(HWND hwnd) {
  ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool StillAttached(const CsbWindowState& state) {
  return state.attached && ::IsWindow(state.hwnd);
}

int CsbAttach(HWND hwnd) {
  if (!IsWindowOfThisProcess(hwnd) || CsbIsAttached(hwnd)) return 0;

  auto state = std::make_shared<CsbWindowState>();
  state->hwnd = hwnd;
  state->thread = ::GetWindowThreadProcessId(hwnd, nullptr);
  state->unicode = ::IsWindowUnicode(hwnd);
  // Not attached yet, so this reads the system's values even through the
  // redirection; it goes to the system directly all the same.
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO& info = state->bar(bar).info;
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!ScrollApi().getScrollInfo(hwnd, bar, &info)) info = SCROLLINFO{sizeof info, SIF_ALL};
    state->bar(bar).barType = bar == SB_VERT ? CSB_VERT : CSB_HORZ;
    state->bar(bar).minThumb = state->bar(bar).ownMinThumb = DefaultMinThumb();
  }
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_EXSTYLE));
  state->leftScrollBar = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  if (style & WS_HSCROLL) state->horz.flags = kCsbBarOn;
  if (style & WS_VSCROLL) state->vert.flags = kCsbBarOn;

  Registry& registry = GetRegistry();
  WNDPROC forwardTo = nullptr;
  {
    std::unique_lock guard(registry.lock);
    if (auto found = registry.forwarding.find(hwnd); found != registry.forwarding.end()) {
      // Our procedure is still in the chain, below somebody else's.
      forwardTo = found->second;
      registry.forwarding.erase(found);
    }
    registry.states[hwnd] = state;
  }
  ::SetPropA(hwnd, PROP_CSB_STATE, state.get());
  state->previousProc = forwardTo ? forwardTo : ExchangeProc(hwnd, state->unicode, &CsbWindowProc);
  RecalcFrame(hwnd);
  return 1;
}

HRESULT CsbDetach(HWND hwnd) {
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state) return E_FAIL;
  Unhook(state);
  if (::IsWindow(hwnd)) RecalcFrame(hwnd);
  return S_OK;
}

int CsbSetSizes(HWND hwnd, int arrowLength, int thickness) {
  auto valid = [](int value) { return value != 0 && value >= kMinSize && value <= kMaxSize; };
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state || !valid(arrowLength) || !valid(thickness)) return 0;
  for (CsbBarState* bar : {&state->horz, &state->vert}) {
    bar->arrowLength = arrowLength;
    bar->thickness = thickness;
  }
  RecalcFrame(hwnd);
  return 1;
}

int CsbSetHotTrackStyle(HWND hwnd) {
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state) return 0;
  state->horz.style = CSB_STYLE_HOTTRACK;
  state->vert.style = CSB_STYLE_HOTTRACK;
  ::SendMessageA(hwnd, WM_NCPAINT, 1, 0);
  return 1;
}

int CsbSetMinThumbSize(HWND hwnd, int size) {
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state) return 0;
  const int value = size == -1 ? DefaultMinThumb() : std::max(size, 0);
  state->horz.minThumb = value;
  state->vert.minThumb = value;
  return 1;
}

int CsbGetHorzBarRect(HWND hwnd, const CsbWindowState& state, RECT* rect) {
  RECT window{};
  if (!rect || !::GetWindowRect(hwnd, &window)) return 0;
  const RECT& border = state.borders;
  const int vert = state.vert.ShownThickness();
  rect->bottom = window.bottom - border.bottom;
  rect->top = rect->bottom - state.horz.ShownThickness();
  rect->left = window.left + border.left;
  rect->right = window.right - border.right;
  if (state.leftScrollBar) {
    rect->left += vert;
  } else {
    rect->right -= vert;
  }
  return 1;
}

int CsbGetVertBarRect(HWND hwnd, const CsbWindowState& state, RECT* rect) {
  RECT window{};
  if (!rect || !::GetWindowRect(hwnd, &window)) return 0;
  const RECT& border = state.borders;
  const int vert = state.vert.ShownThickness();
  rect->top = window.top + border.top;
  rect->bottom = window.bottom - border.bottom - state.horz.ShownThickness();
  if (state.leftScrollBar) {
    rect->left = window.left + border.left;
    rect->right = rect->left + vert;
  } else {
    rect->right = window.right - border.right;
    rect->left = rect->right - vert;
  }
  return 1;
}

bool CsbGetSizeBoxRect(HWND hwnd, const CsbWindowState& state, RECT* rect) {
  if (!state.horz.shownNow || !state.vert.shownNow) return false;
  RECT vertical{};
  if (!CsbGetVertBarRect(hwnd, state, &vertical)) return false;
  *rect = RECT{vertical.left, vertical.bottom, vertical.right,
               vertical.bottom + state.horz.ShownThickness()};
  return true;
}

RECT BarRect(HWND hwnd, const CsbWindowState& state, int barType) {
  RECT rect{};
  if (barType == CSB_VERT) {
    CsbGetVertBarRect(hwnd, state, &rect);
  } else {
    CsbGetHorzBarRect(hwnd, state, &rect);
  }
  return rect;
}

CsbPart CsbHitTestBar(const CsbBarState& bar, const RECT& barRect, POINT point) {
  if (bar.barType != CSB_HORZ && bar.barType != CSB_VERT) return CSB_NONE;
  if (!::PtInRect(&barRect, point)) return CSB_NONE;
  if (bar.barType == CSB_VERT) {
    return CsbHitTestPart(RotateRect(barRect), bar.info, bar.Metrics(), point.y, point.x);
  }
  return CsbHitTestPart(barRect, bar.info, bar.Metrics(), point.x, point.y);
}

bool CsbIsThumbVisible(const CsbBarState& bar) {
  constexpr UINT kBothArrows = ESB_DISABLE_LTUP | ESB_DISABLE_RTDN;
  if ((bar.flags & kBothArrows) == kBothArrows) return false;
  return CsbIsScrollable(bar.info);
}

LRESULT CsbRunOnWindowThread(HWND hwnd, LRESULT (*call)(void*), void* context) {
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state || state->thread == ::GetCurrentThreadId()) return call(context);
  MarshalledCall record{call, context};
  Registry& registry = GetRegistry();
  {
    std::unique_lock guard(registry.lock);
    registry.pendingCalls.insert(&record);
  }
  const LRESULT result =
      ::SendMessageA(hwnd, CallMessageId(), 0, reinterpret_cast<LPARAM>(&record));
  std::unique_lock guard(registry.lock);
  registry.pendingCalls.erase(&record);
  return result;
}

void CsbReleaseAllWindows() {
  Registry& registry = GetRegistry();
  std::unordered_map<HWND, std::shared_ptr<CsbWindowState>> states;
  {
    std::unique_lock guard(registry.lock);
    states.swap(registry.states);
    registry.forwarding.clear();
  }
  const auto ours = reinterpret_cast<LONG_PTR>(&CsbWindowProc);
  for (const auto& [hwnd, state] : states) {
    state->attached = false;
    if (!::IsWindow(hwnd)) continue;
    ::RemovePropA(hwnd, PROP_CSB_STATE);
    ::KillTimer(hwnd, CSB_TIMER_FIRST_REPEAT);
    ::KillTimer(hwnd, CSB_TIMER_REPEAT);
    ::KillTimer(hwnd, CSB_TIMER_HOVER);
    const LONG_PTR current = state->unicode ? ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)
                                            : ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    if (current == ours) ExchangeProc(hwnd, state->unicode, state->previousProc);
  }
  Interaction() = CsbInteraction{};
}

LRESULT CALLBACK CsbWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<CsbWindowState> state = CsbFindState(hwnd);
  if (!state) return Forward(hwnd, msg, wParam, lParam);
  try {
    return Dispatch(state, msg, wParam, lParam);
  } catch (...) {
    // Only an allocation can fail here; the window goes on without the engine's answer.
    return 0;
  }
}

}  // namespace om
