// A moving obstacle: its own rigid body swings back and forth through its rest position and spins
// about the object's forward axis. The body is moved through physics (best kinematic), so it
// pushes or blocks the snake's bodies in its way; what a touch does to the snake is the snake's
// own rule for the obstacle's layer. Driven by the game clock, so equal obstacles move in step in
// every level. Without a rigid body of its own the obstacle does nothing.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/physics/rigid_body.h"

namespace snake {

class Obstacle : public Component {
  SNAKE_COMPONENT(Obstacle)
 public:
  Vector3 startPos{};     // rest position (world), recorded when it starts
  Vector3 moveDist{};     // ten times the largest swing offset
  float rotateSpeed = 0;  // radians per second about the object's forward axis
  Ref<RigidBody> RB;      // the object's own body, found when it starts

  static void DeclareFields(Fields<Obstacle>& f);
  void OnStart() override;
  void OnFrame() override;

  // Where the swing puts the body at game time t: through startPos at t = 0, pi/2, pi, ...
  Vector3 SwingPosition(double t) const;
};

}  // namespace snake
