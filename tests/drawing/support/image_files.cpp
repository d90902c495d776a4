/*
 * Builds small BMP, PNG, JPEG, GIF and icon files in memory and provides a bitmap canvas whose
 * pixels can be read back after drawing. BMP, GIF and icon bytes are laid out by hand through the
 * little-endian helpers, while PNG and JPEG go through libpng and libjpeg. Callers describe a
 * picture by a callback, with y counted from the top, by frames or by plain colours. The results
 * are binary strings that contain zero bytes, so they must be handled by their size. Canvas closes
 * the circle: SaveBmp feeds its pixels through MakeBmp to disk.
 */
#include "image_files.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>

namespace ormelle::test {

namespace {

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12. Higher bits are dropped.
void Put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
// A negative number cast to uint32_t comes out in two's complement, so -2 is written as FE FF FF
// FF. The top-down BMP height relies on this.
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

// For 8 bits or fewer the red value of a pixel is its palette index; at 24 and 32 bits the pixel's
// colours are stored directly. The sizes are worked out first because the file header needs the
// pixel offset before anything else is written.
std::string MakeBmp(int width, int height, const PixelAt& pixel, const BmpOptions& options,
                    const std::vector<Rgba>& palette) {
  const int bits = options.bitCount;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 words, so 12 bytes.
  const size_t stride = ((static_cast<size_t>(bits) * width + 31) / 32) * 4;
  const bool core = options.coreHeader;
  // The short header has no field for a colour count, so its 8-bit table must be full. Depths
  // below 8 get a full table too, for example 16 entries at 4 bits.
  const int entries = bits == 8 ? (core ? 256 : options.paletteEntries) : bits < 8 ? 1 << bits : 0;
  const uint32_t entryBytes = core ? 3 : 4;
  const uint32_t infoSize = core ? 12 : 40 + options.extraHeaderBytes;
  // Must agree with what is appended below. A 24-bit file with the long header and no extras has
  // its pixels at 14 + 40 = 54.
  const uint32_t pixelOffset = 14 + infoSize + entryBytes * entries + options.gapBeforePixels;
  std::string out = "BM";
  Put32(out, pixelOffset + static_cast<uint32_t>(stride * height));
  Put32(out, 0);
  Put32(out, pixelOffset);
  Put32(out, infoSize);
  if (core) {
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
  } else {
    Put32(out, static_cast<uint32_t>(width));
    // A negative height tells the reader that the top row comes first; the row loop below has to
    // use the same order.
    Put32(out, static_cast<uint32_t>(options.topDown ? -height : height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, options.compression);
    Put32(out, static_cast<uint32_t>(stride * height));
    Put32(out, 2835);
    Put32(out, 2835);
    // In this field 0 means the full table for the depth, so 256 entries are written as 0.
    Put32(out, entries == 256 ? 0 : static_cast<uint32_t>(entries));
    Put32(out, 0);
    out.append(static_cast<size_t>(options.extraHeaderBytes), '\0');
  }
  for (int i = 0; i < entries; ++i) {
    // Entries beyond the given palette are filled with a default colour, which keeps the table at
    // its announced length.
    const Rgba c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : Rgba{};
    out.push_back(static_cast<char>(c.b));
    out.push_back(static_cast<char>(c.g));
    out.push_back(static_cast<char>(c.r));
    if (!core) out.push_back(0);
  }
  // The filler is not zero, so a reader that ignores the pixel offset picks up visibly wrong
  // pixels.
  out.append(static_cast<size_t>(options.gapBeforePixels), '\x5A');
  for (int row = 0; row < height; ++row) {
    // Bottom-up files start with the last row: with a height of 3, row 0 holds y = 2.
    const int y = options.topDown ? row : height - 1 - row;
    std::string line(stride, '\0');
    for (int x = 0; x < width; ++x) {
      const Rgba c = pixel(x, y);
      if (bits < 8) {
        // Packed indexes, the leftmost pixel in the high bits.
        const size_t bit = static_cast<size_t>(x) * bits;
        // At 4 bits, x = 0 is shifted by 4 and x = 1 by 0, filling one byte. The index must fit
        // the depth, or it would spill into its neighbour's bits.
        line[bit / 8] = static_cast<char>(line[bit / 8] | (c.r << (8 - bits - bit % 8)));
      } else if (bits == 8) {
        line[static_cast<size_t>(x)] = static_cast<char>(c.r);
      } else if (bits == 24) {
        line[static_cast<size_t>(x) * 3] = static_cast<char>(c.b);
        line[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(c.g);
        line[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(c.r);
      } else if (bits == 32) {
        line[static_cast<size_t>(x) * 4] = static_cast<char>(c.b);
        line[static_cast<size_t>(x) * 4 + 1] = static_cast<char>(c.g);
        line[static_cast<size_t>(x) * 4 + 2] = static_cast<char>(c.r);
        line[static_cast<size_t>(x) * 4 + 3] = static_cast<char>(c.a);
      }
    }
    out += line;
  }
  return out;
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
// Passed on purpose although there is nothing to flush: with a null pointer libpng would use its
// default, which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

bool EncodePng(std::string* out, int width, int height, const PngOptions& o,
               std::vector<std::vector<uint8_t>>* rows, const std::vector<png_color>& palette,
               const png_color_16& key) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where setjmp then returns a value other than 0.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, PngWrite, PngFlush);
  // The header has to be set first, and the palette before the transparency, because libpng checks
  // the later chunks against them.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               o.bitDepth, o.colorType, o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (o.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (o.transparentKey) {
    if (o.colorType == PNG_COLOR_TYPE_PALETTE) {
      // One alpha value makes entry 0 fully transparent; entries without a value are opaque.
      png_byte alpha[1] = {0};
      png_set_tRNS(png, info, alpha, 1, nullptr);
    } else {
      png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&key));
    }
  }
  if (o.background) {
    png_color_16 blue{};
    blue.blue = o.bitDepth == 16 ? 0xFFFF : 255;
    if (o.colorType == PNG_COLOR_TYPE_PALETTE) blue.index = 1;
    if (o.colorType == 0 || o.colorType == 4) {
      // A grey picture has no blue, so the background is its brightest level, such as 15 at 4
      // bits.
      blue.gray = static_cast<png_uint_16>(o.bitDepth == 16 ? 0xFFFF : (1 << o.bitDepth) - 1);
    }
    png_set_bKGD(png, info, &blue);
  }
  std::vector<png_bytep> pointers;
  for (auto& row : *rows) pointers.push_back(row.data());
  png_set_rows(png, info, pointers.data());
  // Writes the whole file from the row pointers without converting anything, so the rows must
  // already be packed the way PNG stores them.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Packs the callback's pixels into rows in PNG layout, then adds a fixed palette and a transparent
// key and has EncodePng write the file. For palette pictures the red value is the index and is
// stored unscaled.
std::string MakePng(int width, int height, const PixelAt& pixel, const PngOptions& o) {
  const bool palette = o.colorType == PNG_COLOR_TYPE_PALETTE;
  const int channels = palette ? 1
                               : (o.colorType == 0   ? 1
                                  : o.colorType == 4 ? 2
                                  : o.colorType == 2 ? 3
                                                     : 4);
  std::vector<png_color> table;
  std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
  const int depth = o.bitDepth;
  // Bits are rounded up to whole bytes: 5 pixels of one channel at 2 bits take (10 + 7) / 8 = 2
  // bytes.
  const size_t rowBytes = (static_cast<size_t>(width) * channels * depth + 7) / 8;
  // Fits an 8-bit value to the depth. Times 257 repeats the byte, so 0xAB becomes 0xABAB at 16
  // bits, and at 4 bits the shift keeps the upper half, 0xA.
  const auto sample = [&](uint8_t value) {
    return depth == 16 ? value * 257u : value >> (8 - std::min(depth, 8));
  };
  for (int y = 0; y < height; ++y) {
    auto& row = rows[static_cast<size_t>(y)];
    // Starting from zero matters for depths below 8, whose samples are merged into the bytes with
    // OR.
    row.assign(rowBytes, 0);
    for (int x = 0; x < width; ++x) {
      const Rgba c = pixel(x, y);
      uint32_t values[4] = {};
      int n = 0;
      if (palette) {
        values[n++] = c.r;  // the index
      } else if (o.colorType == 0 || o.colorType == 4) {
        values[n++] = sample(c.r);
        if (o.colorType == 4) values[n++] = sample(c.a);
      } else {
        values[n++] = sample(c.r), values[n++] = sample(c.g), values[n++] = sample(c.b);
        if (o.colorType == 6) values[n++] = sample(c.a);
      }
      for (int k = 0; k < n; ++k) {
        // Position of the sample in bits from the start of the row. With three channels of 8 bits,
        // the green of x = 2 is at (6 + 1) x 8 = 56, so in byte 7.
        const size_t bit = (static_cast<size_t>(x) * channels + k) * depth;
        if (depth == 16) {
          // PNG stores 16-bit samples with the high byte first.
          row[bit / 8] = static_cast<uint8_t>(values[k] >> 8);
          row[bit / 8 + 1] = static_cast<uint8_t>(values[k]);
        } else if (depth == 8) {
          row[bit / 8] = static_cast<uint8_t>(values[k]);
        } else {
          row[bit / 8] |= static_cast<uint8_t>(values[k] << (8 - depth - bit % 8));
        }
      }
    }
  }
  if (palette) {
    // Each entry has a red value equal to its index, so a decoded pixel reveals the index it came
    // from: entry 10 is (10, 245, 5).
    for (int i = 0; i < (1 << std::min(depth, 8)); ++i) {
      table.push_back(
          {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i / 2)});
    }
  }
  // The top-left pixel supplies the transparent key. It goes through the same scaling as the
  // stored samples, since the key is compared with those.
  const Rgba first = pixel(0, 0);
  png_color_16 key{};
  key.red = static_cast<png_uint_16>(sample(first.r));
  key.green = static_cast<png_uint_16>(sample(first.g));
  key.blue = static_cast<png_uint_16>(sample(first.b));
  key.gray = key.red;
  std::string out;
  EncodePng(&out, width, height, o, &rows, table, key);
  return out;
}

std::string MakeJpeg(int width, int height, const PixelAt& pixel, const JpegOptions& o) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error handler must be in place before the compressor is created, which already reports
  // through it. The standard one prints a message and ends the process.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = o.components;
  // jpeg_set_defaults derives its settings from the input colour space, so this has to be set
  // before the call.
  info.in_color_space = o.components == 1 ? JCS_GRAYSCALE : o.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, o.quality, TRUE);
  if (o.components == 4) {
    jpeg_set_colorspace(&info, JCS_CMYK);
    // Comes after jpeg_set_colorspace, which sets the marker flags itself.
    info.write_Adobe_marker = TRUE;
  }
  // The scan script depends on the number of components, so the colour space must be final by now.
  if (o.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * o.components);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      const Rgba c = pixel(x, y);
      uint8_t* p = row.data() + static_cast<size_t>(x) * o.components;
      if (o.components == 1) {
        p[0] = c.r;
      } else if (o.components == 3) {
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
      } else {
        // Inverted CMYK of the colour, black component 0 (stored 255).
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer and its size are final only after jpeg_finish_compress. libjpeg allocated the
  // memory, destroying the compressor does not release it, and so it is copied here and freed
  // below.
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {

// LZW data with a minimum code size of 8 that never grows its codes: every
// pixel is a literal and a clear code comes before the table would widen.
std::string LzwLiterals(const std::vector<uint8_t>& indexes) {
  std::string bytes;
  uint32_t accumulator = 0;
  int bits = 0;
  const auto emit = [&](uint32_t code) {
    // Codes are 9 bits wide and packed from the low bit up. The clear code 256 gives a byte 00 and
    // leaves one set bit; an index of 1 after it gives the byte 03 and leaves two bits over.
    accumulator |= code << bits;
    bits += 9;
    while (bits >= 8) {
      bytes.push_back(static_cast<char>(accumulator & 0xFF));
      accumulator >>= 8;
      bits -= 8;
    }
  };
  emit(256);
  int sinceClear = 0;
  for (uint8_t index : indexes) {
    // A decoder adds an entry for each code after the first, starting at 258. After 250 literals
    // it has reached 506, still below the 512 at which codes would grow to 10 bits.
    if (sinceClear == 250) {
      emit(256);
      sinceClear = 0;
    }
    emit(index);
    ++sinceClear;
  }
  emit(257);
  // Writes out the bits that did not fill a byte, including the end of the end code.
  if (bits > 0) bytes.push_back(static_cast<char>(accumulator & 0xFF));
  std::string blocks(1, '\x08');  // minimum code size
  // The length of a block is a single byte, so 600 bytes are split into 255, 255 and 90. A block
  // of length 0 ends the data.
  for (size_t at = 0; at < bytes.size(); at += 255) {
    const size_t length = std::min<size_t>(255, bytes.size() - at);
    blocks.push_back(static_cast<char>(length));
    blocks.append(bytes, at, length);
  }
  blocks.push_back('\0');
  return blocks;
}

}  // namespace

std::string MakeGif(int width, int height, const std::vector<Rgba>& palette,
                    const std::vector<GifFrameSpec>& frames, const GifOptions& options) {
  std::string out = "GIF89a";
  Put16(out, static_cast<uint32_t>(width));
  Put16(out, static_cast<uint32_t>(height));
  out.push_back(static_cast<char>(options.globalTable ? 0xF7 : 0x70));  // 256 entries
  out.push_back(0);                                                     // background index
  out.push_back(0);
  std::string table;
  for (int i = 0; i < 256; ++i) {
    const Rgba c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : Rgba{};
    table.push_back(static_cast<char>(c.r));
    table.push_back(static_cast<char>(c.g));
    table.push_back(static_cast<char>(c.b));
  }
  if (options.globalTable) out += table;
  // The explicit length is needed because the literal ends in a zero byte, where a plain
  // conversion would stop.
  if (options.comment) out += std::string("\x21\xFE\x05hello\x00", 9);
  if (options.application) {
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  }
  for (const GifFrameSpec& frame : frames) {
    // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
    // follow; "abc" and "de" would be swallowed by the escapes before them.
    if (options.otherExtension)
      out += std::string(
          "\x21\x99\x03"
          "abc"
          "\x02"
          "de"
          "\x00",
          10);
    if (frame.withControl) {
      out += "\x21\xF9\x04";
      // Disposal starts at bit 2 and bit 0 announces a transparent index: disposal 2 with
      // transparency gives 2 x 4 + 1 = 9. Index 0 is a valid choice, so a negative number stands
      // for none.
      out.push_back(
          static_cast<char>((frame.disposal << 2) | (frame.transparentIndex >= 0 ? 1 : 0)));
      Put16(out, static_cast<uint32_t>(frame.delay));
      out.push_back(static_cast<char>(frame.transparentIndex >= 0 ? frame.transparentIndex : 0));
      out.push_back(0);
    }
    out.push_back(0x2C);
    Put16(out, static_cast<uint32_t>(frame.left));
    Put16(out, static_cast<uint32_t>(frame.top));
    Put16(out, static_cast<uint32_t>(frame.width));
    Put16(out, static_cast<uint32_t>(frame.height));
    if (options.globalTable) {
      out.push_back(0);
    } else {
      out.push_back(static_cast<char>(0x87));  // a local table of 256 entries
      out += table;
    }
    // Indexes run row by row from the top, with coordinates relative to the frame, not to the
    // whole picture.
    std::vector<uint8_t> indexes;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x)
        indexes.push_back(static_cast<uint8_t>(frame.index(x, y)));
    }
    out += LzwLiterals(indexes);
  }
  out.push_back(0x3B);
  return out;
}

