// Private: how the physics world's working arrays grow. Left to themselves they grow to exactly
// the largest count seen (or the next power of two), so a count that creeps upwards step after
// step allocates again and again. Given the most a step can need, an array is given twice that,
// and never less than a small floor, so that a steady step allocates nothing.
#pragma once

#include <algorithm>

namespace snake::physics_detail {

// Works for std::vector and Bullet's arrays alike: both have capacity() and reserve().
template <typename Array, typename Count>
void KeepHeadroom(Array& array, Count need) {
  constexpr Count kFloor = 256;
  if (array.capacity() < need) array.reserve(std::max<Count>(2 * need, kFloor));
}

}  // namespace snake::physics_detail
