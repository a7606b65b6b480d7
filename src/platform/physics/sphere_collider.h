// A sphere; its radius scales by the largest of the object's world scale axes.
#pragma once

#include "platform/physics/collider.h"

namespace snake {

class SphereCollider : public Collider {
  SNAKE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  static void DeclareFields(Fields<SphereCollider>& f) {
    DeclareColliderFields(f);
    f.Field("radius", &SphereCollider::radius).Above(0);
  }
  ShapeRequest Shape() const override {
    ShapeRequest s;
    s.kind = ShapeRequest::Kind::Sphere;
    s.radius = radius;
    return s;
  }
};

}  // namespace snake
