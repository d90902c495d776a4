#include "drawing/resources/gdi_admin.h"

#include <memory>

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

void omGdiAdmin::Clear() {}
