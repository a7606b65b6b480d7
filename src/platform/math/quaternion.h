// Rotations as unit quaternions. Euler triples (x, y, z) in degrees compose as Ry(y) * Rx(x) * Rz(z):
// about world z first, then world x, then world y. A positive angle about an axis turns the next
// axis towards the one after it (about z, +x turns towards +y; about y, +z turns towards +x).
#pragma once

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

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;

  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // Decomposition with x in [-90, 90]; every angle reported in [0, 360).
  Vector3 EulerAngles() const;
};

float Dot(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two orientations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Turns +z onto `forward` keeping +y as close to `up` as it can; identity for a zero forward.
Quaternion FacingRotation(Vector3 forward, Vector3 up = Vector3::Up());

}  // namespace snake
