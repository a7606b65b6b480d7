// The game's scalar helpers: clamped blends, signs, rounding and angles, with the conventions the
// tuning values assume (Sign(0) is +1, halves round to even, blends clamp their factor).
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace snake {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
float Abs(float v);
int RoundHalfEven(float v);
int FloorToInt(float v);
int CeilToInt(float v);

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Color Lerp(Color a, Color b, float t) {
  float k = Clamp01(t);
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
// Fraction of the way v lies from a to b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

// Unsigned angle in degrees between two directions; 0 when either is zero.
float Angle(Vector3 a, Vector3 b);
// Angle(a, b) signed by which way a turns onto b about `axis`.
float AngleAround(Vector3 a, Vector3 b, Vector3 axis);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

}  // namespace snake
