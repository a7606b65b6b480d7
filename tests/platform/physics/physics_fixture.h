// A test context: a fresh scene with the physics world, stepped one physics step at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/physics_builders.h"
#include "platform/core/clock.h"
#include "platform/physics/install.h"
#include "platform/physics/physics_world.h"

namespace snake::testing {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPhysics();
    Clock::Reset();
    scene = std::make_unique<Scene>();
    world = PhysicsWorld::Of(*scene);
    ASSERT_NE(world, nullptr);
  }
  void TearDown() override { scene.reset(); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      scene->RunPendingStarts();
      scene->PhysicsStep();
    }
  }
  void Seconds(float s) { Step(static_cast<int>(s / Clock::StepTime() + 0.5f)); }

  static constexpr float dt = Clock::kStepTime;
  std::unique_ptr<Scene> scene;
  PhysicsWorld* world = nullptr;
};

}  // namespace snake::testing
