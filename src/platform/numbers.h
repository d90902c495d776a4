// Numeric helpers for values that come from skins and hosts. Skin values can
// be anything, the ends of the 32-bit range included: sums, differences and
// products of them are computed in 64 bits and brought back into a 32-bit
// field by saturation, so that no signed overflow occurs and a value far out
// of range stays far out of range instead of wrapping to the other end.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>

namespace om {

// The value, or the nearest end of the 32-bit range.
constexpr int Clamp32(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

constexpr int AddClamped(int a, int b) {
  return Clamp32(static_cast<long long>(a) + b);
}

// a + b + c, for the edge of a box placed at an offset with a margin.
constexpr int AddClamped(int a, int b, int c) {
  return Clamp32(static_cast<long long>(a) + b + c);
}

constexpr int SubtractClamped(int a, int b) {
  return Clamp32(static_cast<long long>(a) - b);
}

constexpr int NegateClamped(int a) {
  return Clamp32(-static_cast<long long>(a));
}

constexpr int MultiplyClamped(int a, int b) {
  return Clamp32(static_cast<long long>(a) * b);
}

// value x numerator / denominator, truncated toward zero; 0 for a zero
// denominator. The product of two 32-bit values fits in 64 bits.
constexpr int ScaleClamped(int value, int numerator, int denominator) {
  if (denominator == 0) return 0;
  return Clamp32(static_cast<long long>(value) * numerator / denominator);
}

// A floating-point value truncated toward zero into the 32-bit range; NaN
// gives INT_MIN.
constexpr int TruncateClamped(double value) {
  if (!(value > INT_MIN)) return INT_MIN;
  if (value >= INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

// The extent of a rectangle whose edges may be anything.
constexpr int RectWidth(const RECT& rect) {
  return SubtractClamped(rect.right, rect.left);
}
constexpr int RectHeight(const RECT& rect) {
  return SubtractClamped(rect.bottom, rect.top);
}

// Coordinates that a window can have, with room for a window as large as
// the system allows on either side of the screen. Skin sizes are brought into
// this range before they reach a system call that allocates by them.
inline constexpr int kWindowRangeLimit = 1 << 14;
constexpr int ClampToWindowRange(int value) {
  return std::clamp(value, -kWindowRangeLimit, kWindowRangeLimit);
}
constexpr RECT ClampToWindowRange(const RECT& rect) {
  return {ClampToWindowRange(rect.left), ClampToWindowRange(rect.top),
          ClampToWindowRange(rect.right), ClampToWindowRange(rect.bottom)};
}

}  // namespace om
