// The packed skin format: the key hash and scramble, writing and reading
// back, lookups by name, every malformed form of the header, directory and
// entries, and seeded mutations of a valid package run through the whole
// reader (ORMELLE_FUZZ_COUNT mutations, ORMELLE_FUZZ_SEED to vary them).
#include "runtime/package.h"

#include <ormelle.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "host_test.h"
#include "runtime/last_error.h"
#include "theme/skin_admin.h"

namespace ormelle::test {
namespace {

using om::PackageInput;
using Result = omSkinPackage::Result;

// A literal converts to a string_view that ends at its first NUL, so contents with NULs inside are
// passed as a std::string built with an explicit length.
std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A package the writer refuses is recorded as a test failure with the writer's message, and the
// caller goes on with an empty vector.
std::vector<uint8_t> Pack(const std::vector<PackageInput>& files, std::string_view name = "skin") {
  std::string error;
  std::optional<std::vector<uint8_t>> package = om::WritePackage(name, files, &error);
  EXPECT_TRUE(package) << error;
  return package.value_or(std::vector<uint8_t>{});
}

// Copying with memcpy allows an offset of any alignment, such as a directory field at 26. The
// caller keeps offset + 4 within the vector.
uint32_t Load32(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

void Store32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  std::memcpy(bytes.data() + offset, &value, 4);
}

// Changes the unscrambled directory of a package the writer made.
void EditDirectory(std::vector<uint8_t>& package,
                   const std::function<void(std::vector<uint8_t>&)>& edit) {
  // The first word counts the 12 header bytes as well as the directory, so it must lie between 12
  // and the package's size before this function is called.
  const size_t length = Load32(package, 0) - 12;
  std::vector<uint8_t> directory(package.begin() + 12, package.begin() + 12 + length);
  // The scramble is its own inverse, so the same call opens the directory here and closes it again
  // after the edit.
  om::ScrambleDirectory(directory);
  edit(directory);
  om::ScrambleDirectory(directory);
  // The copy writes as many bytes as the edited directory has. An edit therefore changes bytes in
  // place and keeps the size, or the file contents behind the directory would be overwritten.
  std::copy(directory.begin(), directory.end(), package.begin() + 12);
}

// Directory offsets of the writer's layout for the skin name "skin" (five
// units with the NUL): the first entry starts at 26.
constexpr size_t kFirstEntry = 16 + 2 * 5;
// Offsets within an entry, to be added to the entry's start. For the first entry, the data size is
// at 26 + 8 = 34, the data offset at 42 and the name at 54.
constexpr size_t kEntrySize = 0, kEntryDataSize = 8, kEntryDataOffset = 16, kEntryName = 28;

// The order matters: the writer keeps it, edits at kFirstEntry hit a.xml, and the lookup test
// takes the png by index 1. The empty file covers contents of length zero.
const std::vector<PackageInput>& SampleFiles() {
  static const std::vector<PackageInput> files = {
      {"a.xml", Bytes(R"(<theme><manifest folder="Images"/><omwindow><window name="w"/></omwindow>)"
                      "</theme>")},
      {"Images\\b.png", Bytes("not really a png")},
      {"empty.bin", {}},
  };
  return files;
}

// The set drops duplicates, so nine hashes mean that no two of the nine texts collide. "ab" and
// "ba" differ only in order, "abcd" and "abce" only in the last byte, and "abcde" goes one byte
// past a group of four.
TEST(PackageKey, HashDependsOnEveryByteAndItsPosition) {
  std::set<uint32_t> hashes;
  for (const char* text : {"", "a", "b", "ab", "ba", "abcd", "abce", "abcde", "ormelle"}) {
    hashes.insert(om::HashKeyString(text));
  }
  EXPECT_EQ(hashes.size(), 9u);
  EXPECT_EQ(om::HashKeyString(ORMELLE_PACKAGE_KEY), om::HashKeyString(ORMELLE_PACKAGE_KEY));
}

TEST(PackageKey, ScrambleIsItsOwnInverseAndLeavesTheTail) {
  // Lengths 0 to 9 cover zero, one and two whole words, with tails of up to three bytes.
  for (size_t length = 0; length <= 9; ++length) {
    std::vector<uint8_t> plain(length);
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 1);
    std::vector<uint8_t> scrambled = plain;
    om::ScrambleDirectory(scrambled);
    // Only whole words of four bytes are scrambled. With length 7, whole is 4, and bytes 4 to 6
    // must stay as they were.
    const size_t whole = length / 4 * 4;
    EXPECT_TRUE(std::equal(plain.begin() + whole, plain.end(), scrambled.begin() + whole))
        << "length " << length;
    // Below four bytes there is no word to change, so a difference can be asked for only from
    // length 4 on.
    if (whole) {
      EXPECT_NE(plain, scrambled) << "length " << length;
    }
    om::ScrambleDirectory(scrambled);
    EXPECT_EQ(plain, scrambled) << "length " << length;
  }
}

TEST(Package, ReadsBackWhatTheWriterPacked) {
  const std::vector<uint8_t> bytes = Pack(SampleFiles(), "Blue sky");
  omSkinPackage package;
  ASSERT_EQ(package.Parse(bytes, "blue.pkg"), Result::kOk) << package.error();
  EXPECT_EQ(package.skinName(), "Blue sky");
  // This must stop the test on a mismatch, because the loop indexes the entries by the positions
  // of the sample files.
  ASSERT_EQ(package.entries().size(), SampleFiles().size());
  for (size_t i = 0; i < SampleFiles().size(); ++i) {
    const om::PackageEntry& entry = package.entries()[i];
    EXPECT_EQ(entry.name, SampleFiles()[i].name);
    EXPECT_EQ(entry.kind, om::kPackageEntryFile);
    std::span<const uint8_t> contents;
    // The call must succeed for the empty file too. Its answer tells an empty entry from a
    // failure, which a size of 0 from GetEntrySize cannot do.
    ASSERT_TRUE(package.EntryContents(entry, &contents)) << package.error();
    EXPECT_TRUE(std::equal(contents.begin(), contents.end(), SampleFiles()[i].contents.begin(),
                           SampleFiles()[i].contents.end()));
  }
}

TEST(Package, LooksEntriesUpWithoutRegardToCaseOrSeparators) {
  const std::vector<uint8_t> bytes = Pack(SampleFiles());
  omSkinPackage package;
  ASSERT_EQ(package.Parse(bytes, "p"), Result::kOk);
  const std::string& png = SampleFiles()[1].name;
  const uint32_t size = static_cast<uint32_t>(SampleFiles()[1].contents.size());
  // The variants change the case, use a forward slash, and add a leading and a doubled backslash.
  for (const char* name : {"Images\\b.png", "images\\B.PNG", "IMAGES/b.png", "\\images\\\\b.png"}) {
    EXPECT_EQ(package.GetEntrySize(name), size) << name;
  }
  // The folder is part of the name, so the bare file name finds nothing. A null name also gives 0.
  EXPECT_EQ(package.GetEntrySize("b.png"), 0u);
  EXPECT_EQ(package.GetEntrySize(nullptr), 0u);

  std::vector<uint8_t> buffer(size);
  // A buffer one byte too small gives 0 and an error, not a shortened read. The rfind with
  // position 0 tests only how the message starts, since the number at its end can vary.
  EXPECT_EQ(package.ReadEntry("images\\b.png", buffer.data(), size - 1), 0u);
  EXPECT_EQ(package.error().rfind("ReadFile failed for p, GetLastError is ", 0), 0u);
  EXPECT_EQ(package.ReadEntry(png.c_str(), buffer.data(), size), size);
  EXPECT_EQ(buffer, SampleFiles()[1].contents);
  EXPECT_EQ(package.ReadEntry("missing.png", buffer.data(), size), 0u);
}

// The damage is done in place to a freshly packed sample, and result is what Parse must then
// answer.
struct MalformedCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
  Result result;
};

