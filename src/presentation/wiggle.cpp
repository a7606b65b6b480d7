/*
 * Pulses an interface element by adding a small signed step to its scale each frame.
 */
#include "presentation/wiggle.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

void Wiggle::OnStart() { rectTransform = GetComponent<UiTransform>(); }

void Wiggle::OnFrame() {
  UiTransform* rt = rectTransform.Get();
  if (!rt) return;
  float grow = static_cast<float>(std::sin(4 * Clock::Now())) * Clock::FrameTime() * amplitude;
  Transform& t = rt->GetTransform();
  // The same step goes to each axis, so differences between axes stay.
  t.SetLocalScale(t.LocalScale() + Vector3{grow, grow, grow});
}

}  // namespace snake
