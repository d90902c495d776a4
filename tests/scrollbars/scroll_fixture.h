// A window of our own for the engine's tests: it records the scroll messages
// and custom-draw records it receives, answers custom draw when told to, and
// can run an action from inside a scroll message or a record.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "host_test.h"
#include "scrollbars/scroll_engine.h"

namespace ormelle::test {

struct ScrollMessage {
  UINT msg;
  int code;
  int pos;
};

struct DrawRecord {
  DWORD stage;
  int bar;
  int part;
  UINT state;
  RECT rect;
};

class ScrollTarget {
 public:
  // A visible popup window at (x, y) with both bars, or a child of parent.
  ScrollTarget(int x, int y, int width, int height, DWORD style = WS_HSCROLL | WS_VSCROLL,
               HWND parent = nullptr, DWORD exStyle = 0);
  ~ScrollTarget();
  ScrollTarget(const ScrollTarget&) = delete;
  ScrollTarget& operator=(const ScrollTarget&) = delete;

  HWND hwnd() const { return hwnd_; }

  std::vector<ScrollMessage> scrolls;
  std::vector<DrawRecord> draws;
  bool answerCustomDraw = false;
  // Runs inside the next scroll message with this code (-1: any), once.
  int actionOnScrollCode = -2;
  std::function<void()> actionInScroll;
  // Runs inside the next custom-draw record of this stage, once.
  DWORD actionOnStage = 0;
  std::function<void()> actionInDraw;

  int Count(int code) const;
  RECT ScreenBarRect(int barType) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

SCROLLINFO MakeInfo(int min, int max, UINT page, int pos);

}  // namespace ormelle::test
