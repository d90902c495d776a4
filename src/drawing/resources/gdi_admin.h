// The caches of the skin's named GDI resources: colours, fonts, cursors and
// images. The cache owns every object; users borrow them.
#pragma once

#include <string>

class TiXmlElement;

class omGdiAdmin {
 public:
  static omGdiAdmin& GetInstance();
  static bool Exists();

  // Where images and cursors are read from (a SkinSource value).
  void SetSourceKind(int mode) { sourceKind_ = mode; }
  int sourceKind() const { return sourceKind_; }

  // Reads the resource elements of a theme read from a file on disk.
  bool LoadResources(const TiXmlElement* theme, const std::string& skinFolder,
                     const std::string& imageFolder, const std::string& currentFile);
  // The same for a theme read from a packed skin.
  bool LoadPackedResources(const TiXmlElement* theme, const std::string& imageFolder);

  // Releases every cached resource.
  void Clear();

 private:
  omGdiAdmin() = default;
  int sourceKind_ = 0;
};
