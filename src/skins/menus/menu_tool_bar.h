// omMenuToolBar shows a window menu as a skinned toolbar: one text button per
// top-level item. Pressing a button opens the item's drop-down as a skinned
// popup menu under it. While a drop-down is open a message-filter hook
// watches the menu's modal loop: the pointer moving onto another button, or
// the left and right arrow keys, close the drop-down and post a switch to
// the next one, which opens once the host's loop has it; Escape closes; a
// mnemonic letter of the drop-down posts its command to the parent.
//
// Ownership: Create makes the toolbar as a child of the parent and attaches
// a new object to it, owned: it goes with the toolbar window. The menu stays
// the host's. The toolbar is given the style's text font, which the object
// holds for as long as the toolbar uses it.
#pragma once

#include <windows.h>

#include <string>

#include "drawing/resources/gdi_admin.h"
#include "skins/controls/skin_toolbar_ctrl.h"

class omMenuToolBar : public omSkinToolbarCtrl {
 public:
  // The control id of the toolbar window.
  static constexpr int kToolbarId = 1220;

  omMenuToolBar();
  ~omMenuToolBar() override;

  // Makes a toolbar, a child of parent, from the menu's top-level items and
  // a bar attached to it; null styles keep the defaults. Returns the
  // toolbar, or null with SKERR_MENUBAR when the system cannot make
  // toolbars, or with the attach's error when the style is missing (no
  // toolbar is left then).
  static HWND Create(HMENU menu, HWND parent, const char* toolbarStyle, const char* popupStyle);
  // Shows the drop-down of the open item and returns when it has closed.
  void OpenItem();
  // Alt and a letter: opens the top-level item whose mnemonic the key is
  // (through the host's loop, as a switch does). False when none has it.
  bool OpenByMnemonic(UINT key);

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // The hook's part: true when the menu must not see the message.
  bool FilterMessage(const MSG& msg);

 protected:
  void OnDetach() override;
  // The buttons are measured in the font the style draws their texts in.
  void DeriveFromStyle() override;

 private:
  // Makes the toolbar and attaches to it; see Create.
  bool Build(HMENU menu, HWND parent);
  int ButtonCount() const;
  int HitTest(POINT screen) const;
  void ReleaseOpenButton();
  // Closes the drop-down and has the given item's open next.
  void SwitchTo(int item);
  bool ChooseByMnemonic(UINT key);
  bool SubmenuShowsItsOwn(WPARAM key) const;

  std::string popupStyle_ = "menu";
  HMENU menu_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND owner_ = nullptr;
  int openItem_ = 0;
  POINT lastPointer_{};
  HWND noSkinWindow_ = nullptr;
  HMENU openMenu_ = nullptr;  // the drop-down while it is open
  bool openedByKey_ = false;  // the next drop-down opens with its first item lit
  om::SharedFont textFont_;   // held while the toolbar uses it
};
