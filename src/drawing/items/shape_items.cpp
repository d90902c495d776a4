#include "drawing/items/shape_items.h"

// Placeholder until the image, rectangle and line items are written.
bool omDisplayImage::Paint(HDC) {
  return false;
}
std::unique_ptr<omDisplayItem> omDisplayImage::Clone() const {
  return nullptr;
}
bool omDisplayImage::PaintAlpha(HDC) {
  return false;
}
bool omDisplayRect::Paint(HDC) {
  return true;
}
std::unique_ptr<omDisplayItem> omDisplayRect::Clone() const {
  return nullptr;
}
bool omDisplayRect::AdjustColor(int, int, int) {
  return true;
}
int omDisplayRect::MeasureTextWidth() const {
  return 0;
}
bool omDisplayLine::Paint(HDC) {
  return true;
}
std::unique_ptr<omDisplayItem> omDisplayLine::Clone() const {
  return nullptr;
}
bool omDisplayLine::AdjustColor(int, int, int) {
  return true;
}
