#include "drawing/resources/gif_picture.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/files.h"

namespace {

constexpr size_t kScreenDescriptorEnd = 13;  // signature, version, descriptor

// kExtension: an extension of a label this walk does not know. Every
// extension has the same layout after its label (data sub-blocks), so it is
// skipped like a comment.
enum class Block {
  kApplication,
  kComment,
  kExtension,
  kControl,
  kPlainText,
  kImage,
  kTrailer,
  kUnknown
};

class GifWalker {
 public:
  explicit GifWalker(std::span<const uint8_t> data) : data_(data) {}

  Block KindAt(size_t at) const {
    if (at >= data_.size()) return Block::kUnknown;
    if (data_[at] == 0x2C) return Block::kImage;
    if (data_[at] == 0x3B) return Block::kTrailer;
    if (data_[at] != 0x21 || at + 1 >= data_.size()) return Block::kUnknown;
    switch (data_[at + 1]) {
      case 0xFF:
        return Block::kApplication;
      case 0xFE:
        return Block::kComment;
      case 0xF9:
        return Block::kControl;
      case 0x01:
        return Block::kPlainText;
      default:
        return Block::kExtension;
    }
  }

  // The size of a chain of data sub-blocks starting at `at`, bounded by the
  // data's end.
  size_t SubBlocks(size_t at) const {
    size_t size = 0;
    while (at < data_.size()) {
      const size_t length = data_[at];
      size += length + 1;
      if (length == 0) return size;
      at += length + 1;
    }
    return size + 1;
  }

  // The size of the whole block at `at`; nullopt when it does not end within
  // the data.
  std::optional<size_t> BlockSize(size_t at) const {
    size_t size = 0;
    switch (KindAt(at)) {
      case Block::kApplication:
        size = 14 + SubBlocks(at + 14);
        break;
      case Block::kComment:
      case Block::kExtension:
        size = 2 + SubBlocks(at + 2);
        break;
      case Block::kControl:
        size = 8;
        break;
      case Block::kPlainText:
        size = 15 + SubBlocks(at + 15);
        break;
      case Block::kImage: {
        if (at + 10 > data_.size()) return std::nullopt;
        const uint8_t packed = data_[at + 9];
        const size_t table = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
        size = 10 + table;
        size += 1 + SubBlocks(at + size + 1);  // LZW minimum code size, data
        break;
      }
      case Block::kTrailer:
        size = 1;
        break;
      case Block::kUnknown:
        return std::nullopt;
    }
    if (size == 0 || at + size > data_.size()) return std::nullopt;
    return size;
  }

  static bool IsSkipped(Block kind) {
    return kind == Block::kApplication || kind == Block::kComment || kind == Block::kExtension;
  }

  uint16_t U16(size_t at) const {
    return at + 1 < data_.size() ? static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8)) : 0;
  }

  struct Frame {
    size_t start = 0, end = 0;  // the bytes of the frame
    size_t image = 0;           // its image descriptor (or plain text)
    bool hasImage = false;
    int delay = -1, disposal = 0;
    bool transparent = false;
  };

  // The next frame from `at`; nullopt at the trailer, an unknown block or a
  // block that runs past the data. stoppedOnUnknown tells which.
  std::optional<Frame> NextFrame(size_t& at, bool* stoppedOnUnknown = nullptr) const {
    if (stoppedOnUnknown) *stoppedOnUnknown = false;
    for (;;) {
      const Block kind = KindAt(at);
      if (IsSkipped(kind)) {
        const auto size = BlockSize(at);
        if (!size) return std::nullopt;
        at += *size;
        continue;
      }
      if (kind == Block::kTrailer) return std::nullopt;
      if (kind == Block::kUnknown) {
        if (stoppedOnUnknown) *stoppedOnUnknown = true;
        return std::nullopt;
      }
      break;
    }
    Frame frame;
    frame.start = at;
    if (KindAt(at) == Block::kControl) {
      if (!BlockSize(at)) return std::nullopt;
      const uint8_t packed = data_[at + 3];
      frame.delay = U16(at + 4);
      frame.disposal = (packed >> 2) & 7;
      frame.transparent = (packed & 1) != 0;
      at += 8;
      for (;;) {
        const Block kind = KindAt(at);
        if (kind == Block::kImage || kind == Block::kPlainText) break;
        if (IsSkipped(kind) || kind == Block::kControl) {
          const auto size = BlockSize(at);
          if (!size) return std::nullopt;
          at += *size;
          continue;
        }
        if (stoppedOnUnknown) *stoppedOnUnknown = kind == Block::kUnknown;
        return std::nullopt;
      }
    }
    const auto size = BlockSize(at);
    if (!size) return std::nullopt;
    frame.image = at;
    frame.hasImage = KindAt(at) == Block::kImage;
    at += *size;
    frame.end = at;
    return frame;
  }

 private:
  std::span<const uint8_t> data_;
};

}  // namespace

