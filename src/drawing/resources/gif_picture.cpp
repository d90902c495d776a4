#include "drawing/resources/gif_picture.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr size_t kScreenDescriptorEnd = 13;  // signature, version, descriptor

enum class Block { kApplication, kComment, kControl, kPlainText, kImage, kTrailer, kUnknown };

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
        return Block::kUnknown;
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
      if (kind == Block::kApplication || kind == Block::kComment) {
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
        if (kind == Block::kApplication || kind == Block::kComment || kind == Block::kControl) {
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
  om::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return false;
  }
  return Load(bytes);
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
  if (isGif && data.size() >= kScreenDescriptorEnd) {
    GifWalker walker(data);
    width_ = walker.U16(6);
    height_ = walker.U16(8);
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
    const size_t first = kScreenDescriptorEnd + tableSize;
    std::vector<GifWalker::Frame> cuts;
    size_t at = first;
    while (auto frame = walker.NextFrame(at)) cuts.push_back(*frame);
    if (cuts.empty()) {
      Reset();
      return false;
    }
    if (cuts.size() == 1) {
      picture_ = om::LoadOlePicture(data);
      if (!picture_) {
        Reset();
        return false;
      }
    } else {
      for (const GifWalker::Frame& cut : cuts) {
        if (!cut.hasImage) continue;  // the loader refuses a frame without an image
        std::vector<uint8_t> one;
        one.reserve(first + (cut.end - cut.start) + 1);
        one.insert(one.end(), data.begin(), data.begin() + static_cast<ptrdiff_t>(first));
        one.insert(one.end(), data.begin() + static_cast<ptrdiff_t>(cut.start),
                   data.begin() + static_cast<ptrdiff_t>(cut.end));
        one.push_back(0x3B);
        GifFrame frame;
        frame.picture = om::LoadOlePicture(one);
        if (!frame.picture) continue;
        frame.left = walker.U16(cut.image + 1);
        frame.top = walker.U16(cut.image + 3);
        frame.width = walker.U16(cut.image + 5);
        frame.height = walker.U16(cut.image + 7);
        frame.delay = cut.delay;
        frame.disposal = cut.disposal;
        frame.transparent = cut.transparent;
        frames_.push_back(std::move(frame));
      }
      if (frames_.empty()) {
        Reset();
        return false;
      }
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
  if (width_ > 0 && height_ > 0) {
    om::WindowDc screen(nullptr);
    const RECT logical{0, 0, width_, height_};
    composition_ = std::make_unique<omMemDC>(screen.get(), logical, omMemDC::CopyBack::kNever);
    background_ = std::make_unique<omMemDC>(screen.get(), logical, omMemDC::CopyBack::kNever);
  }
  return true;
}

void omGifPicture::Reset() {
  picture_.reset();
  frames_.clear();
  backgroundBrush_.reset();
  background_.reset();
  composition_.reset();
  width_ = height_ = 0;
  backgroundColor_ = 0x00FFFFFF;
  lastFrame_ = -1;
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

bool omGifPicture::DrawFrame(HDC dc, int frame, const RECT& destination) {
  const int width = destination.right - destination.left;
  const int height = destination.bottom - destination.top;
  if (width <= 0 || height <= 0) return false;
  if (frames_.empty()) {
    if (!picture_) return false;
    // A still picture renders straight onto the target, so that its
    // transparent pixels show what lies below.
    RenderInto(dc, picture_.get(), destination.left, destination.top, width, height);
    return true;
  }
  if (frame < 0 || frame >= static_cast<int>(frames_.size()) || !composition_ || !*composition_) {
    return false;
  }
  const HDC canvas = composition_->dc();
  ::SetStretchBltMode(background_->dc(), COLORONCOLOR);
  ::StretchBlt(background_->dc(), 0, 0, width_, height_, dc, destination.left, destination.top,
               width, height, SRCCOPY);
  // As a browser shows it: the first frame is composed over what the target
  // shows, a frame continues the picture its predecessor left, and a
  // predecessor with disposal 2 is cleared to the background first.
  if (frame == 0 || lastFrame_ != frame - 1) {
    ::BitBlt(canvas, 0, 0, width_, height_, background_->dc(), 0, 0, SRCCOPY);
  } else if (frames_[static_cast<size_t>(frame - 1)].disposal == 2) {
    const GifFrame& previous = frames_[static_cast<size_t>(frame - 1)];
    ::BitBlt(canvas, previous.left, previous.top, previous.width, previous.height,
             background_->dc(), previous.left, previous.top, SRCCOPY);
  }
  const GifFrame& current = frames_[static_cast<size_t>(frame)];
  if (!current.picture) return false;
  RenderInto(canvas, current.picture.get(), current.left, current.top, current.width,
             current.height);
  lastFrame_ = frame;
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchBlt(dc, destination.left, destination.top, width, height, canvas, 0, 0, width_, height_,
               SRCCOPY);
  return true;
}
