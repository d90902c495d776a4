/*
 * Paints three kinds of item with GDI and makes copies of them. The image and rectangle items call
 * ApplyRelativePlacement before they read rect(). Image painting runs through DrawInRect, which
 * turns a paint mode into source and destination rectangles and hands the repeating mode to
 * TileFill; PaintPart enters at the same point with a source of its own. Painting can change an
 * image item, since a strip mode is replaced by one fixed frame on first use.
 */
#include "drawing/items/shape_items.h"

#include <algorithm>
#include <climits>

#include "drawing/draw_utils.h"
#include "platform/numbers.h"
#include "runtime/optional_apis.h"

namespace {

using om::Clamp32;

// A two-vertex gradient from the item's top left to its bottom right.
void FillGradient(HDC dc, const RECT& rect, COLORREF begin, COLORREF end, om::GradientMode mode) {
  const auto gradientFill = om::Apis().gradientFill;
  if (!gradientFill) return;
  const auto vertex = [](LONG x, LONG y, COLORREF color) {
    TRIVERTEX v{};
    v.x = x;
    v.y = y;
    // TRIVERTEX channels are 16 bits wide, so each 8-bit value goes into the high byte: 0x80
    // becomes 0x8000.
    v.Red = static_cast<COLOR16>(GetRValue(color) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(color) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
    return v;
  };
  TRIVERTEX vertices[2] = {vertex(rect.left, rect.top, begin),
                           vertex(rect.right, rect.bottom, end)};
  GRADIENT_RECT mesh{0, 1};
  gradientFill(dc, vertices, 2, &mesh, 1,
               mode == om::GRADIENT_VERTICAL ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace

// --- omDisplayImage --------------------------------------------------------

std::unique_ptr<omDisplayItem> omDisplayImage::Clone() const {
  // The copy shares the image through its shared_ptr but has its own rectInFile and paintMode, so
  // a frame picked by one item does not affect the other.
  return std::make_unique<omDisplayImage>(*this);
}

bool omDisplayImage::Paint(HDC dc) {
  ApplyRelativePlacement();
  return DrawInRect(rect(), dc, useRectInFile ? &rectInFile : nullptr);
}

int omDisplayImage::GetImageWidth() {
  if (useRectInFile) return om::RectWidth(rectInFile);
  return image ? image->GetWidth() : 0;
}

int omDisplayImage::GetImageHeight() {
  if (useRectInFile) return om::RectHeight(rectInFile);
  return image ? image->GetHeight() : 0;
}

bool omDisplayImage::DrawInRect(const RECT& d, HDC dc, const RECT* source) {
  if (!image) return false;
  if (paintMode == om::PAINT_3IN || paintMode == om::PAINT_4IN) {
    // A strip of equal frames (normal, over, down, disabled): the item keeps
    // the frame of its own state from now on.
    const int frames = paintMode == om::PAINT_3IN ? 3 : 4;
    // The division rounds down: a strip 100 wide with three frames has frames of 33, and its last
    // pixel column is left out.
    const int frameWidth = GetImageWidth() / frames;
    int k = 0;
    if (stateMask == om::STATE_OVER) k = 1;
    if (stateMask == om::STATE_DOWN) k = 2;
    if (stateMask == om::STATE_DISABLE) k = 3;
    // Size and origin are taken before rectInFile and useRectInFile change below, because
    // GetImageHeight reads both.
    const int height = GetImageHeight();
    const LONG originX = useRectInFile ? rectInFile.left : 0;
    const LONG originY = useRectInFile ? rectInFile.top : 0;
    // With a whole image 90 wide and 20 high, three frames and STATE_DOWN, k is 2 and frameWidth
    // 30, so the frame is (60, 0, 90, 20).
    rectInFile = {Clamp32(originX + static_cast<long long>(k) * frameWidth), originY,
                  Clamp32(originX + static_cast<long long>(k + 1) * frameWidth),
                  Clamp32(static_cast<long long>(originY) + height)};
    useRectInFile = true;
    // Leaving the strip mode keeps the next call from dividing the single frame again. A later
    // change of stateMask alone therefore selects no other frame.
    paintMode = om::PAINT_NONE;
    source = &rectInFile;
  }
  const int sw = source ? om::RectWidth(*source) : image->GetWidth();
  const int sh = source ? om::RectHeight(*source) : image->GetHeight();
  const long long dw = static_cast<long long>(d.right) - d.left;
  const long long dh = static_cast<long long>(d.bottom) - d.top;
  switch (paintMode) {
    case om::PAINT_NONE:
      return image->Draw(source, dc, d);
    case om::PAINT_TILEFILL:
      TileFill(dc, d, source);
      return true;
    case om::PAINT_STRETCHPARTHORZ:
    case om::PAINT_STRETCHPARTVERT:
    case om::PAINT_STRETCHPARTALL:
      return om::DrawImageSliced(d, *image, dc, paintMode, leftPart, topPart, rightPart,
                                 bottomPart);
    case om::PAINT_CENTER: {
      // A 40 wide source in a 100 wide destination runs from 30 to 70. A source larger than the
      // destination sticks out on both sides.
      const long long x = d.left + dw / 2 - sw / 2, y = d.top + dh / 2 - sh / 2;
      return image->Draw(source, dc, {Clamp32(x), Clamp32(y), Clamp32(x + sw), Clamp32(y + sh)});
    }
    case om::PAINT_LEFT:
    case om::PAINT_TOP:
      return image->Draw(source, dc,
                         {d.left, d.top, Clamp32(static_cast<long long>(d.left) + sw),
                          Clamp32(static_cast<long long>(d.top) + sh)});
    case om::PAINT_RIGHT:
      return image->Draw(source, dc,
                         {Clamp32(static_cast<long long>(d.right) - sw), d.top, d.right,
                          Clamp32(static_cast<long long>(d.top) + sh)});
    case om::PAINT_BOTTOM:
      return image->Draw(
          source, dc, {d.left, Clamp32(static_cast<long long>(d.bottom) - sh), d.right, d.bottom});
    default:
      return false;
  }
}

// Repeats the tile from the top left of d and crops the last column and row at its edges. The
// early return for empty sizes also protects the divisions by tw and th.
void omDisplayImage::TileFill(HDC dc, const RECT& d, const RECT* source) {
  const long long tw = GetImageWidth(), th = GetImageHeight();
  if (tw <= 0 || th <= 0 || d.right <= d.left || d.bottom <= d.top) return;
  const RECT tile = source ? *source : RECT{0, 0, static_cast<LONG>(tw), static_cast<LONG>(th)};
  // Only the tiles that meet the DC's clip box are drawn, so a tiny tile
  // over a huge rectangle costs what the visible part costs.
  RECT visible = d;
  RECT clip;
  // If GetClipBox fails, visible stays the whole of d and every tile is drawn; if the clip box
  // misses d, nothing is.
  if (::GetClipBox(dc, &clip) != ERROR && !::IntersectRect(&visible, &d, &clip)) return;
  // Rounding down finds the tile that covers the visible edge: with d.left 0, tiles 10 wide and
  // visible.left 25, the first column is 2, which starts at 20. The pattern stays anchored at d
  // whichever part is repainted.
  const long long firstColumn = (visible.left - static_cast<long long>(d.left)) / tw;
  const long long firstRow = (visible.top - static_cast<long long>(d.top)) / th;
  for (long long c = firstColumn; d.left + c * tw < visible.right; ++c) {
    for (long long r = firstRow; d.top + r * th < visible.bottom; ++r) {
      const long long left = d.left + c * tw, top = d.top + r * th;
      const RECT piece{static_cast<LONG>(left), static_cast<LONG>(top),
                       static_cast<LONG>(std::min<long long>(left + tw, d.right)),
                       static_cast<LONG>(std::min<long long>(top + th, d.bottom))};
      // A piece cut at the edge takes an equally smaller part of the tile, so it is cropped, not
      // squeezed: in an area 25 wide, the third 10 wide tile covers 20 to 25 and uses the first 5
      // columns.
      RECT part = tile;
      if (om::RectWidth(piece) < om::RectWidth(tile)) {
        part.right = om::AddClamped(part.left, om::RectWidth(piece));
      }
      if (om::RectHeight(piece) < om::RectHeight(tile)) {
        part.bottom = om::AddClamped(part.top, om::RectHeight(piece));
      }
      image->DrawPart(part, dc, piece);
    }
  }
}

// With rectInFile.left at 100, a part from 10 to 20 is read from 110 to 120; without a rectangle
// in the file, part is already in image coordinates.
void omDisplayImage::PaintPart(const RECT& part, const RECT& destination, HDC dc) {
  if (!useRectInFile) {
    DrawInRect(destination, dc, &part);
    return;
  }
  // The part is taken relative to the rectangle in the file, along both axes.
  const RECT source{Clamp32(static_cast<long long>(rectInFile.left) + part.left),
                    Clamp32(static_cast<long long>(rectInFile.top) + part.top),
                    Clamp32(static_cast<long long>(rectInFile.left) + part.right),
                    Clamp32(static_cast<long long>(rectInFile.top) + part.bottom)};
  DrawInRect(destination, dc, &source);
}

bool omDisplayImage::PaintAlpha(HDC dc) {
  if (!image) return false;
  image->DrawPremultiplied(dc, rect());
  return true;
}

void omDisplayImage::DrawFrame(HDC dc, int frame) {
  if (image) image->DrawFrame(frame, dc, rect());
}

bool omDisplayImage::SetImage(const std::string& name) {
  // isGrey takes part in the lookup, and the other settings are read just below, so they must be
  // set before this call to have an effect on the image.
  std::shared_ptr<omImage> found = omGdiAdmin::GetInstance().GetImage(name, isGrey);
  if (!found) return false;
  // A picture made on demand from a path takes the item's settings. A skin
  // image keeps those of its resource: it is shared with every other user.
  if (found->isDynamic()) {
    if (transparentColour) found->SetColourKey(*transparentColour);
    found->SetCanAdjust(canAdjust);
  }
  image = std::move(found);
  if (autoSize) FitToImage();
  return true;
}

// Uses the size of the whole image, even when rectInFile selects a smaller part.
void omDisplayImage::FitToImage() {
  if (!image) return;
  width = w = image->GetWidth();
  height = h = image->GetHeight();
}

// --- omDisplayRect ---------------------------------------------------------

std::unique_ptr<omDisplayItem> omDisplayRect::Clone() const {
  return std::make_unique<omDisplayRect>(*this);
}

bool omDisplayRect::Paint(HDC dc) {
  ApplyRelativePlacement();
  const RECT area = rect();
  // A gradient replaces the whole drawing: frame, fill and rounding are skipped.
  if (isGradient) {
    FillGradient(dc, area, om::GdiColor(gradientBegin.currentColor),
                 om::GdiColor(gradientEnd.currentColor), gradientMode);
    return true;
  }
  om::UniquePen pen(::CreatePen(PS_SOLID, 1, om::GdiColor(borderColour.currentColor)));
  om::UniqueBrush brush(::CreateSolidBrush(om::GdiColor(fillColour.currentColor)));
  if (roundWidth != 0 || roundHeight != 0) {
    om::DrawFramedRoundRect(dc, area, pen.get(), brush.get(), borderWidth, roundWidth, roundHeight,
                            !isFilled);
  } else {
    om::DrawFramedRect(dc, area, pen.get(), brush.get(), borderWidth, !isFilled);
  }
  return true;
}

int omDisplayRect::MeasureTextWidth() const {
  if (!extentFont) return 0;
  // Measuring in a temporary memory DC means the caller needs no paint DC. size starts at zero, so
  // that is the result if nothing is measured.
  om::WindowDc screen(nullptr);
  om::UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
  om::ScopedSelect select(memory.get(), extentFont->get());
  SIZE size{};
  ::GetTextExtentPoint32A(memory.get(), extentText.c_str(), static_cast<int>(extentText.size()),
                          &size);
  return size.cx;
}

bool omDisplayRect::AdjustColor(int hue, int saturation, int lightness) {
  for (AdjustableColor* color : {&fillColour, &borderColour, &gradientBegin, &gradientEnd}) {
    om::AdjustColorRecord(hue, saturation, lightness, *color);
  }
  return true;
}

// --- omDisplayLine ---------------------------------------------------------

std::unique_ptr<omDisplayItem> omDisplayLine::Clone() const {
  auto copy = std::make_unique<omDisplayLine>(*this);
  copy->ownerWindow = nullptr;
  return copy;
}

bool omDisplayLine::Paint(HDC dc) {
  const RECT area = rect();
  if (isGradient) {
    FillGradient(dc, area, om::GdiColor(gradientBegin.currentColor),
                 om::GdiColor(gradientEnd.currentColor), direction);
    return true;
  }
  // The system draws a wide pen in time that grows with its width, so a
  // width from the skin is cut to one wider than any window.
  constexpr int kMaxPenWidth = 4096;
  // A negative width becomes 0, for which CreatePen makes a pen one pixel wide. Dashed and dotted
  // styles hold only up to a width of 1; wider pens come out solid.
  om::UniquePen pen(::CreatePen(penStyle, std::clamp(penWidth, 0, kMaxPenWidth),
                                om::GdiColor(lineColour.currentColor)));
  // Declared after pen, so its destructor runs before the pen is deleted.
  om::ScopedSelect select(dc, pen.get());
  POINT previous{};
  ::MoveToEx(dc, x, y, &previous);
  // LineTo leaves out its end point, so a vertical line covers the rows from y to area.bottom - 1.
  if (direction == om::GRADIENT_VERTICAL) {
    ::LineTo(dc, x, area.bottom);
  } else {
    ::LineTo(dc, area.right, y);
  }
  ::MoveToEx(dc, previous.x, previous.y, nullptr);
  return true;
}

bool omDisplayLine::AdjustColor(int hue, int saturation, int lightness) {
  for (AdjustableColor* color : {&lineColour, &gradientBegin, &gradientEnd}) {
    om::AdjustColorRecord(hue, saturation, lightness, *color);
  }
  return true;
}
