/*
 * Places an interface element on a closed curve worked out afresh from the clock each frame, so no
 * drift builds up.
 */
#include "presentation/infinity_movement.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

Vector3 InfinityMovement::PositionAt(double t) {
  double a = 1.5 * t;
  // Swings between 230 at cos 2a = 1 and 115 at cos 2a = -1.
  double k = 2 / (3 - std::cos(2 * a)) * 230;
  return {static_cast<float>(10 + std::cos(a) * k), static_cast<float>(220 + std::sin(2 * a) * k * 0.5 - 15), 0};
}

void InfinityMovement::OnStart() { rectTransform = GetComponent<UiTransform>(); }

void InfinityMovement::OnFrame() {
  if (UiTransform* rt = rectTransform.Get()) rt->GetTransform().SetLocalPosition(PositionAt(Clock::Now()));
}

}  // namespace snake
