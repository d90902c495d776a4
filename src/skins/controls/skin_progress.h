// omSkinProgress skins a progress bar (kind 119, style "progress") by
// painting it whole from three image and text items: "progress.bk" over the
// window, "progress.step" over the filled part of the bar rectangle (the
// window inset by the style's `progressinfo` paddings) and "progress.text"
// laid out in the filled part. The control keeps its range and position;
// the skin reads them after every change and keeps the window text at the
// percentage; a text item with content "#default" shows the window text as
// it changes, the percentage or whatever the host writes there.
#pragma once

#include <windows.h>

#include <string>

#include "skins/core/skin_base.h"
#include "skins/core/transparency.h"

class omDisplayImage;
class omDisplayItem;

class omSkinProgress : public omSkinBase {
 public:
  omSkinProgress();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ApplyStyle() override;

  // The whole percentage of position in [low, high]; a range of zero width
  // counts as one. Kept within int for any input.
  static int Percent(int low, int high, int position);
  // The filled part of the bar rectangle at a percentage.
  static RECT FilledRect(const RECT& bar, int percent, bool vertical);
  static std::string PercentText(int percent);

  int percent() const { return Percent(low_, high_, position_); }
  const RECT& barRect() const { return barRect_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

 private:
  // Reads the range and position and writes the percentage as window text.
  void Refresh();
  void UpdateBarRect();
  void DeriveFromStyle();
  LRESULT Paint(bool validate);

  omDisplayImage* background_ = nullptr;  // in the style copy
  omDisplayImage* step_ = nullptr;
  omDisplayItem* text_ = nullptr;
  RECT barRect_{};
  int leftPad_ = 0;
  int topPad_ = 0;
  int low_ = 0;
  int high_ = 100;
  int stepSize_ = 10;  // kept, not drawn
  int position_ = 0;
  omTransparency transparency_;
};
