// omMemDC, the off-screen buffer in which skins and widgets compose a window
// before copying it to the screen. It owns a memory DC compatible with the
// target and a bitmap of the buffered rectangle's size; unless told not to,
// it copies itself back to the target when it is destroyed.
//
// Painting uses the target's coordinates and the copy goes from rect to rect,
// while the bitmap covers (0, 0, width, height) of the memory DC: buffers are
// made for rectangles at the origin, and of any other rectangle only the part
// inside (0, 0, width, height) is backed.
#pragma once

#include <windows.h>

#include "platform/handles.h"

class omMemDC {
 public:
  enum class CopyBack { kOnDestroy, kNever };

  omMemDC(HDC target, const RECT& rect, CopyBack copyBack = CopyBack::kOnDestroy);
  omMemDC(const omMemDC&) = delete;
  omMemDC& operator=(const omMemDC&) = delete;
  ~omMemDC();

  // Copies rect to the DC at the same coordinates; the destructor then does
  // not copy again.
  void BlitTo(HDC dc);

  HDC dc() const { return memDC_.get(); }
  HDC targetDC() const { return targetDC_; }
  HBITMAP bitmap() const { return bitmap_.get(); }
  const RECT& rect() const { return rect_; }
  explicit operator bool() const { return memDC_ && bitmap_; }

 private:
  om::UniqueMemoryDc memDC_;
  HDC targetDC_;
  om::UniqueBitmap bitmap_;
  HGDIOBJ oldBitmap_ = nullptr;
  RECT rect_;
  bool copiedBack_ = false;
  bool noCopyBack_;
};
