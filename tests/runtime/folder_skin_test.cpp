// A host loads skins from folders: which XML files are read and in which
// order, how a relative folder is found, and the failures with their code
// and log line.
//
// What a file of the skin did is seen from outside in two ways: a theme
// without a manifest sets code 102 when it is read, and each manifest with
// log "true" sets the log's level, so the last manifest read decides whether
// a later error line is written.
#include <ormelle.h>

#include <string>
#include <vector>

#include "host_files.h"
#include "host_test.h"

namespace ormelle::test {
namespace {

constexpr char kLevel3[] = R"(<theme><manifest log="true" loglevel="3"/></theme>)";
constexpr char kLevel4[] = R"(<theme><manifest log="true" loglevel="4"/></theme>)";
constexpr char kNoManifest[] = R"(<theme/>)";

class FolderSkinTest : public HostTest {
 protected:
  // Leaves a code behind that no read of a skin file sets.
  static void MarkLastError() {
    ASSERT_EQ(omLoadSkin("Z:\\no such skin folder", SKIN_FOLDER), 0);
    ASSERT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  }
  // Whether an error line is written at the log's current level.
  static bool ErrorLinesAreWritten() {
    const LogWatcher log;
    omLoadSkin("Z:\\probe folder", SKIN_FOLDER);
    return log.NewText().find("The skin folder invalid [Z:\\probe folder]") != std::string::npos;
  }
};

TEST_F(FolderSkinTest, ConfigIniOrderIsTheOrderOfTheManifests) {
  struct Case {
    const char* first;
    const char* second;
    bool written;  // a.xml asks for level 3, b.xml for level 4
  };
  for (const Case& c : {Case{"a.xml", "b.xml", false}, Case{"b.xml", "a.xml", true}}) {
    TempFolder skin;
    skin.Write("a.xml", kLevel3);
    skin.Write("b.xml", kLevel4);
    skin.Write("c.xml", kNoManifest);  // not listed, so never read
    skin.Write("config.ini",
               std::string("[xmlindex]\r\ncount=2\r\n1=") + c.first + "\r\n2=" + c.second + "\r\n");
    MarkLastError();
    EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
    EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID) << "c.xml was read";
    EXPECT_EQ(ErrorLinesAreWritten(), c.written) << c.first << " then " << c.second;
  }
}

TEST_F(FolderSkinTest, ConfigIniCountDecidesWhatIsRead) {
  struct Case {
    const char* config;
    bool readsBadFile;
  };
  const Case cases[] = {
      {"count=0\r\n1=bad.xml\r\n", false},
      {"count=-5\r\n1=bad.xml\r\n", false},
      {"1=bad.xml\r\n", false},  // no count at all
      {"count=1\r\n1=good.xml\r\n2=bad.xml\r\n", false},
      // Far keys are read, and a huge count costs nothing on the way.
      {"count=2000000000\r\n1=good.xml\r\n2000000000=bad.xml\r\n", true},
      {"count=2000000000\r\n1=good.xml\r\n", false},
  };
  for (const Case& c : cases) {
    TempFolder skin;
    skin.Write("good.xml", kLevel3);
    skin.Write("bad.xml", kNoManifest);
    skin.Write("config.ini", std::string("[xmlindex]\r\n") + c.config);
    MarkLastError();
    EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1) << c.config;
    EXPECT_EQ(omGetLastError(), c.readsBadFile ? SKERR_XML_PARSE : SKERR_FILE_INVALID) << c.config;
  }
}

TEST_F(FolderSkinTest, WithoutConfigIniEveryXmlFileIsRead) {
  TempFolder skin;
  skin.Write("good.xml", kLevel3);
  skin.Write("other.txt", kNoManifest);
  MarkLastError();
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID) << "other.txt was read";
  skin.Write("bad.xml", kNoManifest);
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), SKERR_XML_PARSE);

  // Files that do not parse, and an empty folder, still load.
  TempFolder empty;
  EXPECT_EQ(omLoadSkin(empty.str().c_str(), SKIN_FOLDER), 1);
  skin.Write("broken.xml", "<theme");
  MarkLastError();
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), SKERR_XML_PARSE) << "broken.xml was skipped without a word";
}

TEST_F(FolderSkinTest, RelativeFolderIsFoundUnderTheExecutablesFolder) {
  TempFolder start;  // a folder of the same name under the current directory
  const std::string name = "folder_skin_test-skins";
  TempFolder level;
  level.Write("a.xml", kLevel3);
  ASSERT_EQ(omLoadSkin(level.str().c_str(), SKIN_FOLDER), 1);

  const std::string beside = ExeFolder() + name;
  ASSERT_TRUE(::CreateDirectoryA(beside.c_str(), nullptr) ||
              ::GetLastError() == ERROR_ALREADY_EXISTS);
  ::CreateDirectoryA((beside + "\\blue").c_str(), nullptr);
  start.Write(name + "\\red\\a.xml", kLevel3);
  char previous[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(::SetCurrentDirectoryA(start.str().c_str()));

  EXPECT_EQ(omLoadSkin((name + "\\blue").c_str(), SKIN_FOLDER), 1);
  const LogWatcher log;
  EXPECT_EQ(omLoadSkin((name + "\\red").c_str(), SKIN_FOLDER), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_NE(log.NewText().find("error: The skin folder invalid [" + beside + "\\red]\r\n"),
            std::string::npos)
      << log.NewText();
  // The empty path is the executable's own folder.
  EXPECT_EQ(omLoadSkin("", SKIN_FOLDER), 1);
  EXPECT_EQ(omLoadSkin(nullptr, SKIN_FOLDER), 1);

  ::SetCurrentDirectoryA(previous);
  ::RemoveDirectoryA((beside + "\\blue").c_str());
  ::RemoveDirectoryA(beside.c_str());
}

TEST_F(FolderSkinTest, MissingOrOverLongFolderFailsWithCode100) {
  TempFolder level;
  level.Write("a.xml", kLevel3);
  ASSERT_EQ(omLoadSkin(level.str().c_str(), SKIN_FOLDER), 1);
  const std::string missing = level.str() + "\\missing";
  const std::string file = level.str() + "\\a.xml";

  for (const std::string& path : {missing, file}) {
    const LogWatcher log;
    EXPECT_EQ(omLoadSkin(path.c_str(), SKIN_FOLDER), 0) << path;
    EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
    EXPECT_NE(log.NewText().find("error: The skin folder invalid [" + path + "]\r\n"),
              std::string::npos)
        << log.NewText();
  }
  for (int mode : {SKIN_FOLDER, SKIN_PACKAGE_FILE}) {
    for (size_t length : {MAX_PATH, 300, 5000}) {
      const std::string tooLong = level.str() + "\\" + std::string(length, 'x');
      EXPECT_EQ(omLoadSkin(tooLong.c_str(), mode), 0) << length;
      EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID) << length;
    }
  }
}

TEST_F(FolderSkinTest, OtherModesReadNothingAndSetNoCode) {
  MarkLastError();
  TempFolder skin;
  skin.Write("a.xml", kNoManifest);
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), 7), 0);
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_PACKAGE_RESOURCE), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
}

}  // namespace
}  // namespace ormelle::test
