#include "drawing/items/event_item.h"

#include "drawing/resources/gdi_admin.h"

namespace {

constexpr int kKindListBox = 108;
constexpr int kKindListView = 109;
constexpr int kKindTreeView = 121;

void SetArrowCursor() {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace

// --- omDisplayEventItem ----------------------------------------------------

std::unique_ptr<omDisplayItem> omDisplayEventItem::Clone() const {
  auto copy = std::make_unique<omDisplayEventItem>(*this);  // children deep-copied
  copy->ownerWindow = nullptr;
  copy->owner = nullptr;
  copy->hovered = false;
  copy->rowIndex = -1;
  copy->rowRect = {};
  return copy;
}

bool omDisplayEventItem::Paint(HDC dc) {
  children.Paint(dc, state);
  return true;
}

bool omDisplayEventItem::Layout(const RECT& parent) {
  omDisplayItem::Layout(parent);
  ApplyRelativePlacement();
  children.Layout(rect());
  return true;
}

bool omDisplayEventItem::ContainsPoint(POINT point) const {
  const RECT area = rect();
  return ::PtInRect(&area, point) != FALSE;
}

void omDisplayEventItem::PlaceInRow(const RECT& row) {
  RECT moved = rect();
  ::OffsetRect(&moved, 0, row.top);
  if (!::IntersectRect(&rowRect, &moved, &row)) rowRect = {};
}

void omDisplayEventItem::Invalidate() {
  if (!owner) return;
  owner->MarkDirty();
  const HWND window = owner->EventWindow();
  const int kind = owner->EventOwnerKind();
  if (kind == kKindListBox || kind == kKindListView || kind == kKindTreeView) {
    ::InvalidateRect(window, nullptr, FALSE);
  } else {
    const RECT area = rect();
    ::InvalidateRect(window, &area, FALSE);
  }
}

bool omDisplayEventItem::Notify(EventItemNotification& record, int code) {
  if (!owner) return true;
  const HWND window = owner->EventWindow();
  record.window = ::IsWindow(window) ? window : nullptr;
  record.itemId = id.c_str();
  record.code = code;
  record.index = owner->IndexFromPoint({record.x, record.y});
  return owner->SendEventNotification(record, sendParent);
}

void omDisplayEventItem::ShowEntered() {
  state = om::STATE_OVER;
  hovered = true;
  Invalidate();
  if (!tooltip.empty() && owner) owner->SetToolTipText(tooltip);
  if (!cursor.empty()) {
    if (om::SharedCursor shown = omGdiAdmin::GetInstance().GetCursor(cursor)) {
      ::SetCursor(shown->get());
    } else {
      SetArrowCursor();
    }
  }
}

bool omDisplayEventItem::OnEvent(EventItemNotification& record) {
  switch (record.code) {
    case EVENT_CLICK:
      Notify(record, EVENT_CLICK);
      return false;
    case EVENT_DBLCLICK:
      Notify(record, EVENT_DBLCLICK);
      return false;
    case EVENT_LBUTTONDOWN:
      state = om::STATE_DOWN;
      Invalidate();
      return true;
    case EVENT_LBUTTONUP:
      state = hovered ? om::STATE_OVER : om::STATE_NORMAL;
      Invalidate();
      return true;
    case EVENT_MOUSELEAVE:
      if (!Notify(record, EVENT_MOUSELEAVE)) return true;  // the item is gone
      state = om::STATE_NORMAL;
      hovered = false;
      Invalidate();
      if (!tooltip.empty() && owner) owner->HideToolTip();
      SetArrowCursor();
      return true;
    case EVENT_MOUSEENTER:
      if (!Notify(record, EVENT_MOUSEENTER)) return true;
      ShowEntered();
      return true;
    case EVENT_SETCURSOR:
      return true;
    default:
      return false;
  }
}

// --- omDisplayEventList ----------------------------------------------------

omDisplayEventList::omDisplayEventList(const omDisplayEventList& other) {
  other.CopyTo(*this, nullptr);
}

omDisplayEventList& omDisplayEventList::operator=(const omDisplayEventList& other) {
  if (this != &other) {
    items_.clear();
    hovered = nullptr;
    owner = nullptr;
    rowIndex = -1;
    other.CopyTo(*this, nullptr);
  }
  return *this;
}

void omDisplayEventList::Append(std::unique_ptr<omDisplayEventItem> item) {
  if (item) items_.push_back(std::move(item));
}

bool omDisplayEventList::Paint(HDC dc, uint32_t state) {
  for (const auto& item : items_) {
    item->lastPaintState = state;
    if (item->visible && (item->stateMask & state)) item->Paint(dc);
  }
  return true;
}

omDisplayEventItem* omDisplayEventList::HitTest(POINT point) const {
  for (const auto& item : items_) {
    if (item->visible && item->ContainsPoint(point)) return item.get();
  }
  return nullptr;
}

omDisplayEventItem* omDisplayEventList::FindItem(std::string_view id) const {
  for (const auto& item : items_) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

omDisplayEventItem* omDisplayEventList::GetItemAt(size_t position) const {
  return position < items_.size() ? items_[position].get() : nullptr;
}

void omDisplayEventList::SetItemVisible(std::string_view id, bool visible) {
  for (const auto& item : items_) {
    if (item->id == id) item->visible = visible;
  }
}

void omDisplayEventList::SetItemsVisibleByIndex(int first, int last, bool visible) {
  for (const auto& item : items_) {
    if (item->index >= first && item->index <= last) item->visible = visible;
  }
}

void omDisplayEventList::EnableItem(std::string_view id, bool enable) {
  for (const auto& item : items_) {
    if (item->id == id) item->state = enable ? om::STATE_NORMAL : om::STATE_DISABLE;
  }
}

bool omDisplayEventList::SetToolTip(std::string_view id, const std::string& text) {
  omDisplayEventItem* item = FindItem(id);
  if (!item) return false;
  item->tooltip = text;
  return true;
}

void omDisplayEventList::SetItemText(std::string_view id, const std::string& text) {
  static const std::string kDefault = "default";
  for (const auto& item : items_) {
    if (item->id == id) item->children.SetText(&kDefault, text);
  }
}

void omDisplayEventList::SetChildValue(std::string_view id, std::string_view childId,
                                       const std::string& value) {
  for (const auto& item : items_) {
    if (item->id == id) item->children.SetItemValue(childId, value);
  }
}

void omDisplayEventList::SetItemImage(std::string_view id, const std::string& image) {
  for (const auto& item : items_) {
    if (item->id == id) item->children.SetImage(image);
  }
}

bool omDisplayEventList::AdjustColor(int hue, int saturation, int lightness) {
  for (const auto& item : items_) item->children.AdjustColor(hue, saturation, lightness);
  return true;
}

void omDisplayEventList::OffsetItemsX(int x) {
  for (const auto& item : items_) {
    if (item->anchor) continue;
    item->OffsetX(x);
    item->children.Layout(item->rect());
  }
}

void omDisplayEventList::PlaceInRow(const RECT& row) {
  for (const auto& item : items_) item->PlaceInRow(row);
}

bool omDisplayEventList::TrackHover(int x, int y) {
  omDisplayEventItem* now = HitTest({x, y});
  if (now == hovered) return false;
  const auto active = [](const omDisplayEventItem* item) {
    return item && item->visible && item->state != om::STATE_DISABLE;
  };
  if (active(hovered)) {
    if (owner) owner->HideToolTip();
    hovered->state = om::STATE_NORMAL;
  }
  if (active(now)) {
    now->state = om::STATE_OVER;
    if (!now->tooltip.empty() && owner) owner->ShowToolTip(now->tooltip, x, y);
  }
  hovered = now;
  return true;
}

void omDisplayEventList::ResetHover() {
  for (const auto& item : items_) {
    if (item->visible && item->state != om::STATE_DISABLE) item->state = om::STATE_NORMAL;
  }
  if (owner) {
    owner->SetToolTipText("");
    owner->HideToolTip();
  }
  hovered = nullptr;
}

void omDisplayEventList::SetOwner(omEventItemOwner* newOwner, int row) {
  owner = newOwner;
  rowIndex = row;
  hovered = nullptr;
  for (const auto& item : items_) {
    item->owner = newOwner;
    item->rowIndex = row;
  }
}

void omDisplayEventList::CopyTo(omDisplayEventList& destination, omDisplayList* anchors) const {
  for (const auto& item : items_) {
    auto copy = item->Clone();
    auto* eventItem = static_cast<omDisplayEventItem*>(copy.release());
    std::unique_ptr<omDisplayEventItem> owned(eventItem);
    owned->anchor = nullptr;  // the source's anchor belongs to another list
    owned->dependent = nullptr;
    if (anchors && !owned->relativeTo.empty() && owned->relation != om::RELATIVE_NONE) {
      owned->anchor = anchors->FindItem(owned->relativeTo);
      if (owned->anchor) owned->anchor->dependent = owned.get();
    }
    destination.Append(std::move(owned));
  }
}
