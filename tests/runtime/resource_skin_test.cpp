// A host loads a packed skin linked into its own executable as a resource.
#include <ormelle.h>

#include <string>

#include "host_files.h"
#include "host_test.h"

namespace ormelle::test {
namespace {

class ResourceSkinTest : public HostTest {};

TEST_F(ResourceSkinTest, LoadsFromTheHostsResources) {
  EXPECT_EQ(omLoadSkinFromRes("SKIN_FIRST", MAKEINTRESOURCEA(10)), 1);  // RT_RCDATA
  EXPECT_EQ(omGetLastError(), 0);
  // Loaded again, and a second skin over it, each replacing the one before.
  EXPECT_EQ(omLoadSkinFromRes("SKIN_FIRST", MAKEINTRESOURCEA(10)), 1);
  EXPECT_EQ(omLoadSkinFromRes("SKIN_SECOND", MAKEINTRESOURCEA(10)), 1);
  EXPECT_EQ(omGetLastError(), 0);
}

TEST_F(ResourceSkinTest, MissingResourceFailsWithCode112) {
  EXPECT_EQ(omLoadSkinFromRes("SKIN_NONE", MAKEINTRESOURCEA(10)), 0);
  EXPECT_EQ(omGetLastError(), SKERR_RESOURCE_NOT_FOUND);
  EXPECT_EQ(omLoadSkinFromRes("SKIN_FIRST", "SKIN"), 0);  // another type
  EXPECT_EQ(omGetLastError(), SKERR_RESOURCE_NOT_FOUND);
}

TEST_F(ResourceSkinTest, ResourceThatIsNoPackageFailsWithCode110) {
  EXPECT_EQ(omLoadSkinFromRes("SKIN_BROKEN", MAKEINTRESOURCEA(10)), 0);
  EXPECT_EQ(omGetLastError(), SKERR_PACKAGE_INVALID);
}

}  // namespace
}  // namespace ormelle::test
