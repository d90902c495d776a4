/*
 * Drives real windows for the skin tests: it writes and loads a theme, creates host windows that
 * record messages, injects mouse input and reads the result back from the screen. Static state
 * links the tests to the callbacks: current_ leads the window procedure to the running test, and
 * the g_ variables hand the script and its queued input to the timer. Input comes in two forms:
 * Send waits for its effect, while Queue returns at once and leaves the waiting to ScriptTimer.
 * Since pointer and pixels belong to the desktop, a window must be visible and uncovered at the
 * points used.
 */
#include "skin_fixture.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace ormelle::test {

// Paints only what is already invalid, since RDW_INVALIDATE is not passed: a control that forgot
// to invalidate itself is captured stale, which lets tests compare this picture with one taken
// after a full redraw.
ScreenArea::ScreenArea(HWND hwnd, RECT area) : width_(area.right - area.left) {
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  ::GdiFlush();
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  const int height = area.bottom - area.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // The negative height stores the rows from the top down, and 32-bit pixels need no row padding.
  // So pixel (column, row) is at row * width_ + column, which Columns relies on.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width_, height, screen, window.left + area.left, window.top + area.top,
           SRCCOPY);
  ::GdiFlush();
  // The bits belong to the bitmap, so they are copied before it is deleted.
  const auto* pixels = static_cast<const DWORD*>(bits);
  pixels_.assign(pixels, pixels + static_cast<size_t>(width_) * height);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

namespace {

// The two formats order their bytes differently: a DIB pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
// Every channel must lie within the tolerance, ends included: for a wanted 120, values from 80 to
// 160 match.
bool Near(DWORD pixel, COLORREF color) {
  constexpr int kTolerance = 40;
  const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return std::abs(red - GetRValue(color)) <= kTolerance &&
         std::abs(green - GetGValue(color)) <= kTolerance &&
         std::abs(blue - GetBValue(color)) <= kTolerance;
}

}  // namespace

size_t ScreenArea::Count(COLORREF color) const {
  size_t count = 0;
  for (DWORD pixel : pixels_) count += Near(pixel, color) ? 1 : 0;
  return count;
}

// The remainder by the width gives the column: with a width of 4, index 6 is column 2 of the
// second row. Rows are scanned in turn, so a later row can still widen the span to either side.
std::pair<int, int> ScreenArea::Columns(COLORREF color) const {
  std::pair<int, int> span{-1, -1};
  for (size_t i = 0; i < pixels_.size(); ++i) {
    if (!Near(pixels_[i], color)) continue;
    const int column = static_cast<int>(i % static_cast<size_t>(width_));
    if (span.first < 0 || column < span.first) span.first = column;
    span.second = std::max(span.second, column);
  }
  return span;
}

SkinTest* SkinTest::current_ = nullptr;

// Both arguments are inserted as they stand, so they must be well-formed XML with special
// characters already escaped.
std::string Theme(std::string_view windows, std::string_view resources) {
  std::string xml = "<theme><manifest/>";
  xml += resources;
  xml += "<omwindow>";
  xml += windows;
  xml += "</omwindow></theme>";
  return xml;
}