namespace om {

UniquePicture LoadOlePicture(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return nullptr;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  if (void* locked = ::GlobalLock(block)) {
    std::memcpy(locked, bytes.data(), bytes.size());
    ::GlobalUnlock(block);
  } else {
    ::GlobalFree(block);
    return nullptr;
  }
  IStream* stream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
    ::GlobalFree(block);
    return nullptr;
  }
  IPicture* picture = nullptr;
  const HRESULT loaded = ::OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE,
                                          IID_IPicture, reinterpret_cast<void**>(&picture));
  stream->Release();  // frees the block
  if (FAILED(loaded)) return nullptr;
  return UniquePicture(picture);
}

}  // namespace om

bool omGifPicture::LoadFromFile(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = om::ReadFileBytes(path);
  return bytes && Load(*bytes);
}

bool omGifPicture::LoadFromMemory(std::span<const uint8_t> bytes) {
  return Load(bytes);
}

int omGifPicture::frameCount() const {
  if (!frames_.empty()) return static_cast<int>(frames_.size());
  return picture_ ? 1 : 0;
}

bool omGifPicture::Load(std::span<const uint8_t> data) {
  Reset();
  const bool isGif = data.size() >= 3 && std::memcmp(data.data(), "GIF", 3) == 0;
  if (isGif) {
    if (!LoadGif(data)) {
      Reset();
      return false;
    }
  } else {
    picture_ = om::LoadOlePicture(data);
    if (!picture_) return false;
    // Such a picture is sized by itself (himetric units, 2540 per inch).
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    picture_->get_Width(&himetricWidth);
    picture_->get_Height(&himetricHeight);
    om::WindowDc screen(nullptr);
    width_ = ::MulDiv(himetricWidth, ::GetDeviceCaps(screen.get(), LOGPIXELSX), 2540);
    height_ = ::MulDiv(himetricHeight, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 2540);
  }
  return true;
}

bool omGifPicture::LoadGif(std::span<const uint8_t> data) {
  // A GIF without a screen to draw on yields no picture.
  if (data.size() < kScreenDescriptorEnd) return false;
  GifWalker walker(data);
  width_ = walker.U16(6);
  height_ = walker.U16(8);
  if (width_ <= 0 || height_ <= 0) return false;
  const uint8_t packed = data[10];
  size_t tableSize = 0;
  if (packed & 0x80) {
    tableSize = 3u << ((packed & 7) + 1);
    if (kScreenDescriptorEnd + tableSize > data.size()) tableSize = 0;
    if (tableSize) {
      const size_t entry = kScreenDescriptorEnd + 3 * static_cast<size_t>(data[11]);
      if (entry + 2 < kScreenDescriptorEnd + tableSize) {
        backgroundColor_ = RGB(data[entry], data[entry + 1], data[entry + 2]);
      }
      backgroundBrush_.reset(::CreateSolidBrush(backgroundColor_));
    }
  }
  // Each frame, a still GIF's one included, becomes a GIF of its own: the
  // header, the screen and its colour table, the frame and a trailer. The
  // frame keeps its own place on the screen.
  const size_t first = kScreenDescriptorEnd + tableSize;
  size_t at = first;
  while (const auto cut = walker.NextFrame(at)) {
    if (!cut->hasImage) continue;  // the loader refuses a frame without an image
    std::vector<uint8_t> one;
    one.reserve(first + (cut->end - cut->start) + 1);
    one.insert(one.end(), data.begin(), data.begin() + static_cast<ptrdiff_t>(first));
    one.insert(one.end(), data.begin() + static_cast<ptrdiff_t>(cut->start),
               data.begin() + static_cast<ptrdiff_t>(cut->end));
    one.push_back(0x3B);
    GifFrame frame;
    frame.picture = om::LoadOlePicture(one);
    if (!frame.picture) continue;
    frame.left = walker.U16(cut->image + 1);
    frame.top = walker.U16(cut->image + 3);
    frame.width = walker.U16(cut->image + 5);
    frame.height = walker.U16(cut->image + 7);
    frame.delay = cut->delay;
    frame.disposal = cut->disposal;
    frame.transparent = cut->transparent;
    frames_.push_back(std::move(frame));
  }
  if (frames_.empty()) return false;
  om::WindowDc screen(nullptr);
  const RECT logical{0, 0, width_, height_};
  for (auto* canvas : {&overBlack_, &overWhite_, &uncovered_}) {
    *canvas = std::make_unique<omMemDC>(screen.get(), logical, omMemDC::CopyBack::kNever);
  }
  return true;
}

