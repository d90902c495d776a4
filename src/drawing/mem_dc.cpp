#include "drawing/mem_dc.h"

// Placeholder until the off-screen buffer is written.
omMemDC::omMemDC(HDC target, const RECT& rect, CopyBack copyBack)
    : targetDC_(target), rect_(rect), noCopyBack_(copyBack == CopyBack::kNever) {}
omMemDC::~omMemDC() = default;
void omMemDC::BlitTo(HDC) {
  copiedBack_ = true;
}
