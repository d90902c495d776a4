// The fixture of the tests that drive the system's menu loop: a thread timer
// runs steps while the loop is open, sending real key strokes and pointer
// input and reading what the open popups show.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

#include "skin_fixture.h"

namespace ormelle::test {

class MenuLoopTest : public SkinTest {
 protected:
  // The system makes the objects of its menus, and of submenus, on the first
  // ones it shows: a skinned menu with a submenu, in the given style, goes
  // first in the process.
  void WarmMenus(std::string_view menuStyle);
  void TearDown() override;

  // Runs the steps one timer tick apart while the menu loop runs; a step
  // that answers false is tried again at the next tick. A step that does not
  // come true within 150 ticks ends the menu, which fails the test rather
  // than hang it.
  void WhileTracking(std::vector<std::function<bool()>> steps);
  void StopTimer();
  // Pumps until every step has run (or the menu that ran them has closed).
  bool WaitForSteps();

  // The n-th popup menu window showing, the first opened first.
  static HWND OpenPopup(int index = 0);
  static int OpenPopupCount();
  static COLORREF ScreenPixel(HWND window, int x, int y);
  // A press and release of the key, with the modifiers held down around it.
  static void Key(WORD key, std::vector<WORD> modifiers = {});

  std::vector<HMENU> menus_;  // destroyed after the test

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  static void CALLBACK WarmTick(HWND, UINT, UINT_PTR, DWORD);

  std::vector<std::function<bool()>> steps_;
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
  static MenuLoopTest* current_;
};

}  // namespace ormelle::test
