// Loading, reloading and unloading skins through the public interface.
#include <ormelle.h>

#include "host_test.h"

namespace ormelle::test {
namespace {

constexpr char kMinimalTheme[] = R"(<theme><manifest/></theme>)";

class LifecycleTest : public HostTest {};

TEST_F(LifecycleTest, ExitWithoutLoadSucceeds) {
  EXPECT_EQ(omExitSkin(), 1);
}

TEST_F(LifecycleTest, FolderLoadsAndMissingFolderFails) {
  TempFolder skin;
  skin.Write("a.xml", kMinimalTheme);
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omLoadSkin((skin.str() + "\\missing").c_str(), SKIN_FOLDER), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  // A success does not clear the code.
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
}

TEST_F(LifecycleTest, NullResourceNameDoesNothing) {
  EXPECT_EQ(omLoadSkinFromRes(nullptr, "SKIN"), 0);
}

TEST_F(LifecycleTest, AddStyleFileOfMissingFileFails) {
  EXPECT_EQ(omAddStyleFile("Z:\\no\\such\\file.xml"), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_EQ(omAddStyleFile(nullptr), 0);
}

}  // namespace
}  // namespace ormelle::test
