// Painting the engine's bars from a skin's scroll-bar picture. The picture is
// a grid of cells four columns wide (the look: normal, hot, pressed,
// disabled) and eleven rows high (the parts of each bar, then the size box).
// The skin side implements omScrollBarPicture; DrawScrollBarSkinPart answers
// the engine's custom-draw records with it. So the engine knows nothing of
// styles and images, and the skin side nothing of custom-draw stages.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

namespace om {

// Rows of the picture grid.
enum ScrollPictureRow : int {
  kRowLeftArrow = 0,
  kRowRightArrow = 1,
  kRowHorzThumb = 2,
  kRowHorzGrip = 3,
  kRowHorzTrack = 4,
  kRowUpArrow = 5,
  kRowDownArrow = 6,
  kRowVertThumb = 7,
  kRowVertGrip = 8,
  kRowVertTrack = 9,
  kRowSizeBox = 10,
};

// Columns of the picture grid.
enum ScrollPictureColumn : int {
  kColumnNormal = 0,
  kColumnHot = 1,
  kColumnPressed = 2,
  kColumnDisabled = 3,
};

class omScrollBarPicture {
 public:
  virtual ~omScrollBarPicture() = default;
  // The source rectangle of a cell; nullopt when the skin has no cells.
  virtual std::optional<RECT> Cell(int row, int column) const = 0;
  // Paints a part of the picture stretched into destination.
  virtual void PaintPart(HDC dc, const RECT& source, const RECT& destination) = 0;
};

// The sizes the skin gives its bars.
struct ScrollBarPartSizes {
  int partWidth = 18;   // bar thickness; grip length of a horizontal thumb
  int partHeight = 18;  // arrow length; grip length of a vertical thumb
  int splitWidth = 3;   // length of each end cap of the thumb
};

// Paints one cell of the picture stretched into destination; nothing when
// the skin has no such cell or either rectangle is empty.
void PaintScrollPictureCell(omScrollBarPicture& picture, HDC dc, int row, int column,
                            const RECT& destination);

// Paints a thumb into destination in three slices along the bar: the end
// caps (splitWidth long) unstretched, the middle stretched, and the grip
// centred on top when it fits between the caps.
void PaintScrollThumb(omScrollBarPicture& picture, HDC dc, const RECT& destination, bool vertical,
                      int column, const ScrollBarPartSizes& sizes);

// The shortest thumb of skinned bars: room for both end caps and the grip
// with a pixel of the thumb on either side, so that a long range never
// squeezes the thumb's picture away.
inline constexpr int kMaxSkinnedMinThumb = 512;
int SkinnedMinThumb(const ScrollBarPartSizes& sizes);

// Attaches the engine to a window as a skin wants it: hot-tracked, with the
// skin's arrow length and thickness and the skinned minimum thumb. 0 when
// the engine could not attach.
int CsbAttachSkinned(HWND hwnd, const ScrollBarPartSizes& sizes);

// The answer to one NM_CSBCUSTOMDRAW record: CDRF_SKIPDEFAULT to the prepaint
// record and for every drawn bar part, 0 for the size box and anything else.
// Without a picture nothing is drawn and the answers stay the same.
LRESULT DrawScrollBarSkinPart(const NMCUSTOMDRAW& record, omScrollBarPicture* picture,
                              const ScrollBarPartSizes& sizes);

}  // namespace om
