// One process-wide, grow-only memory DC in which the menu and tab painters
// draw one item at a time before copying it into their own picture, so that
// they need not make a DC and a bitmap for every item. Not owned by any skin.
#pragma once

#include <windows.h>

#include "platform/handles.h"

class omScratchBuffer {
 public:
  static omScratchBuffer& GetInstance();

  // The memory DC, holding a bitmap at least w wide and h high, with no clip
  // region. The pixels of the previous user stay; copy over them first. Null
  // when the DC or bitmap cannot be made.
  HDC Acquire(int w, int h, HDC target);

  int width() const { return width_; }
  int height() const { return height_; }
  const RECT& rect() const { return rect_; }
  HDC target() const { return target_; }

 private:
  omScratchBuffer() = default;
  ~omScratchBuffer();

  om::UniqueMemoryDc dc_;
  om::UniqueBitmap bitmap_;
  HGDIOBJ previousBitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  RECT rect_{};
  HDC target_ = nullptr;
};
