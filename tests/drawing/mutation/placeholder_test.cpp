// Keeps the mutation test program whole until its input kinds arrive.
#include <gtest/gtest.h>

#include "mutator.h"

namespace ormelle::test {
TEST(MutatorTest, SameSeedGivesSameInputs) {
  Mutator a(1), b(1);
  EXPECT_EQ(a.Mutate("abcdefgh"), b.Mutate("abcdefgh"));
}
}  // namespace ormelle::test
