/*
 * Drives a rigid body from the clock: OnStart records the rest position and finds the body, and
 * OnFrame then sets its spin and target position.
 */
#include "level/obstacle.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

void Obstacle::DeclareFields(Fields<Obstacle>& f) {
  f.Field("startPos", &Obstacle::startPos)
      .Field("moveDist", &Obstacle::moveDist)
      .Field("rotateSpeed", &Obstacle::rotateSpeed)
      .Field("RB", &Obstacle::RB);
}

void Obstacle::OnStart() {
  startPos = GetTransform().Position();
  RB = GetComponent<RigidBody>();
}

// A period of pi seconds, reaching startPos +/- moveDist / 10.
Vector3 Obstacle::SwingPosition(double t) const {
  // A moveDist of 20 on one axis swings 2 units to either side.
  return startPos + moveDist * static_cast<float>(std::sin(2.0 * t) / 10.0);
}

void Obstacle::OnFrame() {
  RigidBody* body = RB.Get();
  if (!body) return;
  // The forward axis is read again each frame, so the spin follows the object's present
  // orientation.
  body->SetAngularVelocity(GetTransform().Forward() * rotateSpeed);
  body->MovePosition(SwingPosition(Clock::Now()));
}

}  // namespace snake
