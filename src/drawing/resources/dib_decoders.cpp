// The three bitmap decoders. libpng and libjpeg report errors with longjmp,
// so each library call sequence runs in a small function that owns nothing
// with a destructor: a jump ends that function and no destructor is skipped.
// Buffers are allocated by the callers between the phases.
#include <ormelle.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "drawing/resources/dib.h"
#include "runtime/last_error.h"
#include "runtime/log.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

// A little-endian read with no range check of its own: the caller must have made sure that at + 1
// lies inside the bytes.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  // Each byte is widened to unsigned before its shift; shifted as an int, a top byte of 0x80 or
  // more would reach the sign bit. The bytes 36 04 00 00 give 0x436, which is 1078.
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Row bytes, computed in 64 bits; 0 when the row alone exceeds the limit.
size_t Stride(size_t bitsPerPixel, size_t width) {
  // Adding 31 before the division rounds up to whole 32-bit words: five pixels of 24 bits are 120
  // bits, (120 + 31) / 32 gives 4 words, so 15 bytes of pixels take a 16-byte row.
  const uint64_t stride = ((static_cast<uint64_t>(bitsPerPixel) * width + 31) / 32) * 4;
  return stride <= (uint64_t{1} << 28) ? static_cast<size_t>(stride) : 0;
}

// A bottom-up header for the decoded rows.
BITMAPINFOHEADER MakeHeader(int width, int height, int bitCount, size_t imageSize,
                            DWORD colorsUsed) {
  // A positive biHeight is what marks the rows as bottom-up, so callers pass the absolute height
  // and lay out their rows in that order. Fields not set here stay zero; the BMP decoder adds its
  // resolution afterwards.
  BITMAPINFOHEADER header{};
  header.biSize = kInfoHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitCount);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(imageSize);
  header.biClrUsed = colorsUsed;
  return header;
}

void LogNotABitmap(const std::string& name) {
  om::WriteLog(om::LOG_ERROR, "Bitmap decode failed, not a bitmap format image. [%s]",
               name.c_str());
}

}  // namespace

// --- Windows bitmaps -------------------------------------------------------

namespace {

constexpr size_t kCoreHeaderSize = 12;

// The fields of either kind of bitmap header: the 12-byte core header (16-bit
// sizes, a colour table of three-byte entries) or the 40-byte info header
// and its larger successors.
struct BitmapHeader {
  // The defaults stand for what a core header cannot say: no compression, no colour count and no
  // resolution.
  uint32_t size = 0;
  int32_t width = 0, height = 0;
  uint16_t bitCount = 0;
  uint32_t compression = BI_RGB;
  uint32_t colorsUsed = 0;
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  size_t tableEntryBytes = 4;
};

// Null when the header is cut short or of a size no bitmap has.
std::optional<BitmapHeader> ReadBitmapHeader(std::span<const uint8_t> bytes) {
  // Offsets count from the start of the file and so include the 14-byte file header. These 26
  // bytes cover every read of the core branch; the info branch asks for 54 before it reads
  // further.
  if (bytes.size() < kFileHeaderSize + kCoreHeaderSize) return std::nullopt;
  BitmapHeader header;
  header.size = ReadU32(bytes, 14);
  if (header.size == kCoreHeaderSize) {
    // Core sizes are unsigned 16-bit values, so a core bitmap never has a negative height and its
    // rows are taken as bottom-up.
    header.width = ReadU16(bytes, 18);
    header.height = ReadU16(bytes, 20);
    header.bitCount = ReadU16(bytes, 24);
    header.tableEntryBytes = 3;
    return header;
  }
  // Sizes from 13 to 39 are turned away with those below 12. Of a larger header only the first 40
  // bytes are read, but its full size still counts when the colour table is located.
  if (header.size < kInfoHeaderSize || bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
    return std::nullopt;
  }
  header.width = static_cast<int32_t>(ReadU32(bytes, 18));
  header.height = static_cast<int32_t>(ReadU32(bytes, 22));
  header.bitCount = ReadU16(bytes, 28);
  header.compression = ReadU32(bytes, 30);
  header.xPelsPerMeter = static_cast<int32_t>(ReadU32(bytes, 38));
  header.yPelsPerMeter = static_cast<int32_t>(ReadU32(bytes, 42));
  header.colorsUsed = ReadU32(bytes, 46);
  return header;
}

}  // namespace

