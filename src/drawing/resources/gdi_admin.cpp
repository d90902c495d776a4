#include "drawing/resources/gdi_admin.h"

#include <memory>

#include "drawing/resources/image.h"

// Placeholder until the resource caches are written.
namespace {
std::unique_ptr<omGdiAdmin>& Instance() {
  static std::unique_ptr<omGdiAdmin> instance;
  return instance;
}
}  // namespace

omGdiAdmin& omGdiAdmin::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new omGdiAdmin());
  return *instance;
}

bool omGdiAdmin::Exists() {
  return Instance() != nullptr;
}

bool omGdiAdmin::LoadResources(const TiXmlElement*, const std::string&, const std::string&,
                               const std::string&) {
  return true;
}

bool omGdiAdmin::LoadPackedResources(const TiXmlElement*, const std::string&) {
  return true;
}

COLORREF omGdiAdmin::GetColor(std::string_view) const {
  return om::kHexMarker;
}
const AdjustableColor* omGdiAdmin::GetColorRecord(std::string_view) const {
  return nullptr;
}
om::SharedFont omGdiAdmin::GetFont(std::string_view) const {
  return nullptr;
}
om::SharedCursor omGdiAdmin::GetCursor(std::string_view) const {
  return nullptr;
}
std::shared_ptr<omImage> omGdiAdmin::GetImage(std::string_view, bool) {
  return nullptr;
}
bool omGdiAdmin::FreeDynamicImage(std::string_view) {
  return false;
}
void omGdiAdmin::AdjustColors(int, int, int) {}

void omGdiAdmin::Clear() {
  fonts_.clear();
  colours_.clear();
  cursors_.clear();
  images_.clear();
}