TEST(Package, RejectsEveryMalformedHeaderDirectoryAndEntry) {
  // The returned lambda runs long after this call has ended, so it holds value by copy. The same
  // goes for offset and value in the next helper, whose inner lambda may use references because
  // EditDirectory runs it at once.
  auto header = [](uint32_t value) {
    return [value](std::vector<uint8_t>& p) { Store32(p, 0, value); };
  };
  auto directory = [](size_t offset, uint32_t value) {
    return [offset, value](std::vector<uint8_t>& p) {
      EditDirectory(p, [&](std::vector<uint8_t>& d) { Store32(d, offset, value); });
    };
  };
  // Lengths are refused when the value less 12 is negative as a signed 32-bit number: 0x8000000C -
  // 12 is 0x80000000. The word at directory offset 12 counts the name's units with the NUL, 5 for
  // "skin": 4 ends on the "n", 260 is over the limit, and 259 is allowed but needs 16 + 518 bytes,
  // more than this directory has. An entry size of 0xFFFFFFF0 added to offset 26 wraps to 10 in 32
  // bits, which would look like a place inside the directory.
  const std::vector<MalformedCase> cases = {
      {"eleven bytes", [](std::vector<uint8_t>& p) { p.resize(11); }, Result::kShortHeader},
      {"length below 12", header(11), Result::kNegativeLength},
      {"length of 2^31 + 12", header(0x8000000Cu), Result::kNegativeLength},
      {"length of 2^32 - 1", header(0xFFFFFFFFu), Result::kNegativeLength},
      {"directory past the data", [](std::vector<uint8_t>& p) { p.resize(Load32(p, 0) - 1); },
       Result::kShortDirectory},
      {"directory too short for a name", header(12 + 15), Result::kBadEntry},
      {"another key",
       [](std::vector<uint8_t>& p) {
         // The loop starts behind the header, so the length it reads each time stays valid and
         // Parse gets as far as the directory's contents.
         for (size_t i = 12; i + 4 <= Load32(p, 0); i += 4)
           Store32(p, i, Load32(p, i) ^ 0x01010101);
       },
       Result::kWrongKey},
      {"name of 260 units", directory(12, 260), Result::kWrongKey},
      {"name without its NUL", directory(12, 4), Result::kWrongKey},
      {"name past the directory", directory(12, 259), Result::kBadEntry},
      {"entry size 0", directory(kFirstEntry + kEntrySize, 0), Result::kBadEntry},
      {"entry size below its header", directory(kFirstEntry + kEntrySize, 29), Result::kBadEntry},
      {"entry past the directory", directory(kFirstEntry + kEntrySize, 4000), Result::kBadEntry},
      {"entry size that wraps", directory(kFirstEntry + kEntrySize, 0xFFFFFFF0u),
       Result::kBadEntry},
      {"entry name without its NUL",
       [](std::vector<uint8_t>& p) {
         // The changed byte is at 26 + 28 + 10 = 64 of the directory. The entry's size is left as
         // it was.
         EditDirectory(p, [](std::vector<uint8_t>& d) {
           // "a.xml": the NUL unit follows the five units of the name.
           d[kFirstEntry + kEntryName + 10] = 'x';
         });
       },
       Result::kBadEntry},
      {"entry header cut short",
       [](std::vector<uint8_t>& p) {
         // The directory ends 20 bytes into a fourth entry.
         const uint32_t length = Load32(p, 0) - 12;
         std::vector<uint8_t> longer(p.begin(), p.begin() + 12 + length);
         // Twenty bytes are fewer than the 28 that come before an entry's name, so they cannot
         // hold an entry whatever they unscramble to.
         longer.resize(longer.size() + 20, 0);
         // The length must grow by the same 20 bytes, or the directory would still end after the
         // third entry and the addition would count as file contents.
         Store32(longer, 0, length + 20 + 12);
         longer.insert(longer.end(), p.begin() + 12 + length, p.end());
         p = longer;
       },
       Result::kBadEntry},
  };
  for (const MalformedCase& c : cases) {
    // Each case gets a new package, so damage does not add up from one case to the next.
    std::vector<uint8_t> bytes = Pack(SampleFiles());
    c.damage(bytes);
    omSkinPackage package;
    EXPECT_EQ(package.Parse(bytes, "bad.pkg"), c.result) << c.what;
    EXPECT_FALSE(package.error().empty()) << c.what;
    // A failed parse leaves no entries behind, even when whole ones came before the bad one, as in
    // the case with the cut fourth entry.
    EXPECT_TRUE(package.entries().empty()) << c.what;
  }
}

