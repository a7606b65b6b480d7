/*
 * Moves a prop each frame around the position saved in OnStart, and turns it.
 */
#include "level/float.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

void Float::DeclareFields(Fields<Float>& f) {
  f.Field("startPos", &Float::startPos).Field("floatDir", &Float::floatDir).Field("rotateSpeed", &Float::rotateSpeed);
}

void Float::OnStart() { startPos = GetTransform().Position(); }

Vector3 Float::BobPosition(double t) const {
  // With the default floatDir the peak is 0.25 / 10 = 0.025 units, first reached at t = pi/4.
  return startPos + floatDir * static_cast<float>(std::sin(2.0 * t) / 10.0);
}

void Float::OnFrame() {
  Transform& transform = GetTransform();
  // The position comes from absolute time, so it gathers no drift; the turn below adds up frame by
  // frame.
  transform.SetPosition(BobPosition(Clock::Now()));
  transform.Rotate({0, Clock::FrameTime() * 90 * rotateSpeed, 0}, Space::Self);
}

}  // namespace snake
