// Colliders: the shapes that physics sees. A collider on an object with a RigidBody, or on any
// descendant of it, is part of that body (the shapes are compounded); without a body above it, a
// collider is static geometry that follows its transform when the transform is written. Sizes are
// in the object's local units and scale with its world scale. A trigger collider is a volume: it
// reports enter/stay/exit and pushes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class RigidBody;
namespace physics_detail { struct ColliderRecord; }

// How two surfaces' friction or bounce combine; of two different modes the later in this list wins.
enum class PhysicsCombine : int { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// The unscaled shape a collider asks for; the physics world applies the world scale.
struct ShapeRequest {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 size{1, 1, 1};  // box: full extents
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: along local y, both caps included
  const std::vector<Vector3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;     // mesh: three indices per triangle
  uint64_t meshVersion = 0;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{};  // local offset of the shape
  // Physics material.
  float friction = 0.6f;
  float bounciness = 0.0f;
  PhysicsCombine frictionCombine = PhysicsCombine::Average;
  PhysicsCombine bounceCombine = PhysicsCombine::Average;

  virtual ShapeRequest Shape() const = 0;
  // The body this collider belongs to as of the last physics step, or nullptr.
  RigidBody* AttachedBody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <typename T>
  static void DeclareColliderFields(Fields<T>& f) {
    f.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<Vector3 T::*>(&Collider::center))
        .Field("friction", static_cast<float T::*>(&Collider::friction))
        .Field("bounciness", static_cast<float T::*>(&Collider::bounciness))
        .Field("frictionCombine", static_cast<PhysicsCombine T::*>(&Collider::frictionCombine))
        .Field("bounceCombine", static_cast<PhysicsCombine T::*>(&Collider::bounceCombine));
  }

 private:
  friend class PhysicsWorld;
  physics_detail::ColliderRecord* record_ = nullptr;
  uint32_t physicsId_ = 0;  // stable order of contact events; assigned once
};

}  // namespace snake
