// omTreeControl, the host's handle of a tree widget: every member finds out
// whether its tree still exists, checks the item it is given, holds the
// widget for the length of the call (the host may destroy the window from
// inside it) and forwards. A tree that is gone answers the failure value.
#define ORMELLE_DEFINING_CLASSES
#include <ormelle.h>

#include <algorithm>
#include <cstring>

#include "exports/guarded.h"
#include "widgets/tree_widget.h"

namespace {

using Item = omWidgetTreeItem;

constexpr unsigned kNormal = OMTREE_NORMAL;
constexpr unsigned kHot = OMTREE_HOT;
constexpr unsigned kSelected = OMTREE_SELECTED;

// The widget's item, or null for null and for a handle it does not know.
Item* ItemOf(omWidgetTree* tree, HTREEITEM handle) {
  return tree->Owns(handle) ? reinterpret_cast<Item*>(handle) : nullptr;
}

HTREEITEM HandleOf(const Item* item) {
  return reinterpret_cast<HTREEITEM>(const_cast<Item*>(item));
}

// Runs a member's body with the widget held; failure when the widget is
// gone or an exception escapes.
template <typename Result, typename Body>
Result Call(omWidgetTree* tree, Result failure, Body&& body) {
  return om::Guarded(failure, [&]() -> Result {
    if (!omWidgetTree::IsLive(tree)) return failure;
    omObjectGuard guard(tree);
    if (!tree->IsAttached()) return failure;
    return body();
  });
}

template <typename Body>
void CallVoid(omWidgetTree* tree, Body&& body) {
  Call(tree, 0, [&] {
    body();
    return 0;
  });
}

// The row's copy of its template; null for an unknown item or one without.
omRowStyle* InstanceOf(omWidgetTree* tree, HTREEITEM handle) {
  Item* item = ItemOf(tree, handle);
  return item ? item->instance.get() : nullptr;
}

std::string Text(const char* text) {
  return text ? text : "";
}

}  // namespace

omTreeControl::omTreeControl(void* widget) : tree_(static_cast<omWidgetTree*>(widget)) {}

omTreeControl::omTreeControl(const omTreeControl& other) = default;

omTreeControl& omTreeControl::operator=(const omTreeControl& other) = default;

omTreeControl::~omTreeControl() = default;

void* omTreeControl::operator new(size_t size) {
  return ::operator new(size);
}

void omTreeControl::operator delete(void* block) {
  ::operator delete(block);
}

omTreeControl* omTreeControl::CreateTreeWidget(HWND hwnd, const char* style) {
  return om::Guarded(static_cast<omTreeControl*>(nullptr), [&]() -> omTreeControl* {
    if (!::IsWindow(hwnd)) return nullptr;
    auto tree = std::make_unique<omWidgetTree>();
    if (!tree->Attach(hwnd, style, true, false)) return nullptr;
    // The window owns the widget from here on.
    omWidgetTree* attached = tree.release();
    return new omTreeControl(attached);
  });
}

// --- Items ---------------------------------------------------------------------------

HTREEITEM omTreeControl::InsertItem(const char* text, const char* itemStyle, HTREEITEM parent,
                                    HTREEITEM insertAfter) {
  return Call(tree_, HTREEITEM{}, [&] {
    Item* under = parent ? ItemOf(tree_, parent) : nullptr;
    if (parent && !under) return HTREEITEM{};
    return HandleOf(tree_->InsertItem(text, itemStyle, under, insertAfter));
  });
}

int omTreeControl::DeleteItem(HTREEITEM item) {
  return Call(tree_, 1, [&] {
    if (Item* known = ItemOf(tree_, item)) tree_->DeleteItem(known, true);
    return 1;
  });
}

int omTreeControl::DeleteAllItems() {
  return Call(tree_, 1, [&] { return tree_->DeleteAllItems() ? 1 : 0; });
}

int omTreeControl::MoveItem(HTREEITEM item, HTREEITEM newParent) {
  return Call(tree_, 0, [&] {
    Item* moved = ItemOf(tree_, item);
    Item* under = newParent ? ItemOf(tree_, newParent) : nullptr;
    if (!moved || (newParent && !under)) return 0;
    return tree_->MoveItem(moved, under) ? 1 : 0;
  });
}

int omTreeControl::Expand(HTREEITEM item, UINT code) {
  return Call(tree_, 1, [&] {
    Item* known = ItemOf(tree_, item);
    if (!known) return 1;
    switch (code) {
      case TVE_COLLAPSE:
        tree_->Expand(known, false);
        break;
      case TVE_EXPAND:
        tree_->Expand(known, true);
        break;
      case TVE_TOGGLE:
        tree_->Expand(known, !known->expanded);
        break;
    }
    return 1;
  });
}

int omTreeControl::EnsureVisible(HTREEITEM item) {
  return Call(tree_, 1, [&] {
    if (Item* known = ItemOf(tree_, item)) tree_->EnsureVisible(known);
    return 1;
  });
}