TEST(Package, EntryOutsideThePackageIsNeitherSizedNorRead) {
  struct Case {
    const char* what;
    uint32_t dataOffset;
    uint32_t dataSize;
    const char* error;
  };
  const std::vector<uint8_t> good = Pack(SampleFiles());
  const uint32_t size = static_cast<uint32_t>(good.size());
  // Data offsets count from the start of the package. An offset equal to the size is already
  // outside, size - 4 leaves four bytes for a claim of five, and 8 + 0xFFFFFFFC is 4 when added in
  // 32 bits, which would pass a check made on the wrapped sum.
  const Case cases[] = {
      {"offset at the end", size, 1, "SetFilePointer for p failed"},
      {"offset far beyond", 0xFFFFFFF0u, 1, "SetFilePointer for p failed"},
      {"contents past the end", size - 4, 5, "ReadFile failed for p"},
      {"size that wraps in 32 bits", 8, 0xFFFFFFFCu, "ReadFile failed for p"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    EditDirectory(bytes, [&](std::vector<uint8_t>& d) {
      Store32(d, kFirstEntry + kEntryDataOffset, c.dataOffset);
      Store32(d, kFirstEntry + kEntryDataSize, c.dataSize);
    });
    omSkinPackage package;
    // Parse does not refuse an entry because its contents lie outside the package. That shows only
    // when the entry is sized or read.
    ASSERT_EQ(package.Parse(bytes, "p"), Result::kOk) << c.what;
    std::span<const uint8_t> contents;
    EXPECT_FALSE(package.EntryContents(package.entries()[0], &contents)) << c.what;
    EXPECT_EQ(package.error().rfind(c.error, 0), 0u) << c.what << ": " << package.error();
    EXPECT_EQ(package.GetEntrySize("a.xml"), 0u) << c.what;
    uint8_t buffer[8];
    // The call claims room for c.dataSize bytes, so a short buffer cannot be the reason for the 0.
    // In the last case the claim is far larger than the array, so the entry must be refused before
    // a byte is copied.
    EXPECT_EQ(package.ReadEntry("a.xml", buffer, c.dataSize), 0u) << c.what;
  }
}

TEST(Package, WriterRefusesWhatTheFormatCannotHold) {
  std::string error;
  // With its NUL, a name of 259 characters takes 260 units, which Parse refuses. The 258
  // characters below make 259 units, the longest name allowed, and show that a package without
  // files can be written.
  EXPECT_FALSE(om::WritePackage(std::string(259, 'n'), {}, &error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
  EXPECT_TRUE(om::WritePackage(std::string(258, 'n'), {}, &error));
  const std::vector<PackageInput> unnamed = {{"", Bytes("x")}};
  EXPECT_FALSE(om::WritePackage("skin", unnamed, &error));
}

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0
// through atoi.
int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// Mutations of a valid package, made both on its stored bytes and on its
// unscrambled directory, where fields get the values that break naive
// arithmetic. Each goes through the administrator (both passes over its XML
// entries) and every lookup of every entry. The checked build's guard-page
// heap turns any read past the package into a fault, and an allocation sized
// by an unchecked field into an exception that fails the test.
TEST(PackageMutations, NeverReadOutsideThePackage) {
  const int count = EnvironmentNumber("ORMELLE_FUZZ_COUNT", 3000);
  const unsigned seed = static_cast<unsigned>(EnvironmentNumber("ORMELLE_FUZZ_SEED", 20260101));
  const std::vector<PackageInput> files = {
      {"one.xml", Bytes(R"(<theme><manifest folder="img"/><omwindow><window name="one"/>)"
                        R"(</omwindow><omcommand><command code="0x10" picfile="p"/></omcommand>)"
                        R"(<omcontrolclass><CtrlClass name="My" type="edit"/></omcontrolclass>)"
                        "</theme>")},
      {"img\\a.png", Bytes("\x89PNG\r\n\x1a\nfake")},
      {"two.xml", Bytes(R"(<theme><manifest/><omwindow><window name="two"/></omwindow></theme>)")},
      {"img\\c.cur", Bytes(std::string("\0\0\2\0\1\0", 6) + "cursor")},
  };
  const std::vector<uint8_t> valid = Pack(files);
  // The values sit at the edges of the format's checks: 11 and 12 around the header, 27 to 30
  // around an entry's fixed part and its shortest name, 259 and 260 around the name limit, then
  // the signed and unsigned limits. 0xFFFFFFF4 + 12 wraps to 0. The last three lie around the
  // package's own size.
  const uint32_t interesting[] = {0,
                                  1,
                                  2,
                                  11,
                                  12,
                                  27,
                                  28,
                                  29,
                                  30,
                                  259,
                                  260,
                                  0x7FFFFFFF,
                                  0x80000000u,
                                  0x8000000Cu,
                                  0xFFFFFFF4u,
                                  0xFFFFFFFFu,
                                  static_cast<uint32_t>(valid.size()),
                                  static_cast<uint32_t>(valid.size() - 1),
                                  static_cast<uint32_t>(valid.size() + 1)};

  std::mt19937 random(seed);
  // An n of 0 gives 0 without a draw, as a remainder by zero is undefined.
  auto below = [&](size_t n) { return n ? static_cast<size_t>(random() % n) : 0; };
  // About half the values come from the table, and the others are random 32-bit numbers.
  auto value = [&]() {
    return random() % 2 ? interesting[below(std::size(interesting))]
                        : static_cast<uint32_t>(random());
  };

  omSkinAdmin& admin = omSkinAdmin::GetInstance();
  int loaded = 0;
  for (int iteration = 0; iteration < count; ++iteration) {
    std::vector<uint8_t> bytes = valid;
    // One to three changes are stacked. Each works on what the one before it left, so the cases
    // below check the current size again before they write.
    const int steps = 1 + static_cast<int>(below(3));
    for (int step = 0; step < steps; ++step) {
      // Of the seven equally likely draws, 3 and 4 share a case, so directory fields are changed
      // twice as often as the others.
      switch (below(7)) {
        case 0:  // a bit of the stored bytes
          if (!bytes.empty()) bytes[below(bytes.size())] ^= static_cast<uint8_t>(1u << below(8));
          break;
        case 1:  // a byte of the stored bytes
          if (!bytes.empty()) bytes[below(bytes.size())] = static_cast<uint8_t>(random());
          break;
        case 2:  // the header's length
          if (bytes.size() >= 4) Store32(bytes, 0, value());
          break;
        case 3:  // a field of the unscrambled directory, at any offset
        case 4:
          // An earlier step may have damaged the length. At least 16 means a directory of four
          // bytes or more, so d.size() - 3 is at least 1 and a whole word fits at the offset
          // drawn. The upper bound keeps EditDirectory inside the bytes.
          if (bytes.size() >= 12 && Load32(bytes, 0) >= 16 && Load32(bytes, 0) <= bytes.size()) {
            EditDirectory(
                bytes, [&](std::vector<uint8_t>& d) { Store32(d, below(d.size() - 3), value()); });
          }
          break;
        case 5:  // cut short
          // The new size runs from 0 to the present one, so the package can become empty.
          bytes.resize(below(bytes.size() + 1));
          break;
        default:  // grown
          bytes.resize(bytes.size() + 1 + below(64), static_cast<uint8_t>(random()));
          break;
      }
    }

    om::SetLastSkinError(0);
    const int result = admin.ParsePackage(bytes.data(), bytes.size());
    omSkinPackage* package = om::CurrentPackage();
    if (!result) {
      EXPECT_FALSE(admin.packageError().empty()) << "iteration " << iteration;
      // A rejected package must not stay behind as the current one.
      EXPECT_EQ(package, nullptr);
    } else {
      ++loaded;
      ASSERT_NE(package, nullptr);
      for (const om::PackageEntry& entry : package->entries()) {
        // Lookups by name answer for the first file entry of that name,
        // which after a mutation need not be this one.
        const om::PackageEntry* found = nullptr;
        for (const om::PackageEntry& other : package->entries()) {
          if (other.kind == om::kPackageEntryFile && om::SameEntryName(other.name, entry.name)) {
            found = &other;
            break;
          }
        }
        // A size of 0 can mean no such file, an empty one, or contents outside the package, so the
        // range is checked only for other sizes.
        const uint32_t size = package->GetEntrySize(entry.name.c_str());
        if (!found) {
          EXPECT_EQ(size, 0u) << "iteration " << iteration;
        }
        if (size) {
          // The sum is made in 64 bits so that this check cannot wrap itself. It stops the test on
          // failure because the memcmp below reads the same range.
          ASSERT_LE(uint64_t{found->dataOffset} + size, bytes.size()) << "iteration " << iteration;
        }
        // The buffer has exactly the reported size, with no spare room that could hide a write
        // past its end.
        std::vector<uint8_t> buffer(size);
        const uint32_t read = package->ReadEntry(entry.name.c_str(), buffer.data(), size);
        EXPECT_EQ(read, size) << "iteration " << iteration;
        if (read) {
          EXPECT_EQ(std::memcmp(buffer.data(), bytes.data() + found->dataOffset, read), 0);
        }
        std::span<const uint8_t> contents;
        // This takes the entry itself and not its name, so it also reaches entries that a lookup
        // passes over, such as a second one of the same name.
        if (package->EntryContents(entry, &contents)) {
          EXPECT_GE(contents.data(), package->data().data());
          EXPECT_LE(contents.data() + contents.size(),
                    package->data().data() + package->data().size());
        }
      }
    }
    // The administrator is shared by all iterations, so it is emptied after rejected packages as
    // well as loaded ones.
    admin.Unload();
  }
  std::printf("%d mutations (seed %u): %d loaded, %d rejected\n", count, seed, loaded,
              count - loaded);
  // Both outcomes must occur: without a loaded package the lookups were never run, and without a
  // rejected one the checks were never met. A count below 2 cannot satisfy both.
  EXPECT_GT(loaded, 0);
  EXPECT_LT(loaded, count);
}

}  // namespace
}  // namespace ormelle::test
