#include "skins/menus/skin_menu.h"

omSkinMenu::omSkinMenu() {
  styleName_ = "menu";
}

omSkinMenu::~omSkinMenu() = default;

int omSkinMenu::ShowPopup(const char*, HMENU menu, UINT flags, int x, int y, HWND owner) {
  return ::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

LRESULT omSkinMenu::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

void omSkinMenu::OnPopupMessage(HWND, UINT, WPARAM&, LPARAM&) {}
void omSkinMenu::AddPopup(HWND) {}
void omSkinMenu::OnAttach() {}
void omSkinMenu::OnDetach() {
  omSkinBase::OnDetach();
}
void omSkinMenu::OnStyleReleasing() {
  omSkinBase::OnStyleReleasing();
}

namespace om {

int TrackSkinnedPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const char* style) {
  omSkinMenu skin;
  return skin.ShowPopup(style, menu, flags, x, y, owner);
}

void InstallMenuHook() {}
void RemoveMenuHook() {}
bool MenuHookInstalled() {
  return false;
}

}  // namespace om
