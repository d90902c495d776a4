// omSkinTabCtrl skins a tab control (kind 117, style "tabctrl") by painting
// it whole into an off-screen picture of the window: the style's background
// colour and "tabctrl.bk", then every tab drawn with the style's display
// list in the tab's look (checked for the selected tab, normal otherwise)
// with the tab's text put into the list and its image-list icon on top. The
// control keeps its selection, keyboard and scroll arrows; when the tabs do
// not fit, its up-down child is sized from `tabctrlinfo` and skinned with
// the style's `spinstyle`.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/mem_dc.h"
#include "skins/core/skin_base.h"
#include "skins/core/transparency.h"

class omSkinTabCtrl : public omSkinBase {
 public:
  omSkinTabCtrl();
  ~omSkinTabCtrl() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Where the n-th drawn tab goes, from the control's own rectangle of the
  // tab: first is true for the first tab drawn.
  static RECT TabRect(RECT control, bool first, int marginLeft, int marginTop, int tabSpace);
  // The up-down rectangle after spinsize (w, h): it keeps its bottom-right
  // corner; a zero or equal dimension stays.
  static RECT SizedSpinRect(RECT spin, int width, int height);

  const RECT& spinRect() const { return spinRect_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleApplied() override;

 private:
  void DeriveFromStyle();
  // The control's scroll arrows, or null while the tabs fit.
  HWND UpDown() const;
  void PlaceSpin();
  void SkinSpin();
  void MakeBuffer();
  void Paint();
  void PaintBackground(HDC dc);
  // The selection and the control's own rectangle of every tab.
  struct TabLayout {
    int selected = -1;
    std::vector<RECT> tabs;
    bool operator==(const TabLayout& other) const {
      return selected == other.selected &&
             std::equal(tabs.begin(), tabs.end(), other.tabs.begin(), other.tabs.end(),
                        [](const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; });
    }
  };
  TabLayout CurrentLayout() const;
  void PaintTabs(const TabLayout& layout);
  // A tab as it is drawn: its place in the window, label and image.
  struct DrawnTab {
    int index = 0;
    RECT rect{};
    std::string text;
    int image = -1;
  };
  // The size of a tab's scratch picture; false when there is nothing to draw.
  bool ScratchSize(const RECT& rect, int* w, int* h) const;
  // The control's font when the skin's makes a label too wide, else null.
  HFONT FittingFont(const std::vector<DrawnTab>& tabs);
  void PaintTab(const DrawnTab& tab, bool selected, HFONT font);
  void RefreshControlsOnPage();

  std::unique_ptr<omMemDC> buffer_;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
  int marginLeft_ = 0;
  int marginTop_ = 0;
  int tabSpace_ = 4;
  int iconX_ = 0;
  int iconY_ = 0;
  RECT spinRect_{};  // relative to the window rectangle
  std::string spinStyle_;
  bool spinSkinned_ = false;
  omTransparency transparency_;
  TabLayout paintedLayout_;  // of the last paint
};
