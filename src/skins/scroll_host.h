// omScrollBarHost is the one place where a skinned edit, list box, list view
// or tree view hosts the custom scroll bars of its window: it takes the
// scroll-bar style the skin names, attaches the bars, sees every message of
// the window first, answers their custom-draw notification and removes them
// again. The controls call only this class, so that the scroll-bar helper
// plugs in here and nowhere else.
//
// Until the helper is built into the library, Attach fails and the window
// keeps its system scroll bars, as it does when the skin names a scroll-bar
// style it lacks.
#pragma once

#include <windows.h>

#include <string>

class omScrollBarHost {
 public:
  // The custom-draw notification code of the custom scroll bars.
  static constexpr UINT kCustomDrawCode = 0xFFFFF001u;

  void SetStyle(const std::string& name) { styleName_ = name; }
  const std::string& styleName() const { return styleName_; }
  // True when the bars now draw the window's scroll bars.
  bool Attach(HWND hwnd);
  // Removes the bars and forgets the style.
  void Detach();
  bool attached() const { return window_ != nullptr; }

  // Sees a message of the window before the control does; the result
  // answers the bars' custom-draw notification.
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // A WM_NOTIFY of the bars' custom draw, which the host answers with the
  // result OnMessage kept.
  static bool IsCustomDraw(UINT msg, LPARAM lParam);

  void RepaintBars();
  void RefreshScrollInfo(int bar);
  void HideEmptyBar(int bar);
  void ClearEmptyRange(int bar);

 private:
  std::string styleName_;
  HWND window_ = nullptr;
};
