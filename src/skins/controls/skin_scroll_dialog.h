// omSkinScrollDialog skins a scrolled dialog (kind 111): a child dialog or
// window painted from its style like a child dialog, whose own scroll bars
// are drawn from the skin by the scroll-bar engine through an embedded
// omScrollBarHelper. The dialog never shows the over or down looks of its
// style. When the skin gives its bars no picture grid the window keeps the
// system's bars and paints its non-client area itself.
#pragma once

#include <windows.h>

#include "scrollbars/scroll_bar_helper.h"
#include "skins/core/skin_control.h"

class omSkinScrollDialog : public omSkinControl {
 public:
  omSkinScrollDialog();
  ~omSkinScrollDialog() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ReloadStyle() override;
  void AdjustColor(int hue, int saturation, int lightness) override;
  void ClipPaintArea(HDC dc) override;

  const omScrollBarHelper& scrollBars() const { return scrollBars_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  LRESULT Paint();

  omScrollBarHelper scrollBars_;
};
