// The exports of skinned menus: tracking a popup menu, building a menu bar
// and switching the popup frame.
#include <ormelle.h>

#include "exports/guarded.h"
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
omAddMenuBar(HWND parent, HWND* toolbar, HMENU menu, const char* toolbarStyle,
             const char* popupStyle, BOOL embed) {
  (void)parent, (void)menu, (void)toolbarStyle, (void)popupStyle, (void)embed;
  if (toolbar) *toolbar = nullptr;
  return 0;  // built by the menu bar
}
