/*
 * Generates repeatable random numbers: a seed is spread over two state words, and every kind of
 * draw is derived from NextU32. Results depend on the order of draws, so adding or removing one
 * shifts all later values in that stream.
 */
#include "platform/core/random.h"

#include <cmath>

namespace snake {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
  // An all-zero state would only ever produce zeros.
  if ((state_[0] | state_[1]) == 0) state_[0] = 1;
}

// xoroshiro128+ high bits: fast, and the same on every platform.
uint32_t RandomStream::NextU32() {
  uint64_t s0 = state_[0], s1 = state_[1];
  uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return static_cast<uint32_t>(result >> 32);
}

double RandomStream::NextUnit() { return NextU32() / 4294967296.0; }

int RandomStream::Int(int a, int b) {
  // An empty range returns without using up a draw.
  if (b <= a) return a;
  // Widened to 64 bits so that b - a cannot overflow. Int(3, 7) has span 4; a draw of 0.5 gives 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextUnit() * static_cast<double>(span)));
}

float RandomStream::Float(float a, float b) {
  // Inclusive of b: draw on [0, 1] with 2^24 + 1 steps.
  double u = static_cast<double>(NextU32() % 16777217u) / 16777216.0;
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

Vector2 RandomStream::InDisc() {
  // The square root spreads points evenly over the area; a plain radius would crowd them at the
  // centre.
  double r = std::sqrt(NextUnit());
  double t = NextUnit() * 6.283185307179586;
  return {static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t))};
}

RandomStream& Random::Stream() {
  static RandomStream stream;
  return stream;
}

}  // namespace snake
