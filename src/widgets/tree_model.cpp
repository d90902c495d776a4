// The item model of the tree widget: inserting, deleting, moving, sorting,
// expanding, and the table of row heights per depth.
#include <algorithm>
#include <memory>
#include <utility>

#include "drawing/styles/style.h"
#include "widgets/live_widgets.h"
#include "widgets/tree_widget.h"

namespace {

using Item = omWidgetTreeItem;

constexpr unsigned kNormal = 0x1;
constexpr unsigned kHot = 0x2;
constexpr unsigned kSelected = 0x100;

// The template an insertion takes without a name, and the id of the text
// items that show an item's text.
const std::string kDefaultId = "default";

// The next item after `at` in depth-first order inside top's subtree, top
// itself excluded; children are entered only when descend says so. No
// recursion, so depth costs no stack.
template <typename Descend>
Item* NextInSubtree(Item* at, const Item* top, Descend descend) {
  if (at->firstChild && descend(at)) return at->firstChild;
  while (at != top) {
    if (at->nextSibling) return at->nextSibling;
    at = at->parent;
  }
  return nullptr;
}

bool Always(const Item*) {
  return true;
}

}  // namespace

omWidgetTree::omWidgetTree() {
  styleName_ = "treewidget";
  kind_ = om::SK_WIDGETTREE;
  omLiveWidgets<omWidgetTree>::Add(this);
}

omWidgetTree::~omWidgetTree() {
  omLiveWidgets<omWidgetTree>::Remove(this);
}

bool omWidgetTree::IsLive(const void* widget) {
  return omLiveWidgets<omWidgetTree>::Contains(widget);
}

// --- Attaching and the style -------------------------------------------------

void omWidgetTree::TakeSettings() {
  info_ = style_ && style_->treectrlinfo ? &*style_->treectrlinfo : nullptr;
  if (info_) expanderOnEveryItem_ = info_->alwaysShowIcon;
}

void omWidgetTree::OnAttach() {
  omRowSkin::OnAttach();
  TakeSettings();
  // The bars of the style the property block names, else of the default
  // scroll-bar style; the tree uses the vertical one.
  AttachScrollBars(omScrollBarHelper::kDefaultStyle);
}

void omWidgetTree::OnDetach() {
  drag_.Abort();
  omRowSkin::OnDetach();
  DeleteAllItems();
  root_.reset();
  scrollBars_.Detach();
}

void omWidgetTree::OnStyleReleasing() {
  info_ = nullptr;
  omRowSkin::OnStyleReleasing();
}

void omWidgetTree::OnStyleApplied() {
  omRowSkin::OnStyleApplied();
  TakeSettings();
  // The new skin's style may name another scroll-bar style, or none.
  AttachScrollBars(omScrollBarHelper::kDefaultStyle);
  if (!IsAttached()) return;
  // Every item takes the new template of its id and keeps what the host put
  // into its copy; an item whose template is gone everywhere shows no copy.
  ForEachItem([&](Item* item) {
    if (item->instance && !RebuildRowStyle(*item->instance, KeyOf(item))) {
      ReleaseRowStyle(*item->instance);
      item->instance.reset();
    }
  });
  RowsChanged();
  Relayout();
  InvalidateAll();
}

const ItemStyleList* omWidgetTree::Templates() const {
  return info_ ? &info_->itemStyles : nullptr;
}

void omWidgetTree::ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) {
  ForEachItem([&](Item* item) {
    if (item->instance) visit(*item->instance);
  });
}

omRowStyle* omWidgetTree::ExistingRowStyle(int row, int) {
  Item* item = FromKey(row);
  return Owns(item) ? item->instance.get() : nullptr;
}

omRowStyle* omWidgetTree::RowStyleFor(int row, int column, const char*) {
  return ExistingRowStyle(row, column);
}

void omWidgetTree::InvalidateRowOf(int row, int) {
  if (Item* item = FromKey(row); Owns(item)) RedrawItem(item);
}

