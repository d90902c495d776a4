// The subclassing core: stacking, unlinking, destruction and reflection.
#include "runtime/subclass.h"

#include <vector>

#include "host_test.h"

namespace ormelle::test {
namespace {

std::vector<const char*>* g_trace = nullptr;

LRESULT CALLBACK TracingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER && g_trace) g_trace->push_back("window");
  if (msg == WM_NCDESTROY && g_trace) g_trace->push_back("ncdestroy");
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Tracer : public omSubclassWnd {
 public:
  explicit Tracer(const char* name) : name_(name) {}
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_USER && g_trace) g_trace->push_back(name_);
    return omSubclassWnd::OnMessage(msg, wParam, lParam);
  }
  void OnDetach() override {
    if (g_trace) g_trace->push_back(name_);
  }

 private:
  const char* name_;
};

class SubclassTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = TracingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "OrmelleTraceWindow";
    ::RegisterClassA(&wc);
    hwnd = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                             wc.hInstance, nullptr);
    g_trace = &trace;
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    g_trace = nullptr;
    HostTest::TearDown();
  }
  HWND hwnd = nullptr;
  std::vector<const char*> trace;
};

TEST_F(SubclassTest, StackedObjectsSeeMessagesNewestFirst) {
  Tracer a("A"), b("B");
  ASSERT_TRUE(a.SubclassWindow(hwnd, false));
  ASSERT_TRUE(b.SubclassWindow(hwnd, false));
  ::SendMessageA(hwnd, WM_USER, 0, 0);
  EXPECT_EQ(trace, (std::vector<const char*>{"B", "A", "window"}));

  omHandleMap::GetInstance().Unlink(&a);
  EXPECT_EQ(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&om::SkinWindowProc));
  omHandleMap::GetInstance().Unlink(&b);
  EXPECT_EQ(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&TracingProc));
}

TEST_F(SubclassTest, DestroyDetachesNewestFirstAndDeletesOwned) {
  ASSERT_TRUE((new Tracer("A"))->SubclassWindow(hwnd, true));
  ASSERT_TRUE((new Tracer("B"))->SubclassWindow(hwnd, true));
  ::DestroyWindow(hwnd);
  EXPECT_EQ(trace, (std::vector<const char*>{"B", "A", "ncdestroy"}));
  EXPECT_EQ(omHandleMap::GetInstance().Find(hwnd), nullptr);
}

WNDPROC g_hostPrevious = nullptr;
LRESULT CALLBACK HostSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER && g_trace) g_trace->push_back("host");
  return ::CallWindowProcA(g_hostPrevious, hwnd, msg, wParam, lParam);
}

TEST_F(SubclassTest, UnlinkingUnderALaterSubclassKeepsItsChain) {
  Tracer a("A");
  ASSERT_TRUE(a.SubclassWindow(hwnd, false));
  g_hostPrevious = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostSubclassProc)));
  omHandleMap::GetInstance().Unlink(&a);
  ::SendMessageA(hwnd, WM_USER, 0, 0);
  EXPECT_EQ(trace, (std::vector<const char*>{"host", "window"}));
}

class SelfDestroyer : public omSubclassWnd {
 public:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_USER) {
      ::DestroyWindow(hwnd());
      // Still alive here, although detached: the guard defers the delete.
      detachedInside = !IsAttached();
      return 0;
    }
    return omSubclassWnd::OnMessage(msg, wParam, lParam);
  }
  static inline bool detachedInside = false;
};

TEST_F(SubclassTest, ObjectDestroyedInItsOwnHandlerOutlivesTheCall) {
  ASSERT_TRUE((new SelfDestroyer())->SubclassWindow(hwnd, true));
  ::SendMessageA(hwnd, WM_USER, 0, 0);
  EXPECT_TRUE(SelfDestroyer::detachedInside);
  EXPECT_FALSE(::IsWindow(hwnd));
}

}  // namespace
}  // namespace ormelle::test
