#include "runtime/package.h"

#include <windows.h>

#include <bit>
#include <cstring>
#include <limits>

#include "platform/text.h"
#include "runtime/log.h"

#ifndef ORMELLE_PACKAGE_KEY
#error "ORMELLE_PACKAGE_KEY must name the key text of packed skins"
#endif

namespace {

constexpr size_t kDirectoryNameCount = 12;  // offset of n in the directory
constexpr size_t kDirectoryNameStart = 16;  // offset of the skin name
constexpr size_t kEntryHeaderSize = 28;     // fixed part of an entry, before its name
constexpr size_t kEntrySizeField = 0;
constexpr size_t kEntryKindField = 4;
constexpr size_t kEntryDataSizeField = 8;
constexpr size_t kEntryDataOffsetField = 16;

constexpr uint32_t kHashSeed = 0x4F6D5B31u;
constexpr uint32_t kKeyMask = 0xA55C3E96u;

uint32_t LoadLe32(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

void StoreLe32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void AppendLe32(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.resize(bytes.size() + 4);
  StoreLe32(bytes, bytes.size() - 4, value);
}

void AppendUnits(std::vector<uint8_t>& bytes, std::wstring_view text) {
  for (wchar_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>((unit >> 8) & 0xFF));
  }
  bytes.push_back(0);
  bytes.push_back(0);
}

// UTF-16 little-endian units up to the first NUL (or the end of the bytes),
// converted to the ANSI code page.
std::string UnitsToAnsi(std::span<const uint8_t> bytes) {
  std::wstring wide;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const wchar_t unit = static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8);
    if (unit == 0) break;
    wide.push_back(unit);
  }
  return om::WideToAnsi(wide);
}

// Whether the UTF-16 units hold a NUL unit.
bool HasNulUnit(std::span<const uint8_t> bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == 0 && bytes[i + 1] == 0) return true;
  }
  return false;
}

std::string NormalizedEntryName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  bool separator = true;  // drops leading separators
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!separator) out.push_back('\\');
      separator = true;
      continue;
    }
    out.push_back(om::ToLowerAscii(c));
    separator = false;
  }
  return out;
}

}  // namespace

namespace om {

uint32_t HashKeyString(const char* text) {
  uint32_t hash = kHashSeed;
  if (!text) return hash;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    const uint32_t byte = static_cast<uint8_t>(text[i]);
    switch (i % 4) {
      case 0:
        hash = (hash ^ byte) * 0x01000193u;
        break;
      case 1:
        hash = std::rotl(hash, 5) + byte;
        break;
      case 2:
        hash ^= (byte << 16) | (hash >> 11);
        break;
      default:
        hash = (hash + byte) * 0x9E3779B1u;
        break;
    }
  }
  return hash;
}

uint32_t PackageKeyWord() {
  return HashKeyString(ORMELLE_PACKAGE_KEY) ^ kKeyMask;
}

void ScrambleDirectory(std::span<uint8_t> directory) {
  const uint32_t key = PackageKeyWord();
  for (size_t offset = 0; offset + 4 <= directory.size(); offset += 4) {
    StoreLe32(directory, offset, LoadLe32(directory, offset) ^ key);
  }
}

bool SameEntryName(std::string_view a, std::string_view b) {
  return NormalizedEntryName(a) == NormalizedEntryName(b);
}

