// Private: what the physics world keeps per body, collider and joint, and the tag that every Bullet
// collision object carries as its user pointer so that callbacks can find their way back.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/physics/collider.h"

namespace snake {
class CharacterJoint;
class HingeJoint;
class Joint;
class RigidBody;
}

namespace snake::physics_detail {

struct BodyRecord;
struct ColliderRecord;

// User pointer of every collision object in the world.
struct ObjectTag {
  BodyRecord* body = nullptr;          // the body this object is or belongs to
  ColliderRecord* collider = nullptr;  // set for objects of their own (static, volumes); nullptr for a body's compound
  int layer = 0;
  bool trigger = false;
  bool kinematic = false;  // of the owning body
};

// The world-scaled shape as built, compared every step to notice size and scale changes.
struct BuiltShape {
  ShapeRequest::Kind kind = ShapeRequest::Kind::Box;
  btVector3 dims{0, 0, 0};  // box half extents; x = radius, y = capsule height between cap centres
  uint64_t meshVersion = 0;
  bool operator==(const BuiltShape& o) const {
    return kind == o.kind && dims == o.dims && meshVersion == o.meshVersion;
  }
};

struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

enum class ColliderMode { Unplaced, CompoundChild, BodyVolume, Static, StaticVolume };

struct ColliderRecord {
  Collider* collider = nullptr;
  uint32_t id = 0;
  bool removed = false;
  ColliderMode mode = ColliderMode::Unplaced;
  BodyRecord* body = nullptr;
  int childIndex = -1;
  BuiltShape built;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionObject> object;  // static geometry and volumes
  ObjectTag tag;
  btTransform localToBody = btTransform::getIdentity();  // compound children and body volumes
  uint64_t poseVersion = ~0ull;
  bool inWorld = false;
};

struct BodyRecord {
  RigidBody* body = nullptr;
  bool removed = false;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderRecord*> solids;   // compound children, by child index
  std::vector<ColliderRecord*> volumes;  // trigger colliders that move with the body
  ObjectTag tag;
  bool shapeDirty = true;
  bool inWorld = false;
  bool kinematic = false;
  float mass = 0;
  int layer = 0;
  uint64_t poseVersion = ~0ull;
};

// What a joint was built from; a difference rebuilds it.
struct JointBuild {
  BodyRecord* own = nullptr;
  BodyRecord* connected = nullptr;
  Vector3 anchor, connectedAnchor, axis, swingAxis;
  float a = 0, b = 0, c = 0, d = 0;
  bool flag = false, enableCollision = false;
  float erp = 0;
  bool operator==(const JointBuild&) const = default;
};

struct JointRecord {
  Joint* joint = nullptr;
  CharacterJoint* character = nullptr;  // the joint as its kind, found once
  HingeJoint* hinge = nullptr;
  RigidBody* ownBody = nullptr;  // the body on the joint's object, found again when bodies change
  bool removed = false;
  std::unique_ptr<btTypedConstraint> constraint;
  JointBuild built;
};

}  // namespace snake::physics_detail
