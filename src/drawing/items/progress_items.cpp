#include "drawing/items/progress_items.h"

// Placeholder until the progress and animate items are written.
bool omDisplayProgressItem::Paint(HDC) {
  return true;
}
std::unique_ptr<omDisplayItem> omDisplayProgressItem::Clone() const {
  return nullptr;
}
bool omDisplayProgressItem::Layout(const RECT&) {
  return true;
}
bool omDisplayAnimateItem::Paint(HDC) {
  return true;
}
std::unique_ptr<omDisplayItem> omDisplayAnimateItem::Clone() const {
  return nullptr;
}
bool omDisplayAnimateItem::Layout(const RECT&) {
  return true;
}
