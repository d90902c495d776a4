// A message through a skinned window against the same message to the same
// kind of window without a skin: the cost of the shared window procedure,
// the map lookup and the pass down the chain.
#include <windows.h>

#include "bench.h"
#include "runtime/subclass.h"

namespace ormelle::bench {
namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return wParam + 1;
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND g_skinned = nullptr;
HWND g_plain = nullptr;
omSubclassWnd* g_object = nullptr;

HWND MakeWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "OrmelleBenchWindow";
  ::RegisterClassA(&wc);
  return ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

void Send(HWND hwnd, int iterations) {
  for (int i = 0; i < iterations; ++i) ::SendMessageA(hwnd, WM_USER, i, 0);
}

const BenchCase kSkinnedMessage{{
    .name = "message to a skinned window",
    .baselineName = "to an unskinned window",
    .run = [](int n) { Send(g_skinned, n); },
    .baseline = [](int n) { Send(g_plain, n); },
    .iterations = 20000,
    .targetRatio = 3.0,
    .setUp =
        [] {
          g_skinned = MakeWindow();
          g_plain = MakeWindow();
          g_object = new omSubclassWnd();
          g_object->SubclassWindow(g_skinned, true);
        },
    .tearDown =
        [] {
          ::DestroyWindow(g_skinned);  // deletes the owned object
          ::DestroyWindow(g_plain);
        },
}};

}  // namespace
}  // namespace ormelle::bench
