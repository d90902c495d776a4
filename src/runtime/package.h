// The packed skin format: a 12-byte header, a scrambled directory (skin name
// and one entry per file) and the files' contents, stored plain. The reader
// checks every length, offset and name against the data before it uses them,
// in 64-bit arithmetic, and sizes no allocation by a field it has not checked.
// The writer (used by the ormelle-pack tool) shares the format code.
//
// Layout, all integers unsigned 32-bit little-endian:
//   header     0: 12 + directory length   4: reserved   8: reserved
//   directory  (scrambled) 0..11 reserved, 12: n, 16: skin name (n UTF-16
//              units, the last one 0), then entries back to back
//   entry      0: entry size  4: kind (1 = file)  8: data size  12: reserved
//              16: data offset from the package start  20, 24: reserved
//              28: file name, UTF-16, NUL-terminated
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om {

inline constexpr uint32_t kPackageEntryFile = 1;
inline constexpr size_t kPackageHeaderSize = 12;
// Units of the skin name, its NUL included, must stay below this.
inline constexpr uint32_t kPackageNameLimit = 260;

struct PackageEntry {
  uint32_t kind = 0;
  uint32_t dataSize = 0;
  uint32_t dataOffset = 0;
  std::string name;  // in the ANSI code page
};

// A file to put into a package.
struct PackageInput {
  std::string name;  // relative name as the skin refers to it, ANSI
  std::vector<uint8_t> contents;
};

// Hash of a key text: starts from a seed and mixes each byte in by one of
// four steps chosen by its position.
uint32_t HashKeyString(const char* text);
// The word every 32-bit word of the directory is XORed with.
uint32_t PackageKeyWord();
// XORs every whole word with the key word; the last length % 4 bytes stay.
// Scrambling and unscrambling are the same step.
void ScrambleDirectory(std::span<uint8_t> directory);

// Builds a package holding the files in the given order. Fails, with a
// message in *error, when a name cannot be stored or the package would not
// fit the format's 32-bit sizes.
std::optional<std::vector<uint8_t>> WritePackage(std::string_view skinName,
                                                 std::span<const PackageInput> files,
                                                 std::string* error);

// Package entry names are compared without regard to case, and with '/' and
// '\' alike, runs of them as one and leading ones ignored: an image folder
// left empty in the manifest still finds "a.png" under "\a.png".
bool SameEntryName(std::string_view a, std::string_view b);

}  // namespace om

// A parsed package, kept for the skin's lifetime so that images and cursors
// can be read from it on first use.
class omSkinPackage {
 public:
  enum class Result {
    kOk,
    kShortHeader,     // "read failed %s"
    kNegativeLength,  // also logs "SkinDB format invlaid [%s]"
    kShortDirectory,  // "read failed %s"
    kWrongKey,        // "check CRC failed, Wrong password?"
    kBadEntry,        // the name or an entry runs past the directory
  };

  // Copies and parses the bytes. currentFile names the package in messages.
  Result Parse(std::span<const uint8_t> data, const std::string& currentFile);

  const std::vector<om::PackageEntry>& entries() const { return entries_; }
  const std::string& skinName() const { return skinName_; }
  // Text of the last failure.
  const std::string& error() const { return error_; }
  bool empty() const { return data_.empty(); }
  std::span<const uint8_t> data() const { return data_; }

  // The contents of an entry, checked against the package; false with
  // error() set when the entry points outside it.
  bool EntryContents(const om::PackageEntry& entry, std::span<const uint8_t>* contents);

  // Lookups by name (SameEntryName) over entries of kind 1. GetEntrySize
  // answers 0 for an entry whose contents do not lie inside the package, so
  // that no caller allocates by a size the data cannot back.
  uint32_t GetEntrySize(const char* name) const;
  // Copies the entry's contents; size must be the entry's data size. The
  // number of bytes copied, or 0 with error() set.
  uint32_t ReadEntry(const char* name, void* buffer, uint32_t size);

  void Clear();

 private:
  const om::PackageEntry* FindFile(const char* name) const;
  // The error text when the entry's contents are not inside the package.
  std::optional<std::string> CheckRange(const om::PackageEntry& entry) const;
  Result Fail(Result result, std::string text);

  std::vector<uint8_t> data_;
  std::vector<om::PackageEntry> entries_;
  std::string skinName_;
  std::string error_;
  std::string currentFile_;
};

namespace om {

// The package of the skin now loaded, or null; set by the skin administrator,
// read by the image and cursor loaders.
omSkinPackage* CurrentPackage();
void SetCurrentPackage(omSkinPackage* package);

}  // namespace om
