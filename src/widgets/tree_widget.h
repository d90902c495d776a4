// omWidgetTree turns any window of the host into a tree that the library
// draws itself from the window's style. It keeps its own item model, apart
// from the system's tree view: a hidden root whose children are the top-level
// items, each item with its text, the host's value, its own copy of an item
// template (an omRowStyle, which keeps what the host put into it across a
// skin reload), row heights per state and drag flags. The host drives it
// through omTreeControl, which hands the items out as HTREEITEM values.
//
// Ownership: the tree owns every item in chunks of records, so that neither
// a long row of siblings nor a very deep chain is ever destroyed
// recursively, and an insertion rarely allocates a record; the parent and
// sibling links are plain pointers. The tree belongs to its
// window (deleted at WM_NCDESTROY or when another skin object replaces it).
//
// Rows: the visible items in display order, with their tops kept as running
// sums of the normal heights. Only the selected and the hot item can differ
// from their normal height, so an item's top is its sum plus at most two
// corrections: hit testing and row rectangles cost the same with 100 rows or
// 100,000.
//
// Anything that reaches the host (a self-painted row, an event item inside a
// row, the drop message, a comparison function) may delete items, clear the
// tree or destroy the window: code checks IsAttached() and the structure
// generation afterwards and holds no item from before.
#pragma once

#include <windows.h>
// windows.h must come first.
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skins/lists/row_skin.h"
#include "widgets/tree_drag.h"

class omWidgetTree;

// One item; its address is the host's HTREEITEM.
struct omWidgetTreeItem {
  static constexpr int kDefaultHeight = 23;
  static constexpr int kDefaultSelectedHeight = 54;

  std::string text;  // shown in the instance's "default" text items
  unsigned long data = 0;
  int drawnWidth = 0, drawnHeight = 0;  // the row it was last drawn in
  omWidgetTree* tree = nullptr;
  omWidgetTreeItem* parent = nullptr;
  omWidgetTreeItem* firstChild = nullptr;
  omWidgetTreeItem* lastChild = nullptr;
  omWidgetTreeItem* prevSibling = nullptr;
  omWidgetTreeItem* nextSibling = nullptr;
  int childCount = 0;
  int normalHeight = kDefaultHeight;
  int hotHeight = kDefaultHeight;
  int selectedHeight = kDefaultSelectedHeight;
  int row = -1;  // index in the rows, -1 when not a row
  bool expanded = false;
  std::unique_ptr<omRowStyle> instance;
  unsigned dragFlags = 0;
};

// Drag flags of an item.
inline constexpr unsigned kTreeDragSource = 1;  // may be dragged
inline constexpr unsigned kTreeDropTarget = 2;  // accepts drops

// Row heights of one depth, for the states in its mask.
struct LevelItemHeight {
  int level = 0;
  unsigned stateMask = 0;  // 1 normal, 2 hot, 0x100 selected
  int normalHeight = omWidgetTreeItem::kDefaultHeight;
  int hotHeight = omWidgetTreeItem::kDefaultHeight;
  int selectedHeight = omWidgetTreeItem::kDefaultHeight;
};

class omWidgetTree : public omRowSkin, public omDragDropData {
 public:
  using Item = omWidgetTreeItem;

  static constexpr int kLevelIndent = 16;
  static constexpr int kLineStep = 23;
  static constexpr int kDefaultAutoScrollStep = 25;

  omWidgetTree();
  ~omWidgetTree() override;
  // Whether the pointer names a tree that still exists.
  static bool IsLive(const void* widget);

  // --- Model -----------------------------------------------------------------
  Item* GetRoot();
  // Whether the handle is a live item of this tree (the root excluded).
  bool Owns(const void* handle) const;
  Item* InsertItem(const char* text, const char* styleName, Item* parent, HTREEITEM insertAfter);
  bool DeleteItem(Item* item, bool relayout);
  bool DeleteAllItems();
  // False for a null item and for a new parent inside the item's subtree.
  bool MoveItem(Item* item, Item* newParent);
  void SetLevelItemHeight(int level, unsigned stateMask, int height);
  int GetLevelItemHeight(int level, unsigned state) const;
  void ApplyLevelHeights(Item* item);
  void ResetItemHeight();
  void SetItemHeight(Item* item, int height, unsigned stateMask);
  void Expand(Item* item, bool expand);
  void CollapseTopLevel();
  bool SortChildren(Item* item);
  bool SortChildrenCB(const TVSORTCB* sort);
  static Item* GetChildAt(const Item* item, int n);
  static int IndexOfChild(const Item* item, const Item* parent);
  static int GetDepth(const Item* item);
  void SelectItem(Item* item);
  void SetItemText(Item* item, const char* text);
  Item* selected() const { return selected_; }
  Item* hot() const { return hot_; }
  // The row height in the item's present state.
  int RowHeight(const Item* item) const;
  size_t itemCount() const { return itemCount_; }

