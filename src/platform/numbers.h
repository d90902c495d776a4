// Numeric helpers for values that come from skins and hosts: sums of them are
// computed in 64 bits and brought back into a 32-bit field by saturation.
#pragma once

#include <algorithm>
#include <climits>

namespace om {

// The value, or the nearest end of the 32-bit range.
constexpr int Clamp32(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace om
