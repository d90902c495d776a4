#include "theme/skin_admin.h"

#include <ormelle.h>

#include <shlwapi.h>
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "drawing/items/display_item.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"
#include "drawing/styles/style.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "runtime/file_find.h"
#include "runtime/last_error.h"
#include "runtime/log.h"
#include "runtime/subclass.h"
#include "theme/messagebox_settings.h"

namespace {

constexpr int kKindButton = 103;
constexpr int kDefaultLogLevel = 3;

struct ClassEntry {
  const char* name;
  int kind;
};

constexpr ClassEntry kBuiltInClasses[] = {
    {"button", 103},
    {"static", 106},
    {"edit", 107},
    {"msctls_trackbar32", 115},
    {"msctls_updown32", 116},
    {"msctls_progress32", 119},
    {"sysheader32", 112},
    {"syslistview32", 109},
    {"systreeview32", 121},
    {"richedit20a", 124},
    {"richedit20w", 124},
    {"combobox", 110},
    {"scrollbar", 114},
    {"toolbarwindow32", 122},
    {"listbox", 108},
    {"systabcontrol32", 117},
    {"sysdatetimepick32", 126},
};

constexpr ClassEntry kTypeKeywords[] = {
    {"checkbox", 104},     {"radiobutton", 105}, {"static", 106},
    {"edit", 107},         {"sliderctrl", 115},  {"spinctrl", 116},
    {"header", 112},       {"listctrl", 109},    {"combobox", 110},
    {"progressctrl", 119}, {"listbox", 108},     {"scrollbar", 114},
    {"toolbar", 122},      {"richedit", 124},    {"sysdatetimepick32", 126},
    {"treectrl", 121},
};

const char* AttributeText(const TiXmlElement* element, const char* name) {
  const char* value = element ? element->Attribute(name) : nullptr;
  return value ? value : "";
}

// An integer in the manner of "%i": decimal, 0x hexadecimal or 0 octal, with
// an optional sign. Nothing else may follow the number.
bool ParseIntegerLiteral(const char* text, int* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 0);
  if (end == text || *end != '\0' || errno == ERANGE) return false;
  *value = static_cast<int>(parsed);
  return true;
}

const TiXmlElement* ThemeManifest(const TiXmlDocument& document, const TiXmlElement** theme) {
  *theme = document.FirstChildElement("theme");
  return *theme ? (*theme)->FirstChildElement("manifest") : nullptr;
}

std::string CombineWithHostFolder(const std::string& path) {
  char combined[MAX_PATH] = {};
  if (om::GetHostFolder().size() + path.size() >= MAX_PATH) return {};
  if (!::PathCombineA(combined, om::GetHostFolder().c_str(), path.c_str())) return {};
  return combined;
}

// The numbers 1 to count that config.ini's "xmlindex" section has a key for,
// in ascending order. Keys that are missing name no file (the loader would
// only try the folder itself, which no pass can read), so walking the keys
// that exist reads the same files and a count of two thousand million costs
// nothing.
std::vector<int> ListedIndexes(const std::string& configPath, int count) {
  std::vector<char> keys(4096);
  for (;;) {
    const DWORD length = ::GetPrivateProfileStringA(
        "xmlindex", nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), configPath.c_str());
    if (length + 2 < keys.size() || keys.size() >= (1u << 24)) break;
    keys.resize(keys.size() * 4);
  }
  std::vector<int> indexes;
  for (const char* key = keys.data(); *key; key += std::strlen(key) + 1) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(key, &end, 10);
    // Only the plain decimal text of a number is looked up as its key.
    if (end == key || *end != '\0' || errno == ERANGE || value < 1 || value > count ||
        std::to_string(value) != key) {
      continue;
    }
    indexes.push_back(static_cast<int>(value));
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

}  // namespace

// --- omCommand -------------------------------------------------------------

std::unique_ptr<omCommand> omCommand::CreateFromXml(const TiXmlElement* element) {
  if (!element) return nullptr;
  int code = 0;
  // A code that is not a number is rejected rather than given a value.
  if (!ParseIntegerLiteral(AttributeText(element, "code"), &code)) return nullptr;
  auto command = std::make_unique<omCommand>();
  command->code_ = code;
  command->pictureFile_ = AttributeText(element, "picfile");
  return command;
}

