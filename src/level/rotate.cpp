/*
 * Turns an object by a small step each frame.
 */
#include "level/rotate.h"

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

void Rotate::DeclareFields(Fields<Rotate>& f) {
  f.Field("speed", &Rotate::speed).Field("eulerAngles", &Rotate::eulerAngles);
}

// Frame time makes the rate independent of frame rate: speed 2 with a 45 degree angle gives 90
// degrees a second.
void Rotate::OnFrame() { GetTransform().Rotate(eulerAngles * (speed * Clock::FrameTime()), Space::Self); }

}  // namespace snake
