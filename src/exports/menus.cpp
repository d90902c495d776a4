// The exports of skinned menus: tracking a popup menu, building a menu bar
// and switching the popup frame.
#include <ormelle.h>

#include "exports/guarded.h"
#include "platform/handles.h"
#include "runtime/subclass.h"
#include "skins/core/skin_types.h"
#include "skins/frames/skin_dialog_ex.h"
#include "skins/menus/menu_tool_bar.h"
#include "skins/menus/skin_menu.h"

ORMELLE_FUNC(BOOL)
omTrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner, const char* style) {
  return om::Guarded(FALSE, [&] { return om::TrackSkinnedPopup(menu, flags, x, y, owner, style); });
}

ORMELLE_FUNC(int) omEnableMenuNoBorder(BOOL enable) {
  return om::Guarded(1, [&] {
    if (enable) {
      om::InstallMenuHook();
    } else {
      om::RemoveMenuHook();
    }
    return 1;
  });
}

ORMELLE_FUNC(int)
omAddMenuBar(HWND parent, HWND* toolbarOut, HMENU menu, const char* toolbarStyle,
             const char* popupStyle, BOOL embed) {
  if (toolbarOut) *toolbarOut = nullptr;
  // A bar in another process's window (the desktop, say) would hear nothing
  // of its parent and outlive the host's windows.
  if (!om::IsWindowOfThisProcess(parent)) return 0;
  return om::Guarded(0, [&] {
    if (!menu) return 1;  // no menu, no bar
    HWND toolbar = omMenuToolBar::Create(menu, parent, toolbarStyle, popupStyle);
    if (!toolbar) return 0;
    if (toolbarOut) *toolbarOut = toolbar;
    if (!embed) {
      // The host places the bar itself.
      om::ModifyWindowStyle(0, toolbar, CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER);
      return 1;
    }
    if (auto* frame = dynamic_cast<omSkinDialogEx*>(om::FindSkin(parent));
        frame && frame->kind() == SK_DIALOGEX) {
      // Placing the bar moves the host's children, whose procedures may
      // destroy the frame.
      omObjectGuard guard(frame);
      frame->SetMenuBar(toolbar);
    } else if (!::GetPropA(toolbar, om::kPropMainToolbar)) {
      // A frame skinned later adopts it.
      ::SetPropA(toolbar, om::kPropMainToolbar, toolbar);
    }
    return 1;
  });
}
