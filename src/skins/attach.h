// Attaching skins by kind: which skin class each SkinKind makes and with
// which default style, the automatic skinning of a dialog's children through
// the window-class table, and the plain skin object that an unskinned parent
// gets so that it reflects its notifications to a skinned control.
#pragma once

#include <windows.h>

#include <memory>

class omSkinBase;

namespace om {

// How omSkinWindow treats one kind.
struct KindEntry {
  int kind;
  const char* defaultStyle;  // null: the caller must name one
  bool hookParent;           // the control works from reflected notifications
  bool storeKind;            // the kind goes into the object's kind field
  std::unique_ptr<omSkinBase> (*create)();
};

// The entry of a kind omSkinWindow accepts, or null.
const KindEntry* FindKindEntry(int kind);

bool SkinWindow(HWND hwnd, int kind, const char* style, bool skinChildren);
bool SkinLayerWindow(HWND hwnd, const char* style);
// Skins every direct child by its window class; false only for a parent
// that is not a window.
bool SkinChildWindows(HWND parent);
// The kind the child walk gives a window class and button style, or -1.
int KindOfChild(const char* className, LONG style);
void HookParentWindow(HWND control);

}  // namespace om
