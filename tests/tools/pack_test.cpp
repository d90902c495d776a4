// The packer: what goes into a package, in which order and under which
// names, and how bad input fails (a message, a non-zero exit code and no
// output file, not even a partial one).
#include <string>
#include <vector>

#include "host_files.h"
#include "host_test.h"
#include "runtime/package.h"

namespace ormelle::test {
namespace {

constexpr char kTheme[] = R"(<theme><manifest folder="images"/></theme>)";

// A failed parse is reported but does not stop the function, because the fatal ASSERT macros need
// a function returning void. The caller then compares whatever entries there are.
std::vector<std::string> EntryNames(const std::string& packagePath) {
  omSkinPackage package;
  const std::vector<uint8_t> bytes = ReadFileBytes(packagePath);
  EXPECT_EQ(package.Parse(bytes, packagePath), omSkinPackage::Result::kOk) << package.error();
  std::vector<std::string> names;
  for (const om::PackageEntry& entry : package.entries()) names.push_back(entry.name);
  return names;
}

// Files of the folder other than those the test expects.
std::vector<std::string> FilesIn(const std::string& folder) {
  // Subfolders are skipped, and with them the "." and ".." entries. A folder that cannot be
  // searched gives an empty list, just like an empty folder.
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already delivered an entry, so the loop handles it before asking for the
  // next.
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (::FindNextFileA(find, &found));
  ::FindClose(find);
  return names;
}

TEST(Packer, KeepsTheOrderOfConfigIniThenPacksTheOtherFiles) {
  TempFolder skin;
  // The listed order is deliberately not alphabetical, so a packer that sorted the names would
  // fail. The forward slash in sub/a.xml must come out as a backslash.
  skin.Write("config.ini", "[xmlindex]\r\ncount=3\r\n1=z.xml\r\n2=sub/a.xml\r\n3=m.xml\r\n");
  for (const char* name : {"z.xml", "sub\\a.xml", "m.xml", "unlisted.xml"})
    skin.Write(name, kTheme);
  skin.Write("images\\b.png", "png");
  skin.Write("images\\cursors\\hand.cur", "cur");
  skin.Write("Readme.txt", "text");
  TempFolder out;
  const std::string package = out.str() + "\\skin.omskin";

  const ProgramResult result = RunPacker(skin.str(), package);
  // Leaving out an unlisted XML file is worth a message but is no error, so the exit code stays 0.
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("unlisted.xml is left out"), std::string::npos) << result.output;
  // Neither config.ini nor unlisted.xml is packed. The other files follow the XML files under
  // their paths relative to the folder; sorting by plain byte values would put Readme.txt before
  // images, since R is below i.
  const std::vector<std::string> expected = {
      "z.xml", "sub\\a.xml", "m.xml", "images\\b.png", "images\\cursors\\hand.cur", "Readme.txt"};
  EXPECT_EQ(EntryNames(package), expected);

