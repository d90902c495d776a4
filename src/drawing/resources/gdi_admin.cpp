/*
 * Reads the colours, cursors, fonts and images of a skin theme into maps keyed by id and hands
 * them out by name. Loading records the folders first, because the cursor and image elements build
 * their paths or package entry names from them; the source kind decides which of the two is used.
 * Fonts, cursors and images are handed out as shared pointers, so an entry can leave its map while
 * a control still uses it. The image map also grows after loading: GetImage adds files requested
 * by path and grey variants, and colour adjustments then reach those too.
 */
#include "drawing/resources/gdi_admin.h"

#include <ormelle.h>
#include <tinyxml.h>

#include <cstring>
#include <vector>

#include "drawing/resources/attribute_values.h"
#include "drawing/resources/image.h"
#include "platform/files.h"
#include "runtime/last_error.h"
#include "runtime/log.h"
#include "runtime/package.h"

namespace {

std::unique_ptr<omGdiAdmin>& Instance() {
  static std::unique_ptr<omGdiAdmin> instance;
  return instance;
}

// Lookups drop one leading '#' from names longer than one character.
std::string_view Key(std::string_view name) {
  // Ids are stored as the theme writes them and only lookups are stripped, so "#title" finds the
  // id "title". A lone "#" stays as it is, and "##a" becomes "#a".
  if (name.size() > 1 && name.front() == '#') name.remove_prefix(1);
  return name;
}

template <typename Map>
auto Find(const Map& map, std::string_view name) {
  // Gives a pointer to the map's own element, not a copy, or null when the name is unknown; it
  // must not be kept past the removal of that entry.
  auto found = map.find(Key(name));
  return found == map.end() ? nullptr : &found->second;
}

void LogNotFound(const std::string& name) {
  om::WriteLog(om::LOG_ERROR, "Load Image failed. The file [%s] not found", name.c_str());
}

uint16_t U16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> bytes, size_t at) {
  return U16(bytes, at) | (static_cast<uint32_t>(U16(bytes, at + 2)) << 16);
}

// The whole of a package entry; empty when there is none.
std::vector<uint8_t> ReadPackageEntry(const std::string& name) {
  omSkinPackage* package = om::CurrentPackage();
  const uint32_t size = package ? package->GetEntrySize(name.c_str()) : 0;
  if (size == 0) return {};
  std::vector<uint8_t> bytes(size);
  // Keeps only what was really read: an entry announced as 100 bytes of which 60 arrive yields 60.
  // The minimum stops a larger count from growing the buffer.
  bytes.resize(std::min(size, package->ReadEntry(name.c_str(), bytes.data(), size)));
  return bytes;
}

std::string PackageEntryName(const std::string& imageFolder, const std::string& value) {
  return imageFolder + "\\" + value;  // "\\a.png" finds "a.png" when the folder is empty
}

template <typename Visit>
void ForEachChild(const TiXmlElement* theme, const char* container, const char* child,
                  Visit&& visit) {
  // A theme may hold several groups of one kind; all are visited in document order, which decides
  // who wins when an id occurs twice.
  for (const TiXmlElement* group = theme->FirstChildElement(container); group;
       group = group->NextSiblingElement(container)) {
    for (const TiXmlElement* element = group->FirstChildElement(child); element;
         element = element->NextSiblingElement(child)) {
      visit(element);
    }
  }
}

}  // namespace

namespace om {

UniqueCursor CreateCursorFromFileBytes(std::span<const uint8_t> bytes) {
  // 22 bytes are the 6-byte file header and one 16-byte directory entry. Only that first entry is
  // used, even if the file holds more pictures.
  if (bytes.size() < 22) return UniqueCursor();
  const bool accepted = U16(bytes, 0) == 0 || U16(bytes, 2) == 2 || U16(bytes, 4) == 1;
  if (!accepted) return UniqueCursor();
  const uint32_t size = U32(bytes, 14);
  const uint32_t offset = U32(bytes, 18);
  // The offset is checked before it is subtracted, so a large value cannot wrap the remaining
  // length.
  if (size == 0 || offset > bytes.size() || size > bytes.size() - offset) return UniqueCursor();
  // The resource form of a cursor has its hot spot in the four bytes before the picture, whereas
  // the file keeps it in the directory entry, so the two parts are joined here.
  std::vector<uint8_t> resource(size + 4);
  std::memcpy(resource.data(), bytes.data() + 10, 4);  // hot spot x and y
  std::memcpy(resource.data() + 4, bytes.data() + offset, size);
  return UniqueCursor(::CreateIconFromResourceEx(
      resource.data(), static_cast<DWORD>(resource.size()), FALSE, 0x30000, 0, 0, 0));
}

}  // namespace om

