// omSkinToolbarCtrl skins a common toolbar (kind 122, style "toolbarctrl")
// through custom draw: every button is painted with the style's display
// list, showing the button's text, in the look of its state (normal, over
// or down); the toolbar's own button images are not drawn. The background is
// the display item "toolbar.control.bk", or the parent's picture for a
// transparent style; a style with neither leaves it to the control.
//
// The custom-draw notifications reach the skin only when the parent reflects
// them, so attaching by kind hooks the toolbar's parent. The toolbar window
// stays the host's (or the menu bar's, which derives from this class).
#pragma once

#include <windows.h>
// windows.h must come first.
#include <commctrl.h>

#include "skins/core/skin_base.h"
#include "skins/core/transparency.h"

class omDisplayItem;

class omSkinToolbarCtrl : public omSkinBase {
 public:
  omSkinToolbarCtrl();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header) override;
  void ApplyStyle() override;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

  void EraseBackground(HDC dc);
  void PaintButton(const NMCUSTOMDRAW& draw);
  // What the window takes from the style, at attach and at every reload.
  virtual void DeriveFromStyle();

 private:
  omTransparency transparency_;
  omDisplayItem* background_ = nullptr;  // in the style copy
};
