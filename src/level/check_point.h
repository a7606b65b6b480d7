// A checkpoint marker: the snake passing through its trigger volume raises the flag (the first
// child), which swings upright at 180 degrees a second from any tilt below 100 degrees and stops
// once it passes 0. Where the snake is revived is the level controller's business: the snake's
// head writes the controller's checkPoint itself.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace snake {

class CheckPoint : public Component {
  SNAKE_COMPONENT(CheckPoint)
 public:
  static constexpr float kRiseSpeed = 180;  // degrees per second
  static constexpr float kHighestTilt = 100;  // degrees: a flag tilted further never rises

  bool activated = false;
  bool up = false;

  static void DeclareFields(Fields<CheckPoint>& f);
  void OnVolumeEnter(const Collision& other) override;
  void OnFrame() override;
};

}  // namespace snake
