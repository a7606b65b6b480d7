// Whether the player has a way on from what the screen shows: a button that can be pressed, or
// play that input drives. The engine sees the buttons; what counts as play going on is the game's
// to say, through the test it registers (the engine knows no game). Used by the seeded random
// player's soft-lock detector and by tests of screens that must never leave the player stuck.
#pragma once

#include <functional>
#include <vector>

namespace snake {

class Button;
class Scene;

class WayForward {
 public:
  using PlayTest = std::function<bool(Scene& scene)>;
  // The game's test for "input drives play here" (a level that can be started or is running).
  static void SetPlayTest(PlayTest test);
  static bool PlayGoesOn(Scene& scene);
  // Every button of the scene that can be pressed now, in scene order.
  static std::vector<Button*> PressableButtons(Scene& scene);
  static bool Exists(Scene& scene);
};

}  // namespace snake