  omSkinPackage read;
  ASSERT_EQ(read.Parse(ReadFileBytes(package), package), omSkinPackage::Result::kOk);
  // The package takes its skin name from the last part of the folder's path.
  EXPECT_EQ(read.skinName(), skin.path().filename().string());
  EXPECT_EQ(read.GetEntrySize("images\\b.png"), 3u);
}

TEST(Packer, WithoutConfigIniTakesTheXmlFilesByNameFirst) {
  TempFolder skin;
  skin.Write("b.xml", kTheme);
  skin.Write("a.xml", kTheme);
  // By name alone a.png would come before b.xml, so its place after both shows that XML files go
  // first. The empty file must still get an entry.
  skin.Write("a.png", "png");
  skin.Write("empty.bin", "");
  const std::string package = skin.str() + "\\inside.omskin";  // written into the folder
  ASSERT_EQ(RunPacker(skin.str(), package).exitCode, 0);
  // The first run leaves inside.omskin in the folder being packed. The second run must not pack
  // that file into its own replacement.
  const ProgramResult again = RunPacker(skin.str(), package);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const std::vector<std::string> expected = {"a.xml", "b.xml", "a.png", "empty.bin"};
  EXPECT_EQ(EntryNames(package), expected);
}

TEST(Packer, BadInputFailsWithAMessageAndWritesNothing) {
  // Each case lists the files to write as name and contents, and a part of the message the packer
  // must print.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;
    const char* message;
  };
  // In the first case a.xml lies beside the missing file, so the packer must not fall back to the
  // XML files it finds. In the theme.txt case the file does exist, so the refusal is about its
  // name alone.
  const Case cases[] = {
      {"config.ini names a missing file",
       {{"config.ini", "[xmlindex]\r\ncount=1\r\n1=gone.xml\r\n"}, {"a.xml", kTheme}},
       "\"gone.xml\", which is not a file"},
      {"config.ini lists nothing", {{"config.ini", "[xmlindex]\r\ncount=0\r\n"}}, "lists no XML"},
      {"no XML file", {{"a.png", "png"}}, "neither config.ini nor any *.xml"},
      {"a listed name the reader would not take for XML",
       {{"config.ini", "[xmlindex]\r\ncount=1\r\n1=theme.txt\r\n"}, {"theme.txt", kTheme}},
       "\"theme.txt\" would not be read from a package"},
      {"an upper-case extension", {{"A.XML", kTheme}}, "\"A.XML\" would not be read"},
  };
  for (const Case& c : cases) {
    TempFolder skin;
    for (const auto& [name, contents] : c.files) skin.Write(name, contents);
    TempFolder out;
    const ProgramResult result = RunPacker(skin.str(), out.str() + "\\skin.omskin");
    EXPECT_NE(result.exitCode, 0) << c.what;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.what << ": " << result.output;
    // The listing takes in files of every name, so a leftover temporary file would fail this too.
    EXPECT_TRUE(FilesIn(out.str()).empty()) << c.what;
  }

  TempFolder out;
  const ProgramResult noFolder = RunPacker(out.str() + "\\missing", out.str() + "\\skin.omskin");
  EXPECT_NE(noFolder.exitCode, 0);
  EXPECT_NE(noFolder.output.find("missing is not a folder"), std::string::npos) << noFolder.output;
  // A single argument names no output and must fail as well.
  EXPECT_NE(RunProgram("\"" + PackerPath() + "\" only-one").exitCode, 0);

  // The output's folder does not exist, or the output is a folder.
  TempFolder skin;
  skin.Write("a.xml", kTheme);
  // The packer does not create missing folders on the way to its output.
  const ProgramResult noPlace = RunPacker(skin.str(), out.str() + "\\no\\such\\skin.omskin");
  EXPECT_NE(noPlace.exitCode, 0);
  EXPECT_NE(noPlace.output.find("cannot write"), std::string::npos) << noPlace.output;
  EXPECT_NE(RunPacker(skin.str(), out.str()).exitCode, 0);
  EXPECT_TRUE(FilesIn(out.str()).empty());
}

// The package is written beside the output and renamed over it: when the
// rename fails (here, the output is held open), the earlier file stays and
// the temporary one goes.
TEST(Packer, FailureLeavesAnEarlierOutputAsItWas) {
  TempFolder skin;
  skin.Write("a.xml", kTheme);
  TempFolder out;
  const std::string package = out.Write("skin.omskin", "earlier");
  // Share mode 0 refuses every other open of the file while this handle lives, so it can be
  // neither replaced nor deleted.
  HANDLE held = ::CreateFileA(package.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The packer has to run while the handle is held. The handle is closed before the checks,
  // because it would also keep ReadFileText from opening the file.
  const ProgramResult result = RunPacker(skin.str(), package);
  ::CloseHandle(held);
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find("cannot write"), std::string::npos) << result.output;
  EXPECT_EQ(ReadFileText(package), "earlier");
  // Comparing the whole listing shows both that the earlier file is there and that nothing was
  // left beside it.
  EXPECT_EQ(FilesIn(out.str()), std::vector<std::string>{"skin.omskin"});
}

}  // namespace
}  // namespace ormelle::test
