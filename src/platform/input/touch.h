// One pointer on the screen as the game reads it: the mouse, a finger, or the virtual touch that
// the keyboard and the gamepad drive. Its phase is one type from the feeders (window events, the
// script) to the readers, so a touch never passes through words on its way.
//
// Positions are screen pixels with the origin at the bottom-left and y up.
#pragma once

#include "platform/math/vector.h"

namespace snake {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  static constexpr int kMouseId = 0;
  static constexpr int kVirtualId = -1;
  int id = 0;  // the mouse (and the script's touch) is 0, fingers from 1, the virtual touch -1
  Vector2 position;
  Vector2 delta;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  bool isVirtual = false;
};

}  // namespace snake