// Builds the directory and the image data side by side, as every directory entry needs the size
// and offset of its image. Each image is a square of one opaque colour at 32 bits.
std::string MakeIcon(const std::vector<std::pair<int, Rgba>>& images, bool cursor) {
  std::string directory;
  Put16(directory, 0);
  Put16(directory, cursor ? 2 : 1);
  Put16(directory, static_cast<uint32_t>(images.size()));
  std::string data;
  // The directory has 6 bytes plus 16 for each image, so with two images the data starts at 38.
  const size_t dataStart = 6 + 16 * images.size();
  for (const auto& [size, color] : images) {
    std::string image;
    Put32(image, 40);
    Put32(image, static_cast<uint32_t>(size));
    // The height counts the colour rows and the mask rows together, so an icon of 16 states 32.
    Put32(image, static_cast<uint32_t>(size * 2));
    Put16(image, 1);
    Put16(image, 32);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 0);
    for (int i = 0; i < size * size; ++i) {
      image.push_back(static_cast<char>(color.b));
      image.push_back(static_cast<char>(color.g));
      image.push_back(static_cast<char>(color.r));
      image.push_back(static_cast<char>(0xFF));
    }
    // The mask has one bit per pixel in rows padded to four bytes: 16 pixels take 4 bytes, 48 take
    // 8. Zero bits mask nothing out.
    const size_t maskStride = ((static_cast<size_t>(size) + 31) / 32) * 4;
    image.append(maskStride * static_cast<size_t>(size), '\0');
    // The size field is one byte, and 0 stands for 256.
    directory.push_back(static_cast<char>(size >= 256 ? 0 : size));
    directory.push_back(static_cast<char>(size >= 256 ? 0 : size));
    directory.push_back(0);
    directory.push_back(0);
    Put16(directory, cursor ? 3 : 1);   // planes, or the hot spot's x
    Put16(directory, cursor ? 4 : 32);  // bit count, or the hot spot's y
    Put32(directory, static_cast<uint32_t>(image.size()));
    // Must be taken before the image is appended, while data.size() is still the start of this
    // image. After a first image of 16 (40 + 1024 + 64 bytes) the second begins at 38 + 1128 =
    // 1166.
    Put32(directory, static_cast<uint32_t>(dataStart + data.size()));
    data += image;
  }
  return directory + data;
}

