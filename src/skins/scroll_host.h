// omScrollBarHost is the one place where a skinned edit, list box, list view,
// tree view or tree widget hosts the custom scroll bars of its window: it
// takes the scroll-bar style the skin names, attaches the bars, sees every
// message of the window first, answers their custom-draw notification and
// removes them again. The controls call only this class, so that the
// scroll-bar helper plugs in here and nowhere else.
//
// When the skin lacks the named style, or the style has no picture grid,
// Attach fails and the window keeps its system scroll bars.
#pragma once

#include <windows.h>

#include <string>

#include "scrollbars/scroll_bar_helper.h"

class omScrollBarHost {
 public:
  // The custom-draw notification code of the custom scroll bars.
  static constexpr UINT kCustomDrawCode = 0xFFFFF001u;

  // The scroll-bar style to attach; empty keeps the helper's default.
  void SetStyle(const std::string& name) { styleName_ = name; }
  const std::string& styleName() const { return styleName_; }
  // True when the bars now draw the window's scroll bars.
  bool Attach(HWND hwnd);
  // After a new skin: the same style name from it, or the system's bars
  // back when it has none to draw with.
  bool Reattach();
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
