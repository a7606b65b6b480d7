/*
 * Slides a block along its up axis, computing each frame's position from the clock and the start
 * position.
 */
#include "level/in_out.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

void InOut::DeclareFields(Fields<InOut>& f) {
  f.Field("amplitude", &InOut::amplitude).Field("frequency", &InOut::frequency).Field("startPos", &InOut::startPos);
}

void InOut::OnStart() { startPos = GetTransform().Position(); }

// The cosine passed through a sine flattens both ends of the cycle.
float InOut::Offset(double t) const {
  // At t = 0 the cosine is 1 and sin(1.6) is about 0.9996, so the cycle begins with the block
  // almost fully out.
  const double w = std::sin(std::cos(t * static_cast<double>(frequency) * 0.75) * 1.6);
  return static_cast<float>((w + 1) * static_cast<double>(amplitude) * 0.5);
}

void InOut::OnFrame() {
  Transform& transform = GetTransform();
  // The offset is added to startPos, not to the current position, so frames do not accumulate.
  transform.SetPosition(startPos + transform.Up() * Offset(Clock::Now()));
}

}  // namespace snake