std::optional<std::vector<uint8_t>> WritePackage(std::string_view skinName,
                                                 std::span<const PackageInput> files,
                                                 std::string* error) {
  auto fail = [&](std::string text) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  constexpr uint64_t kSizeLimit = std::numeric_limits<uint32_t>::max();
  // The reader takes the header's length field as a signed 32-bit number.
  constexpr uint64_t kDirectoryLimit = std::numeric_limits<int32_t>::max() - kPackageHeaderSize;

  const std::wstring wideName = AnsiToWide(skinName);
  if (wideName.size() + 1 >= kPackageNameLimit) {
    return fail(FormatString("the skin name \"%.*s\" is longer than %u characters",
                             static_cast<int>(skinName.size()), skinName.data(),
                             kPackageNameLimit - 2));
  }
  std::vector<uint8_t> directory(kDirectoryNameCount);
  AppendLe32(directory, static_cast<uint32_t>(wideName.size() + 1));
  AppendUnits(directory, wideName);

  std::vector<size_t> offsetFields;
  uint64_t contentsSize = 0;
  for (const PackageInput& file : files) {
    const std::wstring wide = AnsiToWide(file.name);
    if (wide.empty()) return fail("a file has an empty name");
    if (file.contents.size() > kSizeLimit) {
      return fail(FormatString("%s is too large for a package", file.name.c_str()));
    }
    const uint64_t entrySize = kEntryHeaderSize + 2 * (static_cast<uint64_t>(wide.size()) + 1);
    if (directory.size() + entrySize > kDirectoryLimit) {
      return fail("the directory is too large for a package");
    }
    AppendLe32(directory, static_cast<uint32_t>(entrySize));
    AppendLe32(directory, kPackageEntryFile);
    AppendLe32(directory, static_cast<uint32_t>(file.contents.size()));
    AppendLe32(directory, 0);
    offsetFields.push_back(directory.size());
    AppendLe32(directory, 0);
    AppendLe32(directory, 0);
    AppendLe32(directory, 0);
    AppendUnits(directory, wide);
    contentsSize += file.contents.size();
  }
  const uint64_t headerAndDirectory = kPackageHeaderSize + directory.size();
  if (headerAndDirectory + contentsSize > kSizeLimit) {
    return fail("the files are too large for one package");
  }

  // Contents follow the directory in file order. An empty file points at
  // offset 0, since the reader takes an offset at the package's end for one
  // that lies outside it.
  uint64_t cursor = headerAndDirectory;
  for (size_t i = 0; i < files.size(); ++i) {
    const bool empty = files[i].contents.empty();
    StoreLe32(directory, offsetFields[i], empty ? 0 : static_cast<uint32_t>(cursor));
    cursor += files[i].contents.size();
  }
  ScrambleDirectory(directory);

  std::vector<uint8_t> package;
  package.reserve(static_cast<size_t>(cursor));
  AppendLe32(package, static_cast<uint32_t>(headerAndDirectory));
  AppendLe32(package, 0);
  AppendLe32(package, 0);
  package.insert(package.end(), directory.begin(), directory.end());
  for (const PackageInput& file : files) {
    package.insert(package.end(), file.contents.begin(), file.contents.end());
  }
  return package;
}

}  // namespace om

// --- omSkinPackage -----------------------------------------------------------

omSkinPackage::Result omSkinPackage::Fail(Result result, std::string text) {
  error_ = std::move(text);
  data_.clear();
  data_.shrink_to_fit();
  entries_.clear();
  skinName_.clear();
  return result;
}

