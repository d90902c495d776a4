// Loading, reloading and unloading skins through the public interface. The
// library's started state shows in its hidden 1 x 1 window.
#include <ormelle.h>

#include <vector>

#include "host_test.h"

namespace ormelle::test {
namespace {

constexpr char kMinimalTheme[] = R"(<theme><manifest/></theme>)";

BOOL CALLBACK CollectTimerWindow(HWND hwnd, LPARAM found) {
  char cls[32] = {};
  ::GetClassNameA(hwnd, cls, sizeof cls);
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  const LONG style = ::GetWindowLongA(hwnd, GWL_STYLE);
  if (lstrcmpiA(cls, "static") == 0 && rect.left == 1 && rect.top == 1 && rect.right == 2 &&
      rect.bottom == 2 && (style & WS_POPUP) && !(style & WS_VISIBLE)) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
  }
  return TRUE;
}

// The hidden windows of this thread that carry the animation timer.
std::vector<HWND> HiddenTimerWindows() {
  std::vector<HWND> found;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectTimerWindow,
                      reinterpret_cast<LPARAM>(&found));
  return found;
}

bool IsStarted() {
  return HiddenTimerWindows().size() == 1;
}

class LifecycleTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    skin.Write("a.xml", kMinimalTheme);
  }
  TempFolder skin;
};

TEST_F(LifecycleTest, ExitWithoutLoadSucceedsAndChangesNothing) {
  EXPECT_EQ(omExitSkin(), 1);
  EXPECT_TRUE(HiddenTimerWindows().empty());
}

TEST_F(LifecycleTest, LoadStartsOnceReloadKeepsTheStartUpAndExitUndoesIt) {
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  const std::vector<HWND> first = HiddenTimerWindows();
  ASSERT_EQ(first.size(), 1u);

  // A reload, successful or not, repeats none of the start-up.
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omLoadSkin((skin.str() + "\\missing").c_str(), SKIN_FOLDER), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_EQ(HiddenTimerWindows(), first);

  EXPECT_EQ(omExitSkin(), 1);
  EXPECT_TRUE(HiddenTimerWindows().empty());
  EXPECT_FALSE(::IsWindow(first[0]));

  // After an exit a load performs the whole start-up again.
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_TRUE(IsStarted());
}

TEST_F(LifecycleTest, AFailedFirstLoadStillStarts) {
  EXPECT_EQ(omLoadSkin((skin.str() + "\\missing").c_str(), SKIN_FOLDER), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_TRUE(IsStarted());
}

TEST_F(LifecycleTest, AnUnknownModeReadsNothingAndLeavesTheErrorButStarts) {
  for (int mode : {SKIN_PACKAGE_RESOURCE, 3, -1}) {
    SCOPED_TRACE(mode);
    omLoadSkin("Z:\\no\\such\\folder", SKIN_FOLDER);  // a known last error
    omExitSkin();
    ASSERT_EQ(omGetLastError(), SKERR_FILE_INVALID);
    EXPECT_EQ(omLoadSkin(skin.str().c_str(), mode), 0);
    EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
    EXPECT_TRUE(IsStarted());
  }
}

TEST_F(LifecycleTest, NullPathReadsTheExecutablesFolder) {
  EXPECT_EQ(omLoadSkin(nullptr, SKIN_FOLDER), 1);
  EXPECT_EQ(omLoadSkin("", SKIN_FOLDER), 1);
}

TEST_F(LifecycleTest, ResourceLoads) {
  EXPECT_EQ(omLoadSkinFromRes(nullptr, "SKIN"), 0);
  EXPECT_TRUE(HiddenTimerWindows().empty());  // not started

  EXPECT_EQ(omLoadSkinFromRes("NO_SUCH_SKIN", "SKIN"), 0);
  EXPECT_EQ(omGetLastError(), SKERR_RESOURCE_NOT_FOUND);
  const std::vector<HWND> first = HiddenTimerWindows();
  EXPECT_EQ(first.size(), 1u);
  // Later calls run the start-up steps again without doubling what exists.
  EXPECT_EQ(omLoadSkinFromRes("NO_SUCH_SKIN", nullptr), 0);
  EXPECT_EQ(HiddenTimerWindows(), first);
}

TEST_F(LifecycleTest, AddStyleFile) {
  EXPECT_EQ(omAddStyleFile("Z:\\no\\such\\file.xml"), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_EQ(omAddStyleFile(nullptr), 0);
  EXPECT_EQ(omAddStyleFile(skin.str().c_str()), 0);  // a folder is no file
  // Before any load the file is read without starting the library.
  EXPECT_EQ(omAddStyleFile((skin.str() + "\\a.xml").c_str()), 1);
  EXPECT_TRUE(HiddenTimerWindows().empty());
}

TEST_F(LifecycleTest, ASuccessDoesNotClearTheLastError) {
  EXPECT_EQ(omLoadSkin((skin.str() + "\\missing").c_str(), SKIN_FOLDER), 0);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
  EXPECT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), SKERR_FILE_INVALID);
}

}  // namespace
}  // namespace ormelle::test