  // --- Layout, scrolling and painting ------------------------------------------
  void BuildVisibleRows();
  void ClearVisibleRows();
  void Relayout();
  int64_t GetTotalHeight();
  int GetItemTop(const Item* item);
  void ScrollTo(int64_t position);
  bool EnsureVisible(Item* item);
  bool IsItemInView(const Item* item);
  void RedrawItem(const Item* item);
  Item* ItemFromY(int64_t y);
  Item* HitTest(int x, int y);
  bool GetItemRect(const Item* item, RECT* rect);
  int scrollPosition() const { return position_; }
  void InvalidateAll();
  // Releases the mouse capture when neither a hot row nor a press holds it.
  void SettleCapture();
  void SetLevelIndent(bool on) { levelIndent_ = on; }
  void LockUpdate(bool lock);
  void RedrawWindow();
  void set_expanderOnEveryItem(bool on) { expanderOnEveryItem_ = on; }

  // --- Drag and drop -----------------------------------------------------------
  void EnableDragDrop(bool enable, UINT message, bool toParent);
  int OnDragDrop(int stage, void* info) override;
  void AutoScrollStep(int direction);
  int autoScrollStep() const { return autoScrollStep_; }
  const omDragDropMgr& dragManager() const { return drag_; }
  Size GetDragImageSize() override;
  void DrawDragImage(HDC dc, const RECT& rect) override;
  // The press of the drag manager; true when an event item claimed it.
  bool OnButtonDown(POINT point);
  bool OnMouseMove(POINT point);
  // Whether the structure changed since a generation was taken.
  unsigned structureGeneration() const { return structure_; }

  // --- omRowSkin -----------------------------------------------------------------
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  omRowStyle* RowStyleFor(int row, int column, const char* templateName) override;
  omRowStyle* ExistingRowStyle(int row, int column) override;
  void InvalidateRowOf(int row, int) override;
  bool ServesProgress() const override { return false; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;
  const ItemStyleList* Templates() const override;
  void ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) override;
  omRowStyle* RowAtPoint(POINT, RowPlace*) override { return nullptr; }

 private:
  static constexpr size_t kChunkItems = 256;
  Item* NewItem();
  template <typename Visit>
  void ForEachItem(Visit&& visit);
  // Releases the item's copy and gives its record back.
  void FreeItem(Item* item);
  static Item* FromKey(int key) { return reinterpret_cast<Item*>(static_cast<intptr_t>(key)); }
  static int KeyOf(const Item* item) { return static_cast<int>(reinterpret_cast<intptr_t>(item)); }

  // What the widget takes from the style's treectrlinfo block.
  void TakeSettings();
  // Model helpers.
  void LinkChild(Item* parent, Item* child, Item* after);
  static void UnlinkChild(Item* child);
  // Destroys the item's descendants, and the item unless it is the root.
  void DestroySubtree(Item* item);
  void TakeLevelHeights(Item* item, int depth);
  static bool IsInSubtree(const Item* item, const Item* ancestor);
  void SetExpanded(Item* item, bool expand);
  void SortAndRelink(Item* parent, const std::function<int(Item*, Item*)>& compare);
  void AfterSort(Item* parent);
  void Changed() { ++structure_; }

  // Layout helpers.
  void EnsureTops();
  int64_t TopOfRow(size_t row);
  int ClientHeight() const;
  // The scroll bar's range, page and position from the rows as they are.
  void UpdateScrollInfo();
  RECT RowRect(const Item* item, int top) const;
  void LayoutInstance(Item* item, const RECT& rect);
  void ReleaseHot();

  // Painting.
  void Paint(HDC dc, const RECT* update);
  bool DrawItem(Item* item, int y, HDC dc);
  void DrawItemContent(const RECT& rect, Item* item, HDC dc, bool icons, uint32_t state);
  uint32_t ItemState(const Item* item) const;

  // Input.
  bool ClickEventItem(Item* item, POINT point);
  // Zero for the codes that do nothing.
  LRESULT OnVScroll(WPARAM wParam);

  const StyleTreeCtrlInfo* info_ = nullptr;
  std::unique_ptr<Item> root_;
  // The items, in chunks; a deleted item's record goes back to the free
  // list. A record in use names this tree as its owner, which with the
  // chunks' addresses (sorted) tells the host's handles from anything else.
  std::vector<std::unique_ptr<Item[]>> chunks_;
  std::vector<uintptr_t> chunkStarts_;
  std::vector<Item*> freeItems_;
  size_t itemCount_ = 0;
  Item* selected_ = nullptr;
  Item* hot_ = nullptr;
  int position_ = 0;
  std::vector<Item*> rows_;
  std::vector<int64_t> normalTops_;  // running sums of the rows' normal heights
  bool topsValid_ = false;
  int lineStep_ = kLineStep;
  std::vector<LevelItemHeight> levelHeights_;
  bool levelIndent_ = true;
  bool relayoutPending_ = false;
  bool inRelayout_ = false;
  bool relayoutAgain_ = false;
  bool expanderOnEveryItem_ = false;
  omDragDropMgr drag_;
  Item* dragged_ = nullptr;
  UINT dragMessage_ = 0x8064;
  bool dragToParent_ = false;
  int autoScrollStep_ = kDefaultAutoScrollStep;
  bool updateLocked_ = false;
  unsigned structure_ = 0;
};