bool omDibBMP::Decode(std::span<const uint8_t> bytes) {
  const std::optional<BitmapHeader> file = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'
                                               ? ReadBitmapHeader(bytes)
                                               : std::nullopt;
  if (!file) {
    LogNotABitmap(name_);
    return false;
  }
  // A picture of a kind the library does not draw is told apart from a
  // broken file: the host learns which depths and layouts it may use.
  if (file->bitCount != 8 && file->bitCount != 24) {
    RefuseKind("Bitmap decode failed, only support 8bit, 24bit bitmap. [%s]");
    return false;
  }
  if (file->compression != BI_RGB) {
    RefuseKind("Bitmap decode failed, compressed bitmaps are not supported. [%s]");
    return false;
  }
  // Every size and offset is checked against the file. Either header, a
  // gap before the pixels and top-down rows are normalised into the one
  // packed, bottom-up layout the rest of the library draws.
  const uint32_t infoSize = file->size;
  const int32_t width = file->width;
  const int32_t signedHeight = file->height;
  const uint16_t bitCount = file->bitCount;
  const uint32_t pixelOffset = ReadU32(bytes, 10);
  // ReadBitmapHeader has ensured at least 26 bytes, so the subtraction cannot wrap. INT32_MIN is
  // rejected because its negation, taken below for top-down rows, does not fit in 32 bits.
  if (infoSize > bytes.size() - kFileHeaderSize || width <= 0 || signedHeight == 0 ||
      signedHeight == INT32_MIN) {
    LogNotABitmap(name_);
    return false;
  }
  const bool topDown = signedHeight < 0;
  const size_t height = static_cast<size_t>(topDown ? -signedHeight : signedHeight);
  // A colour count of zero means a full table of 256 in an 8-bit picture. A 24-bit picture gets no
  // table, whatever count its header gives.
  const size_t entries = bitCount == 8 ? (file->colorsUsed ? file->colorsUsed : 256) : 0;
  const size_t tableAt = kFileHeaderSize + infoSize;
  const size_t stride = Stride(bitCount, static_cast<size_t>(width));
  // Dividing the limit by the stride bounds the height before stride * height is ever computed.
  // The cap on entries likewise keeps the table arithmetic below small.
  if (entries > 256 || stride == 0 || height > kMaxPixelBytes / stride) {
    LogNotABitmap(name_);
    return false;
  }
  const size_t rowBytes = stride * height;
  const size_t tableEnd = tableAt + file->tableEntryBytes * entries;
  // An offset that points into the headers or the table, zero included, gives way to the end of
  // the table. With a 40-byte header and 256 colours the table ends at 14 + 40 + 1024 = 1078; an
  // offset of 1100 is kept and the 22 bytes between are ignored.
  const size_t rowsAt = pixelOffset >= tableEnd ? pixelOffset : tableEnd;
  // The order matters: rowsAt is known to lie within the file before it is subtracted from the
  // size.
  if (tableEnd > bytes.size() || rowsAt > bytes.size() || rowBytes > bytes.size() - rowsAt) {
    LogNotABitmap(name_);
    return false;
  }

  header_ =
      MakeHeader(width, static_cast<int>(height), bitCount, rowBytes, static_cast<DWORD>(entries));
  header_.biXPelsPerMeter = file->xPelsPerMeter;
  header_.biYPelsPerMeter = file->yPelsPerMeter;
  dibData_.resize(kInfoHeaderSize + 4 * entries + rowBytes);
  std::memcpy(dibData_.data(), &header_, kInfoHeaderSize);
  uint8_t* table = dibData_.data() + kInfoHeaderSize;
  // The packed table has four-byte entries even when the file's have three, so source and target
  // advance by different steps; the fourth byte is not copied.
  for (size_t i = 0; i < entries; ++i) {
    // Blue, green, red and, in the info header's table, a reserved byte.
    std::memcpy(table + 4 * i, bytes.data() + tableAt + file->tableEntryBytes * i, 3);
  }
  uint8_t* rows = table + 4 * entries;
  for (size_t row = 0; row < height; ++row) {
    // With three top-down rows, the output rows 0, 1 and 2 come from the file's rows 2, 1 and 0.
    const size_t from = topDown ? height - 1 - row : row;
    std::memcpy(rows + row * stride, bytes.data() + rowsAt + from * stride, stride);
  }
  settings_.pixelFormat = bitCount == 8 ? PIXFMT_PAL8 : PIXFMT_RGB24;
  settings_.hasAlpha = false;
  return true;
}