bool omCommand::Draw(HDC hdc, int state, int x, int y) {
  if (!picture_) picture_ = omGdiAdmin::GetInstance().GetImage(pictureFile_);
  // A strip of four equal cells: normal, over, (unused), disabled.
  int cellWidth = -1, cellHeight = -1;
  if (picture_ && picture_->Load()) {
    cellWidth = picture_->GetWidth() / 4;
    cellHeight = picture_->GetHeight();
  }
  int cell;
  switch (state) {
    case om::STATE_NORMAL:
      cell = 0;
      break;
    case om::STATE_OVER:
      cell = 1;
      break;
    case om::STATE_DISABLE:
      cell = 3;
      break;
    default:
      return true;
  }
  if (!picture_) return true;
  const RECT destination{x, y, static_cast<LONG>(static_cast<long long>(x) + cellWidth),
                         static_cast<LONG>(static_cast<long long>(y) + cellHeight)};
  const RECT source{cell * cellWidth, 0, (cell + 1) * cellWidth, cellHeight};
  picture_->DrawPart(source, hdc, destination);
  return true;
}

// --- omSkinAdmin -------------------------------------------------------------

omSkinAdmin& omSkinAdmin::GetInstance() {
  static omSkinAdmin* instance = new omSkinAdmin();
  return *instance;
}

omSkinAdmin::~omSkinAdmin() = default;

void omSkinAdmin::SetColorTriple(int hue, int saturation, int lightness) {
  hue_ = hue;
  saturation_ = saturation;
  lightness_ = lightness;
}

void omSkinAdmin::ResetControlClasses() {
  controlClasses_.clear();
  for (const ClassEntry& entry : kBuiltInClasses) controlClasses_[entry.name] = entry.kind;
}

void omSkinAdmin::AddControlClass(const std::string& name, int kind) {
  controlClasses_[om::ToLowerAscii(name)] = kind;
}

int omSkinAdmin::FindControlClassKind(const std::string& className) const {
  auto found = controlClasses_.find(om::ToLowerAscii(className));
  return found == controlClasses_.end() ? -1 : found->second;
}

int omSkinAdmin::FindWindowClassKind(HWND hwnd) const {
  char className[256] = {};
  if (!::GetClassNameA(hwnd, className, sizeof(className))) return -1;
  return FindControlClassKind(className);
}

std::vector<std::string> om::ConfigListedFiles(const std::string& configPath) {
  const int count =
      static_cast<int>(::GetPrivateProfileIntA("xmlindex", "count", 0, configPath.c_str()));
  std::vector<std::string> names;
  for (int i : ListedIndexes(configPath, count)) {
    char name[MAX_PATH] = {};
    ::GetPrivateProfileStringA("xmlindex", std::to_string(i).c_str(), "", name, MAX_PATH,
                               configPath.c_str());
    names.push_back(name);
  }
  return names;
}

int om::ControlTypeKeywordToKind(const std::string& keyword) {
  for (const ClassEntry& entry : kTypeKeywords) {
    if (om::EqualsNoCase(keyword, entry.name)) return entry.kind;
  }
  return -1;
}

std::unique_ptr<omStyle> omSkinAdmin::GetStyle(const std::string& name) const {
  auto found = styles_.find(name);
  return found == styles_.end() ? nullptr : found->second->Clone();
}

omCommand* omSkinAdmin::FindCommand(int code) const {
  auto found = commands_.find(code);
  return found == commands_.end() ? nullptr : found->second.get();
}

int omSkinAdmin::AdjustColor(int hue, int saturation, int lightness) {
  if (hue == hue_ && saturation == saturation_ && lightness == lightness_) return 1;
  SetColorTriple(hue, saturation, lightness);
  omGdiAdmin::GetInstance().AdjustColors(hue, saturation, lightness);
  AdjustStyleColors(hue, saturation, lightness);
  // The windows skinned already recolour their own style copies; windows
  // skinned from now on copy the recoloured masters. Every object of a
  // window recolours, not only the newest: an older one shows again once
  // the newer goes (a popup menu's tracking ends, say).
  omHandleMap::GetInstance().ForEachObject(
      [&](omSubclassWnd& object) { object.AdjustColor(hue, saturation, lightness); });
  return 1;
}

