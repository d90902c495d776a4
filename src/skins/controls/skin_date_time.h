// omSkinDateTimeCtrl skins a date-time picker (kind 126, style
// "datetimectrl") by painting a ring around the control's own fields: the
// control draws itself, then the skin paints the style's display list over
// the window with the inner area clipped out, so that the frame and (for a
// date picker) the drop button come from the skin. While the calendar is
// open a timer keeps the ring painted. A time picker's up-down child gets
// a spin skin with the style "spinbutton".
#pragma once

#include <windows.h>

#include "skins/core/skin_base.h"

class omSkinDateTimeCtrl : public omSkinBase {
 public:
  omSkinDateTimeCtrl();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header) override;

  // The part of a W x H picker that the control keeps drawing itself.
  static RECT InnerRect(int width, int height, bool timePicker);

  bool dropped() const { return dropped_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  bool IsTimePicker() const;
  void PaintFrame();
  void OnSetCursor();

  bool dropped_ = false;
  int repaintCount_ = 0;  // WM_SETCURSOR messages since the last reset
  UINT_PTR timerId_ = 100;
};
