// The omDib core: loading through the decoders, the colour-key mask, drawing
// with keys and alpha, premultiplied copies, recolouring and grey copies.
#include "drawing/resources/dib.h"

#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/files.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace {

constexpr size_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr COLORREF kMagenta = 0x00FF00FF;

// Rows of a DIB are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and get a stride of 16.
size_t RowStride(int bitCount, int width) {
  return ((static_cast<size_t>(bitCount) * static_cast<size_t>(width) + 31) / 32) * 4;
}

// The colours a packed header's table describes (0 above 8 bits).
size_t TableEntries(const BITMAPINFOHEADER& header) {
  // A nonzero count wins at every depth, so a 24-bit picture that carries a table has its pixels
  // found behind that table.
  if (header.biClrUsed) return header.biClrUsed;
  switch (header.biBitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

// DIB pixels are stored blue first. The result has a zero top byte, so a key has to lose its
// marker before it can equal a pixel colour.
COLORREF PixelColor(const uint8_t* bgr) {
  return bgr[2] | (bgr[1] << 8) | (bgr[0] << 16);
}

// The extension keeps its dot; a name without one gives an empty string, for which DecoderFor has
// no decoder.
std::string LowerExtension(const std::string& name) {
  const char* extension = ::PathFindExtensionA(name.c_str());
  return om::ToLowerAscii(extension ? extension : "");
}

std::unique_ptr<omDib> DecoderFor(const std::string& extension);

// The adjusted pixel of a colour, remembered for the colours seen last: skin
// pictures repeat few colours, and the conversion goes through doubles.
class AdjustedColorCache {
 public:
  // The keys alone need a start value, since a value is read only after its key has matched.
  AdjustedColorCache() { keys_.fill(kEmpty); }
  uint32_t Get(COLORREF color) {
    // The multiplication wraps at 32 bits and the top 14 bits of the product choose the slot,
    // which spreads neighbouring colours over the table.
    const size_t slot = (color * 2654435761u) >> (32 - kBits);
    if (keys_[slot] != color) {
      keys_[slot] = color;
      values_[slot] = om::AdjustColorValue(color);
    }
    return values_[slot];
  }

 private:
  static constexpr int kBits = 14;
  static constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no pixel colour has a top byte
  std::array<uint32_t, 1u << kBits> keys_;
  std::array<uint32_t, 1u << kBits> values_;
};

}  // namespace

// The offset of the pixels in a packed DIB: 40 bytes of header plus 4 per table entry, so 1064 for
// a full 8-bit table.
size_t omDib::GetHeaderSize(const BITMAPINFOHEADER& header) {
  return kInfoHeaderSize + 4 * TableEntries(header);
}

// The base class decodes nothing; LoadFromMemory calls this on the format objects that DecoderFor
// makes.
bool omDib::Decode(std::span<const uint8_t>) {
  return false;
}

bool omDib::LoadFromFile(const std::string& path) {
  // The name is taken before the file is read, so it stays set when loading fails.
  name_ = path;
  const std::optional<std::vector<uint8_t>> bytes = om::ReadFileBytes(path);
  return bytes && LoadFromMemory(path, *bytes);
}

// The format follows from the extension of the name, not from the bytes. Decoding runs in a
// separate object and its result is moved over at the end, so a failed load leaves the present
// picture and its copies in place.
bool omDib::LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes) {
  std::unique_ptr<omDib> decoder = DecoderFor(LowerExtension(name));
  if (!decoder) return false;
  if (!decoder->HasData()) {
    // The decoder starts from this picture's settings, and after success its version of them
    // replaces ours.
    decoder->settings_ = settings_;
    decoder->name_ = name;
  }
  refusedKind_ = false;
  if (!decoder->Decode(bytes)) {
    refusedKind_ = decoder->refusedKind_;
    return false;
  }
  // The mask and the recoloured copies were derived from the old pixels, and Draw would prefer
  // them to the new ones if they stayed.
  FreeBuffers();
  header_ = decoder->header_;
  settings_ = decoder->settings_;
  name_ = std::move(decoder->name_);
  dibData_ = std::move(decoder->dibData_);
  isGrey_ = false;
  // Has to follow the move, because it works on dibData_ and blackens the keyed pixels there. The
  // result is ignored: a picture in which nothing can be keyed still counts as loaded.
  if (settings_.keyColour) BuildMask();
  return true;
}

