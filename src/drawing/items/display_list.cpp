#include "drawing/items/display_list.h"

#include <algorithm>

#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"

namespace {

bool SharesState(const omDisplayItem& item, uint32_t state) {
  return (item.stateMask & state) != 0;
}

}  // namespace

omDisplayList::omDisplayList(const omDisplayList& other) {
  other.CopyTo(*this);
}

omDisplayList& omDisplayList::operator=(const omDisplayList& other) {
  if (this != &other) {
    items_.clear();
    other.CopyTo(*this);
  }
  return *this;
}

void omDisplayList::Append(std::unique_ptr<omDisplayItem> item) {
  if (item) items_.push_back(std::move(item));
}

void omDisplayList::SortByIndex() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a->index < b->index; });
}

bool omDisplayList::Layout(const RECT& parent) {
  for (const auto& item : items_) item->Layout(parent);
  return true;
}

bool omDisplayList::Paint(HDC dc, uint32_t state) {
  for (const auto& item : items_) {
    if (item->visible && SharesState(*item, state)) item->Paint(dc);
  }
  return true;
}

bool omDisplayList::PaintAlpha(HDC dc) {
  for (const auto& item : items_) {
    if (item->visible && SharesState(*item, om::STATE_PLAIN)) item->PaintAlpha(dc);
  }
  return true;
}

bool omDisplayList::PaintItem(HDC dc, std::string_view id) {
  for (const auto& item : items_) {
    if (item->visible && item->id == id) item->Paint(dc);
  }
  return true;
}

bool omDisplayList::PaintItemEx(HDC dc, std::string_view id, const RECT* parent,
                                uint32_t stateFilter) {
  for (const auto& item : items_) {
    if (!item->visible || item->id != id) continue;
    if (stateFilter != 0 && !SharesState(*item, stateFilter)) continue;
    if (parent) item->Layout(*parent);
    item->Paint(dc);
  }
  return true;
}

omDisplayItem* omDisplayList::FindItem(std::string_view id) const {
  for (const auto& item : items_) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

const omDisplayText* omDisplayList::FirstText(uint32_t stateFilter) const {
  for (const auto& item : items_) {
    if (item->type() == om::ITEM_TEXT && (!stateFilter || (item->stateMask & stateFilter))) {
      return static_cast<const omDisplayText*>(item.get());
    }
  }
  return nullptr;
}

omDisplayImage* omDisplayList::FindImage(std::string_view id) const {
  omDisplayItem* item = FindItem(id);
  return item && item->type() == om::ITEM_IMAGE ? static_cast<omDisplayImage*>(item) : nullptr;
}

bool omDisplayList::GetItemRect(std::string_view id, RECT* rect) const {
  const omDisplayItem* item = FindItem(id);
  if (!item) return false;
  *rect = item->rect();
  return true;
}

void omDisplayList::SetItemVisible(std::string_view id, bool visible) {
  for (const auto& item : items_) {
    if (item->id == id) item->visible = visible;
  }
}

RECT omDisplayList::SetItemsVisibleByIndex(int first, int last, bool visible) {
  RECT changed{};
  for (const auto& item : items_) {
    if (item->index < first || item->index > last) continue;
    item->visible = visible;
    const RECT rect = item->rect();
    ::UnionRect(&changed, &changed, &rect);
  }
  return changed;
}

bool omDisplayList::HasDefaultItem() const {
  return std::any_of(items_.begin(), items_.end(),
                     [](const auto& item) { return item->stateMask == om::STATE_DEFAULT; });
}

bool omDisplayList::SetText(const std::string* id, const std::string& text) {
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_TEXT) continue;
    auto& textItem = static_cast<omDisplayText&>(*item);
    if (id ? textItem.id != *id : !textItem.useDefaultContent) continue;
    if (textItem.text == text) continue;
    textItem.text = text;
    if (textItem.autoSize) textItem.FitWidthToText(text);
  }
  return true;
}