// The warm-up runs once per process and has to come before HostTest::SetUp, or its lasting objects
// would count against the first test.
void SkinTest::SetUp() {
  // Wine frees the regions of a destroyed window lazily, at a later window's
  // destruction, and the first pixel read and the first buttons drawn make
  // objects it keeps: windows like those of the tests, painted and destroyed
  // before counting, balance that.
  static bool warm = false;
  if (!warm) {
    warm = true;
    // The second round gives the regions left by the first a later window destruction at which
    // they are freed.
    for (int round = 0; round < 2; ++round) {
      HWND probe = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
      // After SetWindowRgn succeeds the system owns the region, so it is not deleted here.
      HWND child = ::CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, probe,
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
      ::SetWindowRgn(child, ::CreateRectRgn(0, 0, 5, 5), FALSE);
      // The system's buttons keep what they draw with once they have drawn.
      for (DWORD type : {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_OWNERDRAW}) {
        ::CreateWindowExA(0, "button", "b", WS_CHILD | WS_VISIBLE | type, 0, 0, 10, 10, probe,
                          nullptr, ::GetModuleHandleA(nullptr), nullptr);
      }
      ::UpdateWindow(probe);
      // So do a frame's caption, its system menu and its first move.
      HWND frame = ::CreateWindowExA(0, "static", "f", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                     80, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
      ::GetMenuState(::GetSystemMenu(frame, FALSE), SC_CLOSE, MF_BYCOMMAND);
      ::SetWindowLongA(frame, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_THICKFRAME);
      ::SetWindowPos(frame, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
      ::UpdateWindow(frame);
      ::DestroyWindow(frame);
      HDC screen = ::GetDC(nullptr);
      ::GetPixel(screen, 1, 1);
      ::ReleaseDC(nullptr, screen);
      ::DestroyWindow(probe);
      PumpMessages();
    }
    PumpMessages();
  }
  HostTest::SetUp();
}

// Tests may destroy their own hosts, hence the IsWindow check. current_ is cleared only after the
// loop, so messages sent during destruction are still recorded and can still reach onEvent.
void SkinTest::TearDown() {
  for (HWND hwnd : windows_) {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  }
  windows_.clear();
  current_ = nullptr;
  HostTest::TearDown();
}

// A failed ASSERT_EQ leaves only this function; the calling test runs on unless it checks for the
// failure.
void SkinTest::LoadTheme(std::string_view windows, std::string_view resources) {
  folder.Write("skin.xml", Theme(windows, resources));
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
}

// The first group of messages ends here with 0, while scroll requests and notifications are
// recorded and then still get their default handling.
LRESULT CALLBACK SkinTest::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  SkinTest* test = current_;
  if (test && (msg == SKM_EVENTITEM || msg == WM_COMMAND || msg == SKM_SPLITCLICK)) {
    // The sender is taken from wParam at first; for WM_COMMAND it is replaced below, because there
    // wParam holds the notification and the id: 0x00010005 gives code 1 and id 5.
    HostEvent event{msg, 0, {}, reinterpret_cast<HWND>(wParam)};
    if (msg == SKM_EVENTITEM && lParam) {
      const auto* record = reinterpret_cast<const EventItemNotification*>(lParam);
      event.code = record->code;
      // A std::string must not be built from a null pointer, so a missing id becomes an empty one.
      event.itemId = record->itemId ? record->itemId : "";
      event.index = record->index;
    } else if (msg == WM_COMMAND) {
      event.code = HIWORD(wParam);
      event.id = LOWORD(wParam);
      event.from = reinterpret_cast<HWND>(lParam);
    }
    test->events.push_back(event);
    if (test->onEvent) test->onEvent(event);
    return 0;
  }
  // lParam is null when a window's own scroll bar sends the request, so only scroll bar controls
  // and the like are recorded.
  if (test && (msg == WM_HSCROLL || msg == WM_VSCROLL) && lParam) {
    test->events.push_back({msg, LOWORD(wParam), {}, reinterpret_cast<HWND>(lParam)});
    if (test->onEvent) test->onEvent(test->events.back());
  }
  if (test && msg == WM_NOTIFY && lParam) {
    // Key-down notifications are packed records at any address.
    NMHDR header{};
    std::memcpy(&header, reinterpret_cast<const void*>(lParam), sizeof(header));
    if (header.code != static_cast<UINT>(NM_CUSTOMDRAW)) {
      // Notification codes are unsigned and wrap below zero; stored as int they turn negative, so
      // tests cast constants such as TCN_SELCHANGE to int before comparing.
      test->events.push_back({msg, static_cast<int>(header.code), {}, header.hwndFrom});
      if (test->onEvent) test->onEvent(test->events.back());
    }
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND SkinTest::CreateHost(int width, int height, DWORD style, int x, int y) {
  // Set before the window exists, because its procedure is already called during creation.
  current_ = this;
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // Registering again for a second host fails harmlessly: the class already exists with the same
  // procedure.
  wc.lpszClassName = kHostClass;
  ::RegisterClassA(&wc);
  HWND hwnd = ::CreateWindowExA(0, wc.lpszClassName, "Host", style, x, y, width, height, nullptr,
                                nullptr, wc.hInstance, nullptr);
  windows_.push_back(hwnd);
  if (style & WS_VISIBLE) {
    ::SetForegroundWindow(hwnd);
    ::UpdateWindow(hwnd);
  }
  return hwnd;
}

// The rectangle gives edges, not a size: {10, 10, 50, 50} makes a 40 by 40 child. The child is not
// added to windows_, as it is destroyed along with its parent.
HWND SkinTest::CreateChild(HWND parent, const char* className, DWORD style, RECT rect, int id,
                           const char* text) {
  return ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleA(nullptr), nullptr);
}

COLORREF SkinTest::PixelAt(HWND hwnd, int x, int y) {
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  ::GdiFlush();
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  HDC screen = ::GetDC(nullptr);
  const COLORREF color = ::GetPixel(screen, rect.left + x, rect.top + y);
  ::ReleaseDC(nullptr, screen);
  return color;
}

namespace {

INPUT MouseInput(DWORD flags, int screenX = 0, int screenY = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  // On a screen 1920 wide, x = 100 gives 3413.33, rounded up to 3414, which maps back to pixel
  // 100; 3413 would land on 99. The product is computed in int, so coordinates must stay below
  // 32768.
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute coordinates run from 0 to 65535 over the screen; round up so
    // that the pixel is hit exactly.
    input.mi.dx =
        (screenX * 65536 + ::GetSystemMetrics(SM_CXSCREEN) - 1) / ::GetSystemMetrics(SM_CXSCREEN);
    input.mi.dy =
        (screenY * 65536 + ::GetSystemMetrics(SM_CYSCREEN) - 1) / ::GetSystemMetrics(SM_CYSCREEN);
  }
  return input;
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  return {rect.left + x, rect.top + y};
}

}  // namespace

// The point is turned into screen coordinates now, so a window that moves before the input is sent
// is not followed.
SkinTest::Pointer& SkinTest::Pointer::Move(HWND hwnd, int x, int y) {
  last_ = ScreenPoint(hwnd, x, y);
  if (inputs_.empty()) start_ = last_;
  moved_ = true;
  inputs_.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, last_.x, last_.y));
  return *this;
}

