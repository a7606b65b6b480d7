/*
 * Starts the game, rebuilds its vertical snake at the requested length, and reads segment masses
 * and the count of active cut tails from the running scene.
 */
#include "snake_fixture.h"

#include "flow/level_controller.h"
#include "level/sliced_tail.h"
#include "platform/physics/rigid_body.h"

namespace snake::testing {

SnakeControllerVertical& SnakeFixture::Build(int segments, const std::string& cohort) {
  StartGame(cohort);
  snake = Controller().SCV.Get();
  EXPECT_NE(snake, nullptr);
  // Must be set before InitializeSnake, which lays out the body at this length.
  snake->segments = segments;
  snake->InitializeSnake(false);
  return *snake;
}

float SnakeFixture::Mass(int index) { return Element(index).RB.Get()->mass; }

int SnakeFixture::TailCount() {
  int tails = 0;
  for (Component* c : CurrentScene().AllComponents())
    if (dynamic_cast<SlicedTail*>(c) && c->IsActiveAndEnabled()) ++tails;
  return tails;
}

}  // namespace snake::testing
