// An interface element that runs along a figure-eight lying on its side (the infinity sign),
// centred on (10, 205) in its parent's units: at a = 1.5 t and k = 230 x 2 / (3 - cos 2a) it sits
// at (10 + k cos a, 205 + k sin 2a / 2), from x = 240 at t = 0 through the centre to x = -220 and
// back, one loop every 2 pi / 1.5 seconds (t the game clock). A finger showing how to drag.
#pragma once

#include "platform/content/fields.h"
#include "platform/math/vector.h"
#include "platform/ui/ui_transform.h"

namespace snake {

class InfinityMovement : public Component {
  SNAKE_COMPONENT(InfinityMovement)
 public:
  Ref<UiTransform> rectTransform;  // its own object's, found when it starts

  void OnStart() override;
  void OnFrame() override;

  // Where the element is at game time t.
  static Vector3 PositionAt(double t);
};

}  // namespace snake
