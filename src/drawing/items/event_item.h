// Event items, the clickable areas of a skin: each is a display item with its
// own small display list, painted in the item's own state (normal, over,
// down, disabled). It changes state as the pointer enters, leaves, presses
// and releases it, shows a tooltip and a cursor, and tells the host about
// clicks, double clicks, entering and leaving with SKM_EVENTITEM.
//
// The skin object that hosts a list of event items implements
// omEventItemOwner; this layer knows nothing else about it.
#pragma once

#include <windows.h>
#include <ormelle.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/items/display_item.h"
#include "drawing/items/display_list.h"

// What an event item needs from the skin object that hosts it.
class omEventItemOwner {
 public:
  // The skinned window (may no longer be a window).
  virtual HWND EventWindow() const = 0;
  // The owner's SkinKind; list, list-view and tree skins repaint whole.
  virtual int EventOwnerKind() const = 0;
  // The owner must repaint its buffer before the next copy to the screen.
  virtual void MarkDirty() = 0;
  // The row under a client point; -1 for plain controls.
  virtual int IndexFromPoint(POINT point) = 0;
  // Sends SKM_EVENTITEM (to the parent when toParent). The host may destroy
  // or re-skin the owner meanwhile: false then, and the item that asked may
  // be gone and must not be touched again.
  virtual bool SendEventNotification(EventItemNotification& record, bool toParent) = 0;
  virtual void HideToolTip() = 0;
  virtual void SetToolTipText(const std::string& text) = 0;
  virtual void ShowToolTip(const std::string& text, int x, int y) = 0;

 protected:
  ~omEventItemOwner() = default;
};

class omDisplayEventItem : public omDisplayItem {
 public:
  omDisplayEventItem() : omDisplayItem(om::ITEM_EVENT) {}

  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool Layout(const RECT& parent) override;

  bool ContainsPoint(POINT point) const;
  // rowRect = the item moved down by the row's top, cut to the row.
  void PlaceInRow(const RECT& row);
  std::string GetToolTipText() const { return tooltip; }
  void Invalidate();
  // Reacts to an event code (EVENT_...); record holds the client point, the
  // other fields zero. False when nothing was consumed, or when the host
  // destroyed the owner during a notification: then the item is gone.
  bool OnEvent(EventItemNotification& record);
  // Completes the record and sends it; false as for SendEventNotification.
  bool Notify(EventItemNotification& record, int code);
  // The look, tooltip and cursor of an item the pointer is over, without a
  // word to the host: for a press that left the item and came back, of
  // which the host heard only the leave.
  void ShowEntered();

  std::string cursor;  // id of a skin cursor shown over the item
  omDisplayList children;
  bool sendParent = false;
  uint32_t state = om::STATE_NORMAL;  // normal, over, down or disabled
  RECT rowRect{};
  std::string tooltip;
  bool hovered = false;
  omEventItemOwner* owner = nullptr;
  int rowIndex = -1;
  uint32_t lastPaintState = om::STATE_NORMAL;
};

class omDisplayEventList {
 public:
  omDisplayEventList() = default;
  // A copy clones every item without anchoring it; it has no owner, no
  // hovered item and rowIndex -1.
  omDisplayEventList(const omDisplayEventList& other);
  omDisplayEventList& operator=(const omDisplayEventList& other);
  virtual ~omDisplayEventList() = default;

  void Append(std::unique_ptr<omDisplayEventItem> item);
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool Paint(HDC dc, uint32_t state);
  omDisplayEventItem* HitTest(POINT point) const;
  omDisplayEventItem* FindItem(std::string_view id) const;
  omDisplayEventItem* GetItemAt(size_t position) const;
  void SetItemVisible(std::string_view id, bool visible);
  void SetItemsVisibleByIndex(int first, int last, bool visible);
  void EnableItem(std::string_view id, bool enable);
  bool SetToolTip(std::string_view id, const std::string& text);
  void SetItemText(std::string_view id, const std::string& text);
  void SetChildValue(std::string_view id, std::string_view childId, const std::string& value);
  void SetItemImage(std::string_view id, const std::string& image);
  bool AdjustColor(int hue, int saturation, int lightness);
  void OffsetItemsX(int x);
  void PlaceInRow(const RECT& row);
  // Hover tracking for the self-drawn widgets; true when the item changed.
  bool TrackHover(int x, int y);
  void ResetHover();
  // Registration by the hosting skin object (null to unregister).
  void SetOwner(omEventItemOwner* owner, int rowIndex);

  // Appends clones; with an anchor list, items placed relative to one of its
  // items are anchored to it.
  void CopyTo(omDisplayEventList& destination, omDisplayList* anchors) const;

  int rowIndex = -1;
  omDisplayEventItem* hovered = nullptr;
  omEventItemOwner* owner = nullptr;

 private:
  std::vector<std::unique_ptr<omDisplayEventItem>> items_;
};
