// omSkinMenu skins one popup menu for the length of one TrackPopupMenu call.
// It lives on the caller's stack: it stacks itself on the owner window as its
// newest skin object, turns the menu's items (and those of its submenus)
// owner-drawn and answers the owner's WM_MEASUREITEM and WM_DRAWITEM for
// menus from its style. The popup windows themselves are reached through the
// thread's call-window-procedure hook, which subclasses each menu window as
// it is created, takes its system frame away and paints its background.
//
// Ownership: the object owns its style copy and one background picture per
// open popup window, each freed when that popup is destroyed. No popup keeps
// a pointer to the object once tracking has ended.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/mem_dc.h"
#include "skins/core/skin_base.h"

class omDisplayItem;

class omSkinMenu : public omSkinBase {
 public:
  omSkinMenu();
  ~omSkinMenu() override;

  // Attaches to the owner on top of its skin objects, makes the menu
  // owner-drawn (it stays so afterwards) and tracks it. Returns TrackPopupMenu's result. A missing
  // style tracks the menu as the system draws it.
  int ShowPopup(const char* styleName, HMENU menu, UINT flags, int x, int y, HWND owner);

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // The popup window's part of the popup procedure; may change the
  // parameters before the previous procedure sees them.
  void OnPopupMessage(HWND popup, UINT msg, WPARAM& wParam, LPARAM& lParam);

  // A popup of this menu was subclassed by the hook.
  void AddPopup(HWND popup);
  // After the popup's own paint: its client area around the items.
  void PaintPopupMargins(HWND popup);

 protected:
  void ApplyStyle() override;
  void OnDetach() override;
  void OnStyleReleasing() override;

 private:
  void MakeOwnerDraw(HMENU menu);
  LRESULT MeasureItem(MEASUREITEMSTRUCT* measure);
  LRESULT DrawItem(const DRAWITEMSTRUCT* draw);
  void ColourSubmenuArrow(HDC target, HDC item, int w, int h, uint32_t state) const;
  void OnPopupPosChanging(HWND popup, WINDOWPOS* position);
  void PaintPopupFrame(HWND popup);
  void PrintPopup(HWND popup, HDC target, LPARAM options);
  // The picture of the whole popup window, made on first need.
  omMemDC* GetPopupBackground(HWND popup);
  void ForgetPopupBackground(HWND popup);
  // Hands every popup still alive back to its own procedure.
  void ReleasePopups();

  bool regionGuard_ = false;  // set while a popup's region is applied
  HMENU menu_ = nullptr;
  int iconX_ = 5;
  int iconY_ = 2;
  int itemHeight_ = 16;
  int separatorHeight_ = 3;
  int borderWidth_ = 2;  // left inset of an item's content
  int iconWidth_ = 21;
  omDisplayItem* separatorItem_ = nullptr;  // in the style copy
  std::map<HWND, std::unique_ptr<omMemDC>> backgrounds_;
  std::string fontId_ = "default";
  HWND level0Popup_ = nullptr;  // the last parentless popup
  bool multiBackground_ = false;
  std::vector<HWND> popups_;
  omSkinMenu* previousMenu_ = nullptr;  // current before this one was shown
  HWND shadowRemoved_ = nullptr;        // a popup whose class lost its shadow
};

namespace om {

// Tracks a menu with a stack-made omSkinMenu and takes it off the owner again
// afterwards: the back end of omTrackPopupMenu and of the menu bar.
int TrackSkinnedPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const char* style);

// Shows a window's system menu as a skinned popup at a screen point, with
// its items enabled as the window's state allows, and posts the chosen
// command to the window. The items are left to the system's drawing
// afterwards, since the system also tracks that menu itself.
void TrackSystemMenu(HWND window, POINT screen);

// The thread's hook that subclasses popup menu windows while a skinned menu
// is tracked. Installing an installed hook, or removing a missing one, does
// nothing.
void InstallMenuHook();
void RemoveMenuHook();
bool MenuHookInstalled();

// Drops what is kept about the items of menus that no longer exist. Hosts
// often make a new menu for each tracking and destroy it afterwards; this
// runs before every tracking and when the library stops.
void ForgetDestroyedMenus();

// The text of a menu item, also while it is owner-drawn.
std::string MenuItemText(HMENU menu, UINT item, bool byPosition);
// The upper-case letter or digit after the first single ampersand of a menu
// text ("&&" stands for an ampersand), or 0.
char MnemonicOf(std::string_view text);
// The position of the first item whose mnemonic is the key (a character,
// compared without regard to case), enabled unless anyState; -1 for none.
int FindMnemonicItem(HMENU menu, UINT key, bool anyState = false);
// The popup menu windows of this thread that are showing.
int CountOpenPopupMenus();

}  // namespace om
