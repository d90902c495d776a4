#include "drawing/draw_utils.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/numbers.h"

namespace om {

namespace {

// Clips out the inside of the rectangle when only the frame is drawn.
class FrameOnlyClip {
 public:
  FrameOnlyClip(HDC dc, const RECT& rect, int border, bool frameOnly) : dc_(dc) {
    if (!frameOnly) return;
    saved_ = ::SaveDC(dc);
    const long long b = border;
    ::ExcludeClipRect(dc, Clamp32(rect.left + b), Clamp32(rect.top + b), Clamp32(rect.right - b),
                      Clamp32(rect.bottom - b));
  }
  ~FrameOnlyClip() {
    if (saved_) ::RestoreDC(dc_, saved_);
  }

 private:
  HDC dc_;
  int saved_ = 0;
};

// Collects the rectangles of a region and hands them to the system in
// batches, combining the batches.
class RegionBuilder {
 public:
  static constexpr size_t kBatch = 2000;

  void Add(LONG left, LONG top, LONG right, LONG bottom) {
    rects_.push_back({left, top, right, bottom});
    if (rects_.size() >= kBatch) Flush();
  }

  UniqueRegion Finish() {
    Flush();
    if (!result_) result_.reset(::CreateRectRgn(0, 0, 0, 0));
    return std::move(result_);
  }

 private:
  void Flush() {
    std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + rects_.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rects_.size());
    RECT bounds{};
    for (const RECT& r : rects_) ::UnionRect(&bounds, &bounds, &r);
    header->rcBound = bounds;
    if (!rects_.empty()) {
      std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects_.data(), rects_.size() * sizeof(RECT));
    }
    UniqueRegion batch(::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                         reinterpret_cast<RGNDATA*>(data.data())));
    rects_.clear();
    if (!batch) return;
    if (!result_) {
      result_ = std::move(batch);
    } else {
      ::CombineRgn(result_.get(), result_.get(), batch.get(), RGN_OR);
    }
  }

  std::vector<RECT> rects_;
  UniqueRegion result_;
};

// Every run of pixels of a top-down 32-bit picture that are not the key.
UniqueRegion RegionFromPixels(const uint32_t* pixels, int width, int height, COLORREF key) {
  const uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
  RegionBuilder builder;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    int x = 0;
    while (x < width) {
      while (x < width && (row[x] & 0xFFFFFF) == keyPixel) ++x;
      const int start = x;
      while (x < width && (row[x] & 0xFFFFFF) != keyPixel) ++x;
      if (x > start) builder.Add(start, y, x, y + 1);
    }
  }
  return builder.Finish();
}

// A top-down 32-bit copy of a DC's area (0, 0, width, height).
UniqueRegion RegionFromDcArea(HDC source, int width, int height, COLORREF key) {
  if (width <= 0 || height <= 0) return UniqueRegion();
  UniqueMemoryDc memory(::CreateCompatibleDC(source));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  UniqueBitmap section(::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !section || !bits) return UniqueRegion();
  {
    ScopedSelect select(memory.get(), section.get());
    ::BitBlt(memory.get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    ::GdiFlush();
  }
  return RegionFromPixels(static_cast<const uint32_t*>(bits), width, height, key);
}

}  // namespace

bool DrawFramedRect(HDC dc, const RECT& rect, HPEN pen, HBRUSH brush, int borderWidth,
                    bool frameOnly) {
  FrameOnlyClip clip(dc, rect, borderWidth, frameOnly);
  ScopedSelect selectPen(dc, pen);
  ScopedSelect selectBrush(dc, brush);
  const int right = Clamp32(static_cast<long long>(rect.right) - 1);
  const int bottom = Clamp32(static_cast<long long>(rect.bottom) - 1);
  const RECT fill{rect.left, rect.top, right, bottom};
  ::FillRect(dc, &fill, brush);
  POINT previous{};
  ::MoveToEx(dc, rect.left, rect.top, &previous);
  ::LineTo(dc, right, rect.top);
  ::LineTo(dc, right, bottom);
  ::LineTo(dc, rect.left, bottom);
  ::LineTo(dc, rect.left, rect.top);
  ::MoveToEx(dc, previous.x, previous.y, nullptr);
  return true;
}

bool DrawFramedRoundRect(HDC dc, const RECT& rect, HPEN pen, HBRUSH brush, int borderWidth,
                         int ellipseWidth, int ellipseHeight, bool frameOnly) {
  FrameOnlyClip clip(dc, rect, borderWidth, frameOnly);
  ScopedSelect selectPen(dc, pen);
  ScopedSelect selectBrush(dc, brush);
  // The system steps along the corner ellipses: sizes from the skin, which
  // can be anything, are first brought into the range a window can have.
  const RECT shape = ClampToWindowRange(rect);
  ::RoundRect(dc, shape.left, shape.top, shape.right, shape.bottom,
              ClampToWindowRange(ellipseWidth), ClampToWindowRange(ellipseHeight));
  return true;
}

