// omSkinEventCtrl makes the style's event items work on a real window: it
// keeps the items registered for the window, finds the one under the pointer,
// turns mouse messages into enter, leave, press, release and click events,
// runs a short modal loop while an item is pressed, and sends the host
// SKM_EVENTITEM. The derived skins call DispatchToEventItems first in their
// own message handlers; the row-based skins register their rows' items too.
//
// The items belong to the style copy or to row clones; this object only
// points to them. Every notification may reach the host, which can destroy
// the window, re-skin it, reload the skin or unload it: code asks ItemsAlive
// before it touches an item again.
#pragma once

#include <windows.h>

#include <vector>

#include "drawing/items/event_item.h"
#include "skins/core/skin_base.h"

class omSkinEventCtrl : public omSkinBase, public omEventItemOwner {
 public:
  ~omSkinEventCtrl() override;

  // The first registered item that holds the point and is visible and
  // enabled, else null.
  virtual omDisplayEventItem* HitTestEventItem(POINT point);
  // The row under a client point; -1 for plain controls.
  int IndexFromPoint(POINT) override { return -1; }

  // True when the message was consumed; the caller then returns 1.
  bool DispatchToEventItems(UINT msg, LPARAM lParam);

  void RegisterEventItems(omDisplayEventList& list);
  void UnregisterEventItems(omDisplayEventList& list);
  void ClearEventItems();
  // The display list and every registered item, in the client size.
  void LayoutItems();
  void LayoutEventItems(const RECT& rect);
  void PaintEventItems(HDC dc);

  void EnableEventItems(bool on) { eventItemsEnabled_ = on; }
  omDisplayEventItem* hotItem() const { return hotItem_; }

  // omEventItemOwner
  HWND EventWindow() const override { return hwnd(); }
  int EventOwnerKind() const override { return kind(); }
  void MarkDirty() override { omSkinBase::MarkDirty(); }
  bool SendEventNotification(EventItemNotification& record, bool toParent) override;
  void HideToolTip() override { omSkinBase::HideToolTip(); }
  void SetToolTipText(const std::string& text) override { omSkinBase::SetToolTipText(text); }
  void ShowToolTip(const std::string& text, int, int) override { omSkinBase::ShowToolTip(text); }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

  // Whether the items registered when generation was taken are still there:
  // the window is attached and no list was cleared or unregistered since.
  bool ItemsAlive(unsigned generation) const { return IsAttached() && generation_ == generation; }
  unsigned generation() const { return generation_; }

 private:
  bool Contains(const omDisplayEventItem* item, POINT point) const;
  void TrackHover(POINT point);
  bool Press(POINT point);
  // The modal part of a press; true when the button came up on the item.
  bool RunPressLoop(omDisplayEventItem* item, POINT pressPoint, unsigned before);
  // Hands an event code to an item; the item's answer. The host may have
  // acted meanwhile: ask ItemsAlive before touching the item again.
  int SendEvent(omDisplayEventItem* item, int code, POINT point);

  bool eventItemsEnabled_ = false;
  std::vector<omDisplayEventItem*> registeredItems_;
  omDisplayEventItem* hotItem_ = nullptr;
  unsigned generation_ = 0;
};

namespace om {

// Back ends of the event-item exports: they act on windows of kinds 100,
// 102, 103 and 106, and answer false for any other window.
bool SetEventItemVisibleForWindow(HWND hwnd, int first, int last, bool visible, bool redraw);
bool SetEventItemVisible2ForWindow(HWND hwnd, const char* id, bool visible, bool redraw);
bool SetEventItemValueForWindow(HWND hwnd, const char* id, const char* childId, const char* value,
                                bool redraw);
bool SetEventItemTextForWindow(HWND hwnd, const char* id, const char* text, bool redraw);
bool SetEventItemImageForWindow(HWND hwnd, const char* id, const char* image, bool redraw);
bool EnableEventItemForWindow(HWND hwnd, const char* id, bool enable, bool redraw);

}  // namespace om
