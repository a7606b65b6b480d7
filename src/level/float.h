// A bobbing prop: the object glides up and down through its rest position on the game clock and
// turns about its own up axis. It is moved on its transform, not through physics, so it suits
// decorations and light props rather than anything the snake must be pushed by.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class Float : public Component {
  SNAKE_COMPONENT(Float)
 public:
  Vector3 startPos{};               // rest position (world), recorded when it starts
  Vector3 floatDir{0, 0.25f, 0};    // ten times the largest bob offset
  float rotateSpeed = 0;            // quarter turns per second

  static void DeclareFields(Fields<Float>& f);
  void OnStart() override;
  void OnFrame() override;

  // The bob at game time t: a period of pi seconds through startPos.
  Vector3 BobPosition(double t) const;
};

}  // namespace snake
