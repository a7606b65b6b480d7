// The real game in a horizontal-snake cohort, with the snake rebuilt at a chosen length, and short
// ways to reach its head, body spline and segments.
#pragma once

#include <string>

#include "support/game_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "snake/segment.h"
#include "snake/snake_controller.h"

namespace snake::testing {

class HSnakeFixture : public GameFixture {
 protected:
  // Starts the game in `cohort` and rebuilds the scene's horizontal snake with `segments`.
  SnakeController& Build(int segments, const std::string& cohort = "Environment");
  // A fresh horizontal snake from its template in a cohort that destroyed the scene's one.
  SnakeController& SpawnInto(const std::string& cohort, int segments);
  // The first steering input, held for `frames` frames.
  void Steer(float x, float y, int frames);

  RigidBody& Head() { return *snake->RB.Get(); }
  Vector3 HeadPosition() { return snake->GetTransform().Position(); }
  Spline& Body() { return *snake->BodySpline(); }
  Segment& Element(int index) { return *snake->elements[static_cast<size_t>(index)].Get(); }
  Camera& MainCamera() { return *Camera::Main(CurrentScene()); }
  // Moves the whole snake by `offset` and pins the head there.
  void MoveAndPin(Vector3 offset);

  SnakeController* snake = nullptr;
};

}  // namespace snake::testing