omSkinPackage::Result omSkinPackage::Parse(std::span<const uint8_t> data,
                                           const std::string& currentFile) {
  Clear();
  currentFile_ = currentFile;
  const char* file = currentFile_.c_str();
  data_.assign(data.begin(), data.end());

  if (data_.size() < om::kPackageHeaderSize) {
    return Fail(Result::kShortHeader, om::FormatString("read failed %s", file));
  }
  // The field counts the header too; a value below 12, or one so large that
  // it reads as negative, cannot be a directory's length.
  const int32_t signedLength = static_cast<int32_t>(LoadLe32(data_, 0) - om::kPackageHeaderSize);
  if (signedLength < 0) {
    om::WriteLog(om::LOG_ERROR, "SkinDB format invlaid [%s]", file);
    return Fail(Result::kNegativeLength, om::FormatString("SkinDB format invlaid [%s]", file));
  }
  const size_t directoryLength = static_cast<size_t>(signedLength);
  if (directoryLength > data_.size() - om::kPackageHeaderSize) {
    return Fail(Result::kShortDirectory, om::FormatString("read failed %s", file));
  }
  std::vector<uint8_t> directory(data_.begin() + om::kPackageHeaderSize,
                                 data_.begin() + om::kPackageHeaderSize + directoryLength);
  om::ScrambleDirectory(directory);

  const std::string badEntry = om::FormatString("bad directory entry in %s", file);
  if (directory.size() < kDirectoryNameStart) return Fail(Result::kBadEntry, badEntry);
  // The name is the only check of the key: a directory unscrambled with
  // another key gives a garbled length or a name without its NUL.
  const uint32_t nameUnits = LoadLe32(directory, kDirectoryNameCount);
  const std::string wrongKey = "check CRC failed, Wrong password?";
  if (nameUnits >= om::kPackageNameLimit) return Fail(Result::kWrongKey, wrongKey);
  const size_t nameEnd = kDirectoryNameStart + 2 * size_t{nameUnits};
  if (nameEnd > directory.size()) return Fail(Result::kBadEntry, badEntry);
  if (nameUnits >= 1 && (directory[nameEnd - 2] != 0 || directory[nameEnd - 1] != 0)) {
    return Fail(Result::kWrongKey, wrongKey);
  }
  const std::span<const uint8_t> plain(directory);
  skinName_ = UnitsToAnsi(plain.subspan(kDirectoryNameStart, nameEnd - kDirectoryNameStart));

  // Every entry must lie whole inside the directory and hold a terminated
  // name; the first one that does not makes the package malformed.
  for (size_t position = nameEnd; position < directory.size();) {
    const size_t remaining = directory.size() - position;
    if (remaining < kEntryHeaderSize) return Fail(Result::kBadEntry, badEntry);
    const uint32_t entrySize = LoadLe32(directory, position + kEntrySizeField);
    if (entrySize < kEntryHeaderSize + 2 || entrySize > remaining) {
      return Fail(Result::kBadEntry, badEntry);
    }
    const std::span<const uint8_t> name =
        plain.subspan(position + kEntryHeaderSize, entrySize - kEntryHeaderSize);
    if (!HasNulUnit(name)) return Fail(Result::kBadEntry, badEntry);
    om::PackageEntry& entry = entries_.emplace_back();
    entry.kind = LoadLe32(directory, position + kEntryKindField);
    entry.dataSize = LoadLe32(directory, position + kEntryDataSizeField);
    entry.dataOffset = LoadLe32(directory, position + kEntryDataOffsetField);
    entry.name = UnitsToAnsi(name);
    position += entrySize;
  }
  return Result::kOk;
}

std::optional<std::string> omSkinPackage::CheckRange(const om::PackageEntry& entry) const {
  if (entry.dataOffset >= data_.size()) {
    return om::FormatString("SetFilePointer for %s failed, GetLastError is %d",
                            currentFile_.c_str(), static_cast<int>(::GetLastError()));
  }
  if (uint64_t{entry.dataOffset} + entry.dataSize > data_.size()) {
    return om::FormatString("ReadFile failed for %s, GetLastError is %d", currentFile_.c_str(),
                            static_cast<int>(::GetLastError()));
  }
  return std::nullopt;
}

bool omSkinPackage::EntryContents(const om::PackageEntry& entry,
                                  std::span<const uint8_t>* contents) {
  if (std::optional<std::string> failure = CheckRange(entry)) {
    error_ = std::move(*failure);
    *contents = {};
    return false;
  }
  *contents = std::span<const uint8_t>(data_).subspan(entry.dataOffset, entry.dataSize);
  return true;
}

const om::PackageEntry* omSkinPackage::FindFile(const char* name) const {
  if (!name) return nullptr;
  for (const om::PackageEntry& entry : entries_) {
    if (entry.kind == om::kPackageEntryFile && om::SameEntryName(entry.name, name)) return &entry;
  }
  return nullptr;
}

uint32_t omSkinPackage::GetEntrySize(const char* name) const {
  const om::PackageEntry* entry = FindFile(name);
  return entry && !CheckRange(*entry) ? entry->dataSize : 0;
}

uint32_t omSkinPackage::ReadEntry(const char* name, void* buffer, uint32_t size) {
  if (data_.empty() || !buffer) return 0;
  const om::PackageEntry* entry = FindFile(name);
  if (!entry) return 0;
  if (std::optional<std::string> failure = CheckRange(*entry)) {
    error_ = std::move(*failure);
    return 0;
  }
  if (size != entry->dataSize) {
    error_ = om::FormatString("ReadFile failed for %s, GetLastError is %d", currentFile_.c_str(),
                              static_cast<int>(::GetLastError()));
    return 0;
  }
  if (size) std::memcpy(buffer, data_.data() + entry->dataOffset, size);
  return size;
}

void omSkinPackage::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  entries_.clear();
  skinName_.clear();
}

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
