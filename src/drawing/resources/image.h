// omImage, one named picture of the skin: a bitmap, PNG or JPEG file decoded
// into an omDib, an icon, or a GIF picture. The resource cache creates it
// with a name and a few settings; it decodes on first use, from the skin
// folder, from the packed skin or from any file path.
//
// Images are shared: the cache and every display item that shows one hold a
// std::shared_ptr, so freeing a dynamic image or unloading the skin leaves the
// picture valid for windows that still show it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "drawing/resources/color.h"
#include "drawing/resources/dib.h"
#include "platform/handles.h"

class omGifPicture;

class omImage {
 public:
  omImage();
  omImage(const omImage&) = delete;
  omImage& operator=(const omImage&) = delete;
  virtual ~omImage();

  // True when something is loaded. A failed bitmap or GIF decode is tried
  // once; a failed icon is tried again on the next call.
  bool Load();
  bool LoadFromPackage();
  bool LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes);

  // Size of the bitmap or GIF picture; 0 for an icon, -1 when nothing loads.
  int GetWidth();
  int GetHeight();

  // Frame i of the frames lying side by side (or of the GIF) stretched into
  // the destination.
  bool DrawFrame(int frame, HDC dc, const RECT& destination);
  bool DrawPart(const RECT& source, HDC dc, const RECT& destination);
  // With a source: DrawPart; without one: DrawStretched.
  bool Draw(const RECT* source, HDC dc, const RECT& destination);
  bool DrawStretched(HDC dc, const RECT& destination);
  void DrawAtOrigin(HDC dc);
  // Premultiplied drawing into a layered window's buffer; false without alpha.
  bool DrawPremultiplied(HDC dc, const RECT& destination);

  // Loads and turns the bitmap grey, once.
  void MakeGray();
  // A new, not yet decoded image of the same file with the same settings, so
  // that a variant can be decoded and changed without touching this one.
  std::shared_ptr<omImage> NewVariant() const;
  // The skin-wide adjustment: recolours a decoded bitmap now, or keeps the
  // triple for the first decode when nothing is loaded yet.
  void AdjustColor(int hue, int saturation, int lightness);
  void Free();

  // A GIF's own frame count, else the side-by-side count.
  int GetFrameCount();
  void SetFrameCount(int count) { frameCount_ = count; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The colour that a bitmap leaves out, if any (GIF and icons have their
  // own transparency and PNG pictures with alpha their alpha).
  const std::optional<COLORREF>& colourKey() const { return colourKey_; }
  // Also keys a bitmap decoded already (its mask is not rebuilt).
  void SetColourKey(std::optional<COLORREF> key);
  bool canAdjust() const { return canAdjust_; }
  void SetCanAdjust(bool canAdjust) { canAdjust_ = canAdjust; }
  // Icon files give their image nearest this size, drawn at it; 0 asks for
  // the image nearest the system's icon size, at its own size.
  void SetIconSize(int width, int height) {
    iconWidth_ = width;
    iconHeight_ = height;
  }
  bool isPackaged() const { return isPackaged_; }
  void SetPackaged(bool packaged) { isPackaged_ = packaged; }
  bool isDynamic() const { return isDynamic_; }
  void SetDynamic(bool dynamic) { isDynamic_ = dynamic; }

  omDib* dib() const { return dib_.get(); }
  HICON icon() const { return icon_.get(); }
  omGifPicture* gifPicture() const { return gifPicture_.get(); }

 private:
  void ApplyPendingAdjust();
  // The image of an icon file nearest the asked size, from a file as from a
  // packed skin.
  bool LoadIcon(std::span<const uint8_t> bytes);

  std::string name_;
  std::optional<COLORREF> colourKey_;
  std::unique_ptr<omDib> dib_;
  bool canAdjust_ = true;
  om::UniqueIcon icon_;
  int iconWidth_ = 0;
  int iconHeight_ = 0;
  std::unique_ptr<omGifPicture> gifPicture_;
  int frameCount_ = 0;
  bool isPackaged_ = false;
  bool hasPendingAdjust_ = false;
  int pendingHue_ = 0;
  int pendingSaturation_ = 100;
  int pendingLightness_ = 0;
  bool isDynamic_ = false;
};

namespace om {

enum ImagePaintMode : int {
  PAINT_NONE = 0,
  PAINT_TILEFILL = 1,
  PAINT_STRETCHPARTHORZ = 2,
  PAINT_STRETCHPARTVERT = 3,
  PAINT_STRETCHPARTALL = 4,
  PAINT_CENTER = 5,
  PAINT_LEFT = 6,
  PAINT_TOP = 7,
  PAINT_RIGHT = 8,
  PAINT_BOTTOM = 13,
  PAINT_3IN = 14,
  PAINT_4IN = 15,
};

// The slice modes: 3 keeps top and bottom, 2 left and right, 4 all four
// edges (nine pieces). False, with nothing drawn, when the image is smaller
// than its fixed parts; true for any other mode.
bool DrawImageSliced(const RECT& destination, omImage& image, HDC dc, ImagePaintMode mode,
                     int leftPart, int topPart, int rightPart, int bottomPart);
bool DrawImageNineGrid(const RECT& destination, omImage& image, HDC dc, int leftPart, int topPart,
                       int rightPart, int bottomPart);

}  // namespace om