// --- Items ---------------------------------------------------------------------

omWidgetTree::Item* omWidgetTree::GetRoot() {
  if (!root_) {
    root_ = std::make_unique<Item>();
    root_->tree = this;
    root_->expanded = true;
  }
  return root_.get();
}

bool omWidgetTree::Owns(const void* handle) const {
  // A record of one of the chunks that is in use: a live item.
  const auto address = reinterpret_cast<uintptr_t>(handle);
  const auto after = std::upper_bound(chunkStarts_.begin(), chunkStarts_.end(), address);
  if (!handle || after == chunkStarts_.begin()) return false;
  const uintptr_t offset = address - *std::prev(after);
  if (offset >= kChunkItems * sizeof(Item) || offset % sizeof(Item) != 0) return false;
  return static_cast<const Item*>(handle)->tree == this;
}

omWidgetTree::Item* omWidgetTree::NewItem() {
  if (freeItems_.empty()) {
    chunks_.push_back(std::make_unique<Item[]>(kChunkItems));
    Item* chunk = chunks_.back().get();
    const auto start = reinterpret_cast<uintptr_t>(chunk);
    chunkStarts_.insert(std::upper_bound(chunkStarts_.begin(), chunkStarts_.end(), start), start);
    for (size_t i = kChunkItems; i-- > 0;) freeItems_.push_back(&chunk[i]);
  }
  Item* item = freeItems_.back();
  freeItems_.pop_back();
  item->tree = this;
  ++itemCount_;
  return item;
}

void omWidgetTree::FreeItem(Item* item) {
  if (item->instance) ReleaseRowStyle(*item->instance);
  // A fresh record, so that nothing of the old item (text, copy) stays; its
  // null owner marks it free.
  std::destroy_at(item);
  std::construct_at(item);
  freeItems_.push_back(item);
  --itemCount_;
}

template <typename Visit>
void omWidgetTree::ForEachItem(Visit&& visit) {
  for (const auto& chunk : chunks_) {
    for (size_t i = 0; i < kChunkItems; ++i) {
      if (chunk[i].tree == this) visit(&chunk[i]);
    }
  }
}

int omWidgetTree::GetDepth(const Item* item) {
  int depth = -1;
  for (const Item* at = item; at && at->parent; at = at->parent) ++depth;
  return depth;
}

bool omWidgetTree::IsInSubtree(const Item* item, const Item* ancestor) {
  for (const Item* at = item; at; at = at->parent) {
    if (at == ancestor) return true;
  }
  return false;
}

omWidgetTree::Item* omWidgetTree::GetChildAt(const Item* item, int n) {
  if (!item || n < 0 || n >= item->childCount) return nullptr;
  // From whichever end is nearer.
  if (n <= item->childCount / 2) {
    Item* at = item->firstChild;
    while (n-- > 0) at = at->nextSibling;
    return at;
  }
  Item* at = item->lastChild;
  for (int back = item->childCount - 1 - n; back > 0; --back) at = at->prevSibling;
  return at;
}

int omWidgetTree::IndexOfChild(const Item* item, const Item* parent) {
  if (!item || !parent) return -1;
  int index = 0;
  for (const Item* at = parent->firstChild; at; at = at->nextSibling, ++index) {
    if (at == item) return index;
  }
  return -1;
}

void omWidgetTree::LinkChild(Item* parent, Item* child, Item* after) {
  child->parent = parent;
  child->prevSibling = after;
  child->nextSibling = after ? after->nextSibling : parent->firstChild;
  if (child->nextSibling) {
    child->nextSibling->prevSibling = child;
  } else {
    parent->lastChild = child;
  }
  if (after) {
    after->nextSibling = child;
  } else {
    parent->firstChild = child;
  }
  ++parent->childCount;
}

