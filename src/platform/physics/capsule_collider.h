// A capsule standing along local y; `height` includes both caps. Scaled, its radius follows the
// larger of the x and z world scales and its height the y scale; a height below twice the radius
// makes a sphere. The snake resizes these at run time: write the fields, the next step rebuilds.
#pragma once

#include "platform/physics/collider.h"

namespace snake {

class CapsuleCollider : public Collider {
  SNAKE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  static void DeclareFields(Fields<CapsuleCollider>& f) {
    DeclareColliderFields(f);
    f.Field("radius", &CapsuleCollider::radius).Above(0).Field("height", &CapsuleCollider::height).AtLeast(0);
  }
  ShapeRequest Shape() const override {
    ShapeRequest s;
    s.kind = ShapeRequest::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
  }
};

}  // namespace snake
