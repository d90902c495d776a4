// Small image files made in memory for the drawing tests: bitmaps, PNG and
// JPEG through the same libraries the decoders use, GIF, icon and cursor
// files, and a canvas to draw into and read pixels back from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ormelle::test {

// A pixel as red, green, blue and alpha.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};
using PixelAt = std::function<Rgba(int x, int y)>;

// Options of a Windows bitmap file.
struct BmpOptions {
  int bitCount = 24;  // 8 (with a palette), 24 or anything for error cases
  bool topDown = false;
  int extraHeaderBytes = 0;  // a larger info header (a V4 or V5 one is 68 or 84 more)
  int gapBeforePixels = 0;
  int paletteEntries = 256;  // 8-bit only; written as the used-colour count unless 256
  uint32_t compression = 0;
  bool coreHeader = false;  // the 12-byte header of 16-bit sizes and 3-byte table entries
};
// Files of 1, 4 or 8 bits take the palette from `palette` and the pixels as
// indexes from the red channel of `pixel`.
std::string MakeBmp(int width, int height, const PixelAt& pixel, const BmpOptions& options = {},
                    const std::vector<Rgba>& palette = {});

struct PngOptions {
  int colorType = 2;  // 0 grey, 2 rgb, 3 palette, 4 grey alpha, 6 rgba
  int bitDepth = 8;
  bool interlaced = false;
  bool transparentKey = false;  // a tRNS chunk naming the colour of pixel (0, 0)
  bool background = false;      // a bKGD chunk of (0, 0, 255)
};
std::string MakePng(int width, int height, const PixelAt& pixel, const PngOptions& options = {});

struct JpegOptions {
  int components = 3;  // 1 grey, 3 colour, 4 CMYK (written inverted, as Adobe does)
  bool progressive = false;
  int quality = 95;
};
std::string MakeJpeg(int width, int height, const PixelAt& pixel, const JpegOptions& options = {});

// A GIF frame: its rectangle, pixels as palette indexes, and its control.
struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::function<int(int x, int y)> index;
  int delay = 10;
  int disposal = 0;
  int transparentIndex = -1;  // -1: not transparent
  bool withControl = true;
};
struct GifOptions {
  bool globalTable = true;
  bool comment = false;         // a comment extension before the first frame
  bool application = false;     // an application (looping) extension
  bool otherExtension = false;  // an extension of a label no reader knows, before each frame
};
std::string MakeGif(int width, int height, const std::vector<Rgba>& palette,
                    const std::vector<GifFrameSpec>& frames, const GifOptions& options = {});

// Icon (or cursor, with hot spots) files of 32-bit images of the given sizes,
// each filled with its own colour.
std::string MakeIcon(const std::vector<std::pair<int, Rgba>>& images, bool cursor = false);

// A 32-bit canvas in a memory DC, filled with one colour.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel as a COLORREF (top byte 0).
  COLORREF At(int x, int y) const;
  // The pixel's fourth byte, which layered windows read as alpha.
  uint8_t AlphaAt(int x, int y) const;
  void Fill(COLORREF color);
  // Writes a 24-bit bitmap file, for looking at what was painted.
  void SaveBmp(const std::string& path) const;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Writes bytes to a file.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace ormelle::test
