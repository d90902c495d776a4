#include "drawing/items/display_item.h"

// Placeholder until the display items are written.
bool omDisplayItem::PaintAlpha(HDC) {
  return false;
}
bool omDisplayItem::AdjustColor(int, int, int) {
  return true;
}
bool omDisplayItem::Layout(const RECT&) {
  return true;
}
void omDisplayItem::ApplyRelativePlacement() {}
