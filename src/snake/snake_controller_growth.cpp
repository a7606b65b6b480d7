// Growth of the horizontal snake: a fruit grows it at once. The new segments are spawned behind
// the last one, the tube's end taper moves to the new end and the eating sound plays. (The cut is
// the body's: snake_body_cut.cpp; the cut tail wears the snake's skin.)
#include "platform/physics/capsule_collider.h"
#include "snake/segment.h"
#include "snake/snake_controller.h"

namespace snake {

void SnakeController::AddSegment(int count, int food) {
  CountFruit(food);
  if (!AppendSegments(count)) return;
  SetBodyPoints(segments + count);
  PlayEatingSound();
}

void SnakeController::ReshapeGrownEnd(Segment&) {
  Segment* front = elements.empty() ? nullptr : elements.back().Get();
  if (CapsuleCollider* capsule = front ? front->capsuleCollider.Get() : nullptr) capsule->radius = kGrownFrontRadius;
}

}  // namespace snake
