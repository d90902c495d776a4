// omGifPicture: a GIF split into one system picture per frame (the OLE
// picture loader does the decoding), with each frame's delay, disposal,
// transparency, position and size, so that the animation code can draw the
// frames one by one. A still GIF is one such frame. Data that is not a GIF
// loads as one picture through the same loader. The block walk checks every
// size against the data: a truncated file keeps the frames before the cut.
//
// Frame i shows frames 0 to i composed, each at its own place on the GIF's
// screen, as the disposal of each earlier frame leaves it; what no frame
// covers shows what the target showed. The composition is kept on two
// canvases, one cleared to black and one to white, so that the pixels no
// frame covers are those where they differ: it does not depend on any
// target, and the picture of frame i depends on i alone, whoever drew which
// frame before.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/mem_dc.h"
#include "platform/handles.h"

// An owned IPicture.
struct PictureReleaser {
  void operator()(IPicture* picture) const { picture->Release(); }
};
using UniquePicture = std::unique_ptr<IPicture, PictureReleaser>;

struct GifFrame {
  UniquePicture picture;
  int width = 0, height = 0, left = 0, top = 0;
  int delay = -1;    // hundredths of a second; -1 without a control extension
  int disposal = 0;  // 0-7
  bool transparent = false;
};

class omGifPicture {
 public:
  omGifPicture() = default;
  omGifPicture(const omGifPicture&) = delete;
  omGifPicture& operator=(const omGifPicture&) = delete;
  ~omGifPicture() = default;

  bool LoadFromFile(const std::string& path);
  bool LoadFromMemory(std::span<const uint8_t> bytes);
  // Draws frame i (0 for a still picture) into the destination; the GIF is
  // composed at its logical size and stretched there.
  bool DrawFrame(HDC dc, int frame, const RECT& destination);
  // False when nothing was loaded (the loader refused the data).
  bool HasPicture() const { return picture_ || !frames_.empty(); }
  void Reset();

  int width() const { return width_; }
  int height() const { return height_; }
  // The frames of an animated GIF; 1 for a still picture, 0 when empty.
  int frameCount() const;
  const std::vector<GifFrame>& frames() const { return frames_; }
  COLORREF backgroundColor() const { return backgroundColor_; }
  bool hasBackgroundBrush() const { return static_cast<bool>(backgroundBrush_); }

 private:
  bool Load(std::span<const uint8_t> data);
  bool LoadGif(std::span<const uint8_t> data);
  void RenderInto(HDC dc, IPicture* picture, int x, int y, int width, int height) const;
  // Brings the canvases to frame i; false when they cannot be made.
  bool ComposeUpTo(int frame);
  // What frame i leaves for the next one.
  void Dispose(int frame);
  void FillCanvases(const RECT& area);

  int width_ = 0, height_ = 0;
  UniquePicture picture_;  // a still GIF or another picture
  COLORREF backgroundColor_ = 0x00FFFFFF;
  std::vector<GifFrame> frames_;
  om::UniqueBrush backgroundBrush_;
  // The composition over black and over white, and where no frame covers
  // the screen (white there, black elsewhere).
  std::unique_ptr<omMemDC> overBlack_, overWhite_, uncovered_;
  // The canvases before a frame that is to be undone (disposal 3).
  std::unique_ptr<omMemDC> savedBlack_, savedWhite_;
  int composedFrame_ = -1;  // the frame the canvases show; -1 none
};

namespace om {
// A picture of the whole block through the system loader; null when it
// refuses the data.
UniquePicture LoadOlePicture(std::span<const uint8_t> bytes);
}  // namespace om
