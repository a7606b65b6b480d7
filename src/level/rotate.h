// A steady turn: every frame the object turns about its own axes by eulerAngles * speed degrees
// a second (a propeller, a windmill, a turning sign).
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class Rotate : public Component {
  SNAKE_COMPONENT(Rotate)
 public:
  float speed = 0;          // rate factor
  Vector3 eulerAngles{};    // degrees a second at speed 1, as Euler angles

  static void DeclareFields(Fields<Rotate>& f);
  void OnFrame() override;
};

}  // namespace snake
