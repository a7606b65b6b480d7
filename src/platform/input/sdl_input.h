// The window library's events turned into the input model's feed: the left mouse button as the
// mouse's touch and the other buttons, fingers as touches (pixels from the bottom-left), keys by
// name, the gamepad's left stick and d-pad as one pair of axes, window resizes as the screen
// size, and gamepads as they are plugged in and out.
#pragma once

union SDL_Event;

namespace snake {

class SdlInput {
 public:
  static void HandleEvent(const SDL_Event& event);
  // Forgets the fingers and the gamepad's stick and d-pad (tests, scene-independent).
  static void Reset();
};

}  // namespace snake
