// A simulated body. Its pose is its object's transform: physics writes the pose back after every
// step, and writing the transform from outside teleports the body before the next step. Forces,
// velocity changes and moves requested between steps build up and act in the next step only.
// Velocity follows v <- v / (1 + drag * step) after the step's forces; the angular speed is held at
// or below maxAngularVelocity before and after each step. Bodies never sleep.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace snake {

namespace physics_detail { struct BodyRecord; }

enum class ForceMode : int {
  Force = 0,           // continuous: divided by mass, times the step
  Acceleration = 1,    // times the step, ignores mass
  VelocityChange = 2,  // instant, ignores mass
  Impulse = 3,         // instant, divided by mass
};

class RigidBody : public Component {
  SNAKE_COMPONENT(RigidBody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;  // rad/s
  bool useGravity = true;
  bool isKinematic = false;
  // Frozen position axes do not move under forces, contacts or joints (moves and teleports still
  // place the body); frozen rotation axes are world axes.
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

  static void DeclareFields(Fields<RigidBody>& f);

  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 v) { velocity_ = v; }
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }
  Vector3 Position() const;
  Quaternion Rotation() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Where the body is to be at the end of the next step: a kinematic body travels there and pushes
  // what it meets; a dynamic body is placed there before integration and keeps its velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void FreezePosition(bool frozen) { freezePositionX = freezePositionY = freezePositionZ = frozen; }
  void FreezeRotation(bool x, bool y, bool z) { freezeRotationX = x; freezeRotationY = y; freezeRotationZ = z; }
  // Releases every frozen axis, position and rotation.
  void ReleaseConstraints() { FreezePosition(false); FreezeRotation(false, false, false); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  physics_detail::BodyRecord* record_ = nullptr;
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  // Requests gathered since the last step.
  Vector3 pendingForce_{};          // continuous force and impulse, in newtons (impulse / step)
  Vector3 pendingAcceleration_{};
  Vector3 pendingVelocityChange_{};
  Vector3 movePosition_{};
  Quaternion moveRotation_{};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
};

}  // namespace snake
