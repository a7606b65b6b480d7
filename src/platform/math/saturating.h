// Whole-number arithmetic that stops at the ends of the 32-bit range instead of overflowing: for
// counters that outside input can push towards the limits (stored gold and level numbers), where a
// wrap to the other end would be a plainly wrong result and signed overflow is undefined.
#pragma once

#include <limits>

namespace snake {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSubtract(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingMultiply(int a, int b) {
  int product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace snake