void omSkinAdmin::AdjustStyleColors(int hue, int saturation, int lightness) {
  for (auto& [name, style] : styles_) style->AdjustColors(hue, saturation, lightness);
}

void omSkinAdmin::Unload() {
  // A skin read after this starts with its own colours, and the triple that
  // was in force takes effect again when it is given again.
  SetColorTriple(0, 100, 0);
  styles_.clear();
  omGdiAdmin::GetInstance().Clear();
  commands_.clear();
  controlClasses_.clear();
  if (om::CurrentPackage() == &package_) om::SetCurrentPackage(nullptr);
  package_.Clear();
}

// --- Loading ---------------------------------------------------------------

int omSkinAdmin::LoadSkin(int mode, const std::string& path) {
  ResetControlClasses();
  mode_ = mode;
  omGdiAdmin::GetInstance().SetSourceKind(mode);

  if (mode != SKIN_FOLDER && mode != SKIN_PACKAGE_FILE) {
    skinFolder_ = path;
    return 0;
  }
  const auto invalid = [](const std::string& shown) {
    om::SetLastSkinError(SKERR_FILE_INVALID);
    om::WriteLog(om::LOG_ERROR, "The skin folder invalid [%s]", shown.c_str());
    return 0;
  };
  // The path functions below work in buffers of the system's path limit;
  // a longer path names nothing they could find.
  if (path.size() >= MAX_PATH) return invalid(path);

  std::string resolved;
  if (mode == SKIN_FOLDER) {
    if (!::PathIsRelativeA(path.c_str()) && om::IsDirectory(path)) {
      resolved = path;
    } else {
      const std::string combined = CombineWithHostFolder(path);
      if (combined.empty() || ::PathIsRelativeA(combined.c_str()) || !om::IsDirectory(combined)) {
        return invalid(combined.empty() ? path : combined);
      }
      resolved = combined;
    }
    // No file of the folder could be named within the path limit.
    if (resolved.size() + 1 >= MAX_PATH) return invalid(resolved);
  } else {
    if (om::FileExists(path)) {
      resolved = path;
    } else {
      const std::string combined = CombineWithHostFolder(path);
      if (combined.empty() || !om::FileExists(combined)) {
        return invalid(combined.empty() ? path : combined);
      }
      resolved = combined;
    }
    skinFolder_ = resolved;
    return LoadPackageFile(skinFolder_);
  }

  skinFolder_ = resolved + "\\";

  std::vector<std::string> files;
  const std::string configPath = skinFolder_ + "config.ini";
  if (om::FileExists(configPath)) {
    for (const std::string& name : om::ConfigListedFiles(configPath)) {
      const std::string file = skinFolder_ + name;
      ReadManifest(file);
      files.push_back(file);
    }
  } else {
    omFileFind find;
    if (find.FindFile((skinFolder_ + "\\*.xml").c_str())) {
      bool more = true;
      while (more) {
        more = find.FindNextFile();
        const std::string file = skinFolder_ + find.GetFileName();
        ReadManifest(file);
        files.push_back(file);
      }
    }
  }
  for (const std::string& file : files) ParseXmlFile(file);
  return 1;
}

int omSkinAdmin::AddStyleFile(const std::string& path) {
  if (!om::FileExists(path)) {
    om::SetLastSkinError(SKERR_FILE_INVALID);
    return 0;
  }
  ReadManifest(path);
  return ParseXmlFile(path);
}

void omSkinAdmin::ReadManifestSettings(const TiXmlElement* manifest) {
  imageFolder_ = AttributeText(manifest, "folder");
  if (om::EqualsNoCase(AttributeText(manifest, "log"), "true")) {
    int level = kDefaultLogLevel;
    if (!ParseIntegerLiteral(AttributeText(manifest, "loglevel"), &level) || level == -1) {
      level = kDefaultLogLevel;
    }
    om::EnableLog(level);
  }
}