void omWidgetTree::UnlinkChild(Item* child) {
  Item* parent = child->parent;
  if (!parent) return;
  (child->prevSibling ? child->prevSibling->nextSibling : parent->firstChild) = child->nextSibling;
  (child->nextSibling ? child->nextSibling->prevSibling : parent->lastChild) = child->prevSibling;
  child->prevSibling = child->nextSibling = nullptr;
  child->parent = nullptr;
  --parent->childCount;
}

void omWidgetTree::TakeLevelHeights(Item* item, int depth) {
  if (const int h = GetLevelItemHeight(depth, kNormal); h != -1) item->normalHeight = h;
  if (const int h = GetLevelItemHeight(depth, kHot); h != -1) item->hotHeight = h;
  if (const int h = GetLevelItemHeight(depth, kSelected); h != -1) item->selectedHeight = h;
}

omWidgetTree::Item* omWidgetTree::InsertItem(const char* text, const char* styleName, Item* parent,
                                             HTREEITEM insertAfter) {
  if (!parent) parent = GetRoot();
  const omItemStyle* master =
      info_ ? info_->itemStyles.Find(styleName ? styleName : kDefaultId) : nullptr;
  if (!master) return nullptr;

  Item* item = NewItem();
  if (text) item->text = text;
  TakeLevelHeights(item, parent == root_.get() ? 0 : GetDepth(parent) + 1);
  item->instance = MakeRowStyle(master->id, KeyOf(item));
  if (item->instance) item->instance->SetText(kDefaultId, item->text);

  Item* after = nullptr;
  if (insertAfter == TVI_FIRST) {
    relayoutPending_ = true;
  } else if (insertAfter && insertAfter != TVI_LAST && Owns(insertAfter) &&
             reinterpret_cast<Item*>(insertAfter)->parent == parent) {
    after = reinterpret_cast<Item*>(insertAfter);
  } else {
    // TVI_LAST, null, and any value that names no child of the parent.
    after = parent->lastChild;
  }
  LinkChild(parent, item, after);
  Changed();

  if (!updateLocked_ && (parent == root_.get() || parent->expanded)) {
    relayoutPending_ = true;
    Relayout();
  }
  return item;
}

void omWidgetTree::DestroySubtree(Item* item) {
  std::vector<Item*> doomed;
  for (Item* at = item->firstChild ? item->firstChild : nullptr; at;
       at = NextInSubtree(at, item, Always)) {
    doomed.push_back(at);
  }
  if (item != root_.get()) {
    UnlinkChild(item);
    doomed.push_back(item);
  } else {
    item->firstChild = item->lastChild = nullptr;
    item->childCount = 0;
  }
  for (Item* gone : doomed) FreeItem(gone);
}

bool omWidgetTree::DeleteItem(Item* item, bool relayout) {
  if (!item) return true;
  bool noted = false;
  if (relayout && (item->row >= 0 || (item == root_.get() && !rows_.empty()))) {
    ClearVisibleRows();
    noted = true;
  }
  bool releaseCapture = false;
  if (IsInSubtree(selected_, item)) selected_ = nullptr;
  if (IsInSubtree(hot_, item)) {
    hot_ = nullptr;
    HideToolTip();
    // During a drag the capture stays: the drag goes on over other items.
    releaseCapture = !drag_.dragging();
  }
  if (IsInSubtree(dragged_, item)) dragged_ = nullptr;
  drag_.ForgetItem(item);
  // No row may point to an item about to go.
  if (!noted && (item->row >= 0 || item == root_.get())) ClearVisibleRows();
  DestroySubtree(item);
  topsValid_ = false;
  RowsChanged();
  Changed();
  if (noted) {
    Relayout();
    InvalidateAll();
  }
  // Last: the capture change reaches the host's procedure.
  if (releaseCapture && ::GetCapture() == hwnd()) ::ReleaseCapture();
  return true;
}

