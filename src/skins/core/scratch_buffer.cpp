#include "skins/core/scratch_buffer.h"

#include <algorithm>

omScratchBuffer& omScratchBuffer::GetInstance() {
  static omScratchBuffer instance;
  return instance;
}

omScratchBuffer::~omScratchBuffer() {
  // The bitmap cannot be deleted while the DC still holds it.
  if (dc_ && previousBitmap_) ::SelectObject(dc_.get(), previousBitmap_);
}

HDC omScratchBuffer::Acquire(int w, int h, HDC target) {
  rect_ = {0, 0, w, h};
  target_ = target;
  if (dc_ && bitmap_ && width_ >= w && height_ >= h) {
    ::SelectClipRgn(dc_.get(), nullptr);
    return dc_.get();
  }
  if (!dc_) dc_.reset(::CreateCompatibleDC(target));
  if (!dc_) return nullptr;
  if (bitmap_) ::SelectObject(dc_.get(), previousBitmap_);
  bitmap_.reset();
  const int newWidth = std::max({width_, w, 1});
  const int newHeight = std::max({height_, h, 1});
  // A compatible bitmap of a memory DC would be monochrome: make it against
  // the target, or the screen when there is none.
  om::WindowDc screen(nullptr);
  bitmap_.reset(::CreateCompatibleBitmap(target ? target : screen.get(), newWidth, newHeight));
  if (!bitmap_) {
    width_ = height_ = 0;
    return nullptr;
  }
  previousBitmap_ = ::SelectObject(dc_.get(), bitmap_.get());
  width_ = newWidth;
  height_ = newHeight;
  ::SelectClipRgn(dc_.get(), nullptr);
  return dc_.get();
}
