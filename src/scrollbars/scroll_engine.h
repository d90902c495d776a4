// The scroll-bar engine: it draws and operates a window's own scroll bars
// (those of WS_HSCROLL and WS_VSCROLL) in place of the system. Attaching hangs
// a state on the window, marked by the window property PROP_CSB_STATE, and
// puts CsbWindowProc in front of the window's procedure; the engine then
// reserves the bars' room in the non-client area, paints them there and turns
// presses on them into the window's own WM_HSCROLL and WM_VSCROLL.
//
// A window may take the painting over part by part: before each bar the
// engine sends it a custom-draw WM_NOTIFY (NM_CSBCUSTOMDRAW); a window that
// answers the prepaint record with CDRF_SKIPDEFAULT gets one record per part
// to paint, otherwise the engine paints the bar in the system's colours.
//
// The window keeps calling the ordinary scroll-bar functions; the redirection
// routes those calls to the Csb functions below while the window is attached.
//
// Lifetime: the engine owns the state; CsbDetach or WM_NCDESTROY ends it. The
// engine sends messages to the window (scroll messages, custom draw) that may
// destroy it or detach the engine; a call in progress keeps the state alive
// and stops as soon as it sees that it was detached.
#pragma once

#include <windows.h>

#include <memory>

#include "scrollbars/scroll_geometry.h"

namespace om {

inline constexpr char PROP_CSB_STATE[] = "ormel_scrollbar_state";

// The custom-draw notification code; the record is an NMCUSTOMDRAW.
inline constexpr UINT NM_CSBCUSTOMDRAW = 0xFFFFF001;
// lItemlParam of a custom-draw record: the bar painted.
enum CsbBarType : int { CSB_HORZ = 0, CSB_VERT = 1, CSB_SIZEBOX_BAR = 3 };

enum CsbStyle : int { CSB_STYLE_NORMAL = 0, CSB_STYLE_HOTTRACK = 2 };

inline constexpr UINT CSB_TIMER_FIRST_REPEAT = 0xFFFD;
inline constexpr UINT CSB_TIMER_REPEAT = 0xFFFE;
inline constexpr UINT CSB_TIMER_HOVER = 0xFFFFFFF2;
inline constexpr UINT kFirstRepeatDelayMs = 300;
inline constexpr UINT kRepeatIntervalMs = 55;
inline constexpr UINT kHoverPollMs = 20;

// The bar-on flag beside the arrow bits of EnableScrollBar (ESB_DISABLE_LTUP 1,
// ESB_DISABLE_RTDN 2).
inline constexpr UINT kCsbBarOn = 8;

struct CsbBarState {
  UINT flags = 0;
  bool shownNow = false;  // the last frame calculation gave the bar its room
  SCROLLINFO info{sizeof(SCROLLINFO)};
  int arrowLength = -1;  // >= 0 pixels; n < 0: -n times the system metric
  int thickness = -1;
  CsbBarType barType = CSB_HORZ;
  CsbStyle style = CSB_STYLE_NORMAL;
  int minThumb = 6;
  int ownMinThumb = 6;           // the engine's own minimum, whatever minThumb is set to
  bool requestedVisible = true;  // the last ShowScrollBar request
  // The window's last SetScrollInfo asked for the bar also when it cannot
  // scroll (SIF_DISABLENOSCROLL).
  bool keptWhenEmpty = false;

  bool on() const { return (flags & kCsbBarOn) != 0; }
  int ResolvedArrowLength() const;
  int ResolvedThickness() const;
  // The thickness while shown now, else 0.
  int ShownThickness() const { return shownNow ? ResolvedThickness() : 0; }
  CsbBarMetrics Metrics() const { return {ResolvedArrowLength(), minThumb, ownMinThumb}; }
};

struct CsbWindowState {
  HWND hwnd = nullptr;
  DWORD thread = 0;  // the window's thread; the only one that runs the engine on it
  bool unicode = false;
  WNDPROC previousProc = nullptr;
  CsbBarState horz;
  CsbBarState vert;
  bool tracking = false;  // a thumb drag runs in this window
  bool leftScrollBar = false;
  RECT borders{};  // what the previous procedure's frame took from each side
  bool useCapture = true;
  bool everyClickVertical = false;
  // Set by CsbDetach; a call that holds the state stops when it sees it.
  bool attached = true;
  // Style changes the engine makes itself, which the window must not see.
  int ownStyleChanges = 0;

  CsbBarState& bar(int type) { return type == CSB_VERT ? vert : horz; }
};

// The state of an attached window, held for the duration of a call. Null for
// a window that is not attached (or that belongs to another process: only
// windows attached by this module are found). Safe from any thread.
std::shared_ptr<CsbWindowState> CsbFindState(HWND hwnd);
bool CsbIsAttached(HWND hwnd);

// Configuration and life cycle. Without the engine on the window each returns
// its failure value and changes nothing.
int CsbAttach(HWND hwnd);                                    // 1; 0 when already attached
HRESULT CsbDetach(HWND hwnd);                                // 0; E_FAIL when not attached
int CsbSetSizes(HWND hwnd, int arrowLength, int thickness);  // both in [-8, 256], non-zero
int CsbSetHotTrackStyle(HWND hwnd);
int CsbSetMinThumbSize(HWND hwnd, int size);  // -1: the default

// Bar rectangles in screen coordinates.
int CsbGetHorzBarRect(HWND hwnd, const CsbWindowState& state, RECT* rect);
int CsbGetVertBarRect(HWND hwnd, const CsbWindowState& state, RECT* rect);
bool CsbGetSizeBoxRect(HWND hwnd, const CsbWindowState& state, RECT* rect);

// The part under a screen point, for a bar of either orientation; -1 outside.
CsbPart CsbHitTestBar(const CsbBarState& bar, const RECT& barRect, POINT point);
bool CsbIsThumbVisible(const CsbBarState& bar);

LRESULT CALLBACK CsbWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Painting. CsbOnNcPaint is the engine's WM_NCPAINT; skins call it after they
// repainted a window (region 0), and CsbPrintBars for WM_PRINT.
LRESULT CsbOnNcPaint(WPARAM region, CsbWindowState& state, HWND hwnd);
void CsbPrintBars(CsbWindowState& state, HWND hwnd, HDC dc);

// The engine's scroll-bar functions. bar is SB_HORZ or SB_VERT (SB_BOTH where
// the function takes it); requests for any other bar reach the system.
int CsbSetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL CsbGetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int CsbSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int CsbGetScrollPos(HWND hwnd, int bar);
BOOL CsbSetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL CsbGetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
BOOL CsbEnableScrollBar(HWND hwnd, UINT bars, UINT arrows);
BOOL CsbShowScrollBar(HWND hwnd, int bars, BOOL show);
BOOL CsbSetBarVisible(HWND hwnd, int bars, BOOL show);

}  // namespace om
