// SetScrollInfo on a window without custom bars while the scroll-bar
// functions are redirected, against the system's own SetScrollInfo followed
// by one GetProp on the same window: the redirection may cost at most that
// one property lookup.
#include <windows.h>

#include "bench.h"
#include "scrollbars/scroll_api.h"
#include "scrollbars/scroll_redirection.h"

namespace ormelle::bench {
namespace {

constexpr char kProbeProperty[] = "ormel_scrollbar_state";

HWND g_window = nullptr;

void SetInfo(decltype(&::SetScrollInfo) setScrollInfo, int iterations, bool lookUpProperty) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 1000, 10, 0, 0};
  for (int i = 0; i < iterations; ++i) {
    info.nPos = i % 990;
    setScrollInfo(g_window, SB_VERT, &info, FALSE);
    if (lookUpProperty) ::GetPropA(g_window, kProbeProperty);
  }
}

const BenchCase kRedirectedSetScrollInfo{{
    .name = "SetScrollInfo, redirected",
    .baselineName = "system's, plus one GetProp",
    // Through the import, which leads to the replacement.
    .run = [](int n) { SetInfo(&::SetScrollInfo, n, false); },
    // Straight to the system through the trampoline.
    .baseline = [](int n) { SetInfo(om::ScrollApi().setScrollInfo, n, true); },
    .iterations = 2000,
    .targetRatio = 1.0,
    .setUp =
        [] {
          om::InstallScrollApiRedirection();
          g_window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
        },
    .tearDown =
        [] {
          ::DestroyWindow(g_window);
          om::RemoveScrollApiRedirection();
        },
}};

}  // namespace
}  // namespace ormelle::bench