// The message serves as the format string, so it must hold exactly one %s and no other conversion.
void omDib::RefuseKind(const char* message) {
  refusedKind_ = true;
  om::SetLastSkinError(SKERR_BITMAP_FORMAT);
  om::WriteLog(om::LOG_ERROR, message, name_.c_str());
}

// --- PNG -------------------------------------------------------------------

namespace {

// Has to live in the caller of the functions that use setjmp: a jump then leaves it intact, and
// its destructor frees the libpng structures on every return, including one where the info
// structure could not be created.
struct PngReader {
  std::span<const uint8_t> bytes;
  size_t position = 8;  // the signature counts as read
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0, height = 0;
  int channels = 0;
  bool hasAlpha = false;

  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

// libpng requires that its error handler does not return. The jump goes to the setjmp that ran
// last for this png, so PngReadHeader and PngReadRows each need their own: the frame of the first
// is gone when the second runs.
void PngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// A truncated file is an error: a partial row would show bytes that were
// never decoded.
void PngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  // The first test keeps the subtraction from wrapping. With 100 bytes and the position at 90, a
  // request for 20 fails because only 10 are left.
  if (reader->position >= reader->bytes.size() ||
      length > reader->bytes.size() - reader->position) {
    png_error(png, "Read Error");
  }
  std::memcpy(out, reader->bytes.data() + reader->position, length);
  reader->position += length;
}

bool PngReadHeader(PngReader* reader) {
  if (setjmp(png_jmpbuf(reader->png))) return false;
  png_structp png = reader->png;
  png_infop info = reader->info;
  png_set_read_fn(png, reader, PngRead);
  // Goes together with the initial position of 8: if only one of them changed, the library would
  // read its chunks from the wrong place.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  // Taken from the file's own colour type, before any conversion is requested. Transparency given
  // by a tRNS chunk does not count as alpha, since it is flattened below.
  reader->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  // These requests bring every colour type to 8-bit blue, green, red, with alpha where the file
  // has it. They only take effect for the rows if they are made before png_read_update_info.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  // A picture without an alpha channel becomes opaque: tRNS transparency is turned into alpha and
  // composed at once over the file's background colour or, when it names none, over a light grey
  // of 192.
  if (!reader->hasAlpha) {
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_color_16p fileBackground = nullptr;
    if (png_get_bKGD(png, info, &fileBackground)) {
      png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    } else {
      png_color_16 grey{0, 192, 192, 192, 192};
      png_set_background(png, &grey, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Read after the update, these describe the converted rows: an opaque palette picture reports
  // three channels here, not one.
  reader->width = png_get_image_width(png, info);
  reader->height = png_get_image_height(png, info);
  reader->channels = png_get_channels(png, info);
  return true;
}

bool PngReadRows(PngReader* reader, png_bytepp rows) {
  if (setjmp(png_jmpbuf(reader->png))) return false;
  png_read_image(reader->png, rows);
  // Reads on to the end chunk, so a file cut off after its pixel data fails as well.
  png_read_end(reader->png, nullptr);
  return true;
}

}  // namespace

bool omDibPNG::Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  PngReader reader;
  reader.bytes = bytes;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!reader.png) return false;
  reader.info = png_create_info_struct(reader.png);
  if (!reader.info || !PngReadHeader(&reader)) return false;
  if (reader.channels != 3 && reader.channels != 4) return false;
  const size_t width = reader.width, height = reader.height;
  // The bound on the width keeps four channels times the width within an int, which the stride
  // computation and the header fields rely on.
  if (width == 0 || height == 0 || width > INT_MAX / 4 || height > INT_MAX) return false;
  const size_t stride = (static_cast<size_t>(reader.channels) * width + 3) / 4 * 4;
  if (height > kMaxPixelBytes / stride) return false;

  std::vector<uint8_t> data(kInfoHeaderSize + stride * height);
  std::vector<png_bytep> rows(height);
  for (size_t r = 0; r < height; ++r) {
    // libpng delivers the top row first, so the pointers run backwards through the buffer: of
    // three rows, row 0 lands at 2 * stride and row 2 at the start.
    rows[r] = data.data() + kInfoHeaderSize + (height - 1 - r) * stride;
  }
  if (!PngReadRows(&reader, rows.data())) return false;

  // The bitmap's members are touched only once all rows have been read, so a failed decode leaves
  // them as they were.
  header_ = MakeHeader(static_cast<int>(width), static_cast<int>(height), reader.channels * 8,
                       stride * height, 0);
  std::memcpy(data.data(), &header_, kInfoHeaderSize);
  dibData_ = std::move(data);
  settings_.hasAlpha = reader.hasAlpha;
  settings_.pixelFormat = reader.channels == 4 ? PIXFMT_BGRA32 : PIXFMT_RGB24;
  return true;
}

// --- JPEG ------------------------------------------------------------------

namespace {

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct JpegSource {
  jpeg_source_mgr manager;  // first, so the library's pointer is ours
  std::span<const uint8_t> bytes;
  bool startOfFile = false;
};

// The manager has to stay the first member here too, because JpegErrorExit casts the library's
// pointer to it back to the whole structure.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegInitSource(j_decompress_ptr info) {
  reinterpret_cast<JpegSource*>(info->src)->startOfFile = true;
}

boolean JpegFillInput(j_decompress_ptr info) {
  auto* source = reinterpret_cast<JpegSource*>(info->src);
  // The first call hands over the entire input. A later call means the data has run out; it
  // supplies an end marker, so the library finishes with what it has. A truncated JPEG can thus
  // still give a picture, where a truncated PNG fails.
  if (source->startOfFile) {
    if (source->bytes.empty()) ERREXIT(info, JERR_INPUT_EMPTY);
    source->manager.next_input_byte = source->bytes.data();
    source->manager.bytes_in_buffer = source->bytes.size();
    source->startOfFile = false;
    return TRUE;
  }
  WARNMS(info, JWRN_JPEG_EOF);
  source->manager.next_input_byte = kEndOfImage;
  source->manager.bytes_in_buffer = 2;
  return TRUE;
}

void JpegSkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* source = info->src;
  auto remaining = static_cast<size_t>(count);
  // A skip may run past the end. With 10 bytes left and 15 to skip, 5 remain after the first
  // refill; the two-byte end marker is used up twice, and the last byte is skipped in a third
  // copy.
  while (remaining > source->bytes_in_buffer) {
    remaining -= source->bytes_in_buffer;
    JpegFillInput(info);
  }
  source->next_input_byte += remaining;
  source->bytes_in_buffer -= remaining;
}

