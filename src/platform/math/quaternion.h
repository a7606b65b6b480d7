// Rotations as unit quaternions. Euler triples (x, y, z) in degrees compose as Ry(y) * Rx(x) * Rz(z):
// about world z first, then world x, then world y. A positive angle about an axis turns the next
// axis towards the one after it (about z, +x turns towards +y; about y, +z turns towards +x).
#pragma once

#include <cmath>

#include "platform/math/vector.h"

namespace snake {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  // Shortest rotation taking direction `from` onto direction `to`.
  static Quaternion FromTo(Vector3 from, Vector3 to);

  // Inline (below): every world pose read in a step goes through these once per level of its
  // hierarchy, and a call each cost about as much as the arithmetic.
  inline Quaternion operator*(const Quaternion& o) const;
  inline Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;

  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  inline Quaternion Normalized() const;
  // Decomposition with x in [-90, 90]; every angle reported in [0, 360).
  Vector3 EulerAngles() const;
};

inline Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vector3 u{x, y, z};
  Vector3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

inline Quaternion Quaternion::Normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

float Dot(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two orientations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Turns +z onto `forward` keeping +y as close to `up` as it can; identity for a zero forward.
Quaternion FacingRotation(Vector3 forward, Vector3 up = Vector3::Up());

}  // namespace snake
