/*
 * Builds model, view and projection matrices and applies them to points, directions and
 * four-component vectors. Vectors are columns, so in a product the right-hand matrix acts first:
 * projection * view * model takes a mesh point to clip space. The builders start from the identity
 * and write only the entries that differ from it.
 */
#include "platform/render/matrix4.h"

#include <cmath>

#include "platform/math/functions.h"

namespace snake {

// Scales, then rotates, then moves: the first three columns are the turned axes times their scale,
// the fourth the position. Unrotated, with scale 2 and position x = 5, the point x = 1 lands at 7.
Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 r;
  Vector3 axes[3] = {rotation * Vector3::Right() * scale.x, rotation * Vector3::Up() * scale.y,
                     rotation * Vector3::Forward() * scale.z};
  for (int c = 0; c < 3; ++c) {
    r.At(0, c) = axes[c].x;
    r.At(1, c) = axes[c].y;
    r.At(2, c) = axes[c].z;
  }
  r.At(0, 3) = position.x;
  r.At(1, 3) = position.y;
  r.At(2, 3) = position.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
  Matrix4 r;
  float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // Maps the near plane to depth -1 and the far plane to 1 after the divide by w. With near 1 and
  // far 3 the entries are -2 and -3: view z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
  r.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
  r.At(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
  // Makes w the distance in front of the camera, -z; the identity's 1 in the corner must go, or it
  // would be added to that.
  r.At(3, 2) = -1;
  r.At(3, 3) = 0;
  return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip) {
  // Each axis is scaled to length 2 and centred: with left 0 and right 800, x = 0 goes to -1 and x
  // = 800 to 1.
  Matrix4 r;
  r.At(0, 0) = 2 / (right - left);
  r.At(1, 1) = 2 / (top - bottom);
  r.At(2, 2) = -2 / (farClip - nearClip);
  r.At(0, 3) = -(right + left) / (right - left);
  r.At(1, 3) = -(top + bottom) / (top - bottom);
  r.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
  return r;
}

Matrix4 Matrix4::ViewFromCamera(Vector3 position, Quaternion rotation) {
  Quaternion inv = rotation.Inverse();
  Matrix4 r;
  Vector3 axes[3] = {inv * Vector3::Right(), inv * Vector3::Up(), inv * Vector3::Forward()};
  for (int c = 0; c < 3; ++c) {
    r.At(0, c) = axes[c].x;
    r.At(1, c) = axes[c].y;
    r.At(2, c) = -axes[c].z;  // left-handed world to right-handed view
  }
  // The position is turned by the inverse too, since the move is undone before the rotation. For
  // an unrotated camera at z = -10 the world origin gets view z = -10, in front of it.
  Vector3 t = inv * (-position);
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = -t.z;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
      r.At(row, col) = s;
    }
  return r;
}

// Takes w as 1 and ignores the bottom row, so it suits affine matrices; a projection needs
// Transform.
Vector3 Matrix4::TransformPoint(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column but keeps the scale, so a unit vector may come out with
// another length.
Vector3 Matrix4::TransformDirection(Vector3 d) const {
  return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
          At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
          At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

// Returns w undivided; the caller divides when it wants a projected position.
Vector4 Matrix4::Transform(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int row = 0; row < 4; ++row)
    out[row] = At(row, 0) * in[0] + At(row, 1) * in[1] + At(row, 2) * in[2] + At(row, 3) * in[3];
  return {out[0], out[1], out[2], out[3]};
}

}  // namespace snake
