// omGdiAdmin, the one process-wide cache of the loaded skin's named resources:
// colours, fonts, cursors and images, each under the id the skin gives it.
// The skin administrator hands it every XML file's resource elements; style
// readers, display items, skin objects and the exports then ask it by name.
//
// Lookups drop one leading '#' from a name longer than one character, so a
// colour "red" is found as "red" and "#red". The first entry under an id wins.
//
// Fonts, cursors and images are shared with their users: Clear (at unload) and
// FreeDynamicImage empty the cache, and an object that a live window still
// holds stays valid until that window lets go of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "drawing/resources/color.h"
#include "platform/handles.h"

class TiXmlElement;
class omImage;

namespace om {
using SharedFont = std::shared_ptr<UniqueFont>;
using SharedCursor = std::shared_ptr<UniqueCursor>;

inline HFONT FontHandle(const SharedFont& font) {
  return font ? font->get() : nullptr;
}

// Added to an image id or path, the key of its grey variant in the cache.
inline constexpr char kGreyImageSuffix[] = ":ORMEL:GrayScale";

// A cursor from the bytes of a cursor file; null when they hold none.
UniqueCursor CreateCursorFromFileBytes(std::span<const uint8_t> bytes);
}  // namespace om

class omGdiAdmin {
 public:
  static omGdiAdmin& GetInstance();

  // Where images and cursors are read from (a SkinSource value), set by the
  // administrator when a load starts.
  void SetSourceKind(int mode) { sourceKind_ = mode; }
  int sourceKind() const { return sourceKind_; }

  // Reads the omcolor, omcursor, omfont and omimage children of a theme read
  // from a file on disk, in that order. skinFolder ends with a backslash.
  bool LoadResources(const TiXmlElement* theme, const std::string& skinFolder,
                     const std::string& imageFolder);
  // The same for a theme of a packed skin: files are package entries.
  bool LoadPackedResources(const TiXmlElement* theme, const std::string& imageFolder);

  // The adjusted colour; kHexMarker when the name is unknown.
  COLORREF GetColor(std::string_view name) const;
  const AdjustableColor* GetColorRecord(std::string_view name) const;
  om::SharedFont GetFont(std::string_view name) const;
  om::SharedCursor GetCursor(std::string_view name) const;
  // A skin image by id or, failing that, a file of the host's file system,
  // made on demand and kept until FreeDynamicImage or unload. Null (with
  // SKERR_FILE_INVALID and a log line) when the file does not exist. With
  // grey, a variant with grey pixels of its own, made once and cached beside
  // the picture, which keeps its colours.
  std::shared_ptr<omImage> GetImage(std::string_view name, bool grey = false);
  // Drops the images made on demand for the path and its grey variant.
  bool FreeDynamicImage(std::string_view path);

  // The skin-wide adjustment of every adjustable image and named colour.
  void AdjustColors(int hue, int saturation, int lightness);

  // Releases every cached resource; folders and the source kind stay.
  void Clear();

  size_t imageCount() const { return images_.size(); }

 private:
  omGdiAdmin() = default;

  void ReadResources(const TiXmlElement* theme);
  void ReadColor(const TiXmlElement* element);
  void ReadCursor(const TiXmlElement* element);
  void ReadFont(const TiXmlElement* element);
  // 1 when the image was cached.
  int ReadImage(const TiXmlElement* element);
  // A file of a folder skin: skin folder, image folder, "\", value.
  std::string FolderPath(const std::string& value) const;
  bool IsPackedSkin() const;

  std::map<std::string, om::SharedFont, std::less<>> fonts_;
  std::map<std::string, AdjustableColor, std::less<>> colours_;
  std::map<std::string, om::SharedCursor, std::less<>> cursors_;
  std::map<std::string, std::shared_ptr<omImage>, std::less<>> images_;
  std::string imageFolder_;
  std::string skinFolder_;
  int sourceKind_ = 0;
};
