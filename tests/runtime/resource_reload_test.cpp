// A second resource skin replaces the first one, as a second omLoadSkin does,
// rather than being read on top of it.
#include <ormelle.h>

#include "drawing/styles/style.h"
#include "host_test.h"
#include "theme/skin_admin.h"

namespace ormelle::test {
namespace {

class ResourceReloadTest : public HostTest {};

TEST_F(ResourceReloadTest, SecondResourceUnloadsTheFirst) {
  const omSkinAdmin& admin = omSkinAdmin::GetInstance();
  ASSERT_EQ(omLoadSkinFromRes("SKIN_FIRST", MAKEINTRESOURCEA(10)), 1);
  EXPECT_TRUE(admin.GetStyle("first"));
  EXPECT_EQ(admin.skinName(), "first");

  ASSERT_EQ(omLoadSkinFromRes("SKIN_SECOND", MAKEINTRESOURCEA(10)), 1);
  EXPECT_FALSE(admin.GetStyle("first"));
  EXPECT_TRUE(admin.GetStyle("second"));
  EXPECT_EQ(admin.styleCount(), 1u);
  EXPECT_EQ(admin.skinName(), "second");

  // A failed load leaves nothing of the skin before it.
  EXPECT_EQ(omLoadSkinFromRes("SKIN_NONE", MAKEINTRESOURCEA(10)), 0);
  EXPECT_EQ(admin.styleCount(), 0u);
}

}  // namespace
}  // namespace ormelle::test
