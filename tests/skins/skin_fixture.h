// The fixture of the skin tests: a skin written from inline XML, host windows
// that record what reaches them, pixels read back from the screen and real
// pointer input.
#pragma once

#include <windows.h>
#include <ormelle.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_test.h"

namespace ormelle::test {

// The class of the host's windows; child windows of it record as well.
inline constexpr char kHostClass[] = "OrmelleSkinTestHost";

// A theme whose omwindow element holds the given window elements.
std::string Theme(std::string_view windows, std::string_view resources = "");

// What reached the host's window procedure.
struct HostEvent {
  UINT msg;
  int code;            // the event code of SKM_EVENTITEM, the notification of WM_COMMAND
  std::string itemId;  // SKM_EVENTITEM only
  HWND from;
  int index = -1;  // the sub-index of SKM_EVENTITEM: a row, or MAKELONG(column, row)
  int id = 0;      // the command id of WM_COMMAND
};

// The colours of a rectangle of the window (window coordinates), read back
// from the screen in one go after the window has painted.
class ScreenArea {
 public:
  ScreenArea(HWND hwnd, RECT area);
  // Text is drawn smoothed: a pixel within a small distance of the colour
  // counts.
  bool Shows(COLORREF color) const { return Count(color) != 0; }
  size_t Count(COLORREF color) const;
  // The first and the last column that show the colour; (-1, -1) for none.
  std::pair<int, int> Columns(COLORREF color) const;
  bool operator==(const ScreenArea& other) const = default;

 private:
  int width_;
  std::vector<DWORD> pixels_;
};

class SkinTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the theme into a fresh folder and loads it.
  void LoadTheme(std::string_view windows, std::string_view resources = "");
  // A visible top-level window of the host's own class at (x, y).
  HWND CreateHost(int width = 200, int height = 150, DWORD style = WS_POPUP | WS_VISIBLE,
                  int x = 100, int y = 100);
  HWND CreateChild(HWND parent, const char* className, DWORD style, RECT rect, int id = 1,
                   const char* text = "");

  // The colour on the screen at a point of the window (window coordinates),
  // after the window has painted.
  COLORREF PixelAt(HWND hwnd, int x, int y);
  // Moves the real pointer to a point of the window (window coordinates)
  // and waits until the window has seen it.
  void MoveTo(HWND hwnd, int x, int y);
  // A click at a point. The whole sequence is queued before any message is
  // dispatched, since a press on an event item runs a modal loop that only
  // ends with the release.
  void ClickAt(HWND hwnd, int x, int y);
  // Queues real pointer input: moves (window coordinates), presses and
  // releases of the left button, then dispatches until the queue is empty.
  class Pointer {
   public:
    Pointer& Move(HWND hwnd, int x, int y);
    Pointer& Down();
    Pointer& Up();
    void Send();
    // SendInput alone, for steps run from a script.
    void Queue();

   private:
    std::vector<INPUT> inputs_;
    POINT start_{};
    POINT last_{};
    bool moved_ = false;
    bool down_ = false;
    bool buttonChanged_ = false;
  };

  // Runs each step from a timer, one every 40 ms, and dispatches until the
  // last has run: steps also run while a modal loop (a press) dispatches,
  // and mouse moves are not merged into one. A step after one that queued
  // input waits until that input has arrived (for up to two seconds), so a
  // step that looks at the screen sees what the input did.
  void RunScript(std::vector<std::function<void()>> steps);

  // Everything the host windows received of SKM_EVENTITEM, WM_COMMAND,
  // SKM_SPLITCLICK, WM_HSCROLL and WM_VSCROLL (code: the request; from: the
  // control) and WM_NOTIFY other than custom draw (code: the notification),
  // in order.
  std::vector<HostEvent> events;
  // The recorded messages from one control, as (message, code) pairs.
  std::vector<std::pair<UINT, int>> From(HWND control) const {
    std::vector<std::pair<UINT, int>> seen;
    for (const HostEvent& event : events) {
      if (event.from == control) seen.emplace_back(event.msg, event.code);
    }
    return seen;
  }
  // Called by the host's procedure for each recorded message, after it was
  // recorded; tests hang their actions here.
  std::function<void(const HostEvent&)> onEvent;

  TempFolder folder;
  std::vector<HWND> windows_;

 private:
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static SkinTest* current_;
};

}  // namespace ormelle::test