omGdiAdmin& omGdiAdmin::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new omGdiAdmin());
  return *instance;
}

bool omGdiAdmin::LoadResources(const TiXmlElement* theme, const std::string& skinFolder,
                               const std::string& imageFolder) {
  // The result is true even if single elements fail; those are just left out. Nothing is cleared
  // first, and the first entry of an id stays, so loading another skin over the same ids needs
  // Clear beforehand.
  skinFolder_ = skinFolder;
  imageFolder_ = imageFolder;
  ReadResources(theme);
  return true;
}

bool omGdiAdmin::LoadPackedResources(const TiXmlElement* theme, const std::string& imageFolder) {
  // The skin folder is left alone, as package entry names are built from the image folder only.
  imageFolder_ = imageFolder;
  ReadResources(theme);
  return true;
}

void omGdiAdmin::ReadResources(const TiXmlElement* theme) {
  if (!theme) return;
  ForEachChild(theme, "omcolor", "color", [&](const TiXmlElement* e) { ReadColor(e); });
  ForEachChild(theme, "omcursor", "cursor", [&](const TiXmlElement* e) { ReadCursor(e); });
  ForEachChild(theme, "omfont", "font", [&](const TiXmlElement* e) { ReadFont(e); });
  ForEachChild(theme, "omimage", "image", [&](const TiXmlElement* e) { ReadImage(e); });
}

std::string omGdiAdmin::FolderPath(const std::string& value) const {
  // No separator is put between the two folders, so one of them must bring it: "C:\skins\" and
  // "img" with "a.png" give "C:\skins\img\a.png".
  return skinFolder_ + imageFolder_ + "\\" + value;
}

bool omGdiAdmin::IsPackedSkin() const {
  return sourceKind_ == SKIN_PACKAGE_FILE || sourceKind_ == SKIN_PACKAGE_RESOURCE;
}

void omGdiAdmin::ReadColor(const TiXmlElement* element) {
  AdjustableColor color;
  color.skinColor = color.currentColor =
      om::ParseColorString(om::GetAttributeText(element, "value"));
  color.canAdjust = om::ReadBoolAttribute(element, "canadjust", true);
  color.onlyBlackWhite = om::ReadBoolAttribute(element, "onlyBlackWhite", false);
  // As in the other Read methods, try_emplace keeps the first entry of an id and drops later
  // duplicates.
  colours_.try_emplace(om::GetAttributeText(element, "id"), color);
}

void omGdiAdmin::ReadCursor(const TiXmlElement* element) {
  const std::string value = om::GetAttributeText(element, "value");
  om::UniqueCursor cursor;
  if (IsPackedSkin()) {
    const std::vector<uint8_t> bytes = ReadPackageEntry(PackageEntryName(imageFolder_, value));
    if (bytes.size() > 5) cursor = om::CreateCursorFromFileBytes(bytes);
  } else {
    cursor.reset(static_cast<HCURSOR>(::LoadImageA(nullptr, FolderPath(value).c_str(), IMAGE_CURSOR,
                                                   0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE)));
  }
  // A cursor that could not be loaded gets no entry, so GetCursor returns null for it.
  if (!cursor) return;
  cursors_.try_emplace(om::GetAttributeText(element, "id"),
                       std::make_shared<om::UniqueCursor>(std::move(cursor)));
}

void omGdiAdmin::ReadFont(const TiXmlElement* element) {
  const std::string face = om::GetAttributeText(element, "fontface");
  if (face.empty()) return;
  const int size = om::ReadIntAttribute(element, "fontsize", 13);
  const bool bold = om::ReadBoolAttribute(element, "bold", false);
  const bool underline = om::ReadBoolAttribute(element, "underline", false);
  const bool italic = om::ReadBoolAttribute(element, "italic", false);
  const bool clearType = om::ReadBoolAttribute(element, "cleartype", false);
  const bool vertical = om::ReadBoolAttribute(element, "bvert", false);
  // A negative height asks GDI for the character height without internal leading, so size 13
  // becomes -13. INT_MIN has no positive counterpart and is replaced before the negation could
  // overflow.
  const int height = size == INT_MIN ? INT_MAX : -size;
  // The vertical angle is in tenths of a degree: 2700 turns the line of text by 270 degrees.
  om::UniqueFont font(::CreateFontA(
      height, 0, vertical ? 2700 : 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, FALSE,
      DEFAULT_CHARSET, 0, 0, clearType ? CLEARTYPE_QUALITY : DEFAULT_QUALITY, 0, face.c_str()));
  if (!font) return;
  fonts_.try_emplace(om::GetAttributeText(element, "id"),
                     std::make_shared<om::UniqueFont>(std::move(font)));
}

