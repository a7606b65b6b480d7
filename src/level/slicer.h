// A blade's motion: a back-and-forth float that eases in and out at both ends, and either a swing
// out from its rest orientation and back or a steady spin about its own up axis. Driven by the
// game clock, so blades with equal settings move in step in every level. The cutting itself is
// the snake's: a trigger volume on layer 11 among the blade's colliders.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class Slicer : public Component {
  SNAKE_COMPONENT(Slicer)
 public:
  Vector3 floatDir{};    // ten times the largest float offset
  Vector3 rotDir{};      // swing amplitude per axis in degrees; x is the spin rate in degrees/s
  bool isHorBlade = false;   // swings
  bool isVertBlade = false;  // spins (only when it does not swing)
  float moveSpeed = 1;       // speed factor of the float

  static void DeclareFields(Fields<Slicer>& f);
  void OnCreate() override;
  void OnFrame() override;

  // The pose the blade takes at game time t, from its rest pose (the spin is not a pose: it
  // accumulates frame by frame).
  Vector3 FloatPosition(double t) const;
  Vector3 SwingAngles(double t) const;

 private:
  Vector3 startPos{};
  Vector3 startRot{};
};

}  // namespace snake
