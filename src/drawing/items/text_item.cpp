#include "drawing/items/text_item.h"

// Placeholder until the text items are written.
omDisplayText::omDisplayText() : omDisplayItem(om::ITEM_TEXT) {
  textColour.skinColor = textColour.currentColor = om::kHexMarker;
}
bool omDisplayText::Paint(HDC) {
  return true;
}
std::unique_ptr<omDisplayItem> omDisplayText::Clone() const {
  return nullptr;
}
bool omDisplayText::AdjustColor(int, int, int) {
  return true;
}
void omDisplayText::FitWidthToText(const std::string&) {}