namespace {
std::unique_ptr<omDib> DecoderFor(const std::string& extension) {
  if (extension == ".png") return std::make_unique<omDibPNG>();
  if (extension == ".bmp") return std::make_unique<omDibBMP>();
  if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") {
    return std::make_unique<omDibJpeg>();
  }
  return nullptr;
}
}  // namespace

// Drops what is derived from the picture but keeps dibData_. The selection goes first, since GDI
// does not delete a bitmap that is still selected into a DC. blendBits_ points into the section
// and must be cleared with it, or BlendBuffer would hand it out again.
void omDib::FreeBuffers() {
  blendSelect_.reset();
  blendSection_.reset();
  blendDc_.reset();
  blendBits_ = nullptr;
  recolouredHeader_.clear();
  recolouredBits_.clear();
  maskBits_.clear();
}

const uint8_t* omDib::Rows() const {
  return dibData_.data() + GetHeaderSize(header_);
}

// Counts row padding and needs a positive height, that is, a bottom-up picture; a negative one
// would turn into a huge size.
size_t omDib::RowBytes() const {
  return RowStride(header_.biBitCount, header_.biWidth) * static_cast<size_t>(header_.biHeight);
}

const RGBQUAD* omDib::Table() const {
  return reinterpret_cast<const RGBQUAD*>(dibData_.data() + kInfoHeaderSize);
}

// Finds the nearest entry by squared RGB distance, the first one among equals, and accepts it up
// to 128. An entry off by 8 in two channels (64 + 64) still matches, one off by 9 and 7 (130)
// gives -1. Pictures without a table give 0, so -1 is kept for no data or no match.
int omDib::FindPaletteIndex(COLORREF color) const {
  if (!HasData()) return -1;
  const size_t entries = TableEntries(header_);
  if (entries == 0) return 0;
  const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
  int best = -1;
  int bestDistance = INT_MAX;
  for (size_t i = 0; i < entries; ++i) {
    const RGBQUAD& entry = Table()[i];
    const int dr = entry.rgbRed - red, dg = entry.rgbGreen - green, db = entry.rgbBlue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return bestDistance < 129 ? best : -1;
}

// Prepares the two passes of Draw: the mask becomes white where the key was and black elsewhere,
// and the keyed pixels themselves become black. ANDing the mask keeps the background under keyed
// pixels, and ORing the picture then adds nothing there. As dibData_ is changed, this belongs once
// after each load: a second run would no longer find a key other than black.
bool omDib::BuildMask() {
  if (!HasData() || !settings_.keyColour) return false;
  maskBits_.clear();
  const size_t rowBytes = RowBytes();
  uint8_t* rows = dibData_.data() + GetHeaderSize(header_);
  const size_t stride = RowStride(header_.biBitCount, header_.biWidth);
  const int width = header_.biWidth, height = header_.biHeight;
  // Without its marker byte a key written in hexadecimal can equal a pixel colour.
  const COLORREF key = om::GdiColor(*settings_.keyColour);

  if (settings_.pixelFormat == PIXFMT_RGB24) {
    // The copy gives the mask the picture's size and row padding, so both can be drawn with the
    // same header.
    maskBits_.assign(rows, rows + rowBytes);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* pixel = rows + y * stride + x * 3;
        uint8_t* mask = maskBits_.data() + y * stride + x * 3;
        const bool keyed = PixelColor(pixel) == key;
        std::memset(mask, keyed ? 0xFF : 0, 3);
        if (keyed) std::memset(pixel, 0, 3);
      }
    }
    return true;
  }
  if (settings_.pixelFormat == PIXFMT_PAL8) {
    const int keyIndex = FindPaletteIndex(key);
    // The indexes found are kept in settings_, where RecolorPalette and MakeGrayPalette look them
    // up to leave these two entries alone.
    if (settings_.blackIndex == -1) settings_.blackIndex = FindPaletteIndex(0);
    if (settings_.whiteIndex == -1) settings_.whiteIndex = FindPaletteIndex(om::kWhite);
    // Without a black and a white entry the two passes cannot key the
    // picture; it is drawn unkeyed rather than with indexes off its table.
    if (keyIndex < 0 || settings_.blackIndex < 0 || settings_.whiteIndex < 0) return false;
    bool anyKeyed = false;
    for (size_t i = 0; i < rowBytes && !anyKeyed; ++i) anyKeyed = rows[i] == keyIndex;
    // With no keyed pixel the mask stays empty, and Draw manages with one plain copy.
    if (!anyKeyed) return false;
    maskBits_.assign(rows, rows + rowBytes);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t& pixel = rows[y * stride + x];
        uint8_t& mask = maskBits_[y * stride + x];
        const bool keyed = pixel == keyIndex;
        // The mask holds palette indexes, not colours, because it is drawn through the same table
        // as the picture.
        mask = static_cast<uint8_t>(keyed ? settings_.whiteIndex : settings_.blackIndex);
        if (keyed) pixel = static_cast<uint8_t>(settings_.blackIndex);
      }
    }
    return true;
  }
  return false;
}

