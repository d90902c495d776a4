#include "skins/core/window_region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/numbers.h"

namespace om {

namespace {

// One coordinate of an edge: unset gives the near edge, a negative offset
// counts from the far edge.
int PlaceEdge(int offset, int nearEdge, int farEdge) {
  if (offset == kUnset) return nearEdge;
  return offset < 0 ? AddClamped(farEdge, offset) : AddClamped(nearEdge, offset);
}

// The extent from the start: a set size, else the far edge (unset, negative
// from the far edge, or an absolute coordinate) minus the start.
int PlaceExtent(int size, int farOffset, int start, int farEdge) {
  if (size != kUnset) return size;
  int end = farEdge;
  if (farOffset != kUnset) end = farOffset < 0 ? AddClamped(farEdge, farOffset) : farOffset;
  return SubtractClamped(end, start);
}

UniqueRegion MakeShapeRegion(const RegionShape& shape, const RECT& placed) {
  // The system builds curved regions scan line by scan line: a shape of the
  // skin's size, which can be anything, is first brought into the range
  // that a window can have.
  const RECT rect = ClampToWindowRange(placed);
  switch (shape.shapeType) {
    case SHAPE_RECTANGLE:
      return UniqueRegion(::CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom));
    case SHAPE_ROUNDRECT:
      return UniqueRegion(::CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom,
                                               ClampToWindowRange(shape.roundWidth),
                                               ClampToWindowRange(shape.roundHeight)));
    case SHAPE_ELLIPSE:
      return UniqueRegion(::CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom));
  }
  return {};
}

bool IsKnownShape(const RegionShape& shape) {
  return shape.shapeType == SHAPE_RECTANGLE || shape.shapeType == SHAPE_ROUNDRECT ||
         shape.shapeType == SHAPE_ELLIPSE;
}

}  // namespace

RECT PlaceRegionShape(const RegionShape& shape, const RECT& reference) {
  const int x = PlaceEdge(shape.left, reference.left, reference.right);
  const int y = PlaceEdge(shape.top, reference.top, reference.bottom);
  const int width = PlaceExtent(shape.width, shape.right, x, reference.right);
  const int height = PlaceExtent(shape.height, shape.bottom, y, reference.bottom);
  return {x, y, AddClamped(x, width), AddClamped(y, height)};
}

UniqueRegion CombineRegionShapes(std::span<RegionShape> shapes, const RECT& reference) {
  UniqueRegion result;
  for (RegionShape& shape : shapes) {
    if (!IsKnownShape(shape)) continue;
    shape.placedRect = PlaceRegionShape(shape, reference);
    UniqueRegion region = MakeShapeRegion(shape, shape.placedRect);
    if (!region) return {};
    // What lies beyond the window never shows; cut away, it no longer costs
    // every paint that asks for the window's shape.
    UniqueRegion window(::CreateRectRgnIndirect(&reference));
    if (window) ::CombineRgn(region.get(), region.get(), window.get(), RGN_AND);
    if (!result) {
      result = std::move(region);
    } else if (::CombineRgn(result.get(), region.get(), result.get(), shape.combine) == ERROR) {
      return {};
    }
  }
  return result;
}

}  // namespace om
