#include "drawing/resources/image.h"

#include "drawing/resources/gif_picture.h"

// Placeholder until the images are written.
omImage::omImage() = default;
omImage::~omImage() = default;
bool omImage::Load() {
  return false;
}
int omImage::GetWidth() {
  return -1;
}
int omImage::GetHeight() {
  return -1;
}
bool omImage::DrawFrame(int, HDC, const RECT&) {
  return false;
}
bool omImage::DrawPart(const RECT&, HDC, const RECT&) {
  return false;
}
bool omImage::Draw(const RECT*, HDC, const RECT&) {
  return false;
}
bool omImage::DrawStretched(HDC, const RECT&) {
  return false;
}
bool omImage::DrawPremultiplied(HDC, const RECT&) {
  return false;
}
void omImage::MakeGray() {}
void omImage::AdjustColor(int, int, int) {}
int omImage::GetFrameCount() {
  return frameCount_;
}
void omImage::SetColourKey(COLORREF key) {
  colourKey_ = key;
}
namespace om {
bool DrawImageSliced(const RECT&, omImage&, HDC, ImagePaintMode, int, int, int, int) {
  return false;
}
}  // namespace om