// Copies part of the picture, stretched to the destination, from the recoloured header or pixels
// where they exist. Pictures with alpha are blended; the others are copied, in two passes when
// there is a mask.
bool omDib::Draw(HDC dc, const RECT& destination, const RECT& source) {
  if (!HasData()) return false;
  ::SetStretchBltMode(dc, COLORONCOLOR);
  if (::IsRectEmpty(&destination) || ::IsRectEmpty(&source)) return false;
  RECT clipped;
  const RECT bounds{0, 0, header_.biWidth, header_.biHeight};
  // Just the source is clipped, so what remains is stretched over the whole destination: of
  // columns 50 to 150 in a picture 100 wide, 50 columns fill it.
  if (!::IntersectRect(&clipped, &source, &bounds)) return false;
  const int sourceX = clipped.left;
  // Rows are counted from the bottom: a source that ends at 30 in a picture 100 high starts at row
  // 70.
  const int sourceY = header_.biHeight - clipped.bottom;  // bottom-up
  const int sourceWidth = clipped.right - clipped.left;
  const int sourceHeight = clipped.bottom - clipped.top;
  const int x = destination.left, y = destination.top;
  const int width = destination.right - destination.left;
  const int height = destination.bottom - destination.top;

  if (!settings_.hasAlpha) {
    // Header and pixels are chosen separately, since recolouring a palette replaces the table and
    // recolouring pixels replaces the bits. The mask goes through this table too, which is why its
    // black and white entries must keep their colours.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(
        recolouredHeader_.empty() ? dibData_.data() : recolouredHeader_.data());
    const uint8_t* bits = recolouredBits_.empty() ? Rows() : recolouredBits_.data();
    const bool masked = !maskBits_.empty();
    if (masked) {
      ::StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                      maskBits_.data(), info, DIB_RGB_COLORS, SRCAND);
    }
    ::StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits,
                    info, DIB_RGB_COLORS, masked ? SRCPAINT : SRCCOPY);
    return true;
  }
  DrawAlphaBlended(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
  return true;
}

void omDib::DrawAlphaBlended(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                             int sourceWidth, int sourceHeight) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  // The destination is copied into this buffer, blended there and copied back. GDI may batch its
  // calls, so the flush has to come before the pixels are touched directly.
  uint8_t* bits = BlendBuffer(dc, width, height);
  if (!bits) return;
  ::BitBlt(blendDc_.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
  ::GdiFlush();
  BlendAlphaPixels(bits, sourceX, sourceY, sourceWidth, sourceHeight, width, height);
  ::BitBlt(dc, x, y, width, height, blendDc_.get(), 0, 0, SRCCOPY);
}

uint8_t* omDib::BlendBuffer(HDC dc, int width, int height) {
  // A 32-bit section, kept for the next draw of the same size: copying the
  // destination in and out costs least when no pixel changes its size on
  // the way, and making the section costs as much as the blend itself.
  if (blendBits_ && blendWidth_ == width && blendHeight_ == height) return blendBits_;
  blendSelect_.reset();
  blendSection_.reset();
  blendDc_.reset(::CreateCompatibleDC(dc));
  // Stays null until the new section is complete, so a failure on the way is not taken for a
  // usable buffer by the next call.
  blendBits_ = nullptr;
  if (!blendDc_) return nullptr;
  BITMAPINFO info{};
  // The positive height makes the section bottom-up like the picture, so row i means the same line
  // in both.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB};
  void* bits = nullptr;
  blendSection_.reset(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!blendSection_ || !bits) return nullptr;
  blendSelect_ = std::make_unique<om::ScopedSelect>(blendDc_.get(), blendSection_.get());
  blendBits_ = static_cast<uint8_t*>(bits);
  blendWidth_ = width;
  blendHeight_ = height;
  return blendBits_;
}

