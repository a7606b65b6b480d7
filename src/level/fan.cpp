/*
 * Pushes the snake's bodies upward, with a force worked out afresh from gravity and mass on each
 * volume callback.
 */
#include "level/fan.h"

#include "level/collision_layers.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace snake {

Vector3 Fan::Lift(const RigidBody& body) {
  // Gravity's y is negative downward, hence the minus: at -10 and mass 2 the force is 25 up
  // against a weight of 20.
  return Vector3::Up() * (-Physics::Gravity().y * body.mass * kLiftPerWeight);
}

void Fan::OnVolumeStay(const Collision& other) {
  if (other.layer != layers::kSnake || !other.object) return;
  RigidBody* body = other.object->GetComponent<RigidBody>();
  if (!body) return;
  body->AddForce(Lift(*body), ForceMode::Force);
}

}  // namespace snake
