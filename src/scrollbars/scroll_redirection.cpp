#include "scrollbars/scroll_redirection.h"

#include <windows.h>

#include <array>
#include <memory>
#include <tuple>

#include "platform/interception.h"
#include "runtime/log.h"
#include "scrollbars/engine_internal.h"
#include "scrollbars/scroll_api.h"

namespace om {

namespace {

// The eight functions, in the order of ScrollApiOriginals.
constexpr std::array<const char*, 8> kFunctionNames = {
    "EnableScrollBar", "GetScrollInfo", "GetScrollPos",   "GetScrollRange",
    "SetScrollInfo",   "SetScrollPos",  "SetScrollRange", "ShowScrollBar"};

template <typename T>
void Lookup(HMODULE user32, const char* name, T& entry) {
  entry = reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

ScrollApiOriginals SystemFunctions() {
  HMODULE user32 = ::GetModuleHandleA("user32.dll");
  ScrollApiOriginals api{};
  Lookup(user32, kFunctionNames[0], api.enableScrollBar);
  Lookup(user32, kFunctionNames[1], api.getScrollInfo);
  Lookup(user32, kFunctionNames[2], api.getScrollPos);
  Lookup(user32, kFunctionNames[3], api.getScrollRange);
  Lookup(user32, kFunctionNames[4], api.setScrollInfo);
  Lookup(user32, kFunctionNames[5], api.setScrollPos);
  Lookup(user32, kFunctionNames[6], api.setScrollRange);
  Lookup(user32, kFunctionNames[7], api.showScrollBar);
  return api;
}

std::unique_ptr<InterceptionSet>& Installed() {
  static std::unique_ptr<InterceptionSet> installed;
  return installed;
}

// Runs an engine function for a window of the engine on the window's thread.
// A window without the engine costs one lookup in the engine's own table and
// no call to the system; the window property is never read as a pointer, so
// a property of another process's window cannot be taken for a state.
template <typename Engine, typename System, typename... Args>
auto Route(Engine engine, System system, HWND hwnd, Args... args) {
  using Result = decltype(system(hwnd, args...));
  if (!CsbIsAttached(hwnd)) return system(hwnd, args...);
  std::tuple<HWND, Args...> arguments{hwnd, args...};
  struct Context {
    Engine engine;
    std::tuple<HWND, Args...>* arguments;
  } context{engine, &arguments};
  const LRESULT result = CsbRunOnWindowThread(
      hwnd,
      [](void* raw) -> LRESULT {
        auto* c = static_cast<Context*>(raw);
        return static_cast<LRESULT>(std::apply(c->engine, *c->arguments));
      },
      &context);
  return static_cast<Result>(result);
}

BOOL WINAPI RedirectedEnableScrollBar(HWND hwnd, UINT bars, UINT arrows) {
  return Route(&CsbEnableScrollBar, ScrollApi().enableScrollBar, hwnd, bars, arrows);
}

BOOL WINAPI RedirectedGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  return Route(&CsbGetScrollInfo, ScrollApi().getScrollInfo, hwnd, bar, info);
}

int WINAPI RedirectedGetScrollPos(HWND hwnd, int bar) {
  return Route(&CsbGetScrollPos, ScrollApi().getScrollPos, hwnd, bar);
}

BOOL WINAPI RedirectedGetScrollRange(HWND hwnd, int bar, LPINT minimum, LPINT maximum) {
  return Route(&CsbGetScrollRange, ScrollApi().getScrollRange, hwnd, bar, minimum, maximum);
}

int WINAPI RedirectedSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  return Route(&CsbSetScrollInfo, ScrollApi().setScrollInfo, hwnd, bar, info, redraw);
}

int WINAPI RedirectedSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  return Route(&CsbSetScrollPos, ScrollApi().setScrollPos, hwnd, bar, pos, redraw);
}

BOOL WINAPI RedirectedSetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
  return Route(&CsbSetScrollRange, ScrollApi().setScrollRange, hwnd, bar, minimum, maximum, redraw);
}

BOOL WINAPI RedirectedShowScrollBar(HWND hwnd, int bars, BOOL show) {
  return Route(&CsbShowScrollBar, ScrollApi().showScrollBar, hwnd, bars, show);
}

template <typename T>
InterceptRequest Request(T& entry, T replacement) {
  return InterceptRequest{reinterpret_cast<void*>(entry),
                          reinterpret_cast<const void*>(replacement),
                          reinterpret_cast<void**>(&entry)};
}

}  // namespace

ScrollApiOriginals& ScrollApi() {
  static ScrollApiOriginals api = SystemFunctions();
  return api;
}

int InstallScrollApiRedirection() {
  if (Installed()) return 1;
  ScrollApiOriginals& api = ScrollApi();
  const std::array<InterceptRequest, 8> requests = {
      Request(api.enableScrollBar, &RedirectedEnableScrollBar),
      Request(api.getScrollInfo, &RedirectedGetScrollInfo),
      Request(api.getScrollPos, &RedirectedGetScrollPos),
      Request(api.getScrollRange, &RedirectedGetScrollRange),
      Request(api.setScrollInfo, &RedirectedSetScrollInfo),
      Request(api.setScrollPos, &RedirectedSetScrollPos),
      Request(api.setScrollRange, &RedirectedSetScrollRange),
      Request(api.showScrollBar, &RedirectedShowScrollBar),
  };
  Installed() = InterceptionSet::Install(requests);
  if (!Installed()) {
    WriteLog(LOG_WARNING, "Scroll-bar functions not redirected: their code is not as expected");
  }
  return 1;
}

int RemoveScrollApiRedirection() {
  Installed().reset();
  return 1;
}

bool IsScrollApiRedirected() {
  return Installed() != nullptr;
}

void ReleaseScrollBarsOnUnload() {
  RemoveScrollApiRedirection();
  CsbReleaseAllWindows();
}

}  // namespace om