void omDib::BlendAlphaPixels(uint8_t* destination, int sourceX, int sourceY, int sourceWidth,
                             int sourceHeight, int width, int height) const {
  const uint8_t* source = recolouredBits_.empty() ? Rows() : recolouredBits_.data();
  // Four bytes per pixel need no row padding; the picture must therefore be a 32-bit one.
  const size_t sourceStride = static_cast<size_t>(header_.biWidth) * 4;
  const size_t destinationStride = static_cast<size_t>(width) * 4;
  const float ry = static_cast<float>(sourceHeight) / static_cast<float>(height);
  const float rx = static_cast<float>(sourceWidth) / static_cast<float>(width);
  // Source columns for every destination column, computed once.
  const bool unstretched = sourceWidth == width;
  std::vector<int> columns(unstretched ? 0 : static_cast<size_t>(width));
  for (int j = 0; !unstretched && j < width; ++j) {
    // Takes the nearest source column without smoothing: 10 columns stretched to 20 give a step of
    // 0.5, and column 7 reads 3. The clamp keeps float rounding from stepping past the last
    // column.
    const int offset = std::clamp(static_cast<int>(j * rx), 0, sourceWidth - 1);
    columns[static_cast<size_t>(j)] = (sourceX + offset) * 4;
  }
  for (int i = 0; i < height; ++i) {
    const int row = sourceY + std::clamp(static_cast<int>(i * ry), 0, sourceHeight - 1);
    const uint8_t* sourceRow = source + static_cast<size_t>(row) * sourceStride;
    uint8_t* out = destination + static_cast<size_t>(i) * destinationStride;
    // Unstretched, the source columns follow one another.
    const uint8_t* next = sourceRow + static_cast<size_t>(sourceX) * 4;
    for (int j = 0; j < width; ++j, out += 4, next += 4) {
      const uint8_t* pixel = unstretched ? next : sourceRow + columns[static_cast<size_t>(j)];
      const uint32_t a = pixel[3];
      if (a == 0) continue;
      if (a == 255) {
        out[0] = pixel[0], out[1] = pixel[1], out[2] = pixel[2];
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        // source * a + destination * (255 - a), with one multiplication.
        const int under = out[c];
        // Equals pixel * a + under * (255 - a), as (under << 8) - under is under * 255. For 200
        // over 100 with alpha 128 it is 38300.
        const int blended = (pixel[c] - under) * static_cast<int>(a) + (under << 8) - under;
        // Divides by 255 without a division: 38300 gives 150. The added 255 lets the maximum,
        // 65025, reach 255 instead of 254.
        out[c] = static_cast<uint8_t>((blended * 257 + 255) >> 16);
      }
    }
  }
}

// Writes the picture with its colours multiplied by alpha, unstretched, and replaces the
// destination instead of blending with it.
bool omDib::DrawPremultiplied(HDC dc, const RECT& destination) {
  if (!settings_.hasAlpha || !HasData()) return false;
  const int width = destination.right - destination.left;
  const int height = destination.bottom - destination.top;
  if (width <= 0 || height <= 0) return false;
  om::WindowDc screen(nullptr);
  om::UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB};
  void* bits = nullptr;
  om::UniqueBitmap section(
      ::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !section || !bits) return false;
  // Recoloured pixels when there are some, so that layered windows follow
  // the skin's colour scheme like every other window.
  const uint8_t* source = recolouredBits_.empty() ? Rows() : recolouredBits_.data();
  auto* out = static_cast<uint8_t*>(bits);
  // Both sides are bottom-up, so a picture of another height lines up with the bottom edge, and
  // one that is too tall loses its top rows.
  const int rows = std::min<int>(height, header_.biHeight);
  const int columns = std::min<int>(width, header_.biWidth);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* in = source + static_cast<size_t>(y) * header_.biWidth * 4;
    uint8_t* pixel = out + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < columns; ++x, in += 4, pixel += 4) {
      const uint32_t a = in[3];
      if (a == 0) {
        // Colour left under zero alpha would still be added to the background in a premultiplied
        // blend.
        std::memset(pixel, 0, 4);
      } else if (a == 255) {
        std::memcpy(pixel, in, 4);
      } else {
        // 200 with alpha 128 gives 100. Dividing by 256 keeps a component from exceeding its
        // alpha, as premultiplied pixels require.
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>((in[c] * a) >> 8);
        pixel[3] = static_cast<uint8_t>(a);
      }
    }
  }
  // Declared after the DC and the section, so it is destroyed before them and the bitmap is
  // deselected before it is deleted.
  om::ScopedSelect select(memory.get(), section.get());
  ::BitBlt(dc, destination.left, destination.top, width, height, memory.get(), 0, 0, SRCCOPY);
  return true;
}

