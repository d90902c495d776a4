/*
 * Builds a memory DC with a bitmap selected into it and copies the result out on request or at
 * destruction.
 */
#include "drawing/mem_dc.h"

omMemDC::omMemDC(HDC target, const RECT& rect, CopyBack copyBack)
    : memDC_(::CreateCompatibleDC(target)),
      targetDC_(target),
      rect_(rect),
      noCopyBack_(copyBack == CopyBack::kNever) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // For an empty rectangle bitmap_ stays null, which also stops the destructor's copy.
  if (!memDC_ || width <= 0 || height <= 0) return;
  bitmap_.reset(::CreateCompatibleBitmap(target, width, height));
  if (bitmap_) oldBitmap_ = ::SelectObject(memDC_.get(), bitmap_.get());
}

omMemDC::~omMemDC() {
  if (!copiedBack_ && !noCopyBack_ && targetDC_ && bitmap_) BlitTo(targetDC_);
  // GDI does not delete a bitmap that is still selected into a DC.
  if (memDC_ && oldBitmap_) ::SelectObject(memDC_.get(), oldBitmap_);
  memDC_.reset();
  bitmap_.reset();
}

void omMemDC::BlitTo(HDC dc) {
  ::BitBlt(dc, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top,
           memDC_.get(), rect_.left, rect_.top, SRCCOPY);
  copiedBack_ = true;
}
