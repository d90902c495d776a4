// omDib, a decoded bitmap: one packed, bottom-up device-independent bitmap
// (a 40-byte header, the colour table, rows padded to four bytes) in one of
// three pixel formats, and the buffers its pixel operations make: the mask of
// a colour key and recoloured or grey copies of the colour table or rows.
// Recolouring and the grey conversion never touch the decoded pixels, so every
// new adjustment starts again from them (building the mask blackens the keyed
// pixels, and making a PAL8 bitmap grey rewrites its indices).
//
// The decoders omDibBMP, omDibPNG and omDibJpeg live for one decode; a
// successful decode moves its bitmap into the omDib that asked for it. Every
// header, size and offset of the input is checked against the input.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/resources/color.h"
#include "platform/handles.h"

enum ImagePixelFormat : int { PIXFMT_PAL8 = 1, PIXFMT_RGB24 = 2, PIXFMT_BGRA32 = 4 };

// What travels with a bitmap to its decoder and back.
struct DibSettings {
  ImagePixelFormat pixelFormat = PIXFMT_RGB24;
  int blackIndex = -1;  // colour-table indices, found when a PAL8 mask is built
  int whiteIndex = -1;
  std::optional<COLORREF> keyColour;  // none: nothing is keyed
  bool hasAlpha = false;              // the pixels carry alpha that must be blended
};

class omDib {
 public:
  omDib() = default;
  omDib(const omDib&) = delete;
  omDib& operator=(const omDib&) = delete;
  virtual ~omDib() = default;

  // Decode by the extension of the path or name (.bmp, .png, .jpg, .jpeg,
  // .jpe, any case); builds the mask when a key is set. False leaves this
  // bitmap as it was.
  bool LoadFromFile(const std::string& path);
  bool LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes);

  // 40 + 4 x the colours of the table the header describes.
  static size_t GetHeaderSize(const BITMAPINFOHEADER& header);

  bool BuildMask();
  // The nearest colour-table entry within squared distance 128, else -1.
  int FindPaletteIndex(COLORREF color) const;

  // Source stretched into destination; keyed pixels leave the destination as
  // it was, alpha is blended. False when nothing was drawn.
  bool Draw(HDC dc, const RECT& destination, const RECT& source);
  // Premultiplied copy into a layered window's 32-bit buffer.
  bool DrawPremultiplied(HDC dc, const RECT& destination);

  void Recolor(int hue, int saturation, int lightness);
  void MakeGrayPalette();
  void MakeGrayPixels();
  void FreeBuffers();

  bool HasData() const { return !dibData_.empty(); }
  int width() const { return header_.biWidth; }
  int height() const { return header_.biHeight; }
  const BITMAPINFOHEADER& header() const { return header_; }
  const DibSettings& settings() const { return settings_; }
  ImagePixelFormat pixelFormat() const { return settings_.pixelFormat; }
  bool hasAlpha() const { return settings_.hasAlpha; }
  void SetKeyColour(std::optional<COLORREF> key) { settings_.keyColour = key; }
  bool isGrey() const { return isGrey_; }
  void SetGrey() { isGrey_ = true; }
  const std::string& name() const { return name_; }
  // The last decode met a picture of a kind the library does not draw (an
  // unsupported depth or compression): it set SKERR_BITMAP_FORMAT, which
  // the caller keeps rather than calling the file invalid.
  bool refusedKind() const { return refusedKind_; }

 protected:
  // Fills header_, dibData_ and the settings from the bytes.
  virtual bool Decode(std::span<const uint8_t> bytes);
  // Sets the bitmap error and logs the message (with the name for %s).
  void RefuseKind(const char* message);

  // The largest pixel buffer a decoder allocates; larger pictures fail.
  static constexpr size_t kMaxPixelBytes = size_t{1} << 28;

  DibSettings settings_;
  BITMAPINFOHEADER header_{};
  std::vector<uint8_t> dibData_;  // header, colour table, rows
  std::string name_;
  bool refusedKind_ = false;

 private:
  const uint8_t* Rows() const;
  size_t RowBytes() const;
  const RGBQUAD* Table() const;
  bool IsKey(COLORREF color) const;
  bool IsExempt(COLORREF color) const;
  void RecolorPalette();
  void RecolorPixels();
  void DrawAlphaBlended(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                        int sourceWidth, int sourceHeight);
  uint8_t* BlendBuffer(HDC dc, int width, int height);
  void BlendAlphaPixels(uint8_t* destination, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight, int width, int height) const;

  std::vector<uint8_t> recolouredHeader_;  // PAL8: header and recoloured table
  std::vector<uint8_t> recolouredBits_;    // RGB24, BGRA32: recoloured rows
  std::vector<uint8_t> maskBits_;
  bool isGrey_ = false;
  // The scratch buffer of alpha drawing, kept between draws of one size.
  // Destroyed in reverse order: the selection, then the section and the DC.
  om::UniqueMemoryDc blendDc_;
  om::UniqueBitmap blendSection_;
  std::unique_ptr<om::ScopedSelect> blendSelect_;
  uint8_t* blendBits_ = nullptr;
  int blendWidth_ = 0, blendHeight_ = 0;
};

class omDibBMP : public omDib {
 protected:
  bool Decode(std::span<const uint8_t> bytes) override;
};

class omDibPNG : public omDib {
 protected:
  bool Decode(std::span<const uint8_t> bytes) override;
};

class omDibJpeg : public omDib {
 protected:
  bool Decode(std::span<const uint8_t> bytes) override;
};
