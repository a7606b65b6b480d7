/*
 * Extracts six clip planes from a view-projection matrix and tests boxes against them by centre
 * and half size.
 */
#include "platform/render/frustum.h"

#include <cmath>

namespace snake {

namespace {

Vector4 Row(const Matrix4& m, int row) { return {m.At(row, 0), m.At(row, 1), m.At(row, 2), m.At(row, 3)}; }

Vector4 Plus(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vector4 Minus(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }

}  // namespace

Frustum Frustum::FromViewProjection(const Matrix4& viewProjection) {
  const Vector4 x = Row(viewProjection, 0), y = Row(viewProjection, 1), z = Row(viewProjection, 2),
                w = Row(viewProjection, 3);
  Frustum f;
  // -w <= x means w + x >= 0, so the sum of the two rows is a plane. The planes stay unnormalized,
  // as MaySee needs only the sign.
  f.planes_[0] = Plus(w, x);
  f.planes_[1] = Minus(w, x);
  f.planes_[2] = Plus(w, y);
  f.planes_[3] = Minus(w, y);
  f.planes_[4] = Plus(w, z);
  f.planes_[5] = Minus(w, z);
  return f;
}

bool Frustum::MaySee(const Bounds& box) const {
  const Vector3 c = box.Center(), h = box.Size() * 0.5f;
  for (const Vector4& p : planes_) {
    // The box's corner furthest along the plane's normal.
    const float reach = std::fabs(p.x) * h.x + std::fabs(p.y) * h.y + std::fabs(p.z) * h.z;
    // For plane (1, 0, 0, 5), centre x -7 and half size 1, the sum is -7 + 5 + 1 = -1: wholly
    // outside.
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
  }
  return true;
}

}  // namespace snake