int omSkinAdmin::ReadManifest(const std::string& path) {
  currentFile_ = path;
  TiXmlDocument document;
  if (!document.LoadFile(path.c_str())) {
    // A listed file that is missing is skipped quietly; one that is there
    // but does not parse is skipped too, and said so.
    if (om::FileExists(path)) {
      om::SetLastSkinError(SKERR_XML_PARSE);
      om::WriteLog(om::LOG_ERROR, " XML parse failed. [%s]", path.c_str());
    }
    return 1;
  }
  const TiXmlElement* theme = nullptr;
  const TiXmlElement* manifest = ThemeManifest(document, &theme);
  if (!manifest) {
    om::SetLastSkinError(SKERR_XML_PARSE);
    return 0;
  }
  ReadManifestSettings(manifest);
  if (!omGdiAdmin::GetInstance().LoadResources(theme, skinFolder_, imageFolder_)) {
    om::SetLastSkinError(SKERR_XML_PARSE);
    return 0;
  }
  return 1;
}

int omSkinAdmin::ParseXmlFile(const std::string& path) {
  currentFile_ = path;
  TiXmlDocument document;
  if (!document.LoadFile(path.c_str())) return 0;
  return ReadTheme(document);
}

namespace {

// Parses text that need not end in a NUL.
bool ParseMemory(TiXmlDocument& document, const char* bytes, size_t size) {
  const std::string text(bytes, size);
  document.Parse(text.c_str());
  return !document.Error();
}

}  // namespace

int omSkinAdmin::ReadPackedManifest(const char* bytes, size_t size) {
  TiXmlDocument document;
  if (!ParseMemory(document, bytes, size)) return 1;
  const TiXmlElement* theme = nullptr;
  const TiXmlElement* manifest = ThemeManifest(document, &theme);
  if (!manifest) {
    om::SetLastSkinError(SKERR_XML_PARSE);
    om::WriteLog(om::LOG_ERROR, " XML parse failed. [%s]", currentFile_.c_str());
    return 0;
  }
  ReadManifestSettings(manifest);
  omGdiAdmin& gdi = omGdiAdmin::GetInstance();
  gdi.SetSourceKind(mode_);
  if (!gdi.LoadPackedResources(theme, imageFolder_)) {
    om::SetLastSkinError(SKERR_XML_PARSE);
    om::WriteLog(om::LOG_ERROR, " XML parse failed. [%s]", currentFile_.c_str());
    return 0;
  }
  return 1;
}

int omSkinAdmin::ParseXmlFromMemory(const char* bytes, size_t size) {
  TiXmlDocument document;
  if (!ParseMemory(document, bytes, size)) return 0;
  return ReadTheme(document);
}

int omSkinAdmin::ReadTheme(const TiXmlDocument& document) {
  const TiXmlElement* theme = nullptr;
  const TiXmlElement* manifest = ThemeManifest(document, &theme);
  if (!manifest) {
    om::SetLastSkinError(SKERR_XML_PARSE);
    return 0;
  }
  imageFolder_ = AttributeText(manifest, "folder");

  const omStyle::StyleLookup lookup = [this](const std::string& name) -> const omStyle* {
    auto found = styles_.find(name);
    return found == styles_.end() ? nullptr : found->second.get();
  };
  for (const TiXmlElement* container = theme->FirstChildElement("omwindow"); container;
       container = container->NextSiblingElement("omwindow")) {
    for (const TiXmlElement* window = container->FirstChildElement("window"); window;
         window = window->NextSiblingElement("window")) {
      std::unique_ptr<omStyle> style = omStyle::CreateFromXml(window, lookup);
      if (!style) continue;
      const std::string name = style->name();
      styles_.try_emplace(name, std::move(style));  // the first definition wins
    }
  }

  if (const TiXmlElement* box = theme->FirstChildElement("messagebox")) {
    om::ReadMessageBoxSettings(box, om::GetMessageBoxSettings());
  }

  for (const TiXmlElement* container = theme->FirstChildElement("omcommand"); container;
       container = container->NextSiblingElement("omcommand")) {
    for (const TiXmlElement* element = container->FirstChildElement("command"); element;
         element = element->NextSiblingElement("command")) {
      std::unique_ptr<omCommand> command = omCommand::CreateFromXml(element);
      if (!command) continue;
      const int code = command->code();
      commands_.try_emplace(code, std::move(command));
    }
  }

  for (const TiXmlElement* container = theme->FirstChildElement("omcontrolclass"); container;
       container = container->NextSiblingElement("omcontrolclass")) {
    for (const TiXmlElement* element = container->FirstChildElement("CtrlClass"); element;
         element = element->NextSiblingElement("CtrlClass")) {
      const std::string name = AttributeText(element, "name");
      const std::string type = AttributeText(element, "type");
      if (name.empty() || type.empty()) continue;
      const int kind =
          om::EqualsNoCase(type, "button") ? kKindButton : om::ControlTypeKeywordToKind(type);
      if (kind < 0) continue;
      AddControlClass(name, kind);  // the last definition wins
    }
  }
  return 1;
}