Canvas::Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  BITMAPINFO info{};
  // The negative height puts the top row first in memory, and 32-bit rows need no padding, so a
  // pixel is found at y * width + x.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  dc_ = ::CreateCompatibleDC(nullptr);
  bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  // The old bitmap is kept for the destructor. Fill draws through the device context, so the new
  // bitmap has to be selected before it.
  previous_ = ::SelectObject(dc_, bitmap_);
  Fill(fill);
}

// The bitmap cannot be deleted while it is selected, so the previous one goes back in first. The
// pixel memory behind bits_ goes with the bitmap.
Canvas::~Canvas() {
  ::SelectObject(dc_, previous_);
  ::DeleteObject(bitmap_);
  ::DeleteDC(dc_);
}

// GDI may still hold drawing calls in a batch, so they are flushed before memory is read directly.
// The memory holds red in bits 16 to 23, whereas a COLORREF has it in the low byte, hence the
// repacking. The coordinates are not checked and must lie inside the canvas.
COLORREF Canvas::At(int x, int y) const {
  ::GdiFlush();
  const uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Reads the top byte, which At drops. Plain GDI fills leave it at 0.
uint8_t Canvas::AlphaAt(int x, int y) const {
  ::GdiFlush();
  return static_cast<uint8_t>(bits_[static_cast<size_t>(y) * width_ + x] >> 24);
}

void Canvas::Fill(COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  const RECT all{0, 0, width_, height_};
  ::FillRect(dc_, &all, brush);
  ::DeleteObject(brush);
}

// Alpha is not carried over, because At returns colours only.
void Canvas::SaveBmp(const std::string& path) const {
  WriteFileBytes(path, MakeBmp(width_, height_, [&](int x, int y) {
                   const COLORREF c = At(x, y);
                   return Rgba{GetRValue(c), GetGValue(c), GetBValue(c)};
                 }));
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // Text mode on Windows would turn each byte 0x0A into two bytes and so damage the pictures.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ormelle::test