int omTreeControl::SortChildren(HTREEITEM item) {
  return Call(tree_, 1, [&] {
    Item* known = ItemOf(tree_, item);
    if (item && !known) return 1;
    return tree_->SortChildren(known) ? 1 : 0;
  });
}

int omTreeControl::SortChildrenCB(LPTVSORTCB sort) {
  return Call(tree_, 1, [&] { return tree_->SortChildrenCB(sort) ? 1 : 0; });
}

// --- Selection and navigation ----------------------------------------------------------

void omTreeControl::SelectItem(HTREEITEM item) {
  CallVoid(tree_, [&] {
    Item* known = ItemOf(tree_, item);
    if (!item || known) tree_->SelectItem(known);
  });
}

HTREEITEM omTreeControl::GetSelectedItem() {
  return Call(tree_, HTREEITEM{}, [&] { return HandleOf(tree_->selected()); });
}

HTREEITEM omTreeControl::GetRootItem() {
  return Call(tree_, HTREEITEM{}, [&] { return HandleOf(tree_->GetRoot()->firstChild); });
}

HTREEITEM omTreeControl::GetParentItem(HTREEITEM item) {
  return Call(tree_, HTREEITEM{}, [&] {
    const Item* known = ItemOf(tree_, item);
    if (!known || !known->parent || !known->parent->parent) return HTREEITEM{};
    return HandleOf(known->parent);
  });
}

HTREEITEM omTreeControl::GetChildItem(HTREEITEM item) {
  return Call(tree_, HTREEITEM{}, [&] {
    const Item* known = ItemOf(tree_, item);
    return known ? HandleOf(known->firstChild) : HTREEITEM{};
  });
}

HTREEITEM omTreeControl::GetChildItem(HTREEITEM item, int n) {
  return Call(tree_, HTREEITEM{}, [&] {
    const Item* parent = item ? ItemOf(tree_, item) : tree_->GetRoot();
    return parent ? HandleOf(omWidgetTree::GetChildAt(parent, n)) : HTREEITEM{};
  });
}

HTREEITEM omTreeControl::GetPrevSiblingItem(HTREEITEM item) {
  return Call(tree_, HTREEITEM{}, [&] {
    const Item* known = ItemOf(tree_, item);
    return known ? HandleOf(known->prevSibling) : HTREEITEM{};
  });
}

HTREEITEM omTreeControl::GetNextSiblingItem(HTREEITEM item) {
  return Call(tree_, HTREEITEM{}, [&] {
    const Item* known = ItemOf(tree_, item);
    return known ? HandleOf(known->nextSibling) : HTREEITEM{};
  });
}

int omTreeControl::GetChildrenCount(HTREEITEM item) {
  return Call(tree_, 0, [&] {
    const Item* parent = item ? ItemOf(tree_, item) : tree_->GetRoot();
    return parent ? parent->childCount : 0;
  });
}

int omTreeControl::ItemHasChildren(HTREEITEM item) const {
  return Call(tree_, 0, [&] {
    const Item* known = ItemOf(tree_, item);
    return known ? known->childCount : 0;
  });
}

int omTreeControl::IsItemExpanded(HTREEITEM item) {
  return Call(tree_, 0, [&] {
    const Item* known = ItemOf(tree_, item);
    return known && known->expanded ? 1 : 0;
  });
}

HTREEITEM omTreeControl::HitTest(int x, int y) const {
  return Call(tree_, HTREEITEM{}, [&] { return HandleOf(tree_->HitTest(x, y)); });
}

int omTreeControl::GetItemRect(HTREEITEM item, RECT* rect) {
  return Call(tree_, 0, [&] {
    const Item* known = ItemOf(tree_, item);
    return known && tree_->GetItemRect(known, rect) ? 1 : 0;
  });
}

int omTreeControl::GetItemState(HTREEITEM item) {
  return Call(tree_, OMTREE_NORMAL, [&] {
    const Item* known = ItemOf(tree_, item);
    if (known && known == tree_->selected()) return OMTREE_SELECTED;
    if (known && known == tree_->hot()) return OMTREE_HOT;
    return OMTREE_NORMAL;
  });
}

// --- Text and data -----------------------------------------------------------------

int omTreeControl::GetItemText(HTREEITEM item, char* buffer, int size) {
  return Call(tree_, 0, [&] {
    const Item* known = ItemOf(tree_, item);
    if (!known || !buffer || size < 1) return 0;
    const size_t copied = std::min(known->text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, known->text.data(), copied);
    buffer[copied] = '\0';
    return 1;
  });
}

void omTreeControl::SetItemText(HTREEITEM item, const char* text) {
  CallVoid(tree_, [&] {
    if (Item* known = ItemOf(tree_, item)) tree_->SetItemText(known, text);
  });
}

unsigned long omTreeControl::GetItemData(HTREEITEM item) {
  return Call(tree_, 0UL, [&] {
    const Item* known = ItemOf(tree_, item);
    return known ? known->data : 0UL;
  });
}

void omTreeControl::SetItemData(HTREEITEM item, unsigned long data) {
  CallVoid(tree_, [&] {
    if (Item* known = ItemOf(tree_, item)) known->data = data;
  });
}