void JpegTermSource(j_decompress_ptr) {}

// Must not return, as the library would carry on after a fatal error. The jump needs a live
// setjmp, so both reading functions set one before their library calls.
void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
void JpegOutputMessage(j_common_ptr) {}

struct JpegReader {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  JpegSource source{};
  bool created = false;
  bool cmyk = false;

  ~JpegReader() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

bool JpegReadHeader(JpegReader* reader) {
  // The standard manager is filled in first and then overridden, and the jump is set before
  // jpeg_create_decompress, which can already report an error.
  reader->info.err = jpeg_std_error(&reader->errors.manager);
  reader->errors.manager.error_exit = JpegErrorExit;
  reader->errors.manager.output_message = JpegOutputMessage;
  if (setjmp(reader->errors.jump)) return false;
  jpeg_create_decompress(&reader->info);
  // Set only after creation has succeeded, so the destructor never destroys a structure that was
  // not set up.
  reader->created = true;
  JpegSource& source = reader->source;
  source.manager.init_source = JpegInitSource;
  source.manager.fill_input_buffer = JpegFillInput;
  source.manager.skip_input_data = JpegSkipInput;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = JpegTermSource;
  // Creation clears the structure except for its error manager, so the source can only be attached
  // afterwards.
  reader->info.src = &source.manager;
  jpeg_read_header(&reader->info, TRUE);
  const J_COLOR_SPACE space = reader->info.jpeg_color_space;
  // The library does not convert CMYK to BGR, so both four-channel kinds are read as CMYK and
  // converted in JpegReadRows. The output space must be chosen between reading the header, which
  // sets defaults, and starting the decompression.
  reader->cmyk = space == JCS_CMYK || space == JCS_YCCK;
  reader->info.out_color_space = reader->cmyk ? JCS_CMYK : JCS_EXT_BGR;
  reader->info.scale_num = reader->info.scale_denom = 1;
  jpeg_start_decompress(&reader->info);
  return true;
}

// Rows go bottom-up into `rows`; CMYK pixels (stored inverted) become
// blue, green, red and a filler byte.
bool JpegReadRows(JpegReader* reader, uint8_t* rows, size_t stride) {
  if (setjmp(reader->errors.jump)) return false;
  jpeg_decompress_struct& info = reader->info;
  const JDIMENSION width = info.output_width;
  const int components = info.output_components;
  // The line buffer comes from the library's image pool, which is released with the decompressor,
  // so a jump out of this function leaks nothing.
  JSAMPARRAY sample = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                width * static_cast<JDIMENSION>(components), 1);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION line = info.output_scanline;
    if (jpeg_read_scanlines(&info, sample, 1) != 1) return false;
    uint8_t* out = rows + (info.output_height - 1 - line) * stride;
    if (!reader->cmyk) {
      std::memcpy(out, sample[0], static_cast<size_t>(width) * 3);
      continue;
    }
    const JSAMPLE* in = sample[0];
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 4) {
      const int k = in[3];
      // With inverted inks this comes to about p * k / 255. For p = 200 and k = 128, 55 * 128 /
      // 255 is 27, plus 127 is 154, and 255 - 154 gives 101; k = 255 returns p unchanged and k = 0
      // gives black.
      const auto channel = [k](int p) {
        return static_cast<uint8_t>(255 - std::min(255, (255 - p) * k / 255 + 255 - k));
      };
      out[2] = channel(in[0]);
      out[1] = channel(in[1]);
      out[0] = channel(in[2]);
      out[3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool omDibJpeg::Decode(std::span<const uint8_t> bytes) {
  JpegReader reader;
  reader.source.bytes = bytes;
  if (!JpegReadHeader(&reader)) return false;
  const size_t width = reader.info.output_width, height = reader.info.output_height;
  const int components = reader.cmyk ? 4 : 3;
  if (reader.info.output_components != (reader.cmyk ? 4 : 3) || width == 0 || height == 0) {
    return false;
  }
  const size_t stride = Stride(static_cast<size_t>(components) * 8, width);
  // The limit is on the whole buffer, not on either side: at a width of 65535 a BGR row takes
  // 196608 bytes, so at most 1365 rows are accepted.
  if (stride == 0 || height > kMaxPixelBytes / stride) return false;
  std::vector<uint8_t> data(kInfoHeaderSize + stride * height);
  if (!JpegReadRows(&reader, data.data() + kInfoHeaderSize, stride)) return false;
  header_ = MakeHeader(static_cast<int>(width), static_cast<int>(height), components * 8,
                       stride * height, 0);
  std::memcpy(data.data(), &header_, kInfoHeaderSize);
  dibData_ = std::move(data);
  settings_.pixelFormat = components == 4 ? PIXFMT_BGRA32 : PIXFMT_RGB24;
  // CMYK pictures use the four-byte format only for its layout; their fourth byte is filler and
  // must not be blended.
  settings_.hasAlpha = false;
  return true;
}
