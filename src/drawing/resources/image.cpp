#include "drawing/resources/image.h"

#include <ormelle.h>
#include <shlwapi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "drawing/resources/gif_picture.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "runtime/last_error.h"
#include "runtime/log.h"
#include "runtime/package.h"

namespace {

std::string LowerExtension(const std::string& name) {
  return om::ToLowerAscii(::PathFindExtensionA(name.c_str()));
}

void LogNotFound(const std::string& name) {
  om::WriteLog(om::LOG_ERROR, "Load Image failed. The file [%s] not found", name.c_str());
}

uint32_t U32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// The image of an icon file nearest the asked size (the system's icon size
// when none is asked), the deepest among equals; its offset and size are
// checked against the file.
std::optional<std::span<const uint8_t>> ChooseIconImage(std::span<const uint8_t> bytes,
                                                        int wantWidth, int wantHeight) {
  constexpr size_t kDirectory = 6, kEntry = 16;
  if (bytes.size() < kDirectory || bytes[0] || bytes[1] || bytes[2] != 1 || bytes[3]) {
    return std::nullopt;
  }
  const size_t count = bytes[4] | (bytes[5] << 8);
  if (wantWidth <= 0) wantWidth = ::GetSystemMetrics(SM_CXICON);
  if (wantHeight <= 0) wantHeight = ::GetSystemMetrics(SM_CYICON);
  std::optional<std::span<const uint8_t>> best;
  long long bestDistance = LLONG_MAX;
  int bestDepth = -1;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kDirectory + i * kEntry;
    if (at + kEntry > bytes.size()) break;
    const int width = bytes[at] ? bytes[at] : 256;
    const int height = bytes[at + 1] ? bytes[at + 1] : 256;
    const int depth = bytes[at + 6] | (bytes[at + 7] << 8);
    const uint32_t size = U32(bytes, at + 8);
    const uint32_t offset = U32(bytes, at + 12);
    if (size == 0 || offset > bytes.size() || size > bytes.size() - offset) continue;
    // The asked size comes from the skin: any int.
    const long long distance = std::llabs(static_cast<long long>(width) - wantWidth) +
                               std::llabs(static_cast<long long>(height) - wantHeight);
    if (distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
      bestDistance = distance;
      bestDepth = depth;
      best = bytes.subspan(offset, size);
    }
  }
  return best;
}

}  // namespace

omImage::omImage() = default;
omImage::~omImage() {
  Free();
}

void omImage::Free() {
  if (dib_) dib_->FreeBuffers();
  dib_.reset();
  if (gifPicture_) gifPicture_->Reset();
  gifPicture_.reset();
  icon_.reset();
}

void omImage::SetColourKey(std::optional<COLORREF> key) {
  colourKey_ = key;
  if (dib_) dib_->SetKeyColour(key);
}

void omImage::ApplyPendingAdjust() {
  if (canAdjust_ && hasPendingAdjust_ && dib_) {
    dib_->Recolor(pendingHue_, pendingSaturation_, pendingLightness_);
  }
  if (canAdjust_) hasPendingAdjust_ = false;
}

bool omImage::Load() {
  if (dib_ || icon_ || gifPicture_) return true;
  if (isPackaged_) return LoadFromPackage();
  const std::string extension = LowerExtension(name_);
  if (extension == ".ico") {
    const std::optional<std::vector<uint8_t>> bytes = om::ReadFileBytes(name_);
    if (!bytes || !LoadIcon(*bytes)) {
      LogNotFound(name_);
      return false;
    }
    return true;
  }
  if (extension == ".gif") {
    // A GIF that yields no picture fails as a bitmap does: this time with
    // the error and the log line, afterwards as an empty picture.
    gifPicture_ = std::make_unique<omGifPicture>();
    if (!gifPicture_->LoadFromFile(name_)) {
      om::SetLastSkinError(SKERR_FILE_INVALID);
      LogNotFound(name_);
      return false;
    }
    return true;
  }
  dib_ = std::make_unique<omDib>();
  dib_->SetKeyColour(colourKey_);
  if (!dib_->LoadFromFile(name_)) {
    // A picture of a kind not drawn has said so already.
    if (!dib_->refusedKind()) {
      om::SetLastSkinError(SKERR_FILE_INVALID);
      LogNotFound(name_);
    }
    return false;
  }
  ApplyPendingAdjust();
  return true;
}

