// omScrollBarHost is the one place where a skinned edit, list box, list view,
// tree view or tree widget hosts the custom scroll bars of its window: it
// takes the scroll-bar style the skin names, attaches the bars through the
// scroll-bar helper, sees every message of the window first, answers their
// custom-draw notification and removes them again. The controls call only
// this class. A style the skin lacks, or one without a picture grid, leaves
// the window its system scroll bars.
#pragma once

#include <windows.h>

#include <string>

#include "scrollbars/scroll_bar_helper.h"

class omScrollBarHost {
 public:
  void SetStyle(const std::string& name) { styleName_ = name; }
  const std::string& styleName() const { return styleName_; }
  // True when the bars now draw the window's scroll bars. Called again, it
  // takes the style anew (a new skin's picture and sizes), or gives the
  // window its system bars back when the style no longer serves.
  bool Attach(HWND hwnd);
  // Removes the bars and forgets the style.
  void Detach();
  bool attached() const { return helper_.attached(); }

  // Sees a message of the window before the control does; the result
  // answers the bars' custom-draw notification.
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // A WM_NOTIFY of the bars' custom draw, which the host answers with the
  // result OnMessage kept.
  static bool IsCustomDraw(UINT msg, LPARAM lParam);

  void RepaintBars() { helper_.RepaintBars(); }
  void RefreshScrollInfo(int bar) { helper_.RefreshScrollInfo(bar); }
  void HideEmptyBar(int bar) { helper_.HideEmptyBar(bar); }
  void ClearEmptyRange(int bar) { helper_.ClearEmptyRange(bar); }

 private:
  std::string styleName_;
  omScrollBarHelper helper_;
};