bool omWidgetTree::DeleteAllItems() {
  if (root_) DeleteItem(root_.get(), false);
  selected_ = hot_ = nullptr;
  ClearVisibleRows();
  if (IsAttached() && ::GetCapture() == hwnd() && !drag_.dragging()) ::ReleaseCapture();
  return true;
}

bool omWidgetTree::MoveItem(Item* item, Item* newParent) {
  if (!item || item == root_.get()) return false;
  if (!newParent) newParent = GetRoot();
  // Under itself or one of its descendants the item would leave the tree.
  if (IsInSubtree(newParent, item)) return false;
  // The item leaves rows where it was, or appears where it goes.
  const bool noted =
      item->row >= 0 || newParent == root_.get() || (newParent->row >= 0 && newParent->expanded);
  if (noted) ClearVisibleRows();
  UnlinkChild(item);
  LinkChild(newParent, item, nullptr);
  Changed();
  if (noted) {
    Relayout();
    InvalidateAll();
  }
  return true;
}

// --- Heights -------------------------------------------------------------------

void omWidgetTree::SetLevelItemHeight(int level, unsigned stateMask, int height) {
  if (level == 0 && (stateMask & kNormal)) autoScrollStep_ = height;
  const auto put = [&](LevelItemHeight& entry) {
    if (stateMask & kNormal) entry.normalHeight = height;
    if (stateMask & kHot) entry.hotHeight = height;
    if (stateMask & kSelected) entry.selectedHeight = height;
  };
  bool found = false;
  for (LevelItemHeight& entry : levelHeights_) {
    if (entry.level != level) continue;
    entry.stateMask |= stateMask;
    put(entry);
    found = true;
  }
  if (!found) {
    LevelItemHeight entry{level, stateMask};
    put(entry);
    levelHeights_.push_back(entry);
  }
}

int omWidgetTree::GetLevelItemHeight(int level, unsigned state) const {
  for (const LevelItemHeight& entry : levelHeights_) {
    if (entry.level != level) continue;
    if (state == kNormal && (entry.stateMask & kNormal)) return entry.normalHeight;
    if (state == kHot && (entry.stateMask & kHot)) return entry.hotHeight;
    if (state == kSelected && (entry.stateMask & kSelected)) return entry.selectedHeight;
  }
  return -1;
}

void omWidgetTree::ApplyLevelHeights(Item* item) {
  if (!item) return;
  const int base = GetDepth(item);
  if (item != root_.get()) TakeLevelHeights(item, base);
  // The depth follows the walk: one more on the way down, one less per
  // level climbed.
  int depth = base;
  for (Item* at = item->firstChild; at;) {
    TakeLevelHeights(at, depth + 1);
    if (at->firstChild) {
      ++depth;
      at = at->firstChild;
      continue;
    }
    while (at != item && !at->nextSibling) {
      at = at->parent;
      --depth;
    }
    at = at == item ? nullptr : at->nextSibling;
  }
  topsValid_ = false;
}

void omWidgetTree::ResetItemHeight() {
  if (root_ && root_->firstChild) ApplyLevelHeights(root_.get());
  Relayout();
  InvalidateAll();
}

void omWidgetTree::SetItemHeight(Item* item, int height, unsigned stateMask) {
  if (!item) return;
  if (stateMask & kNormal) item->normalHeight = height;
  if (stateMask & kHot) item->hotHeight = height;
  if (stateMask & kSelected) item->selectedHeight = height;
  topsValid_ = false;
}

int omWidgetTree::RowHeight(const Item* item) const {
  const int height = item == selected_ ? item->selectedHeight
                     : item == hot_    ? item->hotHeight
                                       : item->normalHeight;
  return std::max(height, 0);
}

// --- Expanding, selecting, text --------------------------------------------------

void omWidgetTree::SetExpanded(Item* item, bool expand) {
  // The selection inside the rows that collapse goes to the item itself.
  if (selected_ && selected_ != item && item->row >= 0 && selected_->row >= 0 &&
      IsInSubtree(selected_, item)) {
    selected_ = item;
  }
  if (item->childCount > 0 || expanderOnEveryItem_) item->expanded = expand;
}

