// A block that slides out along its own up axis by `amplitude` and back, lingering at both ends
// and moving fast in between: a bridge that reaches across a hole, a wall that sinks to open the
// way. The cycle follows the game clock and lasts 2 pi / (0.75 frequency) seconds (about 4.79 s at
// the default). It is moved on its transform, so its collider follows without pushing.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class InOut : public Component {
  SNAKE_COMPONENT(InOut)
 public:
  float amplitude = 1;      // travel along the up axis, in world units
  float frequency = 1.75f;  // speed of the cycle
  Vector3 startPos{};       // rest position (world), recorded when it starts

  static void DeclareFields(Fields<InOut>& f);
  void OnStart() override;
  void OnFrame() override;

  // How far out along the up axis the block is at game time t: from about 0.0002 to 0.9998 of
  // the amplitude.
  float Offset(double t) const;
};

}  // namespace snake
