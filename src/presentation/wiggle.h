// A pulsing interface element: every frame its scale grows by sin(4t) x frame time x amplitude
// on all three axes, so it swings by amplitude / 4 about the scale it started from, once every
// pi / 2 seconds (t the game clock). The scale is accumulated frame by frame, not set from a
// formula, so it keeps whatever else is done to it.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/ui_transform.h"

namespace snake {

class Wiggle : public Component {
  SNAKE_COMPONENT(Wiggle)
 public:
  float amplitude = 0.25f;
  Ref<UiTransform> rectTransform;  // its own object's, found when it starts

  static void DeclareFields(Fields<Wiggle>& f) { f.Field("amplitude", &Wiggle::amplitude); }
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace snake
