// A group of widgets faded together: its alpha multiplies the alpha of every widget under it
// (nested groups multiply). Fading changes only what is drawn: widgets under a group at alpha 0
// keep working (the invisible joystick still steers), and buttons still take presses unless the
// group is made non-interactable.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class FadingGroup : public Component {
  SNAKE_COMPONENT(FadingGroup)
 public:
  float alpha = 1;
  bool interactable = true;

  static void DeclareFields(Fields<FadingGroup>& f) {
    f.Field("alpha", &FadingGroup::alpha).Field("interactable", &FadingGroup::interactable);
  }
};

// Product of the enabled groups' alphas on the object and its ancestors, clamped to [0, 1].
float GroupAlpha(const SceneObject& object);
// False when an enabled group on the object or an ancestor is not interactable.
bool GroupInteractable(const SceneObject& object);

}  // namespace snake