void omWidgetTree::Expand(Item* item, bool expand) {
  if (!item) return;
  InvalidateAll();
  SetExpanded(item, expand);
  Relayout();
}

void omWidgetTree::CollapseTopLevel() {
  if (!root_) return;
  InvalidateAll();
  // Collapsing one top-level item leaves the rows of the others as they
  // are, so one layout at the end serves them all.
  for (Item* top = root_->firstChild; top; top = top->nextSibling) SetExpanded(top, false);
  Relayout();
}

void omWidgetTree::SelectItem(Item* item) {
  selected_ = item;
  InvalidateAll();
}

void omWidgetTree::SetItemText(Item* item, const char* text) {
  if (!item) return;
  item->text = text ? text : "";
  if (item->instance) item->instance->SetText(kDefaultId, item->text);
  RedrawItem(item);
}

// --- Sorting -----------------------------------------------------------------------

void omWidgetTree::SortAndRelink(Item* parent, const std::function<int(Item*, Item*)>& compare) {
  std::vector<Item*> children;
  children.reserve(static_cast<size_t>(parent->childCount));
  for (Item* at = parent->firstChild; at; at = at->nextSibling) children.push_back(at);
  const unsigned before = structure_;

  // A bottom-up merge sort that only ever indexes inside its runs, so a
  // comparison that contradicts itself gives some order, never a fault. An
  // item moves before an earlier one only when it compares below it: equal
  // items keep their order.
  std::vector<Item*> scratch(children.size());
  for (size_t width = 1; width < children.size(); width *= 2) {
    for (size_t lo = 0; lo < children.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, children.size());
      const size_t hi = std::min(lo + 2 * width, children.size());
      size_t left = lo, right = mid, out = lo;
      while (left < mid && right < hi) {
        const bool take = compare(children[right], children[left]) < 0;
        scratch[out++] = take ? children[right++] : children[left++];
      }
      while (left < mid) scratch[out++] = children[left++];
      while (right < hi) scratch[out++] = children[right++];
    }
    children.swap(scratch);
  }
  // A comparison that reached the host may have changed the tree: then the
  // order found is of items that may be gone, and it is dropped.
  if (!IsAttached() || structure_ != before) return;
  parent->firstChild = parent->lastChild = nullptr;
  parent->childCount = 0;
  for (Item* child : children) LinkChild(parent, child, parent->lastChild);
  Changed();
}

void omWidgetTree::AfterSort(Item* parent) {
  if (!IsAttached()) return;
  // The rows follow the new order wherever the children are rows, in view
  // or not.
  if (parent == root_.get() || (parent->expanded && parent->row >= 0)) {
    Relayout();
    InvalidateAll();
  }
}

bool omWidgetTree::SortChildren(Item* item) {
  Item* parent = item ? item : GetRoot();
  SortAndRelink(parent, [](Item* a, Item* b) { return a->text.compare(b->text); });
  AfterSort(parent);
  return true;
}

bool omWidgetTree::SortChildrenCB(const TVSORTCB* sort) {
  if (!sort) return true;
  Item* parent = sort->hParent ? reinterpret_cast<Item*>(sort->hParent) : GetRoot();
  if (parent != root_.get() && !Owns(parent)) return true;
  PFNTVCOMPARE function = sort->lpfnCompare;
  const LPARAM value = sort->lParam;
  if (!function) return true;
  const unsigned before = structure_;
  SortAndRelink(parent, [&](Item* a, Item* b) {
    // Once the host changed the tree, no more calls: the result is dropped.
    if (!IsAttached() || structure_ != before) return 0;
    return function(reinterpret_cast<LPARAM>(a), reinterpret_cast<LPARAM>(b), value);
  });
  if (!IsAttached() || (parent != root_.get() && !Owns(parent))) return true;
  AfterSort(parent);
  return true;
}
