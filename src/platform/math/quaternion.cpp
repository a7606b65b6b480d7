/*
 * Builds, blends and decomposes rotations. The constructors normalise their input directions and
 * fall back to identity when one has no length, and the conversions pick a separate formula
 * wherever the usual one would divide by something close to zero. Quaternions q and -q mean the
 * same orientation, which Angle and Slerp both allow for.
 */
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/functions.h"

namespace snake {
namespace {

// Wraps an angle in degrees into [0, 360).
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrLength() == 0) return Identity();
  // A unit quaternion holds the half angle: 90 degrees about z gives (0, 0, 0.707, 0.707).
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) *
         AngleAxis(d.z, Vector3::Forward());
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrLength() == 0 || b.SqrLength() == 0) return Identity();
  float d = Dot(a, b);
  // For nearly opposite directions the cross product and 1 + d both vanish, so half a turn about
  // any perpendicular axis is used. Right serves to find one unless `a` lies along it; then Up
  // does.
  if (d < -0.999999f) {
    Vector3 axis = Cross(Vector3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Cross(a, b);
  // Normalising (cross, 1 + dot) yields the half angle without trigonometry: +x onto +y gives (0,
  // 0, 1, 1), which is 90 degrees about z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix entries of R = Ry(b) Rx(a) Rz(c): m12 = -sin a, m02/m22 give b, m10/m11 give c.
  Quaternion q = Normalized();
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m01 = 2 * (q.x * q.y - q.w * q.z);
  float sa = std::clamp(-m12, -1.0f, 1.0f);
  float a = std::asin(sa);
  float b, c;
  if (std::abs(sa) > 0.99999f) {
    // Gimbal lock: only b - c (or b + c) is defined; put it all in b.
    c = 0;
    // At a = 90, m01 is sin(b - c) and m00 is cos(b - c), so b = 50, c = 20 comes back as b = 30,
    // c = 0. At a = -90, m01 is -sin(b + c), hence the changed sign.
    b = sa > 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
  } else {
    b = std::atan2(m02, m22);
    c = std::atan2(m10, m11);
  }
  return {Wrap360(a * kRad2Deg), Wrap360(b * kRad2Deg), Wrap360(c * kRad2Deg)};
}

float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // Close to 1, acos magnifies rounding noise, so angles under about 0.16 degrees are reported as
  // 0.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

// Expects unit quaternions: the dot product is used directly as the cosine of the angle between
// them.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion end = b;
  float cosTheta = Dot(a, b);
  // A negative dot means the long way round; negating `b` keeps its orientation and takes the
  // short way.
  if (cosTheta < 0) {
    end = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  float k0, k1;
  // Here sin(theta) is nearly zero and would be a poor divisor, so the blend is linear and the
  // final Normalized restores unit length.
  if (cosTheta > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    k0 = std::sin((1 - t) * theta) / s;
    k1 = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * k0 + end.x * k1, a.y * k0 + end.y * k1, a.z * k0 + end.z * k1,
                    a.w * k0 + end.w * k1}
      .Normalized();
}

Quaternion FacingRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Quaternion::Identity();
  Vector3 r = Cross(up, f).Normalized();
  if (r.SqrLength() == 0) {
    // Up is parallel to forward: any right perpendicular to forward will do.
    r = Cross(Vector3::Forward(), f).Normalized();
    // Reached only when forward itself lies along z, which leaves the cross product above empty.
    if (r.SqrLength() == 0) r = Cross(Vector3::Right(), f).Normalized();
  }
  // f and r are perpendicular unit vectors, so u is already unit length; it replaces the given up,
  // which may lean towards forward.
  Vector3 u = Cross(f, r);
  // Columns of the rotation matrix are r, u, f; convert to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component that is not near zero, since s is four times that
  // component and divides the others. Identity has trace 3, so s = 4 and w = 1; half a turn about
  // y has trace -1 and takes the m11 branch, with s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace snake