SkinTest::Pointer& SkinTest::Pointer::Down() {
  inputs_.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
  down_ = true;
  buttonChanged_ = true;
  return *this;
}

SkinTest::Pointer& SkinTest::Pointer::Up() {
  inputs_.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  down_ = false;
  buttonChanged_ = true;
  return *this;
}

// down_ starts out false, so a sequence without Down waits for a released button: a drag belongs
// in one sequence. An empty sequence waits for the release alone.
void SkinTest::Pointer::Send() {
  // The pointer rests where the sequence starts before anything is pressed,
  // so that a late copy of an earlier move cannot land between.
  size_t first = 0;
  // MovePointer already performs the first move, so it is left out of the batch; a lone move
  // leaves nothing to send.
  if (!inputs_.empty() && (inputs_[0].mi.dwFlags & MOUSEEVENTF_MOVE)) {
    MovePointer(start_);
    first = 1;
  }
  if (first < inputs_.size()) {
    ::SendInput(static_cast<UINT>(inputs_.size() - first), inputs_.data() + first, sizeof(INPUT));
  }
  // The input is processed asynchronously: wait until the pointer and the
  // button have arrived where the sequence leaves them, then dispatch what
  // is left.
  WaitFor([&] {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const bool down = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    return (!moved_ || (cursor.x == last_.x && cursor.y == last_.y)) && down == down_;
  });
  PumpMessages();
  PumpMessages();
}

namespace {

// Points at RunScript's own parameter, so it is valid only while that call runs.
std::vector<std::function<void()>>* g_script = nullptr;
size_t g_scriptStep = 0;

// Where the input queued by the last step leaves the pointer and the button.
struct QueuedInput {
  bool moved = false;
  POINT target{};
  bool buttonChanged = false;
  bool down = false;
};
// Empty when the last step queued no input; the next step then runs at the next tick.
std::optional<QueuedInput> g_queued;
int g_ticksWaited = 0;
int g_ticksArrived = 0;
// 50 ticks of 40 ms make two seconds.
constexpr int kMostTicksWaited = 50;
// The display may echo an earlier move after a later one has arrived, which
// puts the pointer back for a moment: input counts as arrived once it has
// stayed so for this many ticks.
constexpr int kTicksSettled = 2;

// Reaching the target is not enough: the high word of GetQueueStatus must also be zero, meaning
// that no mouse message is still waiting to be taken from the queue.
bool HasArrived(const QueuedInput& queued) {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const bool down = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  return (!queued.moved || (cursor.x == queued.target.x && cursor.y == queued.target.y)) &&
         (!queued.buttonChanged || down == queued.down) && HIWORD(::GetQueueStatus(QS_MOUSE)) == 0;
}

void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_script || g_scriptStep >= g_script->size()) return;
  // The step runs at the second tick in a row that finds the input arrived, and a miss in between
  // starts that count again. At the 50th tick it runs regardless.
  if (g_queued && ++g_ticksWaited < kMostTicksWaited) {
    g_ticksArrived = HasArrived(*g_queued) ? g_ticksArrived + 1 : 0;
    if (g_ticksArrived < kTicksSettled) return;
  }
  // Reset before the step is called, so that input queued by the step itself is kept. The index
  // also advances before the call: if the step enters a modal loop, the next tick runs the
  // following step, not the same one.
  g_queued.reset();
  g_ticksWaited = 0;
  g_ticksArrived = 0;
  (*g_script)[g_scriptStep++]();
}

}  // namespace

void SkinTest::Pointer::Queue() {
  ::SendInput(static_cast<UINT>(inputs_.size()), inputs_.data(), sizeof(INPUT));
  // Replaces any earlier record, so within one step only the last queued sequence is waited for.
  g_queued = QueuedInput{moved_, last_, buttonChanged_, down_};
}

void SkinTest::RunScript(std::vector<std::function<void()>> steps) {
  g_script = &steps;
  g_scriptStep = 0;
  g_queued.reset();
  g_ticksWaited = 0;
  g_ticksArrived = 0;
  // A timer without a window fires through whichever message loop of this thread dispatches, a
  // modal one included.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 40, &ScriptTimer);
  // EXPECT_TRUE lets the function go on after a timeout, so the timer is still killed and g_script
  // does not outlive steps.
  EXPECT_TRUE(WaitFor([&] { return g_scriptStep == steps.size(); }, std::chrono::seconds(20)));
  ::KillTimer(nullptr, timer);
  g_script = nullptr;
  g_queued.reset();
  // The last step's input still has to arrive.
  Pointer().Send();
}

void SkinTest::MoveTo(HWND hwnd, int x, int y) {
  Pointer().Move(hwnd, x, y).Send();
}

void SkinTest::ClickAt(HWND hwnd, int x, int y) {
  Pointer().Move(hwnd, x, y).Down().Up().Send();
}

}  // namespace ormelle::test
