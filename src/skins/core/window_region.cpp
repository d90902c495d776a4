#include "skins/core/window_region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace om {

namespace {

// Offsets come from the skin and can be anything: sums saturate rather than
// overflow.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
int Add(int a, int b) {
  return Saturate(int64_t{a} + b);
}
int Sub(int a, int b) {
  return Saturate(int64_t{a} - b);
}

// One coordinate of an edge: unset gives the near edge, a negative offset
// counts from the far edge.
int PlaceEdge(int offset, int nearEdge, int farEdge) {
  if (offset == kUnset) return nearEdge;
  return offset < 0 ? Add(farEdge, offset) : Add(nearEdge, offset);
}

// The extent from the start: a set size, else the far edge (unset, negative
// from the far edge, or an absolute coordinate) minus the start.
int PlaceExtent(int size, int farOffset, int start, int farEdge) {
  if (size != kUnset) return size;
  int end = farEdge;
  if (farOffset != kUnset) end = farOffset < 0 ? Add(farEdge, farOffset) : farOffset;
  return Sub(end, start);
}

UniqueRegion MakeShapeRegion(const RegionShape& shape, const RECT& rect) {
  switch (shape.shapeType) {
    case SHAPE_RECTANGLE:
      return UniqueRegion(::CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom));
    case SHAPE_ROUNDRECT:
      return UniqueRegion(::CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom,
                                               shape.roundWidth, shape.roundHeight));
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
  return {x, y, Add(x, width), Add(y, height)};
}

UniqueRegion CombineRegionShapes(std::span<RegionShape> shapes, const RECT& reference) {
  UniqueRegion result;
  for (RegionShape& shape : shapes) {
    if (!IsKnownShape(shape)) continue;
    shape.placedRect = PlaceRegionShape(shape, reference);
    UniqueRegion region = MakeShapeRegion(shape, shape.placedRect);
    if (!region) return {};
    if (!result) {
      result = std::move(region);
    } else if (::CombineRgn(result.get(), region.get(), result.get(), shape.combine) == ERROR) {
      return {};
    }
  }
  return result;
}

}  // namespace om