bool omImage::LoadFromPackage() {
  if (name_.empty()) return false;
  omSkinPackage* package = om::CurrentPackage();
  const uint32_t size = package ? package->GetEntrySize(name_.c_str()) : 0;
  if (size == 0) return false;
  std::vector<uint8_t> bytes(size);
  const uint32_t read = package->ReadEntry(name_.c_str(), bytes.data(), size);
  bytes.resize(std::min(read, size));
  const bool loaded = LoadFromMemory(name_, bytes);
  ApplyPendingAdjust();
  return loaded;
}

bool omImage::LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes) {
  name_ = name;
  const std::string extension = LowerExtension(name);
  if (extension == ".ico") return LoadIcon(bytes);
  if (extension == ".gif") {
    gifPicture_ = std::make_unique<omGifPicture>();
    if (!gifPicture_->LoadFromMemory(bytes)) {
      om::SetLastSkinError(SKERR_FILE_INVALID);
      return false;
    }
    return true;
  }
  dib_ = std::make_unique<omDib>();
  dib_->SetKeyColour(colourKey_);
  if (!dib_->LoadFromMemory(name, bytes)) {
    if (!dib_->refusedKind()) om::SetLastSkinError(SKERR_FILE_INVALID);
    return false;
  }
  return true;
}

bool omImage::LoadIcon(std::span<const uint8_t> bytes) {
  const auto image = ChooseIconImage(bytes, iconWidth_, iconHeight_);
  if (!image) return false;
  icon_.reset(::CreateIconFromResourceEx(const_cast<BYTE*>(image->data()),
                                         static_cast<DWORD>(image->size()), TRUE, 0x30000,
                                         iconWidth_, iconHeight_, LR_DEFAULTCOLOR));
  return static_cast<bool>(icon_);
}

int omImage::GetWidth() {
  if (!Load()) return -1;
  if (dib_) return dib_->width();
  if (gifPicture_) return gifPicture_->width();
  return 0;
}

int omImage::GetHeight() {
  if (!Load()) return -1;
  if (dib_) return dib_->height();
  if (gifPicture_) return gifPicture_->height();
  return 0;
}

int omImage::GetFrameCount() {
  Load();
  if (gifPicture_) return gifPicture_->frameCount();
  return frameCount_;
}

bool omImage::DrawFrame(int frame, HDC dc, const RECT& destination) {
  Load();
  if (gifPicture_) return gifPicture_->DrawFrame(dc, frame, destination);
  if (!dib_ || !dib_->HasData() || frame < 0 || frame >= frameCount_) return false;
  const int frameWidth = dib_->width() / frameCount_;
  const RECT source{frame * frameWidth, 0, (frame + 1) * frameWidth, dib_->height()};
  return dib_->Draw(dc, destination, source);
}

bool omImage::DrawPart(const RECT& source, HDC dc, const RECT& destination) {
  if (!Load()) return false;
  if (!dib_) {
    if (icon_) {
      ::DrawIconEx(dc, destination.left, destination.top, icon_.get(), 0, 0, 0, nullptr, DI_NORMAL);
      return true;
    }
    return gifPicture_ && gifPicture_->DrawFrame(dc, 0, destination);
  }
  RECT part = source;
  const long long width = dib_->width(), height = dib_->height();
  if (static_cast<long long>(part.right) - part.left > width) {
    part.right = static_cast<LONG>(part.left + width);
  }
  if (static_cast<long long>(part.bottom) - part.top > height) {
    part.bottom = static_cast<LONG>(part.top + height);
  }
  return dib_->Draw(dc, destination, part);
}

bool omImage::Draw(const RECT* source, HDC dc, const RECT& destination) {
  return source ? DrawPart(*source, dc, destination) : DrawStretched(dc, destination);
}

bool omImage::DrawStretched(HDC dc, const RECT& destination) {
  const RECT source{0, 0, GetWidth(), GetHeight()};
  return DrawPart(source, dc, destination);
}

void omImage::DrawAtOrigin(HDC dc) {
  const RECT all{0, 0, GetWidth(), GetHeight()};
  DrawPart(all, dc, all);
}

bool omImage::DrawPremultiplied(HDC dc, const RECT& destination) {
  return Load() && dib_ && dib_->DrawPremultiplied(dc, destination);
}

void omImage::MakeGray() {
  Load();
  if (!dib_ || !dib_->HasData() || dib_->isGrey()) return;
  switch (dib_->pixelFormat()) {
    case PIXFMT_PAL8:
      dib_->SetGrey();
      dib_->MakeGrayPalette();
      break;
    case PIXFMT_RGB24:
    case PIXFMT_BGRA32:
      dib_->SetGrey();
      dib_->MakeGrayPixels();
      break;
  }
}

