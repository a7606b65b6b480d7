// A small scene for the level elements, built in code and run through the real frame loop at the
// headless frame time (1/60 s frames, 0.02 s physics steps), with the elements, physics and
// rendering's components installed. Nothing is drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/collision_layers.h"
#include "level/install_level.h"
#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/physics/install.h"
#include "platform/render/install.h"
#include "support/physics_builders.h"

namespace snake::testing {

class ElementTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    InstallPhysics();
    InstallRender();
    InstallLevel();
    Clock::Reset();
    loop_ = std::make_unique<FrameLoop>([] { return std::make_unique<Scene>(); });
    loop_->SetRenderEnabled(false);
    loop_->Start();
  }
  void TearDown() override { loop_.reset(); }

  Scene& GetScene() { return loop_->CurrentScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_->RunFrame(kFrame);
  }
  // Frames until the game clock has reached `t` seconds.
  void Until(double t) {
    while (Clock::Now() + 1e-9 < t) loop_->RunFrame(kFrame);
  }

 private:
  std::unique_ptr<FrameLoop> loop_;
};

}  // namespace snake::testing
