// Seeded random streams. The game's own draws come from one stream (Random); particles and the
// publisher stand-in own streams of their own, so drawing a frame or asking for an ad never changes
// what the game draws next. A headless run with a seed repeats exactly.
#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace snake {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0x5EED) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [0, 1).
  double NextUnit();
  // [a, b); a when b <= a.
  int Int(int a, int b);
  // [a, b] inclusive of both ends.
  float Float(float a, float b);
  Vector2 InDisc();

 private:
  uint64_t state_[2] = {};
};

// The game's stream.
class Random {
 public:
  static void Seed(uint64_t seed) { Stream().Seed(seed); }
  static int Int(int a, int b) { return Stream().Int(a, b); }
  static float Float(float a, float b) { return Stream().Float(a, b); }
  static float Value() { return Stream().Float(0, 1); }
  static Vector2 InDisc() { return Stream().InDisc(); }
  static RandomStream& Stream();
};

}  // namespace snake
