// A library unloaded without omExitSkin leaves no jump into its code behind.
// It runs on the release library: a second copy of the checked one cannot
// reserve its own guard-page arena beside the first.
#include <ormelle.h>

#include <string>
#include <vector>

#include "host_test.h"

namespace ormelle::test {
namespace {

constexpr char kMinimalTheme[] = R"(<theme><manifest/></theme>)";

const uint8_t* SystemSetScrollInfo() {
  return reinterpret_cast<const uint8_t*>(
      ::GetProcAddress(::GetModuleHandleA("user32.dll"), "SetScrollInfo"));
}

bool Redirected() {
  return SystemSetScrollInfo()[0] == 0xE9;
}

class ScrollRedirectionLifecycleTest : public HostTest {};

TEST_F(ScrollRedirectionLifecycleTest, UnloadingWithoutExitLeavesNoJump) {
  TempFolder skin;
  skin.Write("a.xml", kMinimalTheme);
  // A second copy of the library, so that this one can really be unloaded.
  const std::string copy = (skin.path() / "ormelle-copy.dll").string();
  ASSERT_TRUE(::CopyFileA((ExeFolder() + "ormelle.dll").c_str(), copy.c_str(), FALSE));
  const std::vector<uint8_t> before(SystemSetScrollInfo(), SystemSetScrollInfo() + 8);
  HMODULE library = ::LoadLibraryA(copy.c_str());
  ASSERT_NE(library, nullptr);
  const auto load = reinterpret_cast<decltype(&omLoadSkin)>(
      reinterpret_cast<void*>(::GetProcAddress(library, "omLoadSkin")));
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(load(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_TRUE(Redirected());
  ::FreeLibrary(library);
  EXPECT_EQ(std::vector<uint8_t>(SystemSetScrollInfo(), SystemSetScrollInfo() + 8), before);

  HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  const SCROLLINFO info{sizeof info, SIF_ALL, 0, 50, 5, 9, 0};
  EXPECT_EQ(::SetScrollInfo(hwnd, SB_VERT, &info, FALSE), 9);
  ::DestroyWindow(hwnd);
}

}  // namespace
}  // namespace ormelle::test
