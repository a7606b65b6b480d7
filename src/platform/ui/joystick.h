// The on-screen widget of the floating touch stick. It is drawn only while a touch drives the
// stick, centred where that touch began, with its `handle` child following the thumb. Its
// rectangle's on-screen size sets the stick's travel (half the width, in pixels), so resizing the
// widget (150 x 150) changes how far a full push is. Faded to alpha 0 it is not drawn but still
// shapes the stick and steers.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class Joystick : public Component {
  SNAKE_COMPONENT(Joystick)
 public:
  Ref<SceneObject> handle;
  float deadZone = 0.1f;

  static void DeclareFields(Fields<Joystick>& f) {
    f.Field("handle", &Joystick::handle).Field("deadZone", &Joystick::deadZone);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Gives the stick its travel and dead zone and moves the widget to the touch (UiSystem::Layout).
  void Layout();
  // Whether the widget is drawn this frame (a touch drives the stick).
  bool Showing() const;
};

}  // namespace snake
