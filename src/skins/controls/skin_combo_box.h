// omSkinComboBox skins a combo box (kind 110, style "combobox") of any of
// the three types. The combo box paints its own parts first; the skin then
// paints its picture over everything but the edit field (drop-down), the
// edit field and the list (simple) or the selection text (drop-down list).
// It places the edit field or the list inside the style's edit margins and
// skins the list window as a scrolled window (omSkinScrollWnd) with the
// style the skin names for it, so that the drop-down list gets the skin's
// border and scroll bars.
//
// A drop-down list may not exist yet when the skin attaches: a 10 ms timer
// looks for it until it does. The list's skin object belongs to the list
// window; this object only marks the list as skinned and takes the mark
// away again when it goes.
#pragma once

#include <windows.h>

#include <string>

#include "skins/core/skin_control.h"

class omSkinComboBox : public omSkinControl {
 public:
  enum ComboType : int { kSimple = 1, kDropDown = 2, kDropDownList = 3 };

  omSkinComboBox();
  ~omSkinComboBox() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ClipPaintArea(HDC dc) override;

  // Skins the drop-down list once; true when it is done, now or before.
  bool SkinDropList();

  ComboType comboType() const { return type_; }
  const RECT& editMargin() const { return editMargin_; }
  HWND markedList() const { return markedList_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleApplied() override;

 private:
  // The edit margins and the list's style name, at attach and at reload.
  void DeriveFromStyle();
  // The edit field of a drop-down combo box, or the list of a simple one,
  // inside the margins. The combo box puts them back at its own places when
  // it is resized or given a font.
  void PlaceParts();
  LRESULT OnPaint();
  void StopListTimer();

  HWND markedList_ = nullptr;
  RECT editMargin_{};
  std::string listStyle_;
  ComboType type_ = kDropDown;
  bool timerRunning_ = false;
};