// Returns 1 when the image was added, 0 when its file is missing or the id is taken. A missing
// file is noticed here only for skins in a folder; a package entry is recorded by name without a
// check.
int omGdiAdmin::ReadImage(const TiXmlElement* element) {
  const std::string id = om::GetAttributeText(element, "id");
  const std::string value = om::GetAttributeText(element, "value");
  auto image = std::make_shared<omImage>();
  image->SetIconSize(om::ReadIntAttribute(element, "iconwidth", 0),
                     om::ReadIntAttribute(element, "iconheight", 0));
  image->SetColourKey(om::ReadOptionalColorAttribute(element, "transparentcolor"));
  image->SetCanAdjust(om::ReadBoolAttribute(element, "canadjust", true));
  if (IsPackedSkin()) {
    image->SetName(PackageEntryName(imageFolder_, value));
    image->SetPackaged(true);
  } else {
    const std::string path = FolderPath(value);
    if (!om::FileExists(path)) {
      om::SetLastSkinError(SKERR_FILE_INVALID);
      LogNotFound(path);
      return 0;
    }
    image->SetName(path);
  }
  if (om::ReadBoolAttribute(element, "bgray", false)) {
    image->Load();
    image->MakeGray();
  }
  return images_.try_emplace(id, std::move(image)).second ? 1 : 0;
}

COLORREF omGdiAdmin::GetColor(std::string_view name) const {
  const AdjustableColor* color = Find(colours_, name);
  // An unknown name yields a marker value, not an error; GetColorRecord tells the cases apart with
  // null.
  return color ? color->currentColor : om::kHexMarker;
}

const AdjustableColor* omGdiAdmin::GetColorRecord(std::string_view name) const {
  return Find(colours_, name);
}

om::SharedFont omGdiAdmin::GetFont(std::string_view name) const {
  const om::SharedFont* font = Find(fonts_, name);
  return font ? *font : nullptr;
}

om::SharedCursor omGdiAdmin::GetCursor(std::string_view name) const {
  const om::SharedCursor* cursor = Find(cursors_, name);
  return cursor ? *cursor : nullptr;
}

std::shared_ptr<omImage> omGdiAdmin::GetImage(std::string_view name, bool grey) {
  // Plain and grey pictures share one map and differ only by the suffix of the key, so each is
  // made once and then found here.
  std::string key(Key(name));
  if (grey) key += om::kGreyImageSuffix;
  if (auto found = images_.find(key); found != images_.end()) return found->second;
  std::shared_ptr<omImage> image;
  if (auto plain = images_.find(Key(name)); grey && plain != images_.end()) {
    // The grey variant of a cached picture has pixels of its own: the
    // picture itself stays in colour for everything else that shows it.
    image = plain->second->NewVariant();
  } else {
    // Any other name is taken as a file path, with a leading '#' kept. A failure is not cached, so
    // the same call succeeds once the file exists.
    const std::string path(name);
    if (path.empty() || !om::FileExists(path)) {
      om::SetLastSkinError(SKERR_FILE_INVALID);
      LogNotFound(path);
      return nullptr;
    }
    image = std::make_shared<omImage>();
    image->SetName(path);
    image->SetDynamic(true);
  }
  if (grey) {
    image->Load();
    image->MakeGray();
  }
  images_.emplace(std::move(key), image);
  return image;
}

bool omGdiAdmin::FreeDynamicImage(std::string_view path) {
  bool freed = false;
  // Both the plain picture and its grey variant are tried. Theme images stay, since ReadImage does
  // not mark them dynamic.
  for (const std::string& key : {std::string(path), std::string(path) + om::kGreyImageSuffix}) {
    auto found = images_.find(key);
    if (found != images_.end() && found->second->isDynamic()) {
      images_.erase(found);  // users that still show it keep their share
      freed = true;
    }
  }
  return freed;
}

void omGdiAdmin::AdjustColors(int hue, int saturation, int lightness) {
  // Only pictures still in the map are reached; one that a user kept after FreeDynamicImage or
  // Clear is no longer adjusted.
  for (auto& [name, image] : images_) image->AdjustColor(hue, saturation, lightness);
  for (auto& [name, color] : colours_) om::AdjustColorRecord(hue, saturation, lightness, color);
}

void omGdiAdmin::Clear() {
  // Gives up this object's shares only: fonts, cursors and images in use live on. Pointers from
  // GetColorRecord become invalid, and the folders and the source kind are kept.
  fonts_.clear();
  colours_.clear();
  cursors_.clear();
  images_.clear();
}
