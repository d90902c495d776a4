#include "scrollbars/scroll_skin_parts.h"

#include <algorithm>

#include "platform/numbers.h"
#include "scrollbars/scroll_engine.h"

namespace om {

namespace {

int ColumnOf(UINT itemState) {
  if (itemState & CDIS_SELECTED) return kColumnPressed;
  if (itemState & CDIS_HOT) return kColumnHot;
  if (itemState & CDIS_DISABLED) return kColumnDisabled;
  return kColumnNormal;
}

int RowOf(bool vertical, DWORD_PTR part) {
  switch (part) {
    case CSB_ARROW1:
      return vertical ? kRowUpArrow : kRowLeftArrow;
    case CSB_ARROW2:
      return vertical ? kRowDownArrow : kRowRightArrow;
    default:
      return vertical ? kRowVertTrack : kRowHorzTrack;
  }
}

// A rectangle's extent along a bar, and the rectangle with that extent set.
struct Axis {
  bool vertical;
  int Start(const RECT& r) const { return vertical ? r.top : r.left; }
  int End(const RECT& r) const { return vertical ? r.bottom : r.right; }
  RECT With(const RECT& r, int start, int end) const {
    return vertical ? RECT{r.left, start, r.right, end} : RECT{start, r.top, end, r.bottom};
  }
};

void Paint(omScrollBarPicture& picture, HDC dc, const RECT& source, const RECT& destination) {
  if (destination.right <= destination.left || destination.bottom <= destination.top) return;
  if (source.right <= source.left || source.bottom <= source.top) return;
  picture.PaintPart(dc, source, destination);
}

}  // namespace

void PaintScrollPictureCell(omScrollBarPicture& picture, HDC dc, int row, int column,
                            const RECT& destination) {
  if (std::optional<RECT> cell = picture.Cell(row, column)) Paint(picture, dc, *cell, destination);
}

void PaintScrollThumb(omScrollBarPicture& picture, HDC dc, const RECT& destination, bool vertical,
                      int column, const ScrollBarPartSizes& sizes) {
  const std::optional<RECT> thumb = picture.Cell(vertical ? kRowVertThumb : kRowHorzThumb, column);
  const std::optional<RECT> grip = picture.Cell(vertical ? kRowVertGrip : kRowHorzGrip, column);
  if (!thumb || !grip) return;
  const Axis axis{vertical};
  const int cap = sizes.splitWidth;
  const int start = axis.Start(destination);
  const int end = axis.End(destination);
  const int sourceStart = axis.Start(*thumb);
  const int sourceEnd = axis.End(*thumb);
  // The slices and the grip come from the skin: every sum saturates.
  const int sourceCapEnd = AddClamped(sourceStart, cap);
  const int sourceCapStart = SubtractClamped(sourceEnd, cap);
  const int capEnd = AddClamped(start, cap);
  const int capStart = SubtractClamped(end, cap);
  Paint(picture, dc, axis.With(*thumb, sourceStart, sourceCapEnd),
        axis.With(destination, start, capEnd));
  Paint(picture, dc, axis.With(*thumb, sourceCapEnd, sourceCapStart),
        axis.With(destination, capEnd, capStart));
  const int gripSize = vertical ? sizes.partHeight : sizes.partWidth;
  const int inner = SubtractClamped(SubtractClamped(end, start), MultiplyClamped(2, cap));
  if (inner > gripSize) {
    const int gripStart = SubtractClamped(AddClamped(capEnd, inner / 2), gripSize / 2);
    Paint(picture, dc, *grip, axis.With(destination, gripStart, AddClamped(gripStart, gripSize)));
  }
  Paint(picture, dc, axis.With(*thumb, sourceCapStart, sourceEnd),
        axis.With(destination, capStart, end));
}

int SkinnedMinThumb(const ScrollBarPartSizes& sizes) {
  // Sizes come from the skin and may be anything.
  const long long grip = std::max(sizes.partWidth, sizes.partHeight);
  const long long caps = 2LL * std::max(sizes.splitWidth, 0);
  return static_cast<int>(std::clamp<long long>(caps + grip + 2, 0, kMaxSkinnedMinThumb));
}

int CsbAttachSkinned(HWND hwnd, const ScrollBarPartSizes& sizes) {
  CsbAttach(hwnd);
  if (!CsbIsAttached(hwnd)) return 0;
  CsbSetHotTrackStyle(hwnd);
  CsbSetSizes(hwnd, sizes.partHeight, sizes.partWidth);
  CsbSetMinThumbSize(hwnd, SkinnedMinThumb(sizes));
  return 1;
}

LRESULT DrawScrollBarSkinPart(const NMCUSTOMDRAW& record, omScrollBarPicture* picture,
                              const ScrollBarPartSizes& sizes) {
  if (record.dwDrawStage == CDDS_PREPAINT) return CDRF_SKIPDEFAULT;
  const auto bar = static_cast<int>(record.lItemlParam);
  if (bar == CSB_SIZEBOX_BAR) {
    if (picture)
      PaintScrollPictureCell(*picture, record.hdc, kRowSizeBox, kColumnNormal, record.rc);
    return 0;
  }
  if (bar != CSB_HORZ && bar != CSB_VERT) return 0;
  if (!picture) return CDRF_SKIPDEFAULT;
  const bool vertical = bar == CSB_VERT;
  const int column = ColumnOf(record.uItemState);
  if (record.dwItemSpec == CSB_THUMB) {
    PaintScrollThumb(*picture, record.hdc, record.rc, vertical, column, sizes);
    return CDRF_SKIPDEFAULT;
  }
  PaintScrollPictureCell(*picture, record.hdc, RowOf(vertical, record.dwItemSpec), column,
                         record.rc);
  return CDRF_SKIPDEFAULT;
}

}  // namespace om
