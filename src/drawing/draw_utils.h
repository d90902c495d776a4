// Drawing services shared by every painter of the library: framed and rounded
// rectangles whose inside can stay untouched, window regions from every pixel
// that is not a colour key, a colour-key transparent copy, a copy of a DC's
// area into a new bitmap, solid fills, and the class of the running Windows.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>

#include "platform/handles.h"
#include "platform/numbers.h"

namespace om {

// Fills (L, T, R - 1, B - 1) with the brush and outlines it with the pen.
// frameOnly leaves the inside (border width in from every edge) untouched.
bool DrawFramedRect(HDC dc, const RECT& rect, HPEN pen, HBRUSH brush, int borderWidth,
                    bool frameOnly);
bool DrawFramedRoundRect(HDC dc, const RECT& rect, HPEN pen, HBRUSH brush, int borderWidth,
                         int ellipseWidth, int ellipseHeight, bool frameOnly);

// Fills {x, y, x + width, y + height} with the colour (marker byte ignored).
void FillSolidRect(HDC dc, int x, int y, int width, int height, COLORREF color);

// Regions of every pixel whose colour is not the key (its top byte ignored).
// Rows are scanned from the top; null when the DC or section cannot be made.
UniqueRegion CreateRegionFromDC(HDC dc, HBITMAP bitmap, COLORREF key);
UniqueRegion CreateRegionFromBitmap(HBITMAP bitmap, COLORREF key);

// Copies the source area (stretched to width x height) to (x, y), leaving the
// destination unchanged where the source shows the key colour. The
// destination's background and text colours stay changed.
void TransparentBlit(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight, COLORREF key);

// A new bitmap holding the rectangle's content; the caller owns it.
UniqueBitmap CopyDCToBitmap(HDC dc, const RECT& rect);

// 1 Win32s, 2 NT 4 or older, 3 Windows 95, 4 98, 5 Me, 6 2000, 7 XP, 8 Vista,
// 9 Windows 7, 0 anything else.
int GetWindowsVersion();

}  // namespace om
