// The redirection of the scroll-bar functions follows the life of a skin.
#include <ormelle.h>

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

TEST_F(ScrollRedirectionLifecycleTest, InstalledWhileASkinIsLoaded) {
  TempFolder skin;
  skin.Write("a.xml", kMinimalTheme);
  ASSERT_FALSE(Redirected());
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_TRUE(Redirected());
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omExitSkin(), 1);
  EXPECT_FALSE(Redirected());
}

}  // namespace
}  // namespace ormelle::test
