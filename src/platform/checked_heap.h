// What the checked build's allocator holds at the moment: every block that
// was allocated with new and not yet deleted, the library's and, in a
// program that links the library statically, the program's own.
#pragma once

#include <cstddef>

namespace om {

struct CheckedHeapUsage {
  size_t blocks = 0;
  size_t bytes = 0;
};

CheckedHeapUsage CurrentCheckedHeapUsage();

}  // namespace om
