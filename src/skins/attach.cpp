#include "skins/attach.h"

#include <ormelle.h>

#include <iterator>
#include <vector>

#include "runtime/last_error.h"
#include "skins/controls/skin_animate.h"
#include "skins/controls/skin_button.h"
#include "skins/controls/skin_combo_box.h"
#include "skins/controls/skin_date_time.h"
#include "skins/controls/skin_edit.h"
#include "skins/controls/skin_group_box.h"
#include "skins/controls/skin_progress.h"
#include "skins/controls/skin_scroll_bar.h"
#include "skins/controls/skin_scroll_dialog.h"
#include "skins/controls/skin_scroll_wnd.h"
#include "skins/controls/skin_slider.h"
#include "skins/controls/skin_spin_button.h"
#include "skins/controls/skin_tab_ctrl.h"
#include "skins/controls/skin_toolbar_ctrl.h"
#include "skins/core/skin_control.h"
#include "skins/frames/skin_dialog.h"
#include "skins/frames/skin_dialog_ex.h"
#include "skins/lists/skin_list_box.h"
#include "skins/lists/skin_list_ctrl.h"
#include "skins/lists/skin_tree_ctrl.h"
#include "theme/skin_admin.h"

namespace om {

namespace {

template <typename Skin>
std::unique_ptr<omSkinBase> Make() {
  return std::make_unique<Skin>();
}

// 112 (the header, made by the list-view skin) and 118 are not listed.
constexpr KindEntry kKinds[] = {
    {SK_DIALOGEX, "dialog", false, false, &Make<omSkinDialogEx>},
    {SK_DIALOG, "dialog", false, false, &Make<omSkinDialog>},
    {SK_CHILDDIALOG, "childdialog", false, true, &Make<omSkinControl>},
    {SK_BUTTON, "button", false, true, &Make<omSkinButton>},
    {SK_CHECKBUTTON, "checkbutton", false, true, &Make<omSkinButton>},
    {SK_RADIOBUTTON, "radiobutton", false, true, &Make<omSkinButton>},
    {SK_STATIC, "static", false, true, &Make<omSkinControl>},
    {SK_EDIT, "edit", false, false, &Make<omSkinEditEx>},
    {SK_LISTBOX, "listbox", true, false, &Make<omSkinListBox>},
    {SK_LISTCTRL, "listctrl", true, true, &Make<omSkinListCtrl>},
    {SK_COMBOBOX, "combobox", false, false, &Make<omSkinComboBox>},
    {SK_SCROLLDIALOG, "scrollwindow", false, false, &Make<omSkinScrollDialog>},
    {SK_GROUPBOX, "groupbox", false, false, &Make<omSkinGroupBox>},
    {SK_SCROLLBAR, "scrollbar", false, false, &Make<omSkinScrollBar>},
    {SK_SLIDERCTRL, "sliderctrl", true, false, &Make<omSkinSliderCtrl>},
    {SK_SPINBUTTON, "spinbutton", false, false, &Make<omSkinSpinButton>},
    {SK_TABCTRL, "tabctrl", true, false, &Make<omSkinTabCtrl>},
    {SK_PROGRESS, "progress", false, false, &Make<omSkinProgress>},
    {SK_ANIMATE, nullptr, false, false, &Make<omSkinAnimate>},
    {SK_TREECTRL, "treectrl", true, false, &Make<omSkinTreeCtrl>},
    {SK_TOOLBARCTRL, "toolbarctrl", true, false, &Make<omSkinToolbarCtrl>},
    {SK_SPLITBUTTON, "splitbutton", false, true, &Make<omSkinSplitButton>},
    {SK_SCROLLWINDOW, "scrollwindow", false, false, &Make<omSkinScrollWnd>},
    {SK_CUSTOM, nullptr, false, true, &Make<omSkinControl>},
    {SK_DATETIMECTRL, "datetimectrl", true, false, &Make<omSkinDateTimeCtrl>},
};

bool IsFrameKind(int kind) {
  return kind == SK_DIALOGEX || kind == SK_DIALOG || kind == SK_CHILDDIALOG;
}

// Attaches a made object: on success its window owns it.
bool AttachOwned(std::unique_ptr<omSkinBase> skin, HWND hwnd, const char* style) {
  if (!skin->Attach(hwnd, style, true, false)) return false;
  skin.release();
  return true;
}

}  // namespace

const KindEntry* FindKindEntry(int kind) {
  for (const KindEntry& entry : kKinds) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

bool SkinWindow(HWND hwnd, int kind, const char* style, bool skinChildren) {
  const KindEntry* entry = FindKindEntry(kind);
  if (!entry) return false;
  // Frames take "dialog" for a null name only; an empty one finds no style.
  const bool named = kind == SK_DIALOGEX || kind == SK_DIALOG ? style != nullptr : style && *style;
  if (!named && kind == SK_CUSTOM) {
    SetLastSkinError(SKERR_STYLE_REQUIRED);
    return false;
  }
  // The animation has no default: its name is passed on as given, so that
  // a missing one fails as a style the skin lacks.
  const char* name = named || kind == SK_ANIMATE ? style : entry->defaultStyle;

  if (entry->hookParent) HookParentWindow(hwnd);
  std::unique_ptr<omSkinBase> skin = entry->create();
  if (entry->storeKind) skin->set_kind(kind);
  const bool attached = AttachOwned(std::move(skin), hwnd, name);
  if (IsFrameKind(kind) && skinChildren) return SkinChildWindows(hwnd) && attached;
  return attached;
}

bool SkinLayerWindow(HWND hwnd, const char* style) {
  if (::IsWindow(hwnd)) ModifyWindowStyleEx(0, hwnd, WS_EX_LAYERED);
  return AttachOwned(std::make_unique<omSkinDialogEx>(true), hwnd, style ? style : "dialog");
}

int KindOfChild(const char* className, LONG style) {
  const int kind = omSkinAdmin::GetInstance().FindControlClassKind(className);
  if (kind != SK_BUTTON) return kind;
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return SK_CHECKBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return SK_RADIOBUTTON;
    case BS_GROUPBOX:
      return SK_GROUPBOX;
  }
  return SK_BUTTON;
}

bool SkinChildWindows(HWND parent) {
  if (!::IsWindow(parent)) return false;
  // Skinning a child may reach the host: walk a snapshot.
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  for (HWND child : children) {
    char className[512] = {};
    if (!::IsWindow(child) || !::GetClassNameA(child, className, sizeof(className))) continue;
    if (::GetPropA(child, kPropNoSkin)) continue;
    const int kind = KindOfChild(className, ::GetWindowLongA(child, GWL_STYLE));
    if (kind > 0) SkinWindow(child, kind, nullptr, false);
  }
  return true;
}

void HookParentWindow(HWND control) {
  HWND parent = ::GetParent(control);
  if (!parent || omHandleMap::GetInstance().Find(parent)) return;
  // A plain object paints nothing; its base handling reflects the parent's
  // notifications to the skinned control.
  auto relay = std::make_unique<omSkinBase>();
  if (relay->SubclassWindow(parent, true)) relay.release();
}

}  // namespace om