void omGifPicture::Reset() {
  picture_.reset();
  frames_.clear();
  backgroundBrush_.reset();
  for (auto* canvas : {&overBlack_, &overWhite_, &uncovered_, &savedBlack_, &savedWhite_}) {
    canvas->reset();
  }
  width_ = height_ = 0;
  backgroundColor_ = 0x00FFFFFF;
  composedFrame_ = -1;
}

void omGifPicture::RenderInto(HDC dc, IPicture* picture, int x, int y, int width,
                              int height) const {
  OLE_XSIZE_HIMETRIC himetricWidth = 0;
  OLE_YSIZE_HIMETRIC himetricHeight = 0;
  picture->get_Width(&himetricWidth);
  picture->get_Height(&himetricHeight);
  const RECT bounds{0, 0, width_, height_};
  picture->Render(dc, x, y, width, height, 0, himetricHeight, himetricWidth, -himetricHeight,
                  &bounds);
}

void omGifPicture::FillCanvases(const RECT& area) {
  ::FillRect(overBlack_->dc(), &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::FillRect(overWhite_->dc(), &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

void omGifPicture::Dispose(int frame) {
  const GifFrame& done = frames_[static_cast<size_t>(frame)];
  if (done.disposal == 2) {
    // Back to the background: as browsers show it, the target shows there.
    FillCanvases({done.left, done.top, done.left + done.width, done.top + done.height});
  } else if (done.disposal == 3 && savedBlack_ && savedWhite_) {
    ::BitBlt(overBlack_->dc(), 0, 0, width_, height_, savedBlack_->dc(), 0, 0, SRCCOPY);
    ::BitBlt(overWhite_->dc(), 0, 0, width_, height_, savedWhite_->dc(), 0, 0, SRCCOPY);
  }
}

bool omGifPicture::ComposeUpTo(int frame) {
  for (const auto* canvas : {&overBlack_, &overWhite_, &uncovered_}) {
    if (!*canvas || !**canvas) return false;
  }
  if (composedFrame_ == frame) return true;
  if (composedFrame_ > frame || composedFrame_ < 0) {
    FillCanvases({0, 0, width_, height_});
    composedFrame_ = -1;
  }
  for (int k = composedFrame_ + 1; k <= frame; ++k) {
    if (k > 0) Dispose(k - 1);
    const GifFrame& next = frames_[static_cast<size_t>(k)];
    if (next.disposal == 3) {
      om::WindowDc screen(nullptr);
      const RECT logical{0, 0, width_, height_};
      for (auto* saved : {&savedBlack_, &savedWhite_}) {
        if (!*saved) {
          *saved = std::make_unique<omMemDC>(screen.get(), logical, omMemDC::CopyBack::kNever);
        }
      }
      if (*savedBlack_ && *savedWhite_) {
        ::BitBlt(savedBlack_->dc(), 0, 0, width_, height_, overBlack_->dc(), 0, 0, SRCCOPY);
        ::BitBlt(savedWhite_->dc(), 0, 0, width_, height_, overWhite_->dc(), 0, 0, SRCCOPY);
      }
    }
    for (HDC canvas : {overBlack_->dc(), overWhite_->dc()}) {
      RenderInto(canvas, next.picture.get(), next.left, next.top, next.width, next.height);
    }
  }
  composedFrame_ = frame;
  // Uncovered pixels are black on one canvas and white on the other.
  ::BitBlt(uncovered_->dc(), 0, 0, width_, height_, overWhite_->dc(), 0, 0, SRCCOPY);
  ::BitBlt(uncovered_->dc(), 0, 0, width_, height_, overBlack_->dc(), 0, 0, SRCINVERT);
  return true;
}

bool omGifPicture::DrawFrame(HDC dc, int frame, const RECT& destination) {
  const int width = destination.right - destination.left;
  const int height = destination.bottom - destination.top;
  if (width <= 0 || height <= 0) return false;
  if (frames_.empty()) {
    if (!picture_) return false;
    // A picture of another kind renders straight onto the target, so that
    // its transparent pixels show what lies below.
    RenderInto(dc, picture_.get(), destination.left, destination.top, width, height);
    return true;
  }
  if (frame < 0 || frame >= static_cast<int>(frames_.size()) || !ComposeUpTo(frame)) return false;
  // The target keeps its pixels where no frame covers the screen.
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchBlt(dc, destination.left, destination.top, width, height, uncovered_->dc(), 0, 0, width_,
               height_, SRCAND);
  ::StretchBlt(dc, destination.left, destination.top, width, height, overBlack_->dc(), 0, 0, width_,
               height_, SRCPAINT);
  return true;
}
