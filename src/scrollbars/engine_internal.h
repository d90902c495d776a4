// What the engine's sources share beyond its public header: the record of
// the pointer's interaction with the bars and the helpers around the window's
// previous procedure.
#pragma once

#include <windows.h>

#include "scrollbars/scroll_engine.h"

namespace om {

// There is one pointer, so one record serves every window: only one bar of
// one window is pressed, dragged or hot at a time.
struct CsbInteraction {
  HWND window = nullptr;  // last non-client press or move; only it draws pressed and hot parts
  int clickedBar = -1;
  int pressedPart = CSB_NONE;
  int partShownPressed = CSB_NONE;  // the pressed part while the pointer is over it
  int lastReportedPos = -1;
  int hotBar = -1;
  int hotPart = CSB_NONE;
  int previousHotPart = CSB_NONE;
  RECT hotRect{};
  int thumbSize = 0;
  int thumbStart = 0;
  RECT dragRect{};  // screen, the bar's own orientation
  int grabOffset = 0;
  int startThumbPos = 0;
  int dragThumbOffset = 0;  // while a thumb is dragged: its start, from the track's start
  UINT scrollMessage = 0;
  UINT_PTR repeatTimer = 0;
  UINT_PTR hoverTimer = 0;
  int lastHitPart = 0;
  bool captured = false;  // the press took the capture
  // Changes with every press and every end of one, so that code that sent a
  // message can tell whether its press is still the one under way.
  unsigned serial = 0;

  bool Pressing(HWND hwnd) const { return window == hwnd && pressedPart != CSB_NONE; }
};

CsbInteraction& Interaction();

// Forgets the interaction of a window that the engine leaves.
void ForgetInteraction(HWND hwnd);

// The window's previous procedure, through the variant of its character set.
LRESULT CallPrevious(const CsbWindowState& state, UINT msg, WPARAM wParam, LPARAM lParam);

// Calls the previous procedure with WS_HSCROLL and WS_VSCROLL taken off the
// style, so that the system neither reserves nor paints its own bars.
LRESULT CallPreviousWithoutScrollStyles(CsbWindowState& state, UINT msg, WPARAM wParam,
                                        LPARAM lParam);

// Changes style bits as the engine's own change, unseen by the window.
void ChangeOwnStyle(CsbWindowState& state, DWORD remove, DWORD add);

// SetWindowPos with SWP_FRAMECHANGED and nothing else.
void RecalcFrame(HWND hwnd);

// The window is still there and the engine still on it.
bool StillAttached(const CsbWindowState& state);

// The bar's rectangle in screen coordinates, by bar type.
RECT BarRect(HWND hwnd, const CsbWindowState& state, int barType);

// Painting pieces used by the input code.
void RepaintBar(CsbWindowState& state, int barType, int pressedPart);
void PaintDragFrame(CsbWindowState& state, const CsbBarState& bar, HDC dc, const RECT& track,
                    int thumbStart, int thumbSize);
LRESULT CsbQueryCustomDraw(HWND hwnd, HDC dc, int barType, DWORD stage);

// Runs a call of a scroll-bar function on the window's own thread: directly
// when that is the calling thread, else by a message sent to the window.
LRESULT CsbRunOnWindowThread(HWND hwnd, LRESULT (*call)(void*), void* context);

// Takes the engine off every window without sending a message, for a module
// that is being unloaded.
void CsbReleaseAllWindows();

// Input handlers of CsbWindowProc.
LRESULT CsbOnNcLButtonDown(CsbWindowState& state, WPARAM hit, POINT screen);
LRESULT CsbOnNcMouseMove(CsbWindowState& state, WPARAM wParam, LPARAM lParam);
LRESULT CsbOnMouseMove(CsbWindowState& state, WPARAM wParam, LPARAM lParam);
LRESULT CsbOnLButtonUp(CsbWindowState& state, WPARAM wParam, LPARAM lParam);
LRESULT CsbOnTimer(CsbWindowState& state, WPARAM wParam, LPARAM lParam);
void CsbOnCaptureChanged(CsbWindowState& state, HWND newCapture);

}  // namespace om
