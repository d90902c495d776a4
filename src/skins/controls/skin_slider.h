// omSkinSliderCtrl skins a trackbar (kind 115, style "sliderctrl") through
// custom draw: the trackbar keeps painting itself and its input, and asks
// its parent how to draw each part; the parent reflects the question here,
// and the skin draws the channel ("slider.bg", then "slider.fg" filled up to
// the thumb) and the thumb from the style and tells the trackbar to skip its
// own drawing. Tick marks are never drawn.
//
// The trackbar invalidates only what it thinks changed, while the fill runs
// from the channel's start to the thumb: whenever a message moved the thumb,
// the skin invalidates the whole window once, so that thumb and fill are
// always current and an idle slider never repaints itself.
//
// Controls differ in the item state they report for the thumb (some call a
// drag "hot" and never report hover), so the skin follows the pointer
// itself: a press that began on the thumb gives the down look until the
// release, the pointer over the thumb the over look.
#pragma once

#include <windows.h>

#include "skins/core/skin_base.h"
#include "skins/core/transparency.h"

class omSkinSliderCtrl : public omSkinBase {
 public:
  omSkinSliderCtrl();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header) override;

  // The part of the channel that "slider.fg" fills for a thumb rectangle,
  // in a client area of the given size.
  static RECT FillRect(const RECT& client, const RECT& thumb, bool vertical);
  // The state the thumb is drawn in for a custom-draw item state.
  static unsigned ThumbState(UINT itemState);

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleApplied() override { DeriveFromStyle(); }

 private:
  void DeriveFromStyle();
  LRESULT OnCustomDraw(NMCUSTOMDRAW& draw);
  void DrawThumb(const NMCUSTOMDRAW& draw);
  void DrawChannel(HDC dc);
  // Invalidates the window when the thumb is no longer where it was drawn.
  void FollowThumb();
  RECT CurrentThumb() const;
  // Follows the pointer over and on the thumb, before the control sees the
  // message; repaints the thumb when its look changes.
  void FollowPointer(UINT msg, LPARAM lParam);
  unsigned ThumbLook(UINT itemState) const;

  omTransparency transparency_;
  // Where the thumb stood when the whole window was last invalidated. The
  // control may repaint only the thumb's old and new places while it
  // handles a move, so the thumb of the last paint says nothing about the
  // fill.
  RECT followedThumb_{};
  bool thumbPressed_ = false;
  bool thumbHot_ = false;
  bool leaveArmed_ = false;
};
