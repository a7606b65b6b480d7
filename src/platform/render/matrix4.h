// Column-major 4x4 matrices for drawing: model matrices from a pose, the camera's view and
// projection. The world is left-handed; only ViewFromCamera converts to the right-handed clip space
// of OpenGL, by flipping z after the inverse camera pose.
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace snake {

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static Matrix4 Identity() { return {}; }
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Vertical field of view in degrees, aspect = width / height; OpenGL clip space.
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip);
  // The view of a camera at that pose looking along its +z, z flipped for OpenGL.
  static Matrix4 ViewFromCamera(Vector3 position, Quaternion rotation);

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;
  Vector4 Transform(Vector4 v) const;
};

}  // namespace snake
