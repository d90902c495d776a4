// A host loads packed skin files that the packer made from folders: where a
// relative name is looked for, and every failure with its code and log line.
#include <ormelle.h>

#include <cstring>
#include <string>
#include <vector>

#include "host_files.h"
#include "host_test.h"

namespace ormelle::test {
namespace {

constexpr char kLogging[] = R"(<theme><manifest log="true" loglevel="3"/></theme>)";
constexpr char kNoManifest[] = R"(<theme/>)";

class PackageFileTest : public HostTest {
 protected:
  // Packs a folder skin of (name, contents) files into the package path.
  static void PackSkin(const std::vector<std::pair<std::string, std::string>>& files,
                       const std::string& package) {
    TempFolder folder;
    for (const auto& [name, contents] : files) folder.Write(name, contents);
    const ProgramResult packed = RunPacker(folder.str(), package);
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
  }

  // A package whose first XML turns the log on.
  std::string PackLogging() {
    const std::string package = temp.str() + "\\skin.omskin";
    PackSkin({{"a.xml", kLogging}}, package);
    return package;
  }

  TempFolder temp;
};

uint32_t Load32(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

void Store32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  std::memcpy(bytes.data() + offset, &value, 4);
}

TEST_F(PackageFileTest, RelativeNameIsFoundInTheCurrentDirectory) {
  PackLogging();
  char previous[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(::SetCurrentDirectoryA(temp.str().c_str()));
  EXPECT_EQ(omLoadSkin("skin.omskin", SKIN_PACKAGE_FILE), 1);
  // Not in the current directory, nor beside the executable.
  const LogWatcher log;
  EXPECT_EQ(omLoadSkin("other.omskin", SKIN_PACKAGE_FILE), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_NE(log.NewText().find("The skin folder invalid [" + ExeFolder() + "other.omskin]"),
            std::string::npos)
      << log.NewText();
  ::SetCurrentDirectoryA(previous);
}

TEST_F(PackageFileTest, FolderOrUnreadableFileFailsWithCode111) {
  const std::string package = PackLogging();
  ASSERT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);
  EXPECT_EQ(omLoadSkin(temp.str().c_str(), SKIN_PACKAGE_FILE), 0);
  EXPECT_EQ(omGetLastError(), SKERR_PACKAGE_FILE);

  HANDLE locked =
      ::CreateFileA(package.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE);
  EXPECT_EQ(omGetLastError(), SKERR_PACKAGE_FILE);
  ::CloseHandle(locked);
  EXPECT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);
}

TEST_F(PackageFileTest, MalformedPackageFailsWithCode110) {
  const std::string package = PackLogging();
  const std::vector<uint8_t> good = ReadFileBytes(package);
  ASSERT_GT(good.size(), 12u);
  const uint32_t headerAndDirectory = Load32(good, 0);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool logsFormatLine;
  };
  std::vector<Case> cases;
  std::vector<uint8_t> bytes = good;
  // Scrambled with another key: every word of the directory differs.
  for (size_t i = 12; i + 4 <= headerAndDirectory; i += 4) {
    Store32(bytes, i, Load32(bytes, i) ^ 0x5A5A5A5A);
  }
  cases.push_back({"another key", bytes, false});
  bytes = good;
  Store32(bytes, 0, 4);
  cases.push_back({"length below the header's", bytes, true});
  bytes = good;
  bytes.resize(headerAndDirectory - 1);
  cases.push_back({"cut inside the directory", bytes, false});
  cases.push_back({"cut inside the header", {good.begin(), good.begin() + 7}, false});
  cases.push_back({"empty", {}, false});

  const std::string bad = temp.str() + "\\bad.omskin";
  for (const Case& c : cases) {
    WriteFileBytes(bad, c.bytes);
    ASSERT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);
    const LogWatcher log;
    EXPECT_EQ(omLoadSkin(bad.c_str(), SKIN_PACKAGE_FILE), 0) << c.what;
    EXPECT_EQ(omGetLastError(), SKERR_PACKAGE_INVALID) << c.what;
    const bool logged =
        log.NewText().find("error: SkinDB format invlaid [" + bad + "]\r\n") != std::string::npos;
    EXPECT_EQ(logged, c.logsFormatLine) << c.what << ": " << log.NewText();
  }
}

TEST_F(PackageFileTest, FailingXmlEntryGivesCode101AndTheOthersLoad) {
  const std::string package = temp.str() + "\\two.omskin";
  // config.ini puts the failing file first.
  PackSkin({{"config.ini", "[xmlindex]\r\ncount=2\r\n1=b.xml\r\n2=a.xml\r\n"},
            {"a.xml", kLogging},
            {"b.xml", kNoManifest}},
           package);
  ASSERT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);  // turns the log on
  const LogWatcher log;
  EXPECT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);
  EXPECT_EQ(omGetLastError(), SKERR_PACKAGE_XML);
  const std::string text = log.NewText();
  const size_t parse = text.find("error:  XML parse failed. [" + package + "]\r\n");
  const size_t summary = text.find("error: One of the XMLs parse failed.\r\n");
  EXPECT_NE(parse, std::string::npos) << text;
  EXPECT_NE(summary, std::string::npos) << text;
  EXPECT_LT(parse, summary);
}

TEST_F(PackageFileTest, OnlyNamesContainingLowerCaseXmlAreReadAsXml) {
  // c.XML goes into the package as an ordinary file; the reader takes only
  // entries whose names contain ".xml" for the skin's XML.
  const std::string package = temp.str() + "\\upper.omskin";
  TempFolder folder;
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
  folder.Write("a.xml", kLogging);
  folder.Write("images\\c.XML", kNoManifest);
  const ProgramResult packed = RunPacker(folder.str(), package);
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  ASSERT_EQ(omLoadSkin("Z:\\no such skin folder", SKIN_FOLDER), 0);
  EXPECT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);  // c.XML, read as XML, would give 102
}

}  // namespace
}  // namespace ormelle::test
