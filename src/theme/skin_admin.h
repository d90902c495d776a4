// omSkinAdmin, the process-wide skin administrator. It reads a skin's XML
// files in two passes (manifests and resources first, then styles, commands,
// message-box settings and control classes), keeps the master styles, command
// pictures and the window-class table, and hands out copies of styles by name.
// Named GDI resources live in omGdiAdmin, not here.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/package.h"

class TiXmlDocument;
class TiXmlElement;
class omStyle;
class omImage;

// The picture that skinned menus show for a command code: a strip of four
// equal cells (normal, over, unused, disabled).
class omCommand {
 public:
  virtual ~omCommand() = default;
  static std::unique_ptr<omCommand> CreateFromXml(const TiXmlElement* element);
  bool Draw(HDC hdc, int state, int x, int y);

  int code() const { return code_; }
  const std::string& pictureFile() const { return pictureFile_; }

 private:
  std::shared_ptr<omImage> picture_;  // from the image cache, on first draw
  std::string pictureFile_;
  int code_ = 0;
};

class omSkinAdmin {
 public:
  static omSkinAdmin& GetInstance();
  virtual ~omSkinAdmin();

  int LoadSkin(int mode, const std::string& path);
  int LoadFromResource(const char* name, const char* type);
  int AddStyleFile(const std::string& path);
  void Unload();

  // Reads a package from memory: both passes over each of its XML entries.
  // The package stays loaded for the image and cursor loaders.
  int ParsePackage(const uint8_t* data, size_t size);

  int ReadManifest(const std::string& path);
  int ParseXmlFile(const std::string& path);
  int ReadPackedManifest(const char* bytes, size_t size);
  int ParseXmlFromMemory(const char* bytes, size_t size);

  // A new deep copy of the named style, or null.
  std::unique_ptr<omStyle> GetStyle(const std::string& name) const;
  omCommand* FindCommand(int code) const;

  void ResetControlClasses();
  void AddControlClass(const std::string& name, int kind);
  // The kind for a window class name (any case), -1 when none.
  int FindControlClassKind(const std::string& className) const;
  // The kind for the window's class, -1 when none.
  int FindWindowClassKind(HWND hwnd) const;

  const std::string& skinFolder() const { return skinFolder_; }
  const std::string& currentFile() const { return currentFile_; }
  const std::string& imageFolder() const { return imageFolder_; }
  const std::string& skinName() const { return package_.skinName(); }
  const std::string& packageError() const { return packageError_; }
  int mode() const { return mode_; }
  size_t styleCount() const { return styles_.size(); }

  // The last skin-wide colour adjustment.
  int hue() const { return hue_; }
  int saturation() const { return saturation_; }
  int lightness() const { return lightness_; }
  void SetColorTriple(int hue, int saturation, int lightness);

  // The skin-wide colour adjustment: images and named colours of the cache,
  // the master styles, then the windows skinned already. The same triple
  // twice in a row does nothing the second time.
  int AdjustColor(int hue, int saturation, int lightness);
  // Recolours the masters: the background of every property block and the
  // display items, in name order.
  void AdjustStyleColors(int hue, int saturation, int lightness);

 private:
  omSkinAdmin() = default;

  int LoadPackageFile(const std::string& path);
  int ParsePackage(std::vector<uint8_t> bytes);
  // Reads `folder`, `log` and `loglevel` of a manifest.
  void ReadManifestSettings(const TiXmlElement* manifest);
  int ReadTheme(const TiXmlDocument& document);

  int hue_ = 0;
  int saturation_ = 100;
  int lightness_ = 0;
  std::string skinFolder_;
  std::string currentFile_;
  std::string imageFolder_;
  std::string packageError_;
  std::map<std::string, std::unique_ptr<omStyle>> styles_;
  std::map<int, std::unique_ptr<omCommand>> commands_;
  std::map<std::string, int> controlClasses_;
  omSkinPackage package_;
  int mode_ = 0;
};

namespace om {
// The kind named by a CtrlClass `type` keyword (any case), -1 for other words.
int ControlTypeKeywordToKind(const std::string& keyword);

// The file names, relative to the skin folder, that a folder's config.ini
// lists in its "xmlindex" section, in index order. An index whose value is
// missing gives an empty name.
std::vector<std::string> ConfigListedFiles(const std::string& configPath);
}  // namespace om
