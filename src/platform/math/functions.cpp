/*
 * Scalar and vector helpers that guard their edge cases, such as equal ends, zero lengths and
 * rounding, before they divide or call acos.
 */
#include "platform/math/functions.h"

#include <algorithm>
#include <cmath>

namespace snake {

float Abs(float v) { return std::abs(v); }

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

float InverseLerp(float a, float b, float v) {
  // Avoids a division by zero. Descending ranges work: from 10 to 0, 2.5 gives 0.75.
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float len = d.Length();
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

float Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float AngleAround(Vector3 a, Vector3 b, Vector3 axis) {
  return Angle(a, b) * Sign(Dot(axis, Cross(a, b)));
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference is -340, which becomes 20; from 180 to 0 it is -180, which
  // becomes 180.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace snake