void omDisplayList::SetFittingFont(HFONT font) {
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_TEXT) continue;
    auto& textItem = static_cast<omDisplayText&>(*item);
    if (textItem.useDefaultContent) textItem.fittingFont = font;
  }
}

bool omDisplayList::WindowTextOverflows(HDC dc, uint32_t state) {
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_TEXT || !item->visible || !SharesState(*item, state)) continue;
    auto& textItem = static_cast<omDisplayText&>(*item);
    if (textItem.useDefaultContent && textItem.Overflows(dc)) return true;
  }
  return false;
}

bool omDisplayList::SetItemValue(std::string_view id, const std::string& value) {
  bool matched = false;
  for (const auto& item : items_) {
    if (item->id != id) continue;
    if (item->type() == om::ITEM_TEXT) {
      auto& textItem = static_cast<omDisplayText&>(*item);
      if (textItem.text != value) {
        textItem.text = value;
        if (textItem.autoSize) textItem.FitWidthToText(value);
      }
      matched = true;
    } else if (item->type() == om::ITEM_IMAGE) {
      static_cast<omDisplayImage&>(*item).SetImage(value);
      matched = true;
    }
  }
  return matched;
}

bool omDisplayList::SetImage(const std::string& name) {
  bool any = false;
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_IMAGE) continue;
    static_cast<omDisplayImage&>(*item).SetImage(name);
    any = true;
  }
  return any;
}

bool omDisplayList::SetItemImage(std::string_view id, const std::string& name) {
  bool any = false;
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_IMAGE || item->id != id) continue;
    static_cast<omDisplayImage&>(*item).SetImage(name);
    any = true;
  }
  return any;
}

void omDisplayList::EnableTabSplit() {
  for (const auto& item : items_) {
    if (item->type() == om::ITEM_TEXT) static_cast<omDisplayText&>(*item).tabSplit = true;
  }
}

void omDisplayList::SetFrameCount(int count) {
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_IMAGE) continue;
    if (auto& image = static_cast<omDisplayImage&>(*item).image) image->SetFrameCount(count);
  }
}

int omDisplayList::GetMaxFrameCount() const {
  int most = 0;
  for (const auto& item : items_) {
    if (item->type() != om::ITEM_IMAGE) continue;
    if (auto& image = static_cast<omDisplayImage&>(*item).image) {
      most = std::max(most, image->GetFrameCount());
    }
  }
  return most;
}

void omDisplayList::DrawImageFrame(HDC dc, int frame) {
  for (const auto& item : items_) {
    if (item->type() == om::ITEM_IMAGE && item->visible) {
      static_cast<omDisplayImage&>(*item).DrawFrame(dc, frame);
    }
  }
}

void omDisplayList::OffsetItemsX(int x) {
  for (const auto& item : items_) {
    if (!item->anchor) item->OffsetX(x);
  }
}

bool omDisplayList::AdjustColor(int hue, int saturation, int lightness) {
  for (const auto& item : items_) item->AdjustColor(hue, saturation, lightness);
  return true;
}

void omDisplayList::SetOwnerWindow(HWND hwnd) {
  for (const auto& item : items_) item->ownerWindow = hwnd;
}

void omDisplayList::CopyTo(omDisplayList& destination) const {
  // Links of the clones would point into this list: they are made again
  // among the copies.
  const size_t first = destination.items_.size();
  for (const auto& item : items_) destination.Append(item->Clone());
  for (size_t i = first; i < destination.items_.size(); ++i) {
    destination.items_[i]->anchor = nullptr;
    destination.items_[i]->dependent = nullptr;
  }
  destination.ResolveAnchors();
}

void omDisplayList::ResolveAnchors() {
  for (const auto& item : items_) {
    if (item->relativeTo.empty() || item->relation == om::RELATIVE_NONE) continue;
    item->anchor = FindItem(item->relativeTo);
    if (item->anchor) item->anchor->dependent = item.get();
  }
}
