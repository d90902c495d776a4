// Values shared by every skin object: the kinds beyond the public ones and the
// window properties with which skins mark windows for one another. The
// visual states are the display items' (om::ItemStateFlags).
#pragma once

#include <windows.h>
#include <ormelle.h>

namespace om {

// The kind of a skin object that was not attached by kind (the public
// SK_... values are in ormelle.h); the exports that act by kind treat such
// objects as other windows. The tree widget has a kind of its own.
inline constexpr int kSkinUnset = 1;
inline constexpr int SK_WIDGETTREE = 201;

// The states a check box or radio button can show: the plain ones and every
// checked form.
inline constexpr unsigned kCheckableStates = 0x3787;

// A child window carrying it is left out of automatic child skinning.
inline constexpr char kPropNoSkin[] = ORMELLE_PROP_NO_SKIN;
// A window whose skin takes its background from the parent; the value is the
// window's own handle.
inline constexpr char kPropTransparentCtrl[] = "ormel_tranparentctrl_tag";
// A menu bar that a frame attached later adopts.
inline constexpr char kPropMainToolbar[] = "##ormel_maintoolbar_tag##";

// The lParam of SKM_PAINTCHILDBKGND: a transparent child asks its parent to
// paint the parent's picture under the child into dc (the child's window
// origin at 0, 0).
struct ChildBackgroundRequest {
  HDC dc;
  HWND child;
  int partial;  // nonzero: only rect, in the child's window coordinates
  RECT rect;
};

}  // namespace om
