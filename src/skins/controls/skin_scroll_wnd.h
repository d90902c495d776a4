// omSkinScrollWnd is the light skin of a scrolling control that paints its
// own client area, such as a rich edit (kind 124) or a combo box's drop-down
// list: it adds the custom scroll bars of an embedded omScrollBarHelper and
// draws the control's frame from the display item "scrollwindow.border".
// The control keeps painting its client area and keeps calling the
// scroll-bar functions, which the redirection routes to the engine.
#pragma once

#include <windows.h>

#include "scrollbars/scroll_bar_helper.h"
#include "skins/core/skin_base.h"

class omDisplayItem;

class omSkinScrollWnd : public omSkinBase {
 public:
  omSkinScrollWnd();
  ~omSkinScrollWnd() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ApplyStyle() override;
  void ReloadStyle() override;
  void AdjustColor(int hue, int saturation, int lightness) override;

  // The frame into the window's own DC.
  bool PaintBorder();
  // The frame into any DC of the whole window; nothing on a side without a
  // non-client frame.
  void DrawBorder(HDC dc);

  const omScrollBarHelper& scrollBars() const { return scrollBars_; }
  bool hasBorder() const { return hasBorder_; }
  // A list inside a simple combo box has the combo box's frame around it.
  void set_hasBorder(bool on) { hasBorder_ = on; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;

 private:
  LRESULT OnPrint(WPARAM wParam, LPARAM lParam);

  omScrollBarHelper scrollBars_;
  bool hasBorder_ = true;
  omDisplayItem* borderItem_ = nullptr;  // in the style copy
};
