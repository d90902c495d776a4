#include "runtime/package.h"

// Placeholder until the package reader is written.
omSkinPackage::Result omSkinPackage::Parse(std::span<const uint8_t>, const std::string&) {
  return Result::kShortHeader;
}
bool omSkinPackage::EntryContents(const om::PackageEntry&, std::span<const uint8_t>*) {
  return false;
}
uint32_t omSkinPackage::GetEntrySize(const char*) const {
  return 0;
}
uint32_t omSkinPackage::ReadEntry(const char*, void*, uint32_t) {
  return 0;
}
void omSkinPackage::Clear() {}

namespace om {
namespace {
omSkinPackage* g_current = nullptr;
}
omSkinPackage* CurrentPackage() {
  return g_current;
}
void SetCurrentPackage(omSkinPackage* package) {
  g_current = package;
}
}  // namespace om
