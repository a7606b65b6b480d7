// The random draws of the looks (which alternative a RandomSmile shows, which way the sky faces)
// come from a stream of their own, so that choosing a look never changes what the game draws next:
// a level plays, and a replay repeats, the same whatever the scene's cosmetic objects are.
#pragma once

#include <cstdint>

#include "platform/core/random.h"

namespace snake {

class LookRandom {
 public:
  static RandomStream& Stream();
  static void Seed(uint64_t seed) { Stream().Seed(seed); }
  static constexpr uint64_t kDefaultSeed = 0x100C5;
};

}  // namespace snake