// The key compared whole: a key written in hexadecimal carries its marker
// byte and so is exempt from nothing here, as the colour rules have it.
bool omDib::IsKey(COLORREF color) const {
  return settings_.keyColour && color == *settings_.keyColour;
}

// Black has to stay exempt for keyed pictures: BuildMask has blackened the keyed pixels, and a
// tint on them would be ORed onto the background.
bool omDib::IsExempt(COLORREF color) const {
  return color == 0 || color == om::kWhite || color == kMagenta || IsKey(color);
}

// Starts from dibData_ each time, so successive adjustments do not add up, and the neutral triple
// just drops the copies. The parameters must be prepared before either helper runs, because
// AdjustColorValue reads them. Pictures marked isGrey_ are left as they are.
void omDib::Recolor(int hue, int saturation, int lightness) {
  if (!HasData() || isGrey_) return;
  if (om::IsNeutralAdjustment(hue, saturation, lightness)) {
    recolouredBits_.clear();
    recolouredHeader_.clear();
    return;
  }
  om::PrepareAdjustment(hue, saturation, lightness);
  if (settings_.pixelFormat == PIXFMT_PAL8) {
    RecolorPalette();
  } else if (settings_.pixelFormat == PIXFMT_RGB24 || settings_.pixelFormat == PIXFMT_BGRA32) {
    RecolorPixels();
  }
}

void omDib::RecolorPalette() {
  const size_t headerSize = GetHeaderSize(header_);
  recolouredHeader_.assign(dibData_.begin(), dibData_.begin() + static_cast<ptrdiff_t>(headerSize));
  auto* table = reinterpret_cast<RGBQUAD*>(recolouredHeader_.data() + kInfoHeaderSize);
  const size_t entries = TableEntries(header_);
  for (size_t i = 0; i < entries; ++i) {
    RGBQUAD& entry = table[i];
    const COLORREF color = RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    const int index = static_cast<int>(i);
    // The index test protects the two mask entries even if they merely come close to black or
    // white.
    if (IsExempt(color) || index == settings_.blackIndex || index == settings_.whiteIndex) {
      continue;
    }
    const uint32_t adjusted = om::AdjustColorValue(color);  // working layout
    // The working layout has blue in its low byte, so the bytes go into the entry without a swap,
    // and the top byte is dropped.
    entry.rgbBlue = static_cast<uint8_t>(adjusted);
    entry.rgbGreen = static_cast<uint8_t>(adjusted >> 8);
    entry.rgbRed = static_cast<uint8_t>(adjusted >> 16);
  }
}

void omDib::RecolorPixels() {
  const uint8_t* rows = Rows();
  recolouredBits_.assign(rows, rows + RowBytes());
  const size_t bytesPerPixel = settings_.pixelFormat == PIXFMT_BGRA32 ? 4 : 3;
  const size_t stride = RowStride(header_.biBitCount, header_.biWidth);
  // The two arrays take 128 KB, which the heap allocation keeps off the stack.
  auto cache = std::make_unique<AdjustedColorCache>();
  for (int y = 0; y < header_.biHeight; ++y) {
    uint8_t* pixel = recolouredBits_.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < header_.biWidth; ++x, pixel += bytesPerPixel) {
      const COLORREF color = PixelColor(pixel);
      if (IsExempt(color)) continue;
      const uint32_t adjusted = cache->Get(color);
      // Just the three colour bytes are written; a fourth byte, the alpha, stays as copied.
      pixel[0] = static_cast<uint8_t>(adjusted);
      pixel[1] = static_cast<uint8_t>(adjusted >> 8);
      pixel[2] = static_cast<uint8_t>(adjusted >> 16);
    }
  }
}

