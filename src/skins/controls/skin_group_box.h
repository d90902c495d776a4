// omSkinGroupBox skins a group box (kind 113, style "groupbox"): a frame
// from the style's items "groupbox.rect" and a caption from its items
// "groupbox.text", over the parent's picture. It paints the whole window
// itself in WM_PAINT, through a memory DC, with no buffer kept between
// paints, and never over its sibling windows, which usually lie inside it.
#pragma once

#include <windows.h>

#include "drawing/resources/gdi_admin.h"
#include "skins/core/skin_base.h"
#include "skins/core/transparency.h"

class omSkinGroupBox : public omSkinBase {
 public:
  omSkinGroupBox();
  ~omSkinGroupBox() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ApplyStyle() override;

  // Paints the whole group box into a DC of its client area.
  void Paint(HDC dc);
  // Removes the visible sibling windows that overlap the group box from the
  // DC's clipping, above and below it in Z order alike.
  void ClipSiblings(HDC dc);

  // Where the caption of a text extent lies in the client rectangle, by the
  // BS_LEFT, BS_RIGHT and BS_CENTER bits of the window style.
  static RECT CaptionRect(const RECT& client, SIZE text, int offsetX, int offsetY, LONG style);

  int textOffsetX() const { return textOffsetX_; }
  int textOffsetY() const { return textOffsetY_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

  omTransparency transparency_;
  int textOffsetX_ = 5;
  int textOffsetY_ = 0;
  om::SharedFont font_;  // the skin's "default", which measures the caption
};
