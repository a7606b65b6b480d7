// The script's input commands (headless runs and tests) fed to the process's input model, as the
// window's events are in a windowed run. The script's touch is the mouse.
#pragma once

#include <string_view>

#include "platform/input/touch.h"

namespace snake {

class ScriptInput {
 public:
  // Axes clamped to [-1, 1], held until changed.
  static void Joystick(float x, float y);
  // `name` as a key name ("left", "w", "space", "f1"); false for a name no key has.
  static bool Key(std::string_view name, bool down);
  // `phase` Began (down), Moved or Ended (up); false for Stationary.
  static bool Touch(TouchPhase phase, float x, float y);
};

}  // namespace snake
