#include "skin_fixture.h"

namespace ormelle::test {

SkinTest* SkinTest::current_ = nullptr;

std::string Theme(std::string_view windows, std::string_view resources) {
  std::string xml = "<theme><manifest/>";
  xml += resources;
  xml += "<omwindow>";
  xml += windows;
  xml += "</omwindow></theme>";
  return xml;
}

void SkinTest::SetUp() {
  // Wine frees the regions of a destroyed window lazily, at a later window's
  // destruction, and the first pixel read makes objects it keeps: a window
  // with a region, painted and destroyed before counting, balances that.
  static bool warm = false;
  if (!warm) {
    warm = true;
    for (int round = 0; round < 2; ++round) {
      HWND probe = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
      HWND child = ::CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, probe,
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
      ::SetWindowRgn(child, ::CreateRectRgn(0, 0, 5, 5), FALSE);
      ::UpdateWindow(probe);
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

void SkinTest::TearDown() {
  for (HWND hwnd : windows_) {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  }
  windows_.clear();
  current_ = nullptr;
  HostTest::TearDown();
}

void SkinTest::LoadTheme(std::string_view windows, std::string_view resources) {
  folder.Write("skin.xml", Theme(windows, resources));
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
}

LRESULT CALLBACK SkinTest::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  SkinTest* test = current_;
  if (test && (msg == SKM_EVENTITEM || msg == WM_COMMAND || msg == SKM_SPLITCLICK)) {
    HostEvent event{msg, 0, {}, reinterpret_cast<HWND>(wParam)};
    if (msg == SKM_EVENTITEM && lParam) {
      const auto* record = reinterpret_cast<const EventItemNotification*>(lParam);
      event.code = record->code;
      event.itemId = record->itemId ? record->itemId : "";
      event.index = record->index;
    } else if (msg == WM_COMMAND) {
      event.code = HIWORD(wParam);
      event.from = reinterpret_cast<HWND>(lParam);
    }
    test->events.push_back(event);
    if (test->onEvent) test->onEvent(event);
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND SkinTest::CreateHost(int width, int height, DWORD style, int x, int y) {
  current_ = this;
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "OrmelleSkinTestHost";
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

SkinTest::Pointer& SkinTest::Pointer::Move(HWND hwnd, int x, int y) {
  last_ = ScreenPoint(hwnd, x, y);
  moved_ = true;
  inputs_.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, last_.x, last_.y));
  return *this;
}

SkinTest::Pointer& SkinTest::Pointer::Down() {
  inputs_.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
  down_ = true;
  return *this;
}

SkinTest::Pointer& SkinTest::Pointer::Up() {
  inputs_.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  down_ = false;
  return *this;
}

void SkinTest::Pointer::Send() {
  ::SendInput(static_cast<UINT>(inputs_.size()), inputs_.data(), sizeof(INPUT));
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

void SkinTest::MoveTo(HWND hwnd, int x, int y) {
  Pointer().Move(hwnd, x, y).Send();
}

void SkinTest::ClickAt(HWND hwnd, int x, int y) {
  Pointer().Move(hwnd, x, y).Down().Up().Send();
}

}  // namespace ormelle::test
