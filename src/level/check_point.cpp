/*
 * Waits for a contact on the snake's layer, then lowers the first child's x angle frame by frame
 * until it leaves the range between 0 and kHighestTilt.
 */
#include "level/check_point.h"

#include "level/collision_layers.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collision.h"

namespace snake {

void CheckPoint::DeclareFields(Fields<CheckPoint>& f) {
  f.Field("activated", &CheckPoint::activated).Field("up", &CheckPoint::up);
}

void CheckPoint::OnVolumeEnter(const Collision& other) {
  if (other.layer == layers::kSnake) activated = true;
}

void CheckPoint::OnFrame() {
  if (!activated || up || Object().ChildCount() == 0) return;
  Transform& flag = Object().Child(0).GetTransform();
  Vector3 angles = flag.LocalEulerAngles();
  // A step past 0 ends the rise whether the angle then reads as slightly negative or as just under
  // 360: both fail this test.
  if (angles.x > 0 && angles.x < kHighestTilt) {
    angles.x -= kRiseSpeed * Clock::FrameTime();
    flag.SetLocalEulerAngles(angles);
  } else {
    up = true;
  }
}

}  // namespace snake
