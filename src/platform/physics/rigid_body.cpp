/*
 * Collects what game code asks of a body between steps and ties the body to its scene's physics
 * world. Forces and moves are only stored in pending members here; the world, a friend of the
 * class, reads them when it steps. Position and rotation are read from the transform, so no second
 * copy of the pose is kept.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace snake {

void RigidBody::DeclareFields(Fields<RigidBody>& f) {
  f.Field("mass", &RigidBody::mass).Above(0)
      .Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag)
      .Field("maxAngularVelocity", &RigidBody::maxAngularVelocity)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("isKinematic", &RigidBody::isKinematic)
      .Field("freezePositionX", &RigidBody::freezePositionX)
      .Field("freezePositionY", &RigidBody::freezePositionY)
      .Field("freezePositionZ", &RigidBody::freezePositionZ)
      .Field("freezeRotationX", &RigidBody::freezeRotationX)
      .Field("freezeRotationY", &RigidBody::freezeRotationY)
      .Field("freezeRotationZ", &RigidBody::freezeRotationZ);
}

Vector3 RigidBody::Position() const { return GetTransform().Position(); }
Quaternion RigidBody::Rotation() const { return GetTransform().Rotation(); }

// Calls add up within each kind. If the step were 0.02 s, an impulse of 2 would be stored as a
// force of 100, which over that step amounts to 2 again.
void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    // An impulse over one step is the force that gives the same change.
    case ForceMode::Impulse: pendingForce_ += force / Clock::StepTime(); break;
  }
}

// A flag marks the request because any position, the origin included, is a valid target. A second
// call before the step replaces the first.
void RigidBody::MovePosition(Vector3 position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void RigidBody::MoveRotation(Quaternion rotation) {
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
}

void RigidBody::OnEnable() {
  // Of can give null, in which case the body stays unregistered.
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->RemoveBody(*this);
}

}  // namespace snake
