// One body segment of the horizontal snake: a rigid body with a capsule, hinged to the part in
// front. Its id is its place in the chain (1 right behind the head), which is also its spline
// point and its touch flag. Every physics step segments beyond the second pull away from the one
// in front along x, which keeps the chain stretched, and a depth spring holds each at z = 0.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class CapsuleCollider;
class HingeJoint;
class RigidBody;
class SnakeController;

class Segment : public Component {
  SNAKE_COMPONENT(Segment)
 public:
  int id = 0;
  Ref<SnakeController> SC;
  Ref<SceneObject> head;  // the snake's head, taken before the first step
  Ref<RigidBody> RB;
  Ref<HingeJoint> joint;
  Ref<CapsuleCollider> capsuleCollider;

  static constexpr float kStretchForce = 2;    // newtons, times the x part of the way from the head
  static constexpr float kDepthSpring = 200;   // acceleration per unit of depth

  static void DeclareFields(Fields<Segment>& f);
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  // The force this segment feels from the stretching of the chain (the one in front feels the
  // opposite); zero for the first two segments.
  Vector3 StretchForce() const;
  void OnContactBegin(const Collision& other) override;
  void OnContactStay(const Collision& other) override;
  // A cutting volume cuts the body behind this segment.
  void OnVolumeEnter(const Collision& other) override;

 private:
  void Stretch();
  Routine ClearTouchFlag();
};

}  // namespace snake
