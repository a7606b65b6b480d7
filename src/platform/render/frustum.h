// The part of the world a camera sees: six planes taken from its view-projection matrix, with a
// conservative test of world-aligned boxes against them. Drawing skips what lies wholly outside,
// which on a software renderer saves the vertex work and triangle setup of the whole course
// behind and ahead of the screen.
#pragma once

#include "platform/render/matrix4.h"
#include "platform/render/mesh_data.h"

namespace snake {

class Frustum {
 public:
  // Planes of OpenGL clip space (-w <= x, y, z <= w) pulled back into the world.
  static Frustum FromViewProjection(const Matrix4& viewProjection);

  // False only when the box lies wholly on the outer side of one plane: a box across a corner
  // may still be kept, which costs a draw and never a missing one.
  bool MaySee(const Bounds& worldBox) const;

 private:
  Vector4 planes_[6];  // (normal, offset): a point p is inside when Dot(normal, p) + offset >= 0
};

}  // namespace snake