void FillSolidRect(HDC dc, int x, int y, int width, int height, COLORREF color) {
  const COLORREF previous = ::SetBkColor(dc, color & 0x00FFFFFF);
  const RECT rect{x, y, static_cast<LONG>(static_cast<long long>(x) + width),
                  static_cast<LONG>(static_cast<long long>(y) + height)};
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  ::SetBkColor(dc, previous);
}

UniqueRegion CreateRegionFromDC(HDC dc, HBITMAP bitmap, COLORREF key) {
  if (!dc || !bitmap) return UniqueRegion();
  BITMAP info{};
  if (!::GetObjectA(bitmap, sizeof info, &info)) return UniqueRegion();
  return RegionFromDcArea(dc, info.bmWidth, info.bmHeight, key);
}

UniqueRegion CreateRegionFromBitmap(HBITMAP bitmap, COLORREF key) {
  if (!bitmap) return UniqueRegion();
  BITMAP info{};
  if (!::GetObjectA(bitmap, sizeof info, &info)) return UniqueRegion();
  UniqueMemoryDc source(::CreateCompatibleDC(nullptr));
  if (!source) return UniqueRegion();
  ScopedSelect select(source.get(), bitmap);
  return RegionFromDcArea(source.get(), info.bmWidth, info.bmHeight, key);
}

void TransparentBlit(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight, COLORREF key) {
  if (width <= 0 || height <= 0) return;
  UniqueMemoryDc colorDc(::CreateCompatibleDC(destination));
  UniqueMemoryDc maskDc(::CreateCompatibleDC(destination));
  UniqueBitmap color(::CreateCompatibleBitmap(destination, width, height));
  UniqueBitmap mask(::CreateBitmap(width, height, 1, 1, nullptr));
  if (!colorDc || !maskDc || !color || !mask) return;
  ScopedSelect selectColor(colorDc.get(), color.get());
  ScopedSelect selectMask(maskDc.get(), mask.get());
  if (width == sourceWidth && height == sourceHeight) {
    ::BitBlt(colorDc.get(), 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
  } else {
    ::StretchBlt(colorDc.get(), 0, 0, width, height, source, sourceX, sourceY, sourceWidth,
                 sourceHeight, SRCCOPY);
  }
  // Key pixels white in the mask, the others black.
  ::SetBkColor(colorDc.get(), key & 0x00FFFFFF);
  ::BitBlt(maskDc.get(), 0, 0, width, height, colorDc.get(), 0, 0, SRCCOPY);
  // Key pixels of the colour copy blackened.
  ::SetBkColor(colorDc.get(), RGB(0, 0, 0));
  ::SetTextColor(colorDc.get(), RGB(255, 255, 255));
  ::BitBlt(colorDc.get(), 0, 0, width, height, maskDc.get(), 0, 0, SRCAND);
  ::SetBkColor(destination, RGB(255, 255, 255));
  ::SetTextColor(destination, RGB(0, 0, 0));
  ::BitBlt(destination, x, y, width, height, maskDc.get(), 0, 0, SRCAND);
  ::BitBlt(destination, x, y, width, height, colorDc.get(), 0, 0, SRCPAINT);
}

UniqueBitmap CopyDCToBitmap(HDC dc, const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return UniqueBitmap();
  UniqueBitmap bitmap(::CreateCompatibleBitmap(dc, width, height));
  UniqueMemoryDc memory(::CreateCompatibleDC(dc));
  if (!bitmap || !memory) return UniqueBitmap();
  ScopedSelect select(memory.get(), bitmap.get());
  ::BitBlt(memory.get(), 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
  return bitmap;
}

int GetWindowsVersion() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExA(&version)) return 0;
#pragma GCC diagnostic pop
  const DWORD major = version.dwMajorVersion, minor = version.dwMinorVersion;
  switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      return 1;
    case VER_PLATFORM_WIN32_WINDOWS:
      if (major != 4) return 0;
      if (minor == 0) return 3;
      if (minor == 10) return 4;
      if (minor == 90) return 5;
      return 0;
    case VER_PLATFORM_WIN32_NT:
      if (major <= 4) return 2;
      if (major == 5 && minor == 0) return 6;
      if (major == 5 && minor == 1) return 7;
      if (major == 6 && minor == 0) return 8;
      if (major == 6 && minor == 1) return 9;
      return 0;
    default:
      return 0;
  }
}

}  // namespace om