// --- Heights ---------------------------------------------------------------------------

int omTreeControl::GetItemHeight(HTREEITEM item, int state) {
  return Call(tree_, -1, [&] {
    const Item* known = ItemOf(tree_, item);
    if (!known) return -1;
    switch (static_cast<unsigned>(state)) {
      case kNormal:
        return known->normalHeight;
      case kHot:
        return known->hotHeight;
      case kSelected:
        return known->selectedHeight;
    }
    return omWidgetTreeItem::kDefaultHeight;
  });
}

void omTreeControl::SetItemHeight(HTREEITEM item, int height, UINT stateMask) {
  CallVoid(tree_, [&] {
    if (Item* known = ItemOf(tree_, item)) tree_->SetItemHeight(known, height, stateMask);
  });
}

void omTreeControl::SetLevelItemHeight(int level, UINT stateMask, int height) {
  CallVoid(tree_, [&] { tree_->SetLevelItemHeight(level, stateMask, height); });
}

void omTreeControl::ResetItemHeight() {
  CallVoid(tree_, [&] { tree_->ResetItemHeight(); });
}

void omTreeControl::SetLevelIndent(BOOL on) {
  CallVoid(tree_, [&] {
    tree_->SetLevelIndent(on != FALSE);
    tree_->InvalidateAll();
  });
}

// --- The row's own template --------------------------------------------------------------

int omTreeControl::SetDrawItemValue(HTREEITEM item, const char* itemId, const char* value,
                                    BOOL redraw) {
  return Call(tree_, 0, [&] {
    omRowStyle* row = InstanceOf(tree_, item);
    if (!row) return 0;
    const bool taken = row->SetDrawItemValue(Text(itemId), Text(value));
    if (taken && redraw) tree_->RedrawItem(ItemOf(tree_, item));
    return taken ? 1 : 0;
  });
}

int omTreeControl::SetDrawItemValueOfEventItem(HTREEITEM item, const char* eventItemId,
                                               const char* itemId, const char* value, BOOL) {
  return Call(tree_, 0, [&] {
    if (omRowStyle* row = InstanceOf(tree_, item)) {
      row->SetEventItemChildValue(Text(eventItemId), Text(itemId), Text(value));
    }
    return 0;
  });
}

int omTreeControl::SetToolTipsOfEventItem(HTREEITEM item, const char* eventItemId,
                                          const char* text) {
  return Call(tree_, 0, [&] {
    omRowStyle* row = InstanceOf(tree_, item);
    return row && row->SetEventItemToolTip(Text(eventItemId), Text(text)) ? 1 : 0;
  });
}

// Changes the row's copy and repaints the row when asked; 0 without a copy.
template <typename Change>
static int ChangeRow(omWidgetTree* tree, HTREEITEM item, BOOL redraw, Change&& change) {
  return Call(tree, 0, [&] {
    omRowStyle* row = InstanceOf(tree, item);
    if (!row) return 0;
    change(*row);
    if (redraw) tree->RedrawItem(ItemOf(tree, item));
    return 1;
  });
}

int omTreeControl::EnableEventItem(HTREEITEM item, const char* eventItemId, BOOL enable,
                                   BOOL redraw) {
  return ChangeRow(tree_, item, redraw,
                   [&](omRowStyle& row) { row.EnableEventItem(Text(eventItemId), enable != 0); });
}

int omTreeControl::SetDrawItemVisible(HTREEITEM item, int first, int last, BOOL visible,
                                      BOOL redraw) {
  return ChangeRow(tree_, item, redraw, [&](omRowStyle& row) {
    row.SetDrawItemVisibleRange(first, last, visible != 0);
  });
}

int omTreeControl::SetDrawItemVisibleEx(HTREEITEM item, const char* itemId, BOOL visible,
                                        BOOL redraw) {
  return ChangeRow(tree_, item, redraw,
                   [&](omRowStyle& row) { row.SetDrawItemVisible(Text(itemId), visible != 0); });
}

// --- Layout ------------------------------------------------------------------------------

void omTreeControl::RedrawWindow() {
  CallVoid(tree_, [&] { tree_->RedrawWindow(); });
}

void omTreeControl::LockUpdate(BOOL lock) {
  CallVoid(tree_, [&] { tree_->LockUpdate(lock != FALSE); });
}

// --- Drag and drop ---------------------------------------------------------------------

void omTreeControl::SetItemDrag(HTREEITEM item, UINT flags) {
  CallVoid(tree_, [&] {
    if (Item* known = ItemOf(tree_, item)) known->dragFlags |= flags;
  });
}

UINT omTreeControl::GetItemDrag(HTREEITEM item) {
  return Call(tree_, 0U, [&] {
    const Item* known = ItemOf(tree_, item);
    return known ? known->dragFlags : 0U;
  });
}

void omTreeControl::EnableDragDrop(BOOL enable, UINT message, BOOL toParent) {
  CallVoid(tree_, [&] { tree_->EnableDragDrop(enable != FALSE, message, toParent != FALSE); });
}
