// A box, `size` giving its full extents along the local axes.
#pragma once

#include "platform/physics/collider.h"

namespace snake {

class BoxCollider : public Collider {
  SNAKE_COMPONENT(BoxCollider)
 public:
  Vector3 size{1, 1, 1};
  static void DeclareFields(Fields<BoxCollider>& f) {
    DeclareColliderFields(f);
    f.Field("size", &BoxCollider::size);
  }
  ShapeRequest Shape() const override {
    ShapeRequest s;
    s.kind = ShapeRequest::Kind::Box;
    s.size = size;
    return s;
  }
};

}  // namespace snake
