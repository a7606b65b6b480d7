// The real game with the vertical snake rebuilt at a chosen length, and short ways to read its
// body's spline.
#pragma once

#include <string>

#include "support/game_fixture.h"
#include "platform/spline/spline.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {

class SnakeFixture : public GameFixture {
 protected:
  // Starts the game in `cohort` and rebuilds the snake with `segments` segments.
  SnakeControllerVertical& Build(int segments, const std::string& cohort = "");

  Spline& Body() { return *snake->BodySpline(); }
  float Size(int point) { return Body().GetPointSize(point); }
  SegmentVertical& Element(int index) { return *snake->elements[static_cast<size_t>(index)].Get(); }
  float Mass(int index);
  // Cut tails in the scene.
  int TailCount();

  SnakeControllerVertical* snake = nullptr;
};

}  // namespace snake::testing
