// An upward air stream: every physics step, each body of the snake that stays inside the fan's
// trigger volume is lifted by 1.25 times its weight, so a free body in the stream rises at a
// quarter of gravity whatever its mass. Only colliders on the snake's layer whose own object
// carries the rigid body are lifted; fruits, cut tails and the rest are left alone.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class RigidBody;

class Fan : public Component {
  SNAKE_COMPONENT(Fan)
 public:
  static constexpr float kLiftPerWeight = 1.25f;

  static void DeclareFields(Fields<Fan>&) {}
  void OnVolumeStay(const Collision& other) override;

  // The continuous force the stream puts on `body` under the scene's gravity.
  static Vector3 Lift(const RigidBody& body);
};

}  // namespace snake
