// No C++ exception may leave an export: the host is C code and knows nothing
// of them. Each export runs its body through Guarded, which turns an escaping
// exception (in practice, an allocation failure) into the export's failure value.
#pragma once

#include <exception>

namespace om {

template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

}  // namespace om
