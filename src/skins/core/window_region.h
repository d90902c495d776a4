// The arithmetic of window regions from a style's "windowregion" shapes:
// where a shape lies against a reference rectangle, and the region that the
// shapes combine into. Kept apart from windows so that a table of cases can
// test it.
#pragma once

#include <windows.h>

#include <span>

#include "drawing/styles/settings.h"
#include "platform/handles.h"

namespace om {

// The shape's rectangle in the reference rectangle: offsets as display items
// use them (unset: the reference's edge; negative: from the far edge).
RECT PlaceRegionShape(const RegionShape& shape, const RECT& reference);

// Rectangles, rounded rectangles and ellipses combined in order, each into
// the result with its combine mode; the placed rectangles are stored in the
// shapes. Null when there is no shape or a region cannot be made.
UniqueRegion CombineRegionShapes(std::span<RegionShape> shapes, const RECT& reference);

}  // namespace om