std::shared_ptr<omImage> omImage::NewVariant() const {
  auto variant = std::make_shared<omImage>();
  variant->name_ = name_;
  variant->colourKey_ = colourKey_;
  variant->canAdjust_ = canAdjust_;
  variant->iconWidth_ = iconWidth_;
  variant->iconHeight_ = iconHeight_;
  variant->frameCount_ = frameCount_;
  variant->isPackaged_ = isPackaged_;
  variant->isDynamic_ = isDynamic_;
  return variant;
}

void omImage::AdjustColor(int hue, int saturation, int lightness) {
  if (!canAdjust_) return;
  if (dib_) {
    if (dib_->HasData()) dib_->Recolor(hue, saturation, lightness);
    return;
  }
  if (icon_ || gifPicture_) return;
  hasPendingAdjust_ = true;
  pendingHue_ = hue;
  pendingSaturation_ = saturation;
  pendingLightness_ = lightness;
}

namespace om {

namespace {

// Rectangles from 64-bit sums, so that extreme offsets cannot overflow.
RECT MakeRect(long long left, long long top, long long right, long long bottom) {
  return {Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};
}

void DrawPiece(omImage& image, HDC dc, const RECT& source, const RECT& destination) {
  if (destination.right <= destination.left || destination.bottom <= destination.top) return;
  if (source.right <= source.left || source.bottom <= source.top) return;
  image.Draw(&source, dc, destination);
}

}  // namespace

bool DrawImageSliced(const RECT& d, omImage& image, HDC dc, ImagePaintMode mode, int leftPart,
                     int topPart, int rightPart, int bottomPart) {
  const long long W = image.GetWidth(), H = image.GetHeight();
  const long long l = leftPart, t = topPart, r = rightPart, b = bottomPart;
  // Negative parts are refused like parts larger than the image.
  if (l < 0 || t < 0 || r < 0 || b < 0 || W < l + r || H < t + b) return false;
  switch (mode) {
    case PAINT_STRETCHPARTVERT:
      DrawPiece(image, dc, MakeRect(0, 0, W, t), MakeRect(d.left, d.top, d.right, d.top + t));
      DrawPiece(image, dc, MakeRect(0, t, W, H - b),
                MakeRect(d.left, d.top + t, d.right, d.bottom - b));
      DrawPiece(image, dc, MakeRect(0, H - b, W, H),
                MakeRect(d.left, d.bottom - b, d.right, d.bottom));
      return true;
    case PAINT_STRETCHPARTHORZ:
      DrawPiece(image, dc, MakeRect(0, 0, l, H), MakeRect(d.left, d.top, d.left + l, d.bottom));
      DrawPiece(image, dc, MakeRect(l, 0, W - r, H),
                MakeRect(d.left + l, d.top, d.right - r, d.bottom));
      DrawPiece(image, dc, MakeRect(W - r, 0, W, H),
                MakeRect(d.right - r, d.top, d.right, d.bottom));
      return true;
    case PAINT_STRETCHPARTALL:
      return DrawImageNineGrid(d, image, dc, leftPart, topPart, rightPart, bottomPart);
    default:
      return true;
  }
}

bool DrawImageNineGrid(const RECT& d, omImage& image, HDC dc, int leftPart, int topPart,
                       int rightPart, int bottomPart) {
  const long long W = image.GetWidth(), H = image.GetHeight();
  const long long l = leftPart, t = topPart, r = rightPart, b = bottomPart;
  const long long L = d.left, T = d.top, R = d.right, B = d.bottom;
  const RECT pieces[9][2] = {
      {MakeRect(0, 0, l, t), MakeRect(L, T, L + l, T + t)},
      {MakeRect(l, 0, W - r, t), MakeRect(L + l, T, R - r, T + t)},
      {MakeRect(W - r, 0, W, t), MakeRect(R - r, T, R, T + t)},
      {MakeRect(0, t, l, H - b), MakeRect(L, T + t, L + l, B - b)},
      {MakeRect(l, t, W - r, H - b), MakeRect(L + l, T + t, R - r, B - b)},
      {MakeRect(W - r, t, W, H - b), MakeRect(R - r, T + t, R, B - b)},
      {MakeRect(0, H - b, l, H), MakeRect(L, B - b, L + l, B)},
      {MakeRect(l, H - b, W - r, H), MakeRect(L + l, B - b, R - r, B)},
      {MakeRect(W - r, H - b, W, H), MakeRect(R - r, B - b, R, B)},
  };
  for (const auto& [source, destination] : pieces) {
    if (source.right > source.left && source.bottom > source.top) {
      image.Draw(&source, dc, destination);
    }
  }
  return true;
}

}  // namespace om
