/*
 * Gives the animator a function that computes a wing's rotation from its index and the state's
 * progress.
 */
#include "food/wing_states.h"

#include <cmath>

#include "platform/math/functions.h"
#include "platform/render/animator.h"

namespace snake {

namespace {

Quaternion Flap(const Animator& animator, size_t wing, float t) {
  float lift = std::sin(t * kPi);  // out and back once
  float side = wing % 2 == 0 ? 1.0f : -1.0f;
  // With angle 40, t = 0.5 puts wing 0 at +40 degrees and wing 1 at -40; t = 0 and t = 1 leave
  // both at rest.
  return Quaternion::AngleAxis(side * animator.angle * lift, animator.axis);
}

}  // namespace

void RegisterWingStates() { Animator::RegisterState("Flying", Flap); }

}  // namespace snake
