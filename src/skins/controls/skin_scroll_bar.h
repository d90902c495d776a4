// omSkinScrollBar skins a stand-alone scroll-bar control (kind 114) and
// takes it over completely: it keeps its own copy of the scroll values,
// hit-tests and tracks the mouse, repeats arrow and page presses on timers
// of its own, drags the thumb and paints every part from the style's
// scroll-bar picture into an off-screen image of the bar. Like the system's
// control it reports scrolling to its parent with WM_HSCROLL or WM_VSCROLL;
// the parent moves the bar by setting new values.
//
// A size box or size grip (SBS_SIZEBOX, SBS_SIZEGRIP) is no bar: the skin
// leaves it to the control, which draws and runs it as the system does.
//
// The control's own procedure no longer sees paint, timer, mouse-move and
// left-button messages, but it still receives every change of the values
// (without redraw), so that it keeps the same values and limits them as the
// system does: the skin takes its values back from it after each change.
#pragma once

#include <windows.h>

#include <memory>

#include "drawing/mem_dc.h"
#include "scrollbars/scroll_bar_helper.h"
#include "skins/controls/scroll_bar_layout.h"
#include "skins/core/skin_base.h"

class omSkinScrollBar : public omSkinBase {
 public:
  // The delay before a held part repeats, and the repeat after it.
  static constexpr UINT_PTR kDelayTimer = 200;
  static constexpr UINT_PTR kRepeatTimer = 100;
  static constexpr UINT kDelayMs = 500;
  static constexpr UINT kRepeatMs = 100;

  omSkinScrollBar();
  ~omSkinScrollBar() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ApplyStyle() override;
  bool ReleaseBuffer() override;

  bool vertical() const;
  // True while the skin draws and runs the bar: the style gives a picture
  // grid and the control is a bar, not a size box.
  bool servesBar() const;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

 private:
  // The bar's thickness from the style, the layout and a buffer of the
  // window's size.
  void FitToStyle();
  void Relayout();
  void MakeBuffer();
  void SetTrackPos(int position);
  int HitTest(POINT point) const;
  RECT PartRect(int part) const;
  // The values as the control's own procedure keeps them.
  void TakeValuesFromControl();
  // After the control's procedure took new values: the skin takes them back
  // and, with redraw, shows the track and thumb at once.
  void FollowControlValues(bool redraw);

  void DrawArrow(int part, int column);
  void DrawTrack();
  void DrawThumb(int column);
  // Copies the whole buffer to the window at once.
  void ShowBuffer();
  LRESULT OnPaint();
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetScrollInfo(WPARAM redraw, LPARAM lParam);
  LRESULT OnGetScrollInfo(LPARAM lParam) const;
  // SBM_SETPOS, SBM_SETRANGE, SBM_SETRANGEREDRAW: the control's procedure
  // keeps the values; redraw: the bar shows them.
  LRESULT OnValueMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool redraw);
  void OnTimer(UINT_PTR id);
  void OnMouseMove(POINT point, bool fromLeave);
  void OnLButtonDown(POINT point);
  void OnLButtonUp(POINT point);
  // Ends a press or a drag, at a release or when the capture was lost.
  void EndPress(POINT point);
  // Stops a press or drag without a word to the parent: the skin is leaving
  // or changing.
  void EndPressForGood();
  // After a scroll message: false, with the press ended, when the parent
  // took the pointer meanwhile (a menu, a modal loop, a drag of its own) or
  // the skin was taken off.
  bool PressGoesOn();
  void RepeatStep();
  // Sends the parent WM_HSCROLL or WM_VSCROLL; false when the skin was taken
  // off the window meanwhile.
  bool Notify(int code, int position = 0);

  omStyleScrollPicture picture_;
  SCROLLINFO info_{};
  om::ScrollBarLayout layout_;
  bool dragging_ = false;
  POINT dragOrigin_{};
  int dragStartPos_ = 0;
  int pressedPart_ = -1;
  bool repeating_ = false;
  int hotPart_ = -1;
  bool outside_ = false;
  bool leaveArmed_ = false;
  bool releasing_ = false;  // the capture goes because the button came up
  int width_ = 18;          // the bar's thickness; arrow length of a horizontal bar
  int height_ = 18;         // arrow length of a vertical bar
  RECT trackRect_{};
  std::unique_ptr<omMemDC> buffer_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};