// Replaces an earlier recolouring, since it starts from dibData_. Pixels are taken as 3 or 4 bytes
// wide, so palette pictures go through MakeGrayPalette instead.
void omDib::MakeGrayPixels() {
  if (!HasData()) return;
  const uint8_t* rows = Rows();
  recolouredBits_.assign(rows, rows + RowBytes());
  const size_t bytesPerPixel = settings_.pixelFormat == PIXFMT_BGRA32 ? 4 : 3;
  const size_t stride = RowStride(header_.biBitCount, header_.biWidth);
  for (int y = 0; y < header_.biHeight; ++y) {
    uint8_t* pixel = recolouredBits_.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < header_.biWidth; ++x, pixel += bytesPerPixel) {
      const uint8_t grey =
          static_cast<uint8_t>((306 * pixel[2] + 601 * pixel[1] + 117 * pixel[0]) >> 10);
      pixel[0] = pixel[1] = pixel[2] = grey;
    }
  }
}

// Turns the palette into a grey ramp in three passes: grey levels are worked out per entry, 8-bit
// pixels are changed from index to grey level, and entry i becomes grey i. The pixels in dibData_
// are overwritten and from then on fit the table in recolouredHeader_, not their own, so this must
// not run twice on one picture.
void omDib::MakeGrayPalette() {
  if (!HasData()) return;
  size_t n = 0;
  switch (header_.biBitCount) {
    case 1:
      n = 2;
      break;
    case 4:
      n = 16;
      break;
    case 8:
      n = 256;
      break;
    default:
      return;
  }
  // A short table is read as padded with black, so that no entry beyond it
  // is read and every pixel index finds an entry.
  const size_t have = std::min(TableEntries(header_), n);
  recolouredHeader_.assign(kInfoHeaderSize + 4 * n, 0);
  std::memcpy(recolouredHeader_.data(), dibData_.data(), kInfoHeaderSize + 4 * have);
  auto* copy = reinterpret_cast<BITMAPINFOHEADER*>(recolouredHeader_.data());
  // The header has to announce the padded table, or its length and the position of the pixels
  // would not agree.
  copy->biClrUsed = static_cast<DWORD>(n);
  copy->biClrImportant = 0;
  auto* table = reinterpret_cast<RGBQUAD*>(recolouredHeader_.data() + kInfoHeaderSize);
  const auto colorOf = [](const RGBQUAD& e) { return RGB(e.rgbRed, e.rgbGreen, e.rgbBlue); };
  const auto skipped = [&](size_t i) {
    const COLORREF color = colorOf(table[i]);
    const int index = static_cast<int>(i);
    return color == kMagenta || IsKey(color) || index == settings_.blackIndex ||
           index == settings_.whiteIndex;
  };
  for (size_t i = 0; i < n; ++i) {
    if (skipped(i)) continue;
    RGBQUAD& e = table[i];
    // The grey is parked in the blue byte until the pixels have been remapped. A red entry 7 holds
    // 76 there, its pixels become 76, and the last pass makes entry 76 the grey of that level.
    e.rgbBlue = static_cast<uint8_t>((601 * e.rgbGreen + 306 * e.rgbRed + 117 * e.rgbBlue) >> 10);
  }
  if (header_.biBitCount == 8) {
    uint8_t* rows = dibData_.data() + GetHeaderSize(header_);
    const size_t rowBytes = RowBytes();
    for (size_t i = 0; i < rowBytes; ++i) {
      const RGBQUAD& e = table[rows[i]];  // n is 256: every index has an entry
      const COLORREF color = colorOf(e);
      // Magenta and key pixels keep their index, and their entries are passed over by the ramp, so
      // they keep their colour.
      if (color != kMagenta && !IsKey(color)) rows[i] = e.rgbBlue;
    }
  }
  // Has to come last, as it overwrites the grey levels that the remapping reads.
  for (size_t i = 0; i < n; ++i) {
    if (skipped(i)) continue;
    RGBQUAD& e = table[i];
    e.rgbRed = e.rgbGreen = e.rgbBlue = static_cast<uint8_t>(i);
  }
}
