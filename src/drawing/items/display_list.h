// omDisplayList, an ordered list that owns its display items. Skins lay it out
// to a window's size, paint the items whose state mask matches the window's
// state, and find and change items by id (exact comparison; lookups find the
// first, setters change every item with the id).
//
// Copying a list clones every item and resolves relative placement among the
// copies: lists read from the skin have no anchors, copies do.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/items/display_item.h"

class omDisplayImage;
class omDisplayText;

class omDisplayList {
 public:
  omDisplayList() = default;
  omDisplayList(const omDisplayList& other);
  omDisplayList& operator=(const omDisplayList& other);
  omDisplayList(omDisplayList&&) noexcept = default;
  omDisplayList& operator=(omDisplayList&&) noexcept = default;
  virtual ~omDisplayList() = default;

  void Append(std::unique_ptr<omDisplayItem> item);
  void Clear() { items_.clear(); }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  omDisplayItem* at(size_t i) const { return items_[i].get(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Stable sort by index: items of equal index keep their order.
  void SortByIndex();

  bool Layout(const RECT& parent);
  bool Paint(HDC dc, uint32_t state);
  bool PaintAlpha(HDC dc);
  bool PaintItem(HDC dc, std::string_view id);
  // Lays out (when a parent is given) and paints every visible item with the
  // id whose mask shares a bit with the filter (0: any).
  bool PaintItemEx(HDC dc, std::string_view id, const RECT* parent, uint32_t stateFilter);

  omDisplayItem* FindItem(std::string_view id) const;
  // The first item with the id when it is an image item, else null.
  omDisplayImage* FindImage(std::string_view id) const;
  // The first text item drawn in a state of the filter (0: in any state).
  const omDisplayText* FirstText(uint32_t stateFilter = 0) const;
  bool GetItemRect(std::string_view id, RECT* rect) const;
  void SetItemVisible(std::string_view id, bool visible);
  // Returns the union of the rectangles of the items changed.
  RECT SetItemsVisibleByIndex(int first, int last, bool visible);
  bool HasDefaultItem() const;

  // Text items with the id, or (null id) every text item that shows the
  // window's text, take the text.
  bool SetText(const std::string* id, const std::string& text);
  // Every text item that shows the window's text is drawn in the font (not
  // owned; null gives each its own again).
  void SetFittingFont(HFONT font);
  // Whether a visible text item of the state that shows the window's text
  // is too wide for its rectangle in its own font (Layout first).
  bool WindowTextOverflows(HDC dc, uint32_t state);
  bool SetItemValue(std::string_view id, const std::string& value);
  bool SetImage(const std::string& name);
  // Image items with the id, and no others, show the named image.
  bool SetItemImage(std::string_view id, const std::string& name);
  void EnableTabSplit();
  void SetFrameCount(int count);
  int GetMaxFrameCount() const;
  void DrawImageFrame(HDC dc, int frame);
  void OffsetItemsX(int x);
  bool AdjustColor(int hue, int saturation, int lightness);
  void SetOwnerWindow(HWND hwnd);

  // Appends a clone of every item, then resolves anchors in the destination.
  void CopyTo(omDisplayList& destination) const;
  // Links every item with a relativeTo and a relation to the first item of
  // the given list with that id.
  void ResolveAnchors();

 private:
  std::vector<std::unique_ptr<omDisplayItem>> items_;
};
