// What a contact or volume callback is told about the other side. A Collision lives only for the
// duration of the callback: keep a Ref, never the pointers, if anything must outlive it. Pointers
// read nullptr when the other side was destroyed before the event was delivered (an exit caused by
// a destroyed body, for example).
#pragma once

#include "platform/math/vector.h"

namespace snake {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  SceneObject* object = nullptr;     // the other collider's object
  int layer = 0;                     // that object's layer when the contact was seen
  RigidBody* body = nullptr;         // the body the other collider belongs to; nullptr for static geometry
  Collider* thisCollider = nullptr;  // the receiving side's own collider
  // First contact point and its normal, pointing from the other side towards this one; zero for exits.
  Vector3 point{};
  Vector3 normal{};
  int pointCount = 0;
};

}  // namespace snake
