// One body segment of the horizontal snake: a BodySegment hinged to the part in front, whose
// `head` is the snake's head. Every physics step segments beyond the second pull away from the one
// in front along x, which keeps the chain stretched, and a depth spring holds each at z = 0.
#pragma once

#include "snake/body_segment.h"

namespace snake {

class HingeJoint;
class SnakeController;

class Segment : public BodySegment<SnakeController, HingeJoint> {
  SNAKE_COMPONENT(Segment)
 public:
  static constexpr float kStretchForce = 2;    // newtons, times the x part of the way from the head
  static constexpr float kDepthSpring = 200;   // acceleration per unit of depth

  static void DeclareFields(Fields<Segment>& f);
  void OnStart() override;
  void OnPhysicsStep() override;
  // The force this segment feels from the stretching of the chain (the one in front feels the
  // opposite); zero for the first two segments.
  Vector3 StretchForce() const;

 private:
  void Stretch();
};

}  // namespace snake
