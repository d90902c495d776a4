// omSkinButton skins push buttons (kind 103), check boxes (104) and radio
// buttons (105), and the caption buttons of the frame drawn in its client
// area (unset kind, as push buttons). omSkinSplitButton (123) is a push
// button whose right part reports its own press with SKM_SPLITCLICK.
//
// The button is switched to owner draw, so the system neither draws it nor
// keeps its check state: the skin keeps both, answers BM_GETCHECK, and
// paints the display items of its own button state through the painting
// core. The control's procedure still sees the mouse and keyboard and sends
// BN_CLICKED; the skin changes the check state first, so that the parent
// reads the new state in its handler.
#pragma once

#include <windows.h>

#include "skins/core/skin_control.h"

class omSkinButton : public omSkinControl {
 public:
  omSkinButton();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) override;
  void LockState(bool lock) override;
  void PaintOverlay() override;
  unsigned GetVisualState() const override { return buttonState_; }

  // The one way the look changes after attaching: nothing while locked or
  // when the request is not an allowed state; a checked button maps the
  // plain states to their checked forms.
  void SetButtonState(unsigned requested);
  void RestoreNormalState();
  // Check boxes and radio buttons only, enabled, with 0 or 1.
  void SetCheck(WPARAM check);
  bool IsPointerOver() const;
  void UncheckRadioGroup();

 protected:
  void PreSubclass() override;
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleApplied() override;

  bool IsCheckable() const { return allowedStates_ == om::kCheckableStates; }
  unsigned NormalState() const;
  bool DoubleClickIsPress() const;
  void OnPress();
  // The click as the control will report it: a check box flips, a radio
  // button checks itself and unchecks its group.
  void Click();

  bool drawFocus_ = false;
  bool default_ = false;
  unsigned buttonState_ = om::STATE_NORMAL;
  bool pressed_ = false;
  bool checked_ = false;
  unsigned allowedStates_ = om::STATE_PLAIN;
  bool leaveTracking_ = false;

 private:
  LRESULT OnRelease(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  void ReadButtonSettings();

  bool spaceDown_ = false;  // a Space press the control will report
  LONG originalType_ = -1;  // the button type before owner draw
};

class omSkinSplitButton : public omSkinButton {
 public:
  omSkinSplitButton();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnAttach() override;
  void OnStyleApplied() override;

 private:
  static constexpr int kDefaultSplitOffset = 15;

  // The split from the style's "splitwidth", at the width the button has
  // now: a later resize does not move it, a new skin does.
  void TakeSplitOffset();
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);

  int splitOffset_ = kDefaultSplitOffset;  // from the left edge; the right part starts there
};