// --- Packed skins ----------------------------------------------------------

int omSkinAdmin::LoadPackageFile(const std::string& path) {
  currentFile_ = path;
  if (!om::FileExists(path) || om::IsDirectory(path)) {
    packageError_ = om::FormatString("the file for unpack '%s' is not valid", path.c_str());
    om::SetLastSkinError(SKERR_PACKAGE_FILE);
    return 0;
  }
  om::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  if (!file) {
    packageError_ = om::FormatString("open file %s failed, GetLastError is %lu", path.c_str(),
                                     ::GetLastError());
    om::SetLastSkinError(SKERR_PACKAGE_FILE);
    return 0;
  }
  LARGE_INTEGER size{};
  std::vector<uint8_t> bytes;
  DWORD read = 0;
  bool complete = ::GetFileSizeEx(file.get(), &size) && size.QuadPart < 0x7FFFFFFF;
  if (complete) {
    // The host's address space may not hold a file this large.
    try {
      bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      complete = false;
    }
  }
  if (complete) {
    complete =
        ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
        read == bytes.size();
  }
  if (!complete) {
    packageError_ = om::FormatString("read all file failed %s", path.c_str());
    om::SetLastSkinError(SKERR_PACKAGE_FILE);
    return 0;
  }
  file.reset();
  if (!ParsePackage(std::move(bytes))) {
    om::SetLastSkinError(SKERR_PACKAGE_INVALID);
    return 0;
  }
  return 1;
}

int omSkinAdmin::LoadFromResource(const char* name, const char* type) {
  ResetControlClasses();
  mode_ = SKIN_PACKAGE_RESOURCE;
  omGdiAdmin::GetInstance().SetSourceKind(mode_);
  HMODULE host = ::GetModuleHandleA(nullptr);
  HRSRC resource = ::FindResourceA(host, name, type);
  if (!resource) {
    om::SetLastSkinError(SKERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  HGLOBAL loaded = ::LoadResource(host, resource);
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  const DWORD size = ::SizeofResource(host, resource);
  if (!bytes || !ParsePackage(static_cast<const uint8_t*>(bytes), size)) {
    om::SetLastSkinError(SKERR_PACKAGE_INVALID);
    return 0;
  }
  return 1;
}

int omSkinAdmin::ParsePackage(const uint8_t* data, size_t size) {
  return ParsePackage(std::vector<uint8_t>(data, data + size));
}

int omSkinAdmin::ParsePackage(std::vector<uint8_t> bytes) {
  if (om::CurrentPackage() == &package_) om::SetCurrentPackage(nullptr);
  const omSkinPackage::Result parsed = package_.Parse(std::move(bytes), currentFile_);
  if (parsed != omSkinPackage::Result::kOk) {
    packageError_ = package_.error();
    package_.Clear();
    return 0;
  }
  om::SetCurrentPackage(&package_);

  bool anyFailed = false;
  for (const om::PackageEntry& entry : package_.entries()) {
    if (entry.kind != om::kPackageEntryFile || entry.name.find(".xml") == std::string::npos) {
      continue;
    }
    std::span<const uint8_t> contents;
    if (!package_.EntryContents(entry, &contents)) {
      packageError_ = package_.error();
      om::SetCurrentPackage(nullptr);
      package_.Clear();
      return 0;
    }
    // The passes may not keep pointers into the package; a copy keeps the
    // text alive for both of them whatever they do.
    const std::vector<char> text(contents.begin(), contents.end());
    const int manifest = ReadPackedManifest(text.data(), text.size());
    const int styles = ParseXmlFromMemory(text.data(), text.size());
    if (!manifest || !styles) anyFailed = true;
  }
  if (anyFailed) {
    om::WriteLog(om::LOG_ERROR, "One of the XMLs parse failed.");
    om::SetLastSkinError(SKERR_PACKAGE_XML);
  }
  return 1;
}
