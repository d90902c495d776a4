#include "drawing/items/display_list.h"

// Placeholder until the display lists are written.
omDisplayList::omDisplayList(const omDisplayList&) {}
omDisplayList& omDisplayList::operator=(const omDisplayList&) {
  return *this;
}
void omDisplayList::Append(std::unique_ptr<omDisplayItem> item) {
  items_.push_back(std::move(item));
}
void omDisplayList::SortByIndex() {}
bool omDisplayList::AdjustColor(int, int, int) {
  return true;
}
omDisplayItem* omDisplayList::FindItem(std::string_view) const {
  return nullptr;
}
