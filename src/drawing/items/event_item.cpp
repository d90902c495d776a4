#include "drawing/items/event_item.h"

// Placeholder until the event items are written.
bool omDisplayEventItem::Paint(HDC) {
  return true;
}
std::unique_ptr<omDisplayItem> omDisplayEventItem::Clone() const {
  return nullptr;
}
bool omDisplayEventItem::Layout(const RECT&) {
  return true;
}
omDisplayEventList::omDisplayEventList(const omDisplayEventList&) {}
omDisplayEventList& omDisplayEventList::operator=(const omDisplayEventList&) {
  return *this;
}
void omDisplayEventList::Append(std::unique_ptr<omDisplayEventItem> item) {
  items_.push_back(std::move(item));
}
void omDisplayEventList::CopyTo(omDisplayEventList&, omDisplayList*) const {}
bool omDisplayEventList::AdjustColor(int, int, int) {
  return true;
}
